#pragma once
// The intelligibility measures' LPC vocoder control: speech resynthesised from its
// 10-coefficient envelopes with a pulse train or white noise, as a plain vocoder would;
// with settings that take away one thing at a time of what it keeps of the speech (the
// pre-emphasis of its analysis, the speaker's pitch, envelopes at every frame), for
// telling which of them a coded voice loses its words by; and with settings that each play
// the speech one more way the speech module does (its gap at changes of voicing, its
// approach of the coefficients, its durations, pitch, levels and noise).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace bench_audio {

struct VocoderSettings {
    // The pre-emphasis 1 - mu z^-1 of the analysis, undone after the synthesis.
    double emphasis = 0.9;
    // Non-zero: every voiced frame is excited at this period in samples instead of the
    // period detected in it.
    int fixedPeriod = 0;
    // Non-empty, ascending: the envelope and its level are analysed only centred on these
    // samples, and every frame between two of them takes their reflection coefficients
    // and log level interpolated linearly (as a voice of a few records a unit plays).
    std::vector<long> knots;
    // Non-empty, one for each knot: the reflection coefficients at the knots (k[1..], in
    // this vocoder's sign) instead of the analysis's, each at the level of the analysed
    // window (its residual as these coefficients leave it of a fit of their own).
    std::vector<std::array<double, 11>> knotReflection;
    // Non-empty: each period is excited by this pulse (scaled to the energy of the unit
    // impulse it stands for) instead of a unit impulse.
    std::vector<double> pulse;
    // Non-empty: by ascending last sample, how the frames up to it are excited instead of
    // by the detected voicing: 0 silence, 1 noise, 2 pulses at the detected period (at
    // fallbackPeriod where none is detected).
    std::vector<std::pair<long, int>> excitation;
    int fallbackPeriod = 120;
    // The reflection coefficients rounded to 8 bits (steps of 1/128 within +-127/128), as
    // a voice of 8-bit coefficients stores them.
    bool eightBit = false;
    // The analysis window in ms.
    int windowMs = 25;
    // The share of the window's power added to its zero lag (a floor of white noise under
    // the spectrum), the width of a Gaussian lag window in Hz and the bound on the
    // reflection coefficients' magnitude (the voice builder's: 1e-4, 20 Hz, 0.985).
    double noiseFloor = 1e-9;
    double lagWindowHz = 0;
    double reflectionLimit = 1;

    // What the module's playback does with the same data, one thing at a time:
    //
    // Non-zero: where the excitation turns from pulses to noise or to pulses from anything
    // else, this many samples of no excitation come first, the filter ringing on with the
    // frame before (as the driver's silent frame at every change of voicing does; a
    // silence does not change the voicing it remembers).
    int gapSamples = 0;
    // Between two knots the reflection coefficients approach the later knot's as the
    // driver's do: the first frame after a knot takes its set, every later one covers
    // hop / (hop + 3/4 of the samples left to the next knot) of the remaining distance,
    // and the frame that reaches the knot takes its set (else: linear interpolation).
    bool approach = false;
    // Non-empty, ascending in both: output samples paired with source samples; every
    // output frame plays the source at the position mapped linearly between two pairs
    // (its envelope, level, voicing and period), so the source plays at other durations.
    // The output is as long as the last pair's output sample.
    std::vector<std::pair<long, long>> timeMap;
    // Non-empty, by ascending source sample: the period (in samples) of the pulses of the
    // voiced frames from that sample on, instead of the detected one.
    std::vector<std::pair<long, double>> periods;
    // Set: the gain of each sounding frame (the excitation having unit power) from the
    // frame's source position, its reflection coefficients, whether it is voiced, the
    // period of its pulses and the analysed gain, instead of the analysed gain.
    std::function<double(long centre, const std::array<double, 11>& k, bool voiced, double period, double analysed)>
        level;
    // Non-empty: noise as the synthesiser makes it (its recurrence stepping through this
    // table), scaled to unit power, instead of Gaussian noise.
    std::vector<double> noiseTable;
};

