#include "tools/voicebuild/Codebook.h"

#include "tools/voicebuild/LineSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <thread>
#include <utility>

namespace voicebuild {

namespace {

// The weight of each coefficient in CodebookDistance.
float DimensionWeight(int d)
{
    return d < 4 ? 2.0f : 1.0f;
}

// Each frame's nearest centre, frames shared out over the cores (each frame's choice
// depends on that frame alone, so the result does not depend on the sharing). Returns
// how many frames changed their cell.
size_t Assign(const std::vector<CodebookVector>& frames, const std::vector<CodebookVector>& stress,
              const std::vector<CodebookVector>& centres, std::vector<int>& cell)
{
    const size_t n = frames.size();
    const size_t work = n * centres.size();
    const size_t threads =
        work < 2'000'000 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<size_t> changed(threads, 0);
    auto run = [&](size_t t) {
        for (size_t i = t * n / threads; i < (t + 1) * n / threads; ++i) {
            const int c = NearestCentre(centres, frames[i], stress[i]);
            if (c != cell[i]) {
                cell[i] = c;
                ++changed[t];
            }
        }
    };
    if (threads == 1) {
        run(0);
    } else {
        std::vector<std::thread> pool;
        for (size_t t = 0; t < threads; ++t)
            pool.emplace_back(run, t);
        for (std::thread& t : pool)
            t.join();
    }
    return std::accumulate(changed.begin(), changed.end(), size_t{0});
}

// The centres that minimise the cells' weighted error: in each coefficient the mean of
// the cell's frames weighted by their weights times their stress on that coefficient.
// Returns, by cell, whether it holds any weight (an empty cell keeps its centre).
std::vector<bool> Update(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                         const std::vector<CodebookVector>& stress, const std::vector<int>& cell,
                         std::vector<CodebookVector>& centres)
{
    const size_t k = centres.size();
    std::vector<std::array<double, kOrder>> sum(k), total(k);
    std::vector<double> weight(k, 0.0);
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto c = static_cast<size_t>(cell[i]);
        for (size_t d = 0; d < kOrder; ++d) {
            const double w = weights[i] * stress[i][d];
            sum[c][d] += w * frames[i][d];
            total[c][d] += w;
        }
        weight[c] += weights[i];
    }
    std::vector<bool> held(k, false);
    for (size_t c = 0; c < k; ++c) {
        if (weight[c] <= 0)
            continue;
        held[c] = true;
        for (size_t d = 0; d < kOrder; ++d)
            if (total[c][d] > 0)
                centres[c][d] = static_cast<float>(sum[c][d] / total[c][d]);
    }
    return held;
}

double Error(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
             const std::vector<CodebookVector>& stress, const std::vector<CodebookVector>& centres,
             const std::vector<int>& cell)
{
    double e = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        e += weights[i] * CodebookDistance(frames[i], centres[static_cast<size_t>(cell[i])], stress[i]);
    return e;
}

// A random or spread start and a fixed number of Lloyd's iterations; an empty cell starts
// again at a frame drawn at random. The cells are those of the last assignment, the
// centres those of the update after it.
void LloydFromDraws(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                    const std::vector<CodebookVector>& stress, const CodebookSettings& settings,
                    CodebookCells& out)
{
    const size_t n = frames.size(), k = out.centres.size();
    std::mt19937 random(settings.seed);
    if (settings.start == CodebookStart::Spread) {
        std::vector<float> nearest(n, 1e30f);
        out.centres[0] = frames[random() % n];
        for (size_t c = 1; c < k; ++c) {
            double total = 0;
            for (size_t i = 0; i < n; ++i) {
                nearest[i] = std::min(nearest[i], CodebookDistance(frames[i], out.centres[c - 1], stress[i]));
                total += nearest[i];
            }
            double pick = std::uniform_real_distribution<double>(0, total)(random);
            size_t i = 0;
            for (; i + 1 < n && pick > nearest[i]; ++i)
                pick -= nearest[i];
            out.centres[c] = frames[i];
        }
    } else {
        for (size_t c = 0; c < k; ++c)
            out.centres[c] = frames[random() % n];
    }
    for (int iteration = 0; iteration < settings.iterations; ++iteration) {
        const size_t changed = Assign(frames, stress, out.centres, out.cell);
        const std::vector<bool> held = Update(frames, weights, stress, out.cell, out.centres);
        bool empty = false;
        for (size_t c = 0; c < k; ++c) {
            if (!held[c]) {
                out.centres[c] = frames[random() % n];
                empty = true;
            }
        }
        // No frame moved and every cell holds frames: the update gave the same centres,
        // so every further iteration would give the same cells again.
        if (changed == 0 && !empty)
            break;
    }
}

// The widest axis of a cell's frames in the metric of CodebookDistance (each frame's
// deviation scaled by its own stress), scaled to half the frames' spread along it and
// back by the cell's mean stress (zero for a cell whose frames all lie on its centre).
CodebookVector SplitOffset(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                           const std::vector<CodebookVector>& stress, const std::vector<size_t>& members,
                           const CodebookVector& centre)
{
    std::array<double, kOrder> scale{};
    double weight = 0;
    for (size_t i : members) {
        for (size_t d = 0; d < kOrder; ++d)
            scale[d] += weights[i] * stress[i][d];
        weight += weights[i];
    }
    for (size_t d = 0; d < kOrder; ++d)
        scale[d] = weight > 0 && scale[d] > 0 ? std::sqrt(scale[d] / weight) : 1.0;
    std::array<std::array<double, kOrder>, kOrder> cov{};
    double total = 0;
    for (size_t i : members) {
        std::array<double, kOrder> y{};
        for (size_t d = 0; d < kOrder; ++d)
            y[d] = std::sqrt(static_cast<double>(stress[i][d])) * (frames[i][d] - centre[d]);
        for (size_t a = 0; a < kOrder; ++a)
            for (size_t b = 0; b < kOrder; ++b)
                cov[a][b] += weights[i] * y[a] * y[b];
        total += weights[i];
    }
    CodebookVector offset{};
    if (total <= 0)
        return offset;
    // Power iteration from the axis of the largest variance.
    std::array<double, kOrder> v{};
    size_t widest = 0;
    for (size_t d = 1; d < kOrder; ++d)
        if (cov[d][d] > cov[widest][widest])
            widest = d;
    v[widest] = 1;
    double lambda = 0;
    for (int step = 0; step < 50; ++step) {
        std::array<double, kOrder> w{};
        for (size_t a = 0; a < kOrder; ++a)
            for (size_t b = 0; b < kOrder; ++b)
                w[a] += cov[a][b] * v[b];
        double norm = 0;
        for (double x : w)
            norm += x * x;
        norm = std::sqrt(norm);
        if (norm <= 0)
            return offset;
        for (size_t d = 0; d < kOrder; ++d)
            v[d] = w[d] / norm;
        lambda = norm / total;
    }
    const double half = 0.5 * std::sqrt(lambda);
    for (size_t d = 0; d < kOrder; ++d)
        offset[d] = static_cast<float>(half * v[d] / scale[d]);
    return offset;
}

// Lloyd's iterations until no frame changes its cell or `most` have run; an empty cell
// moves to the frame of the largest weighted error. Ends on an assignment that matches
// the centres unless `most` ran out.
void Settle(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
            const std::vector<CodebookVector>& stress, int most, CodebookCells& out)
{
    for (int iteration = 0; iteration < most; ++iteration) {
        const std::vector<bool> held = Update(frames, weights, stress, out.cell, out.centres);
        for (size_t c = 0; c < out.centres.size(); ++c) {
            if (held[c])
                continue;
            size_t worst = 0;
            double worstError = -1;
            for (size_t i = 0; i < frames.size(); ++i) {
                const double e = weights[i] * CodebookDistance(frames[i], out.centres[static_cast<size_t>(out.cell[i])],
                                                               stress[i]);
                if (e > worstError) {
                    worstError = e;
                    worst = i;
                }
            }
            out.centres[c] = frames[worst];
            out.cell[worst] = static_cast<int>(c);
        }
        if (Assign(frames, stress, out.centres, out.cell) == 0)
            return;
    }
}

// Splits the cell `c` by 2-means of its own frames alone, started from its centre moved
// either way along its widest axis; the second half becomes a new cell. Returns false
// where the cell's frames cannot be told apart. `members` keeps the frames that stay,
// `moved` takes those of the new cell.
bool SplitCell(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
               const std::vector<CodebookVector>& stress, size_t c, std::vector<size_t>& members,
               std::vector<size_t>& moved, CodebookCells& out)
{
    const CodebookVector offset = SplitOffset(frames, weights, stress, members, out.centres[c]);
    if (std::all_of(offset.begin(), offset.end(), [](float x) { return x == 0.0f; }))
        return false;
    std::vector<CodebookVector> two(2, out.centres[c]);
    for (size_t d = 0; d < kOrder; ++d) {
        two[0][d] += offset[d];
        two[1][d] -= offset[d];
    }
    std::vector<CodebookVector> own, ownStress;
    std::vector<double> ownWeights;
    for (size_t i : members) {
        own.push_back(frames[i]);
        ownWeights.push_back(weights[i]);
        ownStress.push_back(stress[i]);
    }
    std::vector<int> half(own.size(), -1);
    constexpr int kLocalIterations = 12;
    for (int iteration = 0; iteration < kLocalIterations; ++iteration) {
        if (Assign(own, ownStress, two, half) == 0)
            break;
        const std::vector<bool> held = Update(own, ownWeights, ownStress, half, two);
        if (!held[0] || !held[1])
            return false;
    }
    const size_t added = out.centres.size();
    out.centres[c] = two[0];
    out.centres.push_back(two[1]);
    std::vector<size_t> stay;
    for (size_t j = 0; j < members.size(); ++j) {
        if (half[j] == 0) {
            stay.push_back(members[j]);
        } else {
            out.cell[members[j]] = static_cast<int>(added);
            moved.push_back(members[j]);
        }
    }
    members.swap(stay);
    return true;
}

void Split(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
           const std::vector<CodebookVector>& stress, size_t k, const CodebookSettings& settings,
           CodebookCells& out)
{
    const size_t n = frames.size();
    out.centres.assign(1, CodebookVector{});
    out.cell.assign(n, 0);
    Update(frames, weights, stress, out.cell, out.centres);
    // The tree: the cell of the largest weighted error splits, by its own frames alone, so
    // a change of a few frames moves only the cells that hold them.
    std::vector<std::vector<size_t>> members(1);
    for (size_t i = 0; i < n; ++i)
        members[0].push_back(i);
    auto errorOf = [&](size_t c) {
        double e = 0;
        for (size_t i : members[c])
            e += weights[i] * CodebookDistance(frames[i], out.centres[c], stress[i]);
        return e;
    };
    std::vector<double> error{errorOf(0)};
    std::vector<bool> splittable{true};
    while (out.centres.size() < k) {
        size_t worst = error.size();
        for (size_t c = 0; c < error.size(); ++c)
            if (splittable[c] && (worst == error.size() || error[c] > error[worst]))
                worst = c;
        if (worst == error.size() || error[worst] <= 0)
            break; // every cell's frames coincide: no more distinct centres
        std::vector<size_t> moved;
        if (!SplitCell(frames, weights, stress, worst, members[worst], moved, out)) {
            splittable[worst] = false;
            continue;
        }
        members.push_back(std::move(moved));
        error[worst] = errorOf(worst);
        error.push_back(errorOf(out.centres.size() - 1));
        splittable.push_back(true);
    }
    // Lloyd's iterations over all frames refine the tree's cells.
    Assign(frames, stress, out.centres, out.cell);
    Settle(frames, weights, stress, settings.iterations, out);
}

} // namespace

