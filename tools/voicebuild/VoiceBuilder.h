#pragma once
// Cuts a voice out of a corpus: the best instance of every diphone, analysed by LPC into
// frame records, the coefficients quantised into a 500-entry codebook, amplitude targets
// from the measured levels, and a unit for every phoneme pair the build can produce
// (from the nearest twin pair, or from two half units, where the corpus lacks the pair).

#include "tools/voicebuild/Corpus.h"
#include "tools/voicebuild/FrameReduction.h"
#include "tools/voicebuild/SetFit.h"
#include "tools/voicebuild/UnitCuts.h"
#include "tools/voicebuild/UnitDurations.h"
#include "tools/voicebuild/VowelAnchors.h"

#include "speech/SoundTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voicebuild {

struct BuiltVoice {
    std::vector<std::uint16_t> unitIndex;
    std::vector<std::uint8_t> unitData;
    std::vector<std::array<std::int8_t, 10>> codebook;
    std::vector<std::array<std::int8_t, 6>> targets;
    // How the units were found.
    int fromPairs = 0, fromTwins = 0, fromHalves = 0, empty = 0;
    // Codebook entries refitted to keep the peak limit.
    int refitted = 0;
    // For research tools: by unit code, the analysed vector behind each coefficient word
    // of the unit's records in their order, and every analysed vector as reflection
    // coefficients in the codebook's precision (what the records would play unquantised).
    std::vector<std::vector<int>> unitVectors;
    std::vector<std::array<std::int8_t, 10>> vectors;
    // Where each unit was cut: "a>b code.part@utterance:phone[start-end ms] ...".
    std::vector<std::string> unitSources;
    // For research tools: by unit code, the stretch of the recordings each of the unit's
    // segments was cut from, in the unit's order (the segment's part of its phone, as
    // the analysis cut it).
    struct SegmentSpan {
        int utterance = 0;
        int phone = 0;
        int code = 0; // the phoneme the segment was cut for
        int part = 0;
        double start = 0; // seconds
        double end = 0;
        // The stretches its records were analysed over (seconds), and how each is
        // excited: silent, or by the pulse (voiced) or by noise.
        struct Record {
            double start = 0;
            double end = 0;
            bool silent = false;
            bool voiced = false;
            // The analysed vectors at its start and end (indices into vectors; -1: none).
            int startVector = -1;
            int endVector = -1;
        };
        std::vector<Record> records;
    };
    std::vector<std::vector<SegmentSpan>> unitSpans;
    // Amplitude target steps the chain limit took (LevelLimit.h), and the chains it left
    // beyond its limit.
    int chainTargetsLowered = 0;
    int chainsBeyond = 0;
    // Record words of segments at fixed targets that took a quieter entry, and those left
    // beyond the limit (FixedEntryLimit.h).
    int fixedEntriesSwapped = 0;
    int fixedEntriesBeyond = 0;
};