namespace vocoder_detail {

constexpr int kOrder = 10;

struct Envelope {
    std::array<double, kOrder + 1> a{}; // predictor, a[0] = 1
    std::array<double, kOrder + 1> k{}; // reflection coefficients k[1..]
    double gain = 0;
};

// The all-pole fit of the Hamming-windowed `width` samples of e from `first`.
inline Envelope Analyse(const std::vector<double>& e, long first, int width, double noiseFloor, double lagWindowHz,
                        double limit, int rate)
{
    std::vector<double> w(static_cast<size_t>(width), 0.0);
    double wsum = 0;
    for (int i = 0; i < width; ++i) {
        const long at = first + i;
        const double win = 0.54 - 0.46 * std::cos(2 * M_PI * i / (width - 1));
        wsum += win * win;
        if (at >= 0 && at < static_cast<long>(e.size()))
            w[static_cast<size_t>(i)] = e[static_cast<size_t>(at)] * win;
    }
    double r[kOrder + 1] = {};
    for (int k = 0; k <= kOrder; ++k) {
        for (int i = k; i < width; ++i)
            r[k] += w[static_cast<size_t>(i)] * w[static_cast<size_t>(i - k)];
        if (lagWindowHz > 0)
            r[k] *= std::exp(-0.5 * std::pow(2 * M_PI * lagWindowHz * k / rate, 2));
    }
    Envelope env;
    auto& a = env.a;
    a[0] = 1;
    double err = r[0] * (1 + noiseFloor) + 1e-6;
    for (int i = 1; i <= kOrder; ++i) {
        double acc = r[i];
        for (int j = 1; j < i; ++j)
            acc -= a[static_cast<size_t>(j)] * r[i - j];
        const double k = std::clamp(acc / err, -limit, limit);
        const auto prev = a;
        a[static_cast<size_t>(i)] = k;
        env.k[static_cast<size_t>(i)] = k;
        for (int j = 1; j < i; ++j)
            a[static_cast<size_t>(j)] = prev[static_cast<size_t>(j)] - k * prev[static_cast<size_t>(i - j)];
        err *= 1 - k * k;
    }
    env.gain = std::sqrt(std::max(err, 0.0) / wsum);
    return env;
}

// The envelope of reflection coefficients k and level gain (the predictor by the same
// recursion as the analysis).
inline Envelope FromReflection(const std::array<double, kOrder + 1>& k, double gain)
{
    Envelope env;
    env.k = k;
    env.gain = gain;
    env.a[0] = 1;
    for (size_t i = 1; i <= kOrder; ++i) {
        const auto prev = env.a;
        env.a[i] = k[i];
        for (size_t j = 1; j < i; ++j)
            env.a[j] = prev[j] - k[i] * prev[i - j];
    }
    return env;
}

} // namespace vocoder_detail