CodebookVector EvenStress()
{
    CodebookVector s{};
    for (int d = 0; d < kOrder; ++d)
        s[static_cast<size_t>(d)] = DimensionWeight(d);
    return s;
}

float CodebookDistance(const CodebookVector& x, const CodebookVector& y)
{
    return CodebookDistance(x, y, EvenStress());
}

float CodebookDistance(const CodebookVector& x, const CodebookVector& y, const CodebookVector& stress)
{
    float s = 0;
    for (size_t d = 0; d < kOrder; ++d) {
        const float e = x[d] - y[d];
        s += stress[d] * e * e;
    }
    return s;
}

CodebookVector LineSpectrumStress(const std::array<double, kOrder>& mel, double melTop,
                                  const std::array<double, kOrder>& power, double pairPower, double peakPower)
{
    const CodebookVector even = EvenStress();
    const std::array<double, kOrder> pair = PairStress(mel, 0.0, melTop);
    std::array<double, kOrder> s{};
    double sum = 0, evenSum = 0;
    for (size_t d = 0; d < kOrder; ++d) {
        s[d] = even[d] * std::pow(pair[d], pairPower) * std::pow(power[d], peakPower);
        sum += s[d];
        evenSum += even[d];
    }
    CodebookVector out{};
    for (size_t d = 0; d < kOrder; ++d)
        out[d] = static_cast<float>(s[d] * evenSum / sum);
    return out;
}

