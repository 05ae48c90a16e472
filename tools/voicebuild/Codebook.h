#pragma once
// The voice's codebook: k-means of the analysed frames (their log-area ratios, or their
// line spectral frequencies on the mel scale) into at most k centres, and each frame's cell.
//
// Three starts: random frames (Lloyd's iterations from k frames drawn at random), spread
// frames (k-means++: each further seed drawn with a chance in proportion to its squared
// distance from the seeds so far), and splitting, which is deterministic: a tree grows
// from the weighted mean of all frames, the cell of the largest weighted error splitting
// in two by 2-means of its own frames alone (started along its widest axis), until there
// are k cells; Lloyd's iterations over all frames then refine them until no frame changes
// its cell or the iterations run out. A few frames more or less change the cells that
// hold them, rather than every cell as a new random start does. A random or spread start
// can be drawn several times, the cells of the lowest error kept.
//
// Invariants of the result: at most min(k, number of frames) centres, fewer only where
// frames coincide; cell.size() == number of frames; a split start's cells are each
// frame's nearest centre by CodebookDistance with the frame's stress (a random or spread
// start ends on the update after its last assignment, which may have moved centres);
// error is the weighted squared error of those cells.

#include "tools/voicebuild/Signal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace voicebuild {

using CodebookVector = std::array<float, kOrder>;

enum class CodebookStart { Random, Spread, Split };

struct CodebookSettings {
    CodebookStart start = CodebookStart::Split;
    // The most Lloyd's iterations of a random or spread start (fewer where no frame
    // changes its cell and no cell is empty: the cells then hold still); for splitting, the
    // most that refine the tree's cells.
    int iterations = 14;
    // The draws of a random or spread start (and of an empty cell's new place there).
    std::uint32_t seed = 12345;
    // A random or spread start is drawn this many times, from seed, seed + 1, ..., and
    // the cells of the lowest weighted error are kept: one unlucky draw (two seeds in one
    // cluster, none in another) no longer decides the codebook.
    int starts = 1;
};

struct CodebookCells {
    std::vector<CodebookVector> centres;
    std::vector<int> cell; // by frame: its centre
    // The weighted squared error of the frames against their cells' centres.
    double error = 0;
};

// The even stress on the coefficients: the four lowest (log-area ratios or line spectral
// frequencies), which shape the lowest formants most, count twice.
CodebookVector EvenStress();

// The squared distance the codebook's cells are drawn by: the coefficients' squared
// differences, each times its stress (by default EvenStress; a frame's own stress weighs
// its distances to every centre, e.g. its close pairs of line spectral frequencies, where
// its formants lie, more than its wide ones).
float CodebookDistance(const CodebookVector& x, const CodebookVector& y);
float CodebookDistance(const CodebookVector& x, const CodebookVector& y, const CodebookVector& stress);

// A frame's stress on its line spectral frequencies `mel` (rising within (0, melTop), in
// any units), given its filter's power at each (EnvelopeAt): the even stress times the
// frequencies' PairStress raised to pairPower and their power raised to peakPower, scaled
// to the even stress's sum so that every frame still counts alike (both powers 0: the
// even stress).
CodebookVector LineSpectrumStress(const std::array<double, kOrder>& mel, double melTop,
                                  const std::array<double, kOrder>& power, double pairPower, double peakPower);

// Quantises `frames` into at most `k` cells. `weights` (empty: every frame 1) are how
// much each frame counts in the centres and the errors; `stress` (empty: EvenStress for
// every frame) weighs each frame's coefficients in its distances, and so in the centres,
// each coefficient of which is the mean of its cell's frames weighted by weight times
// stress.
CodebookCells QuantiseCodebook(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                               std::size_t k, const CodebookSettings& settings,
                               const std::vector<CodebookVector>& stress = {});

// Quantises the frames of `group` and the others apart: the group's into at most kGroup
// cells, which come first, the others into the rest of the k (so that neither takes the
// other's cells, however many frames each has).
CodebookCells QuantiseCodebookInTwo(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                                    const std::vector<bool>& group, std::size_t kGroup, std::size_t k,
                                    const CodebookSettings& settings, const std::vector<CodebookVector>& stress = {});

// How many of k entries each group of frames takes: in proportion to the groups' weights
// (largest remainders), at least one for every group of any weight where k is as many,
// none for a group of no weight.
std::vector<std::size_t> ShareEntries(const std::vector<double>& groupWeights, std::size_t k);

// Quantises each group's frames apart (`group` by frame, 0 to entries.size() - 1): group g
// into at most entries[g] cells (and those a group before it could not use, where its
// frames coincide), the groups' cells one after another, so that no cell holds frames of
// two groups.
CodebookCells QuantiseCodebookInGroups(const std::vector<CodebookVector>& frames, const std::vector<double>& weights,
                                       const std::vector<int>& group, const std::vector<std::size_t>& entries,
                                       const CodebookSettings& settings, const std::vector<CodebookVector>& stress = {});

// The index of the centre nearest to x (by its stress).
int NearestCentre(const std::vector<CodebookVector>& centres, const CodebookVector& x);
int NearestCentre(const std::vector<CodebookVector>& centres, const CodebookVector& x, const CodebookVector& stress);

} // namespace voicebuild