// Every 10 ms the all-pole envelope of a 25 ms window and its residual level, excited by
// a pulse train at the detected period where the frame is voiced and by white noise
// elsewhere.
inline std::vector<float> Vocode(const std::vector<float>& x, int rate, const VocoderSettings& settings = {})
{
    using namespace vocoder_detail;
    const double emphasis = settings.emphasis;
    const int hop = rate / 100, width = rate * settings.windowMs / 1000;
    std::vector<double> e(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        e[i] = x[i] - (i ? emphasis * x[i - 1] : 0.0);
    // The envelope of the window centred on a sample, fitted as the settings say.
    auto analyse = [&](long centre) {
        return Analyse(e, centre - width / 2, width, settings.noiseFloor, settings.lagWindowHz,
                       settings.reflectionLimit, rate);
    };
    std::vector<Envelope> atKnots;
    for (size_t i = 0; i < settings.knots.size(); ++i) {
        Envelope env = analyse(settings.knots[i]);
        if (i < settings.knotReflection.size()) {
            // The level the window's own fit leaves, taken back to the window's power and
            // down again by the given coefficients.
            double own = 1, given = 1;
            for (size_t d = 1; d <= kOrder; ++d) {
                own *= 1 - env.k[d] * env.k[d];
                given *= 1 - settings.knotReflection[i][d] * settings.knotReflection[i][d];
            }
            env = FromReflection(settings.knotReflection[i], env.gain * std::sqrt(given / std::max(own, 1e-12)));
        }
        if (settings.eightBit) {
            auto k = env.k;
            for (size_t d = 1; d <= kOrder; ++d)
                k[d] = std::clamp(std::round(k[d] * 128.0), -127.0, 127.0) / 128.0;
            env = FromReflection(k, env.gain);
        }
        atKnots.push_back(env);
    }
    std::vector<float> out;
    out.reserve(x.size());
    std::mt19937 noise(1);
    std::normal_distribution<double> gauss(0, 1);
    double tableRms = 0;
    for (double v : settings.noiseTable)
        tableRms += v * v;
    tableRms = std::sqrt(tableRms / std::max<size_t>(1, settings.noiseTable.size()));
    std::int32_t seed = 41878; // the synthesiser's noise generator's start
    auto nextNoise = [&]() {
        if (settings.noiseTable.empty())
            return gauss(noise);
        // Its recurrence in wrapping 32-bit arithmetic, the shift arithmetic.
        seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) * 3u + 5u) >> 1;
        return settings.noiseTable[static_cast<size_t>(seed & 31) % settings.noiseTable.size()] / tableRms;
    };
    double memory[kOrder] = {};
    double deemph = 0, phase = 0;
    double pulseEnergy = 0;
    for (double v : settings.pulse)
        pulseEnergy += v * v;
    size_t inPulse = settings.pulse.size(); // the pulse's sample to play next
    double pulseScale = 0;
    // One sample of the all-pole filter (and the de-emphasis) driven by `excitation`.
    Envelope env;
    auto filter = [&](double excitation) {
        double y = excitation;
        for (int j = 1; j <= kOrder; ++j)
            y += env.a[static_cast<size_t>(j)] * memory[j - 1];
        std::copy_backward(memory, memory + kOrder - 1, memory + kOrder);
        memory[0] = y;
        deemph = y + emphasis * deemph;
        out.push_back(static_cast<float>(deemph));
    };
    // The source sample an output sample plays.
    auto sourceOf = [&](long at) {
        const auto& map = settings.timeMap;
        if (map.empty())
            return at;
        const auto after = std::upper_bound(map.begin(), map.end(), std::make_pair(at, std::numeric_limits<long>::max()));
        if (after == map.begin())
            return map.front().second;
        if (after == map.end())
            return map.back().second;
        const auto& [o0, s0] = *(after - 1);
        const auto& [o1, s1] = *after;
        return s0 + (o1 > o0 ? (at - o0) * (s1 - s0) / (o1 - o0) : 0);
    };
    const long length = settings.timeMap.empty() ? static_cast<long>(x.size()) : settings.timeMap.back().first;
    size_t interval = 0;                   // the knots' interval of the frame before (approach)
    std::array<double, kOrder + 1> held{}; // the approaching coefficients
    bool lastVoiced = false;               // the voicing the gap follows
    for (long start = 0; start < length; start += hop) {
        // The frame centred on this hop, and where in the source it plays from.
        const long centre = sourceOf(start + hop / 2);
        const Envelope before = env;
        if (atKnots.empty()) {
            env = analyse(centre);
        } else {
            const auto after = std::upper_bound(settings.knots.begin(), settings.knots.end(), centre);
            const size_t j = static_cast<size_t>(after - settings.knots.begin());
            if (j == 0 || j == atKnots.size()) {
                env = atKnots[j == 0 ? 0 : j - 1];
                held = env.k;
            } else {
                const double t = static_cast<double>(centre - settings.knots[j - 1]) /
                                 static_cast<double>(std::max(1L, settings.knots[j] - settings.knots[j - 1]));
                std::array<double, kOrder + 1> k{};
                if (settings.approach) {
                    // The samples left to the next knot from this frame's start, in the
                    // output's time.
                    const double stretch = static_cast<double>(sourceOf(start + hop) - sourceOf(start));
                    const double left = static_cast<double>(settings.knots[j] - sourceOf(start)) * hop /
                                        std::max(1.0, stretch);
                    if (j != interval)
                        held = atKnots[j - 1].k;
                    else if (hop >= left)
                        held = atKnots[j].k;
                    else
                        for (size_t d = 1; d <= kOrder; ++d)
                            held[d] += (atKnots[j].k[d] - held[d]) * hop / (hop + 0.75 * left);
                    k = held;
                } else {
                    for (size_t d = 1; d <= kOrder; ++d)
                        k[d] = (1 - t) * atKnots[j - 1].k[d] + t * atKnots[j].k[d];
                }
                const double g = std::exp((1 - t) * std::log(atKnots[j - 1].gain + 1e-9) +
                                          t * std::log(atKnots[j].gain + 1e-9));
                env = FromReflection(k, g);
            }
            interval = j;
        }
        // Voicing: the strongest normalised autocorrelation for periods of 60-400 Hz.
        std::vector<double> raw(static_cast<size_t>(width), 0.0);
        for (int i = 0; i < width; ++i) {
            const long at = centre - width / 2 + i;
            if (at >= 0 && at < static_cast<long>(x.size()))
                raw[static_cast<size_t>(i)] =
                    x[static_cast<size_t>(at)] * (0.54 - 0.46 * std::cos(2 * M_PI * i / (width - 1)));
        }
        double r0 = 0;
        for (double v : raw)
            r0 += v * v;
        double period = 0;
        double best = 0.35;
        for (int lag = rate / 400; lag <= rate / 60 && lag < width; ++lag) {
            double c = 0;
            for (int i = lag; i < width; ++i)
                c += raw[static_cast<size_t>(i)] * raw[static_cast<size_t>(i - lag)];
            if (r0 > 0 && c / r0 > best) {
                best = c / r0;
                period = lag;
            }
        }
        if (period && settings.fixedPeriod > 0)
            period = settings.fixedPeriod;
        bool silent = false;
        if (!settings.excitation.empty()) {
            const auto kind = std::lower_bound(settings.excitation.begin(), settings.excitation.end(),
                                               std::make_pair(centre, -1));
            const int how = kind == settings.excitation.end() ? 0 : kind->second;
            silent = how == 0;
            if (how == 1)
                period = 0;
            else if (how == 2 && !period)
                period = settings.fixedPeriod > 0 ? settings.fixedPeriod : settings.fallbackPeriod;
        }
        if (period && !settings.periods.empty()) {
            const auto from = std::upper_bound(settings.periods.begin(), settings.periods.end(),
                                               std::make_pair(centre, std::numeric_limits<double>::max()));
            period = from == settings.periods.begin() ? settings.periods.front().second : (from - 1)->second;
        }
        if (settings.level && !silent)
            env.gain = settings.level(centre, env.k, period > 0, period, env.gain);
        if (settings.gapSamples > 0 && !silent) {
            const bool voiced = period > 0;
            if (voiced != lastVoiced) {
                // The gap rings with the frame before's envelope.
                const Envelope now = env;
                env = before;
                for (int i = 0; i < settings.gapSamples; ++i)
                    filter(0);
                env = now;
            }
            lastVoiced = voiced;
        }
        for (long n = start; n < std::min(length, start + hop); ++n) {
            double excitation;
            if (period) {
                phase += 1;
                excitation = 0;
                if (phase >= period) {
                    phase -= period;
                    if (settings.pulse.empty())
                        excitation = std::sqrt(period);
                    inPulse = 0;
                    pulseScale = pulseEnergy > 0 ? std::sqrt(period / pulseEnergy) : 0;
                }
                if (inPulse < settings.pulse.size())
                    excitation = settings.pulse[inPulse++] * pulseScale;
            } else {
                excitation = nextNoise();
            }
            filter(silent ? 0.0 : env.gain * excitation);
        }
    }
    return out;
}

} // namespace bench_audio