int NearestCentre(const std::vector<CodebookVector>& centres, const CodebookVector& x)
{
    return NearestCentre(centres, x, EvenStress());
}

int NearestCentre(const std::vector<CodebookVector>& centres, const CodebookVector& x, const CodebookVector& stress)
{
    float best = 1e30f;
    int nearest = 0;
    for (size_t c = 0; c < centres.size(); ++c) {
        const float d = CodebookDistance(x, centres[c], stress);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(c);
        }
    }
    return nearest;
}

CodebookCells QuantiseCodebook(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                               std::size_t k, const CodebookSettings& settings,
                               const std::vector<CodebookVector>& stress)
{
    CodebookCells out;
    const size_t n = frames.size();
    k = std::min(k, n);
    if (k == 0)
        return out;
    std::vector<double> w = weights.empty() ? std::vector<double>(n, 1.0) : weights;
    w.resize(n, 1.0);
    std::vector<CodebookVector> s = stress;
    s.resize(n, EvenStress());
    if (settings.start == CodebookStart::Split) {
        Split(frames, w, s, k, settings, out);
        out.error = Error(frames, w, s, out.centres, out.cell);
        return out;
    }
    // Each start from a seed of its own; the cells of the lowest error are kept (the
    // first of equal ones, so that one start gives what it always gave).
    for (int start = 0; start < std::max(settings.starts, 1); ++start) {
        CodebookSettings one = settings;
        one.seed = settings.seed + static_cast<std::uint32_t>(start);
        CodebookCells cells;
        cells.centres.assign(k, CodebookVector{});
        cells.cell.assign(n, 0);
        LloydFromDraws(frames, w, s, one, cells);
        cells.error = Error(frames, w, s, cells.centres, cells.cell);
        if (start == 0 || cells.error < out.error)
            out = std::move(cells);
    }
    return out;
}

