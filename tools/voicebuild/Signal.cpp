#include "tools/voicebuild/Signal.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <utility>

namespace voicebuild {

namespace {

// The Hamming window of `width` samples, computed once per width and thread.
const std::vector<double>& Hamming(int width)
{
    thread_local std::map<int, std::vector<double>> windows;
    auto& w = windows[width];
    if (w.empty())
        for (int i = 0; i < width; ++i)
            w.push_back(0.54 - 0.46 * std::cos(2 * M_PI * i / (width - 1)));
    return w;
}

} // namespace

Wav ReadWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Wav w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF")
        return w;
    auto u16 = [&](size_t at) { return static_cast<unsigned>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    size_t at = 12;
    int channels = 1, bits = 16;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const size_t size = u32(at + 4);
        if (id == "fmt ") {
            channels = static_cast<int>(u16(at + 10));
            w.rate = static_cast<int>(u32(at + 12));
            bits = static_cast<int>(u16(at + 22));
        } else if (id == "data") {
            if (channels != 1 || bits != 16)
                return {};
            const size_t end = std::min(b.size(), at + 8 + size);
            for (size_t p = at + 8; p + 1 < end; p += 2)
                w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(p))));
            return w;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate)
{
    const int g = std::gcd(fromRate, toRate);
    const long up = toRate / g, down = fromRate / g; // output n sits at input n * down / up
    const double cutoff = 0.92 * std::min(1.0, static_cast<double>(up) / static_cast<double>(down));
    constexpr int kHalf = 16;
    // The filter for every fractional position, computed once.
    std::vector<std::array<float, 2 * kHalf>> phases(static_cast<size_t>(up));
    for (long ph = 0; ph < up; ++ph)
        for (int j = 0; j < 2 * kHalf; ++j) {
            const double x = static_cast<double>(ph) / static_cast<double>(up) - (j - kHalf + 1);
            const double arg = M_PI * cutoff * x;
            const double sinc = std::abs(arg) < 1e-9 ? 1.0 : std::sin(arg) / arg;
            const double window = 0.5 + 0.5 * std::cos(M_PI * x / kHalf);
            phases[static_cast<size_t>(ph)][static_cast<size_t>(j)] = static_cast<float>(cutoff * sinc * window);
        }
    const size_t count = static_cast<size_t>(static_cast<long>(in.size()) * up / down);
    std::vector<float> out(count);
    const long size = static_cast<long>(in.size());
    for (size_t n = 0; n < count; ++n) {
        const long pos = static_cast<long>(n) * down;
        const long centre = pos / up;
        const auto& h = phases[static_cast<size_t>(pos % up)];
        float sum = 0;
        const long first = centre - kHalf + 1;
        if (first >= 0 && first + 2 * kHalf <= size) {
            const float* x = in.data() + first;
            for (int j = 0; j < 2 * kHalf; ++j)
                sum += x[j] * h[static_cast<size_t>(j)];
        } else {
            for (int j = 0; j < 2 * kHalf; ++j) {
                const long k = first + j;
                if (k >= 0 && k < size)
                    sum += in[static_cast<size_t>(k)] * h[static_cast<size_t>(j)];
            }
        }
        out[n] = sum;
    }
    return out;
}

Reflection Analyse(const std::vector<float>& x, int centre, int width, double mu, double lagWindowHz)
{
    return Analyse(x, centre, width, std::vector<double>{1.0, -mu}, lagWindowHz);
}

Reflection Analyse(const std::vector<float>& x, int centre, int width, const std::vector<double>& preFilter,
                   double lagWindowHz)
{
    const std::vector<double>& hamming = Hamming(width);
    std::vector<double> w(static_cast<size_t>(width));
    const int from = centre - width / 2;
    const auto size = static_cast<int>(x.size());
    for (int i = 0; i < width; ++i) {
        double filtered = 0;
        for (size_t j = 0; j < preFilter.size(); ++j) {
            const int p = from + i - static_cast<int>(j);
            filtered += preFilter[j] * (p >= 0 && p < size ? x[static_cast<size_t>(p)] : 0.0);
        }
        w[static_cast<size_t>(i)] = filtered * hamming[static_cast<size_t>(i)];
    }
    std::array<double, kOrder + 1> r{};
    for (int lag = 0; lag <= kOrder; ++lag) {
        double sum = 0;
        for (int i = lag; i < width; ++i)
            sum += w[static_cast<size_t>(i)] * w[static_cast<size_t>(i - lag)];
        // A slight lag window widens the formants a little and keeps the filter stable.
        const double g = std::exp(-0.5 * std::pow(2 * M_PI * lagWindowHz * lag / 10000.0, 2));
        r[static_cast<size_t>(lag)] = sum * g;
    }
    r[0] = r[0] * 1.0001 + 1e-3;
    return FromAutocorrelation(r, 0.985);
}

