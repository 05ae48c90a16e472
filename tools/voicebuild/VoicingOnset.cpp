#include "tools/voicebuild/VoicingOnset.h"

#include <algorithm>
#include <cmath>

namespace voicebuild {

namespace {

// The best normalised correlation of x[at, at + width) with the window `lag` samples on,
// over the lags from `shortest` to `longest`.
double Periodicity(const std::vector<float>& x, int at, int width, int shortest, int longest)
{
    double best = 0;
    for (int lag = shortest; lag <= longest; ++lag) {
        double cross = 0, head = 0, tail = 0;
        for (int i = at; i < at + width; ++i) {
            const double a = x[static_cast<size_t>(i)], b = x[static_cast<size_t>(i + lag)];
            cross += a * b;
            head += a * a;
            tail += b * b;
        }
        if (head > 0 && tail > 0)
            best = std::max(best, cross / std::sqrt(head * tail));
    }
    return best;
}

} // namespace

int VoicingOnset(const std::vector<float>& x, int from, int to, int rate, double least)
{
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(x.size()));
    const int size = static_cast<int>(x.size());
    const int width = rate / 100;
    const int shortest = rate * 25 / 10000, longest = rate * 9 / 1000;
    const int step = std::max(1, rate / 1000);
    // The window lies inside the stretch; its repetition may reach into what follows, so
    // that voicing that starts late in the stretch is found too.
    for (int at = from; at + width <= to && at + width + longest <= size; at += step)
        if (Periodicity(x, at, width, shortest, longest) >= least)
            return at;
    return -1;
}

} // namespace voicebuild