CodebookCells QuantiseCodebookInTwo(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                                    const std::vector<bool>& group, std::size_t kGroup, std::size_t k,
                                    const CodebookSettings& settings, const std::vector<CodebookVector>& stress)
{
    // The marked frames are group 0 with kGroup entries, the others group 1 with the rest.
    std::vector<int> groups(frames.size(), 1);
    for (size_t i = 0; i < frames.size() && i < group.size(); ++i)
        groups[i] = group[i] ? 0 : 1;
    const size_t first = std::min(kGroup, k);
    return QuantiseCodebookInGroups(frames, weights, groups, {first, k - first}, settings, stress);
}

std::vector<size_t> ShareEntries(const std::vector<double>& groupWeights, size_t k)
{
    const size_t groups = groupWeights.size();
    std::vector<size_t> share(groups, 0);
    double total = 0;
    size_t held = 0;
    for (double w : groupWeights) {
        total += std::max(w, 0.0);
        held += w > 0;
    }
    if (total <= 0 || k == 0)
        return share;
    // One entry for every group of any weight first, the rest by weight.
    const size_t rest = k > held ? k - held : 0;
    std::vector<std::pair<double, size_t>> remainder;
    size_t given = 0;
    for (size_t g = 0; g < groups; ++g) {
        if (groupWeights[g] <= 0)
            continue;
        const double exact = static_cast<double>(rest) * groupWeights[g] / total;
        share[g] = (k > held ? 1 : 0) + static_cast<size_t>(exact);
        given += share[g];
        remainder.emplace_back(exact - std::floor(exact), g);
    }
    std::stable_sort(remainder.begin(), remainder.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t j = 0; given < k && j < remainder.size(); ++j, ++given)
        ++share[remainder[j].second];
    return share;
}

CodebookCells QuantiseCodebookInGroups(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                                       const std::vector<int>& group, const std::vector<size_t>& entries,
                                       const CodebookSettings& settings, const std::vector<CodebookVector>& stress)
{
    const size_t groups = entries.size();
    std::vector<std::vector<CodebookVector>> part(groups), partStress(groups);
    std::vector<std::vector<double>> partWeights(groups);
    std::vector<std::vector<size_t>> index(groups);
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto g = static_cast<size_t>(group[i]);
        part[g].push_back(frames[i]);
        partWeights[g].push_back(i < weights.size() ? weights[i] : 1.0);
        partStress[g].push_back(i < stress.size() ? stress[i] : EvenStress());
        index[g].push_back(i);
    }
    CodebookCells out;
    out.cell.assign(frames.size(), 0);
    size_t spare = 0; // entries a group before could not use
    for (size_t g = 0; g < groups; ++g) {
        const size_t want = entries[g] + spare;
        const CodebookCells cells = QuantiseCodebook(part[g], partWeights[g], want, settings, partStress[g]);
        spare = want - cells.centres.size();
        const int first = static_cast<int>(out.centres.size());
        out.centres.insert(out.centres.end(), cells.centres.begin(), cells.centres.end());
        for (size_t j = 0; j < index[g].size(); ++j)
            out.cell[index[g][j]] = first + cells.cell[j];
        out.error += cells.error;
    }
    return out;
}

} // namespace voicebuild
