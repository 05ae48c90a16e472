#pragma once
// Signal processing of the voice builder: WAV reading, resampling to a module's rate, and
// LPC analysis into reflection coefficients, in double precision (build time only).

#include <array>
#include <string>
#include <vector>

namespace voicebuild {

constexpr int kOrder = 10;
using Reflection = std::array<double, kOrder>;

struct Wav {
    int rate = 0;
    std::vector<float> samples;
};

// 16-bit mono PCM WAV; an empty result when the file cannot be read.
Wav ReadWav(const std::string& path);

// Windowed-sinc resampling with its cut-off below the new Nyquist frequency.
std::vector<float> Resample(const std::vector<float>& in, int fromRate, int toRate);

// Reflection coefficients of the window centred at `centre` (samples), `width` samples
// wide, after pre-emphasis 1 - mu z^-1, in the convention of the synthesiser's lattice
// (a strong low-frequency resonance gives a negative first coefficient). A Gaussian lag
// window of `lagWindowHz` (0: none) widens the formants' bandwidths.
Reflection Analyse(const std::vector<float>& x, int centre, int width, double mu, double lagWindowHz = 60.0);

// The same after the FIR filter y[n] = sum_j preFilter[j] x[n - j] instead of the
// pre-emphasis.
Reflection Analyse(const std::vector<float>& x, int centre, int width, const std::vector<double>& preFilter,
                   double lagWindowHz);

// Reflection coefficients of the autocorrelation r[0..10] (Levinson-Durbin), each limited
// to [-limit, limit], in the convention of Analyse.
Reflection FromAutocorrelation(const std::array<double, kOrder + 1>& r, double limit);

// The predictor A(z) = 1 + a1 z^-1 + ... + ap z^-p of the autocorrelation r[0..p]
// (Levinson-Durbin), r[0] > 0.
std::vector<double> Predictor(const std::vector<double>& r);

// Level in dB of the samples [from, to) (RMS, 16-bit full scale = 0 dB).
double LevelDb(const std::vector<float>& x, int from, int to);

// Log-area ratios and back: the domain in which reflection coefficients are averaged.
std::array<double, kOrder> ToLar(const Reflection& k);
Reflection FromLar(const std::array<double, kOrder>& lar);

} // namespace voicebuild

namespace voicebuild {

struct FormantPair {
    double f1 = 0;
    double f2 = 0;
};

// How far apart two frequencies are, as the absolute log of their ratio (1 where either
// was not found).
double LogRatio(double a, double b);

// The first two formants of the window centred at `centre`: the two lowest peaks above
// 150 Hz of the envelope of an order-12 LPC fit (pre-emphasis 0.95).
FormantPair Formants(const std::vector<float>& x, int centre, int rate);

// The centre of the loudest 30 ms of [from, to).
int LoudestCentre(const std::vector<float>& x, int rate, int from, int to);

} // namespace voicebuild
