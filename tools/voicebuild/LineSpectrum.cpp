#include "tools/voicebuild/LineSpectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

namespace voicebuild {

namespace {

constexpr size_t kHalf = kOrder / 2;
using Polynomial = std::array<double, kOrder + 1>;

// A(z) from the reflection coefficients (the step-up of the Levinson recursion).
Polynomial Predictor(const Reflection& k)
{
    Polynomial a{};
    a[0] = 1;
    for (size_t m = 1; m <= kOrder; ++m) {
        Polynomial next = a;
        next[m] = k[m - 1];
        for (size_t i = 1; i < m; ++i)
            next[i] = a[i] + k[m - 1] * a[m - i];
        a = next;
    }
    return a;
}

// The symmetric halves P(z)/(1 + 1/z) and Q(z)/(1 - 1/z), each of order 10.
void Halves(const Polynomial& a, Polynomial& p, Polynomial& q)
{
    double prevP = 0, prevQ = 0;
    for (size_t i = 0; i <= kOrder; ++i) {
        const double mirrored = i == 0 ? 0.0 : a[kOrder + 1 - i];
        p[i] = a[i] + mirrored - prevP;
        q[i] = a[i] - mirrored + prevQ;
        prevP = p[i];
        prevQ = q[i];
    }
}

// A symmetric half at e^{jw} with x = cos w, turned real: c5 + 2 sum c_i cos((5 - i) w),
// the cosines by their recurrence in x.
double OnCircle(const Polynomial& c, double x)
{
    double s = c[kHalf], before = 1, now = x;
    for (size_t n = 1; n <= kHalf; ++n) {
        s += 2 * c[kHalf - n] * now;
        const double next = 2 * x * now - before;
        before = now;
        now = next;
    }
    return s;
}

// The cosines of a grid of `steps` over (0, pi), its ends just inside.
const std::vector<double>& Grid(int steps)
{
    thread_local std::vector<std::pair<int, std::vector<double>>> grids;
    for (const auto& g : grids)
        if (g.first == steps)
            return g.second;
    std::vector<double> x(static_cast<size_t>(steps) + 1);
    for (int g = 0; g <= steps; ++g)
        x[static_cast<size_t>(g)] =
            std::cos(std::clamp(g * std::numbers::pi / steps, 1e-9, std::numbers::pi - 1e-9));
    grids.emplace_back(steps, std::move(x));
    return grids.back().second;
}

// The zeros of a symmetric half in (0, pi), found by its changes of sign on a grid and
// refined by bisection; fewer than five where two lie within one step.
std::vector<double> Zeros(const Polynomial& c, int steps)
{
    std::vector<double> zeros;
    const std::vector<double>& x = Grid(steps);
    const double step = std::numbers::pi / steps;
    double v0 = OnCircle(c, x[0]);
    for (int g = 1; g <= steps && zeros.size() < kHalf; ++g) {
        const double v1 = OnCircle(c, x[static_cast<size_t>(g)]);
        if ((v0 <= 0) != (v1 <= 0)) {
            double lo = (g - 1) * step, hi = g * step, vlo = v0;
            for (int i = 0; i < 40; ++i) {
                const double mid = 0.5 * (lo + hi), vm = OnCircle(c, std::cos(mid));
                if ((vm <= 0) == (vlo <= 0)) {
                    lo = mid;
                    vlo = vm;
                } else {
                    hi = mid;
                }
            }
            zeros.push_back(0.5 * (lo + hi));
        }
        v0 = v1;
    }
    return zeros;
}

// The symmetric half with the zeros e^{+-jw}: the product of 1 - 2 cos(w) / z + 1/z^2.
Polynomial FromZeros(const LineSpectrum& w, size_t first)
{
    Polynomial c{};
    c[0] = 1;
    size_t order = 0;
    for (size_t i = first; i < kOrder; i += 2) {
        const double b = -2 * std::cos(w[i]);
        Polynomial next{};
        for (size_t j = 0; j <= order; ++j) {
            next[j] += c[j];
            next[j + 1] += b * c[j];
            next[j + 2] += c[j];
        }
        c = next;
        order += 2;
    }
    return c;
}

} // namespace

LineSpectrum ToLineSpectrum(const Reflection& k)
{
    Polynomial p{}, q{};
    Halves(Predictor(k), p, q);
    // A grid fine enough for nearly every filter; a finer one where two zeros share a step.
    std::vector<double> zp, zq;
    for (int steps = 1024; steps <= 1 << 20; steps *= 16) {
        zp = Zeros(p, steps);
        zq = Zeros(q, steps);
        if (zp.size() == kHalf && zq.size() == kHalf)
            break;
    }
    LineSpectrum w{};
    std::vector<double> all(zp);
    all.insert(all.end(), zq.begin(), zq.end());
    std::sort(all.begin(), all.end());
    // A filter on the edge of stability can lose a zero to rounding: the spectrum is
    // filled evenly above the zeros found.
    for (size_t i = all.size(); i < kOrder; ++i)
        all.push_back(0.5 * ((i == 0 ? 0.0 : all[i - 1]) + std::numbers::pi));
    std::copy_n(all.begin(), kOrder, w.begin());
    return w;
}

Reflection FromLineSpectrum(const LineSpectrum& in)
{
    // Rising, within (0, pi), and apart by a little, so that the filter is stable.
    constexpr double gap = 1e-4;
    LineSpectrum w = in;
    for (size_t i = 0; i < kOrder; ++i) {
        const double low = i == 0 ? gap : w[i - 1] + gap;
        const double high = std::numbers::pi - gap * static_cast<double>(kOrder - i);
        w[i] = std::clamp(w[i], low, high);
    }
    const Polynomial p = FromZeros(w, 0), q = FromZeros(w, 1);
    // P = p (1 + 1/z), Q = q (1 - 1/z), A = (P + Q) / 2.
    Polynomial a{};
    for (size_t i = 0; i <= kOrder; ++i) {
        const double before = i == 0 ? 0.0 : p[i - 1];
        const double beforeQ = i == 0 ? 0.0 : q[i - 1];
        a[i] = 0.5 * ((p[i] + before) + (q[i] - beforeQ));
    }
    // The step-down of the Levinson recursion.
    Reflection k{};
    for (size_t m = kOrder; m >= 1; --m) {
        const double km = std::clamp(a[m], -0.99999, 0.99999);
        k[m - 1] = km;
        Polynomial prev = a;
        for (size_t i = 1; i < m; ++i)
            prev[i] = (a[i] - km * a[m - i]) / (1 - km * km);
        prev[m] = 0;
        a = prev;
    }
    return k;
}

std::array<double, kOrder> ToMel(const LineSpectrum& w, int rate)
{
    std::array<double, kOrder> mel{};
    for (size_t i = 0; i < kOrder; ++i)
        mel[i] = 1127 * std::log1p(w[i] * rate / (2 * std::numbers::pi) / 700);
    return mel;
}

LineSpectrum FromMel(const std::array<double, kOrder>& mel, int rate)
{
    LineSpectrum w{};
    for (size_t i = 0; i < kOrder; ++i)
        w[i] = 700 * std::expm1(mel[i] / 1127) * 2 * std::numbers::pi / rate;
    return w;
}

std::array<double, kOrder> PairStress(const std::array<double, kOrder>& w, double low, double high)
{
    // Neighbours closer than a millionth of the range count as that close (coinciding
    // frequencies would weigh without bound).
    const double least = 1e-6 * (high - low);
    std::array<double, kOrder> s{};
    for (size_t i = 0; i < kOrder; ++i) {
        const double below = i == 0 ? low : w[i - 1];
        const double above = i + 1 == kOrder ? high : w[i + 1];
        s[i] = 1 / std::max(w[i] - below, least) + 1 / std::max(above - w[i], least);
    }
    return s;
}

std::array<double, kOrder> EnvelopeAt(const Reflection& k, const LineSpectrum& w)
{
    const Polynomial a = Predictor(k);
    std::array<double, kOrder> power{};
    for (size_t i = 0; i < kOrder; ++i) {
        std::complex<double> sum = 0;
        for (size_t j = 0; j <= kOrder; ++j)
            sum += a[j] * std::polar(1.0, -w[i] * static_cast<double>(j));
        power[i] = 1 / std::max(std::norm(sum), 1e-30);
    }
    return power;
}

} // namespace voicebuild