struct Language {
    const SoundTables& tables;
    const std::string_view* names;
    // Codes of the silence unit and the gap.
    int silence;
    int gap;
    // The reference vowel whose steady part the build's fixed target sets the level of.
    int referenceVowel;
    bool german;
    // Pre-emphasis 1 - mu z^-1 of the voiced frames' analysis, and the width of its lag
    // window. The synthesiser's glottal pulse brings a spectral tilt of its own. Measured
    // against the recordings, the Russian speaker's vowels keep their formants and levels
    // closest analysed without pre-emphasis (the window and lag window it takes are set
    // where the voices are built). The German
    // source's words are recognised best while all its vowels' formants stay within 15 %
    // with a pre-emphasis of 0.7 and a 20 Hz lag window: the filter's poles go to the
    // formants rather than to the source's tilt, and the close vowels' first formants
    // stay narrow (a stronger pre-emphasis is recognised slightly better still but moves
    // u's first two formants up).
    double voicedPreEmphasis;
    double lagWindowHz;
    // The codebook's k-means starts from spread seeds (k-means++) and runs 40 iterations
    // (German: its squared error falls by a fifth and more words are recognised), or from
    // random vectors for 14 iterations (Russian, whose close vowels were measured with it).
    bool spreadCodebook;
    // The codebook grows as a tree from the mean of all frames: the cell of the largest
    // error splits by its own frames alone, until there are all the entries; then Lloyd's
    // iterations over all frames refine them (at most codebookIterations; before
    // spreadCodebook). Deterministic, and a few frames more or less move the entries by
    // less than a random start does.
    bool splitCodebook = false;
    // The most Lloyd's iterations (0: splitting none, a spread start 40, a random one 14);
    // a random or spread start stops early where the cells hold still.
    int codebookIterations = 0;
    // A random or spread start drawn this many times from codebookSeed on, the cells of
    // the lowest weighted error kept (1: the one start).
    int codebookStarts = 1;
    // With vowelChoice and several starts: the start kept is the one whose entries keep
    // the vowels' typical formants best (the vowels' worst median first or second formant
    // of the entries they take), not the one of the lowest weighted error.
    bool codebookStartsByVowels = false;
    // The vowels' voiced frames count this many times in the codebook's centres and
    // errors (1: as every other frame), so that their cells follow their formants closer.
    double codebookVowelWeight = 1;
    // The frames count in the codebook by the duration of the records they play in, raised
    // to this power (0: each frame once): the long vowels' frames take more entries.
    double codebookDurationWeight = 0;
    // The share of the codebook's entries that the vowels' voiced frames take apart from
    // the others' (0: all frames share the entries): the vowels keep enough entries for
    // their formants, and bursts and fricatives keep theirs.
    double codebookVowelShare = 0;
    // Each vowel's voiced frames take entries of their own, apart from every other vowel's
    // and from the other frames, in proportion to their weight (after
    // codebookVowelWeight): no entry averages the frames of two vowels.
    bool codebookVowelsApart = false;
    // Non-zero: the codebook leaves out 1 % of the frames, drawn with this seed, and a
    // random or spread start draws with it (for measuring how much the voice depends on
    // chance and on the exact frames).
    std::uint32_t codebookPerturbation = 0;
    // The seed of the codebook's random or spread start.
    std::uint32_t codebookSeed = 12345;
    // The codebook draws its cells among the frames' line spectral frequencies on the mel
    // scale instead of their log-area ratios: a distance there follows the formants, so
    // that the close low first and second formants of u and o are kept apart from those
    // of their neighbours.
    bool codebookLineSpectra = false;
    // With codebookLineSpectra, each frame's own stress on its frequencies in the
    // codebook's distance (see Codebook.h): the even stress times the frequencies'
    // PairStress on the mel scale raised to codebookPairStress, times the filter's
    // envelope at them raised to codebookPeakStress (both 0: the even stress), scaled to
    // the even stress's sum so that every frame still counts alike. The close pairs that
    // hold the formants weigh most, so that the cells keep them apart.
    double codebookPairStress = 0;
    double codebookPeakStress = 0;
    // With vowelChoice, a vowel's frame whose second formant, as its own filter gives it,
    // lies beyond codebookMergedVowelRatio times the vowel's typical one (its first two
    // merged into one peak, so that the second found is the third) takes, of its
    // codebookMergedVowelCandidates nearest entries, the one that keeps the vowel's
    // typical first two formants (0: of its 8 nearest the one that keeps its own, as
    // every other vowel frame; see VowelEntries.h).
    int codebookMergedVowelCandidates = 0;
    double codebookMergedVowelRatio = 1.6;
    // After the codebook's cells are drawn (and the vowels' frames have chosen among
    // them), the vowels' frames whose entry plays their first two formants beyond a share
    // of those they should keep (the vowel's typical ones where their own analysis merged
    // them, by codebookMergedVowelRatio) take entries of their vowel's own, in place of
    // the least weighted cells (see VowelAnchors.h; share 0: off).
    VowelAnchorSettings vowelAnchors{};
    // The analysis window in ms (a longer one, with a narrow lag window, keeps close
    // formants apart).
    int windowMs = 20;
    // The weight of a vowel instance's formants in the choice of the instance to cut
    // from: instances near the vowel's typical formants whose formants the ten
    // coefficients keep; 0: by duration only.
    double vowelChoice = 0;
    // Vowel instances at least this long are scored for the choice; shorter ones are
    // taken by their duration only.
    double scoredVowelSeconds = 0.04;
    // A vowel's tail (in the unit with the phoneme after it) is scored against the
    // vowel's typical formants after plain consonants, its head against those after the
    // kind of consonant (palatalised or plain) its instance follows: a back vowel after a
    // palatalised consonant is fronted.
    bool plainVowelTails = false;
    // With vowelChoice, an instance's head and tail are scored also on the frames the
    // units are cut from, the edges of the records of its head and of its tail, as the
    // filters analysed there play them: each such frame whose second formant lies beyond
    // vowelEdgeMergeRatio times the vowel's typical one (its first two merged into one
    // peak, so that the second found is the third) adds vowelEdgeMergeCost to the head's
    // or the tail's cost (0: the frames are scored only at a quarter, half and three
    // quarters of the vowel), and the frames' mean distance from the typical formants
    // (the sum of the absolute log ratios of the first and of the second) adds
    // vowelEdgeFormants times that much.
    double vowelEdgeMergeCost = 0;
    double vowelEdgeMergeRatio = 1.6;
    double vowelEdgeFormants = 0;
    // Amplitude targets that take off the level by which a segment's filters, given the
    // pulse or the noise, exceed the reference vowel's beyond the synthesiser's gain
    // correction (never raising a target), so that loud filters do not play too loud.
    bool levelsBySynthesis = false;
    // The highest sample a voiced codebook entry may give at the highest amplitude target
    // it is played with, measured by the synthesiser itself over the voice's pitch range
    // (0: no limit). An entry beyond it is refitted to its spectrum tilted towards the
    // high frequencies, just as far as it takes to keep the limit. Playback multiplies
    // the samples by 4: 8,000 keeps every sample within 16 bits.
    int entryPeakLimit = 0;
    // Codebook entries the k-means leaves free for the refitted copies of entries beyond
    // the peak limit: the frames an entry plays within the limit keep it unchanged, the
    // louder ones take the copy (0: every such entry is refitted in place).
    int loudEntries = 0;
    // The highest sample the synthesiser may reach in a voiced frame (0: no limit). Every
    // unit is played after each unit that can come before it, with the driver's glides of
    // the coefficients: where a join or a glide into a filter of much higher gain lets the
    // lattice ring beyond the limit, the unit's sets take near entries that keep it
    // within, and a measured target still beyond comes down until it fits.
    int unitPeakLimit = 0;
    // Where > 0, a vowel's set that the unit peak limit swaps takes only entries whose
    // first two formants lie within this share (0.08: 8 %) of those its codebook entry
    // plays (the vowel's typical ones where that entry merged the first two), four of them
    // looked for among the unitPeakVowelSearch nearest in each gain group instead of the
    // four nearest; where none keeps the unit within, the one that lowers it most, else
    // the set stays and the targets that can come down do (0: the near entries as they
    // are, whatever formants they play).
    double unitPeakVowelFormantShare = 0;
    int unitPeakVowelSearch = 32;
    // Where larger than unitPeakVowelFormantShare: a vowel's set for which no near entry
    // within that share keeps the unit within takes, after those, the first within this
    // wider share that does (0: none).
    double unitPeakVowelWiderShare = 0;
    // Steps by which the driver's amplitude, gliding in steps of its logarithm, may pass
    // the segments' targets: after the limit is kept, the units are played that much
    // louder, and the targets of segments beyond it come down (0: no such round).
    int peakTargetMargin = 0;
    // A unit that starts within a phoneme whose head the unit before it ended with, at the
    // same voicing, glides on from that unit's last set instead of starting from a set of
    // its own: the two instances' spectra join without a jump.
    bool glideJoins = false;
    // Bounds on the segments' stored durations from the speaker's typical durations of
    // their phones: a segment beyond them is brought within (null: as cut).
    const UnitDurations* durations = nullptr;
    // A voiced stop's closure cut after a pause is silent: the German source voices it in
    // its carrier phrases, where a word's first b, d, g has none (a voice bar of flat
    // spectrum before the burst sounds like a nasal).
    bool silentInitialClosures = false;
    // A voiceless stop's release before a vowel is played voiced from where the recording
    // is voiced (VoicingOnset.h) on, its burst as noise up to there: labels that end the
    // stop after the vowel has begun leave the vowel's first periods in the release.
    bool voicedReleaseOnsets = false;
    // The window (ms) a voiceless stop's release records of noise are analysed over, one
    // set each, centred in the record (0: as the other records, at their edges).
    int burstWindowMs = 0;
    // The silent closures of voiceless stops are stored this many times as long as cut:
    // the durations pass plays a stop's closure at well under half its stored length
    // (German: the source's 44 ms closure of t in "Katze" came out as 16 ms, heard as
    // "Kasse").
    double voicelessClosureScale = 1;
    // The voiced fricatives, by name, that are cut and played as noise: a record is
    // excited either by the pulse or by noise, and the pulse through a fricative's filter
    // keeps its voicing but loses the frication that tells it from a stop or a nasal.
    std::vector<std::string_view> noiseFricatives = {};
    // Boundaries between a vowel and a consonant or pause are moved, within this reach
    // (seconds) of their labels, to the strongest change of the recording's band levels
    // at which the low band falls out of the vowel or rises into it, before the voice is
    // cut (0: as labelled; see BoundaryRefinement.h). The speaker's typical durations
    // (`durations`) stay those of the labels.
    double boundaryReach = 0;
    // Where the parts of three-part phonemes are cut, and so where units join.
    ThreePartCuts threePartCuts{};
    // How many records a segment takes.
    RecordSettings records{};
    // The records' sets fitted to each segment's dense frames instead of analysed at the
    // records' edges (see SetFit.h; off by default).
    SetFitSettings setFit{};
    // The least share of a record edge's analysis window that lies inside its phone: 1
    // keeps the window inside, 0.5 lets its centre reach the phone's ends.
    double edgeWindowInside = 1;
    // Stops are cut at the releases the corpus marks (Phone::release); off: at fixed
    // shares of the phone.
    bool cutAtReleases = true;
    // The extra cost of cutting a stop's release from an instance whose release the
    // corpus does not mark (Phone::release): such a stop may be unreleased or mislabelled,
    // its release part then holds no burst.
    double unreleasedStopCost = 0;
    // The extra cost of cutting a consonant's unit before a pause from an instance that
    // follows another consonant: a word's last consonant mostly follows its last vowel,
    // and a consonant after another at the end of a phrase may be spoken short and weak.
    double clusterBeforePauseCost = 0;
    // The pre-emphasis of the vowels' frames where it differs from the other voiced
    // frames' (negative: voicedPreEmphasis).
    double vowelPreEmphasis = -1;
    // Voiced frames pass the inverse of an all-pole fit of this order to the synthesiser's
    // pulse before the pre-emphasis (0: none; see PreEmphasis.h): the pulse's tilt is
    // taken off above the first formants' band, which stays as recorded.
    int pulseInverseOrder = 0;
    // Voiced frames pass a high shelf after their pre-filter (0: none; see HighShelf): flat
    // below this corner, where the first formants lie, rising above it as a pre-emphasis
    // of shelfEmphasis does, shelfRise times as steeply in dB, over 2 shelfHalfLength + 1
    // taps. The vowels' frames take shelfVowelRise instead where it is not negative.
    double shelfCornerHz = 0;
    double shelfEmphasis = 0.9;
    double shelfRise = 1;
    int shelfHalfLength = 3;
    double shelfVowelRise = -1;
    // The highest sample a chain of three phonemes may reach, spoken by the engine itself
    // from the built voice (0: no limit; see LevelLimit.h), and the boundary tones of the
    // phrases it is spoken in.
    int chainPeakLimit = 0;
    std::vector<int> chainPitches = {82};
    // The highest sample a voiced entry of a segment at a fixed target may give, pulsed
    // steadily at that target: a word beyond it takes the nearest entry within (0: no
    // limit; see FixedEntryLimit.h).
    int fixedEntryPeakLimit = 0;
    // The last part of a consonant ends without a target of its own where no vowel
    // follows: the amplitude glides on to the next segment's, at a word's end to the
    // pause's silence (see EndFades.h).
    bool consonantEndGlides = false;
    // Stops, by name, whose release where no vowel follows starts this many steps under
    // its measured level (see EndFades.h).
    std::vector<std::pair<std::string_view, int>> quietReleases = {};
    // Steps by which the last part of a vowel ends under its measured level where no
    // vowel follows (0: as measured; see EndFades.h).
    int vowelEndFade = 0;
    // The last part of a vowel cut from an instance before a pause is stored this many
    // times as long as cut: the driver steps the amplitude towards its target once a frame
    // and never on a record's first, so a tail of one or two pitch periods keeps its level
    // to the end however low its target (see EndFades.h).
    double vowelPauseTailScale = 1;
};

BuiltVoice BuildVoice(const Corpus& corpus, const Language& language);

// The C++ source of the voice's tables.
std::string WriteVoiceSource(const BuiltVoice& voice, const Corpus& corpus, const std::string& function);

} // namespace voicebuild