Reflection FromAutocorrelation(const std::array<double, kOrder + 1>& r, double limit)
{
    Reflection k{};
    std::array<double, kOrder + 1> a{};
    a[0] = 1;
    double e = r[0];
    for (int m = 1; m <= kOrder; ++m) {
        double acc = r[static_cast<size_t>(m)];
        for (int i = 1; i < m; ++i)
            acc += a[static_cast<size_t>(i)] * r[static_cast<size_t>(m - i)];
        double km = -acc / e;
        km = std::clamp(km, -limit, limit);
        std::array<double, kOrder + 1> next = a;
        next[static_cast<size_t>(m)] = km;
        for (int i = 1; i < m; ++i)
            next[static_cast<size_t>(i)] = a[static_cast<size_t>(i)] + km * a[static_cast<size_t>(m - i)];
        a = next;
        e *= 1 - km * km;
        k[static_cast<size_t>(m - 1)] = km;
    }
    return k;
}

double LevelDb(const std::vector<float>& x, int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(x.size()));
    if (to <= from)
        return -100;
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>(i)];
    return 10 * std::log10(sum / (to - from) / (32768.0 * 32768.0) + 1e-12);
}

std::array<double, kOrder> ToLar(const Reflection& k)
{
    std::array<double, kOrder> l{};
    for (int i = 0; i < kOrder; ++i)
        l[static_cast<size_t>(i)] = std::log((1 - k[static_cast<size_t>(i)]) / (1 + k[static_cast<size_t>(i)]));
    return l;
}

Reflection FromLar(const std::array<double, kOrder>& lar)
{
    Reflection k{};
    for (int i = 0; i < kOrder; ++i) {
        const double e = std::exp(lar[static_cast<size_t>(i)]);
        k[static_cast<size_t>(i)] = (1 - e) / (1 + e);
    }
    return k;
}

} // namespace voicebuild

namespace voicebuild {

std::vector<double> Predictor(const std::vector<double>& r)
{
    std::vector<double> a{1.0};
    double e = r[0];
    for (size_t m = 1; m < r.size(); ++m) {
        double acc = r[m];
        for (size_t i = 1; i < m; ++i)
            acc += a[i] * r[m - i];
        const double k = -acc / e;
        std::vector<double> next = a;
        next.push_back(k);
        for (size_t i = 1; i < m; ++i)
            next[i] = a[i] + k * a[m - i];
        a = std::move(next);
        e *= 1 - k * k;
    }
    return a;
}

double LogRatio(double a, double b)
{
    return a > 0 && b > 0 ? std::abs(std::log(a / b)) : 1.0;
}

FormantPair Formants(const std::vector<float>& x, int centre, int rate)
{
    constexpr int kFitOrder = 12;
    const int width = rate * 30 / 1000;
    const std::vector<double>& hamming = Hamming(width);
    std::vector<double> w(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i) {
        const int p = centre - width / 2 + i;
        auto at = [&](int q) { return q >= 0 && q < static_cast<int>(x.size()) ? x[static_cast<size_t>(q)] : 0.0; };
        w[static_cast<size_t>(i)] = (at(p) - 0.95 * at(p - 1)) * hamming[static_cast<size_t>(i)];
    }
    std::vector<double> r(kFitOrder + 1);
    for (int lag = 0; lag <= kFitOrder; ++lag)
        for (int i = lag; i < width; ++i)
            r[static_cast<size_t>(lag)] += w[static_cast<size_t>(i)] * w[static_cast<size_t>(i - lag)];
    r[0] = r[0] * 1.0001 + 1e-6;
    const std::vector<double> a = Predictor(r);
    // The envelope every 10 Hz up to half the rate, computed only as far as the search
    // for the two peaks needs it.
    const double step = 10.0;
    const auto points = static_cast<size_t>(std::ceil(rate / 2.0 / step));
    std::vector<double> envelope;
    auto upTo = [&](size_t i) {
        while (envelope.size() <= i) {
            const double f = static_cast<double>(envelope.size()) * step;
            // Powers of one rotation rather than one per coefficient.
            const std::complex<double> turn = std::polar(1.0, -2 * M_PI * f / rate);
            std::complex<double> sum = 0, power = 1;
            for (int j = 0; j <= kFitOrder; ++j, power *= turn)
                sum += a[static_cast<size_t>(j)] * power;
            envelope.push_back(-std::log(std::norm(sum)));
        }
    };
    FormantPair out;
    int found = 0;
    for (size_t i = 1; i + 1 < points && found < 2; ++i) {
        upTo(i + 1);
        const double f = static_cast<double>(i) * step;
        if (f < 150 || envelope[i] < envelope[i - 1] || envelope[i] < envelope[i + 1])
            continue;
        (found++ == 0 ? out.f1 : out.f2) = f;
    }
    return out;
}

int LoudestCentre(const std::vector<float>& x, int rate, int from, int to)
{
    const int width = rate * 30 / 1000;
    int best = (from + to) / 2;
    double loudest = -1e9;
    for (int c = from + width / 2; c + width / 2 <= to; c += width / 6) {
        const double level = LevelDb(x, c - width / 2, c + width / 2);
        if (level > loudest) {
            loudest = level;
            best = c;
        }
    }
    return best;
}

} // namespace voicebuild
