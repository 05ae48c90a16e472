#include "tools/voicebuild/FirstFormant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace voicebuild {

namespace {

using Complex = std::complex<double>;

// The predictor polynomial 1 + a1 z^-1 + ... + a10 z^-10 of k (step-up).
std::array<double, kOrder + 1> Predictor(const Reflection& k)
{
    std::array<double, kOrder + 1> a{};
    a[0] = 1;
    for (size_t m = 1; m <= kOrder; ++m) {
        std::array<double, kOrder + 1> next = a;
        next[m] = k[m - 1];
        for (size_t i = 1; i < m; ++i)
            next[i] = a[i] + k[m - 1] * a[m - i];
        a = next;
    }
    return a;
}

} // namespace

std::vector<Complex> Poles(const Reflection& k)
{
    const std::array<double, kOrder + 1> a = Predictor(k);
    // Durand-Kerner on the monic z^10 + a1 z^9 + ... + a10, from points spread on a
    // spiral inside the unit circle.
    std::vector<Complex> z(kOrder);
    for (size_t i = 0; i < kOrder; ++i)
        z[i] = std::pow(Complex(0.4, 0.9), static_cast<double>(i));
    for (int round = 0; round < 500; ++round) {
        double moved = 0;
        for (size_t i = 0; i < kOrder; ++i) {
            Complex p = 1;
            for (size_t j = 1; j <= kOrder; ++j)
                p = p * z[i] + a[j];
            Complex d = 1;
            for (size_t j = 0; j < kOrder; ++j)
                if (j != i)
                    d *= z[i] - z[j];
            const Complex step = p / d;
            z[i] -= step;
            moved = std::max(moved, std::abs(step));
        }
        if (moved < 1e-13)
            break;
    }
    return z;
}

Reflection FromPoles(const std::vector<Complex>& poles)
{
    std::vector<Complex> p{1.0};
    for (const Complex& r : poles) {
        std::vector<Complex> next(p.size() + 1, 0.0);
        for (size_t i = 0; i < p.size(); ++i) {
            next[i] += p[i];
            next[i + 1] -= r * p[i];
        }
        p = next;
    }
    std::array<double, kOrder + 1> a{};
    for (size_t i = 0; i <= kOrder && i < p.size(); ++i)
        a[i] = p[i].real();
    // Step-down.
    Reflection k{};
    for (size_t m = kOrder; m >= 1; --m) {
        const double km = a[m];
        k[m - 1] = km;
        std::array<double, kOrder + 1> next = a;
        for (size_t i = 1; i < m; ++i)
            next[i] = (a[i] - km * a[m - i]) / (1 - km * km);
        next[m] = 0;
        a = next;
    }
    return k;
}

Reflection MatchFirstFormant(const Reflection& k, double wantF1, const std::function<double(const Reflection&)>& heardF1,
                             int rate, int rounds, double tolerance)
{
    Reflection out = k;
    for (int round = 0; round < rounds; ++round) {
        const double heard = heardF1(out);
        if (heard <= 0 || wantF1 <= 0)
            break;
        const double ratio = wantF1 / heard;
        if (std::abs(ratio - 1) < tolerance)
            break;
        std::vector<Complex> z = Poles(out);
        // The pole of positive frequency nearest the heard peak; its conjugate moves with it.
        size_t best = z.size();
        double nearest = 0;
        for (size_t i = 0; i < z.size(); ++i) {
            const double f = std::arg(z[i]) * rate / (2 * M_PI);
            if (f <= 0)
                continue;
            if (best == z.size() || std::abs(f - heard) < nearest) {
                best = i;
                nearest = std::abs(f - heard);
            }
        }
        if (best == z.size() || nearest > 0.5 * heard)
            break;
        size_t partner = z.size();
        for (size_t i = 0; i < z.size(); ++i)
            if (i != best && (partner == z.size() || std::abs(z[i] - std::conj(z[best])) < std::abs(z[partner] - std::conj(z[best]))))
                partner = i;
        const Complex to = std::polar(std::abs(z[best]), std::arg(z[best]) * ratio);
        z[best] = to;
        z[partner] = std::conj(to);
        out = FromPoles(z);
    }
    return out;
}

} // namespace voicebuild
