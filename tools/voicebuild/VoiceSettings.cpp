#include "tools/voicebuild/VoiceSettings.h"

#include "speech/PhonemeNames.h"

#include <string_view>
#include <utility>

namespace voicebuild {

std::unique_ptr<VoiceSettings> SettingsFor(const Corpus& corpus, bool german)
{
    Language lang{german ? GermanSoundTables() : RussianSoundTables(),
                  german ? GermanPhonemeNames() : RussianPhonemeNames(),
                  german ? 55 : 51,
                  german ? 56 : 52,
                  41,
                  german,
                  german ? 0.7 : 0.0,
                  german ? 20.0 : 60.0,
                  german};
    if (!german) {
        // The recorded speaker's vowels: close first and second formants (o, u) stay
        // apart with a longer window and a narrower lag window; each diphone is cut from
        // an instance whose vowel is typical (the short instances scored too, a vowel's
        // tail against the vowel after plain consonants, so that a fronted a or u after
        // a palatalised consonant does not serve the plain one), kept by the ten
        // coefficients and not made loud by its filter; the targets take off what the
        // filters add to the level beyond the gain correction.
        lang.windowMs = 30;
        lang.lagWindowHz = 20;
        // Voiced frames analysed with a pre-emphasis of 0.9 were recognised 11-15 points
        // better over six codebook starts (59-63 against 47.5 % of the 1,000 words), but
        // under every start the module's u and y then have their first formants a fifth
        // to a quarter above the speaker's, o its second a third above and e its second
        // a sixth below, beyond the 15 % the voice keeps; the tails split at 60 or 65 %
        // of the phone instead of 75 % gained within the spread and moved o's first or
        // u's second formant beyond it. Both stay off. The first formants rise with the
        // pre-emphasis itself: it lifts their band by 14 dB from 100 to 500 Hz, where the
        // pulse is flat, and their peaks move up the slope (i, o, u by a fifth to a third
        // in the analysed filters already). What brings them back takes the gain too
        // (unquantised, against 57.2 % without and 66.8 % at 0.9): the inverse of a 2- or
        // 4-pole fit to the pulse 60.6 and 62.8 %, with 0.5 after it 54.9; the filters at
        // 0.9 refitted with a de-emphasis of 0.9 or 0.7 49.8 and 62.6; the vowels' first
        // formant poles moved to the recorded ones 60.8. Built with the codebook, 0.5,
        // 0.7 and the pulse inverses (44-54 %) moved e's, o's or u's formants beyond 15 %
        // and let 15 to 1,855 headwords overflow.
        lang.vowelChoice = 2;
        lang.levelsBySynthesis = true;
        lang.scoredVowelSeconds = 0.012;
        lang.plainVowelTails = true;
        // Playback multiplies the samples by four: a quarter of the range is the most a
        // word may reach, less a margin for what the simulation of the units misses
        // (the pitch and the durations of the prosody, the amplitude passing its
        // target on a glide).
        lang.unitPeakLimit = 7600;
        lang.peakTargetMargin = 3;
        lang.glideJoins = true;
        // The codebook keeps its random start. A tree start refined until it holds
        // still, the frames weighted by the square root of their records' durations,
        // was recognised better over builds with 1 % of the frames left out, but moved
        // o's and y's second formants beyond 15 % and let a few headwords overflow.
        // Over random starts the voice's words and its loudest headwords vary widely
        // (some starts move u's second formant to the front or let headwords
        // overflow); this one keeps every vowel's formants and every headword's level
        // within bounds.
        lang.codebookSeed = 4;
        // What the codebook's start decides, measured on the 1,000 words as built, from the
        // shipped start and with 1 % of the frames left out under seeds 1 and 2 (mean, then
        // the three; headwords beyond a quarter of the range; vowels beyond 15 %): the
        // shipped settings 53.6 (56.4, 50.5, 53.9; 0, 607, 1,928; o's first formant a fifth
        // up in both perturbed builds, u's second too in one); Lloyd's iterations until the
        // cells hold still (codebookIterations 300; 14 leave the error within 0.1 % of it)
        // 53.4 (56.3, 50.3, 53.6; 0, 607, 1,928); the lowest error of 8 random starts
        // (codebookStarts 8) 53.9 (53.4, 54.5, 53.9; 194, 41, 1,928), run until they hold
        // still 53.6 (53.4, 53.9, 53.6); spread seeds run until they hold still 53.2 (52.9,
        // 53.2, 53.4; 279, 187, 603), the lowest of 4 of them 50.0; the tree start so
        // refined 50.1 (48.9, 51.9, 49.5; 1, 2, 1,511), with the vowels' frames counted
        // twice or four times 52.4 and 51.9; the vowels' frames counted twice from the
        // random start (codebookVowelWeight 2) 55.3 (55.4, 54.5, 55.9; 3, 54, 643); each
        // vowel's frames in entries of their own (codebookVowelsApart) 51.6 (50.4, 55.3,
        // 49.1; 18, 32, 3), with spread seeds 52.5, counted twice 52.0; of 8 random starts
        // the one whose entries keep the vowels' median formants best
        // (codebookStartsByVowels) 53.7 (53.3, 54.5, 53.4; 55, 41, 1,842). The starts of
        // the lowest error keep the words within a point of each other, but under every
        // remedy some build moves a vowel beyond 15 % (u's second formant to 950-2,340 Hz
        // against the speaker's 810, o's first to 470-510 against 400, e's first to 300-310
        // or 440 against 380) and lets headwords overflow; the lower the error, the more
        // often u's first two formants merge (spread and tree starts). Without the unit
        // peak limit the same three builds are recognised at 59.0, 58.3, 59.2 % (8 random
        // starts 57.3, 59.1, 59.2; spread seeds until still 58.2, 57.2, 58.3) with o's
        // formants within 11 % in all of them (unitPeakLimit 0): most of what the start
        // moves in the words, and o's first formant, moves where the limit swaps the units'
        // entries for near ones, not in the cells themselves (u's merge and e's first
        // formant, 13-16 % up, stay with the cells; 8 to 728 headwords overflow). Entries
        // beyond a peak limit of 8,000 refitted into 80 spare ones, as in the German voice,
        // 49.8 (50.5, 52.3, 46.7; 28, 95, 1,343), with 8 random starts 44.2. All stay off.
        // The limit's swaps of a vowel's sets kept to entries whose first two formants lie
        // within 10 % of those the set's entry plays, four of the 32 nearest in each gain
        // group (unitPeakVowelFormantShare 0.10), keep o in place in all three builds (o's
        // first formant 360-400 Hz against 480 in both perturbed builds as shipped): 55.0
        // (57.5, 51.3, 56.3; 1, 606, 639 headwords beyond a quarter of the range; the
        // same within 0.1 with the entry's formants kept even where merged, or with the
        // vowels' typical ones taken over the entries); within 8 % 55.4 (57.3, 52.0, 56.9;
        // 1, 607, 37), 12 % 54.7 (56.9, 50.8, 56.3; 1, 643, 635), 15 % 54.6 (56.6, 50.7,
        // 56.6; 1, 37, 673). Under every share the shipped start lets one headword
        // overflow, in the first perturbed build u's first two formants merge (second
        // 2,180 Hz against 880 as shipped) and in the second u's second stays at 970 Hz.
        // Stressed vowels, whose targets cannot come down, taking any near entry where
        // none that keeps their formants keeps them within: 53.5 (56.9, 49.8, 53.8; 1,
        // 606, 1,377) with o's first formant back at 460-480. Off.
        // Cut at the releases the recordings show, and with a stop's release taken from
        // an instance that has one (cost 2), the voice was recognised better on every
        // rung of the ladder (1,000 words: own coefficients 58.1 against 57.2 %, codebook
        // 53.7 against 51.6 %, as built 48.7 against 47.5 %; word-final t' 69 of 148
        // instead of 59), but under each of six codebook starts tried the module's u then
        // has its second formant a half and more above the speaker's (1,230-2,420 Hz
        // against 810), and under some headwords overflow. Both stay off until the
        // codebook keeps u.
        lang.cutAtReleases = false;
        // The codebook's cells are drawn among the frames' line spectral frequencies:
        // 50.2 % of the 1,000 words against 47.5 by log-area ratios from the same start,
        // a's first formant 3 % below the speaker's (12 % by log-area ratios) and u's
        // second 5 % above (15 %); over three starts with 1 % of the frames left out
        // 45.9-46.4 % against 41.0-42.1 by log-area ratios, but two of the three then had
        // o's first formant a fifth above the speaker's and one let 1,900 headwords
        // overflow, so the start stays fixed.
        lang.codebookLineSpectra = true;
        // A high shelf instead of the pre-emphasis (flat below 500 Hz, rising above as 0.9
        // does, half as steeply again in dB, over 7 taps) brightens the voice as 0.9 does
        // and leaves the first formants where they are recorded (analysed, before the
        // codebook, i, e, a, o, u, y within 12 % of the speaker's, against a fifth to a
        // third above at 0.9): unquantised 67.2 % of the 1,000 words (0.9: 67.3), with the
        // codebook 59.8, as built 59.3 against 50.2, and 55.5-60.5 % over three codebook
        // starts with 1 % of the frames left out. But the codebook then merges u's first
        // two formants (its second at 1,660-2,350 Hz against 810), moves o's second a fifth
        // to a third up and e's first a fifth down, and lets 1 to 2,093 headwords overflow:
        // off until the codebook keeps the close vowels' formants apart.
        // That merge of u lies in the analysis, not in the codebook: with the shelf, the
        // frames the units t>u, s>u and u>t are cut from have, analysed, a single peak for
        // u's first two formants (the second found at 2,250-2,520 Hz) before they are
        // quantised, and the entries they take keep what they have (a fifth to a quarter of
        // all u frames are analysed so, with the shelf 48 of 216, without 56 of 246).
        // Measured on the 1,000 words, each from the shipped start and with 1 % of the
        // frames left out under seeds 1 and 2, the shelf on: the plain codebook 65.6, 65.1,
        // 61.1 %; its distance stressing each frame's close pairs (codebookPairStress 1)
        // 68.0, 65.4, 64.4 (0.5: 64.4 from the shipped start; the envelope at the
        // frequencies instead, codebookPeakStress 0.15, 61.2), but under every start u's
        // second formant stays at 1,660-2,490 Hz, under all but one e's first at
        // 300-310 (speaker's 380), and 6 to 911 headwords overflow. A vowel's frame
        // analysed with its first two formants merged taking, of its 32 nearest entries,
        // the one that keeps the vowel's typical ones (codebookMergedVowelCandidates 32) brought u's second formant to 940 Hz
        // (65.8 %; with the pair stress 1,050 Hz, 67.8 %), o's second stayed at 1,100 and 6
        // headwords overflowed (5 with a chain limit of 7,600; u, U, o frames counted three
        // times, 66.0 % and 12). Without the shelf the pair stress 0.5 was recognised better
        // under every start tried: 58.4 against 56.4 %, 52.7 against 50.5, 56.3 against
        // 53.9 with frames left out, and from codebook seeds 1, 2, 3 49.6 against 48.0, 56.3
        // against 54.0, 53.9 against 51.1, with far fewer headwords overflowing where the
        // plain codebook lets hundreds (93 against 607, 521 against 1,928, 22 against 659,
        // 7 against 1,911, 0 against 609); but from the shipped start o's first formant
        // then lies at 470 Hz (speaker's 400, beyond 15 %), and from no start tried did
        // every vowel stay within 15 % (o's first or second, e's first or u's second
        // beyond; codebook seeds 5, 6, 7, 8: 54.5, 56.1, 54.0, 59.0 %, with u's second
        // formant at 1,220, 860, 970, 1,240 Hz and o's first at 380, 490, 430, 420). Stress 1 gained nothing (55.7, 51.2, 55.5 %), the envelope 0.15 lost
        // (52.3 %), and the merged-vowel entries moved u's second formant from 850 to 970
        // Hz (56.5 %). All stay off.
        // With the shelf, an instance scored also on the frames its units are cut from (3
        // for each frame at a record edge of its head or tail whose second formant lies
        // beyond twice the typical one, vowelEdgeMergeCost) gives no unit of u or o such a
        // frame where the recordings hold another instance: of the frames the units of u
        // are cut from, 12 of 294 keep a second formant beyond twice the speaker's (48 of
        // 308 without), of o's 13 of 300 (24 of 306). Its words: 61.3, 65.4 and 61.9 % of
        // the 1,000 from the shipped start and with 1 % of the frames left out under seeds
        // 1 and 2 (without the shelf 56.4, 50.5, 53.9; the shelf alone from the shipped
        // start 65.6). But the module's u then has its second formant at 1,130-1,200 Hz
        // (2,280 without the edges scored; speaker's 810), o its second at 920-1,060 (840),
        // e its first at 300-340 (380), and 11, 201 and 169 headwords overflow. The frames
        // themselves have u's second formant at 930 Hz in the median against 815 without
        // the shelf, whose rise above 500 Hz lifts the close second formants. Tried on top,
        // from the shipped start: the frames' mean distance from the typical formants
        // weighed too (vowelEdgeFormants 2, 5) 59.2 and 60.8 %, u's second at 1,100 and
        // 930 Hz, o's at 970 and 1,120, 281 and 1,275 headwords overflowing; the vowels'
        // frames shelved at a rise of 1 (shelfVowelRise) u 380/930 (its first just beyond
        // 15 %), o 420/900, e 360/1,800 and y's second 1,700 Hz (1,950), the nearest to the
        // speaker, but 57.7, 58.5, 57.4 % over the three builds, with 3,211, 378 and 9
        // headwords overflowing (under seeds 1 and 2 u's first at 390 or its second at
        // 1,230 Hz); the vowels not shelved (rise 0) 51.4 %, u's second at 1,570 Hz, 612
        // overflowing; a corner of 1,000 or 1,500 Hz for the vowels' shelf 63.1 and
        // 59.4 %, o's first at 550 or u's second at 1,030, 126 and 25 overflowing. The
        // overflowing headwords (rise 1) mostly hold a stressed o at its fixed target, at
        // most 9 % and in the median 0.6 % beyond a quarter of the range. The entries kept
        // under 8,000 as the German voice's (entryPeakLimit, 80 loudEntries): 60.6 % with
        // 58 overflowing (rise 1, limits of 7,500 and 7,000: 50.5 and 49.6 %, 2,006 and
        // 3,113, o's first at 510-530 Hz); with rise 1 the unit limit at 7,000 or 6,500 or
        // a margin of 5 or 8 steps left 3,187-3,209 overflowing; the units also played at
        // periods of 56-68 samples for the limit, 52 (rise 1: 3,461). The shelf stays off.
        // A word-final consonant fades into the pause instead of stopping at its level
        // like a closure: 52.3 % of the 1,000 words against 50.2 (own coefficients 60.8
        // against 57.9, codebook 55.5 against 53.1), words ending in t' 80 of 148 against
        // 70; the codebook and the vowels' formants stay as they were. Of the wrong
        // hypotheses half had ended in k whatever the word's end. Lowering the vowels'
        // tail targets as well (12 steps) gained nothing (52.0 %): their last records are
        // too short for the driver's glide. Word-final t' cut at its release (the
        // instances before a pause only) was heard right 90 times instead of 80, but moved
        // the codebook so that vowel-final words were heard worse (49.4 %).
        lang.consonantEndGlides = true;
        // The release of t' where no vowel follows, 24 dB under its measured level:
        // words ending in t' 103 of 148 instead of 80, 54.7 % of the 1,000 words against
        // 52.3 (8 steps: 52.9 %, 86; 16: 53.5, 92; 24: 54.0, 97; 44: 55.1, 108; 8 steps
        // louder: 51.8, 75). Cut at fixed shares, the release holds the end of the
        // frication whose burst lies in the silent closure, and was heard as k.
        lang.quietReleases = {{"tj", 32}};
        // A word-final vowel dies away over its last part: its end target where no vowel
        // follows 40 steps under its measured level (i, a, o keep the rows the sound
        // tables give them), and that part, cut before a pause, stored twice as long, so
        // that the driver has frames to step the amplitude down in (it steps once a frame,
        // never on a record's first, and the part held one or two pitch periods): 56.4 %
        // of the 1,000 words against 54.7 (the lower targets alone 54.7, the longer part
        // alone 54.5; 70 steps 56.4, three times as long 55.7). The codebook stays.
        lang.vowelEndFade = 40;
        lang.vowelPauseTailScale = 2;
        // Where the words' phones are lost (each wrong hypothesis of the 1,000 words aligned
        // with the word's transcription, first and last phones left out; about a quarter
        // of all phones inside words are misaligned): n 135 of its 318 times, and the
        // nasals together 256 of 629; stressed e 70 of 172 and stressed i 58 of 163, most
        // often after a palatalised consonant, against a 50 of 320 and o 34 of 204.
        // Played with the analysed coefficients (unquantised) n is lost 96 times, with
        // the codebook 129 and as built 135; e and i are lost as often unquantised as
        // built (69 and 49), so theirs lies in the units, the nasals' mostly in the
        // codebook. Tried and left off (as built, 56.4 % before each): a tail of e, i, I
        // and E scored against their formants after palatalised consonants, where the
        // recordings mostly have them (51.0 %; unquantised 62.0 against 62.6, codebook
        // 58.3 against 59.0, e still lost 67 times unquantised); the nasals' and liquids'
        // voiced frames, like the vowels', taking the entry among the nearest that keeps
        // their first two formants (56.1; the nasals' alone 55.5; n's second formant 6 %
        // off instead of 16 %, n lost 130 times); the nasals' voiced frames quantised
        // apart into 40 or 80 entries of their own (56.3 both; n lost 128 and 121
        // times), so the nasals' own frames are not what the codebook loses; the targets
        // of n, nj, mj 6, 12 or 18 steps lower (57.4, 55.8, 55.7; 6 steps under two other
        // codebook starts with 1 % of the frames left out 54.3 against 54.4 and 53.8
        // against 52.9), 6 steps higher 54.3; the vowels' frames taking half or a third
        // of the entries apart (53.5, 52.7); i and e (and I, E) analysed with a
        // pre-emphasis of 0.9 (44.8, 49.7; e lost 101 and 95 times, heard as a or i).
        // The labels lie on a 10 ms grid, and by the strongest spectral change within 20 ms
        // (tools/boundaryreport, medians of the change less the label) a vowel ends 14 ms
        // before the label where a voiceless stop follows, 14 ms after it where a voiceless
        // fricative does (its frication lies mostly above the voice's band), 10 ms after it
        // before l or r, 6 ms after it before a nasal, and starts 10-12 ms before it after
        // a fricative or l and r and 18 ms after it after a pause; before b, d, g the label
        // is where the change is (the forced alignment of the benchmark's recogniser, in
        // 10 ms frames, puts these classes within 4 ms of each other, a vowel's end before
        // a voiceless stop 6 ms later and its start after a pause 10 ms later than the
        // others). Boundaries moved within 20 ms to the change (the burst after a stop, j
        // and changes less than 3 dB stronger than the label's kept): unquantised 65.4 %
        // of the 1,000 words against 62.6 (10 ms: 65.2), but as built 54.8 against 56.4, and over two builds
        // with 1 % of the frames left out 55.3 and 56.4 against 50.5 and 53.9, within what
        // the codebook's luck moves; built, the vowels kept their formants and no headword
        // overflowed, but both perturbed builds moved e's first formant a fifth to a
        // quarter down (one also o's second a sixth up).
        // Off until it wins as built.
        // The records' sets fitted by least squares to each segment's frames every 5 ms,
        // so that the driver's glides through them follow the frames (setFit, SetFit.h),
        // instead of analysed at the records' edges with the windows inside the phone:
        // over the voice's stretches the fit takes the weighted error of the glides
        // against the frames from 0.0061 to 0.0023 (0.0035 with every knot within the
        // range its frames take, 0.0042 so among line spectra), yet unquantised the free
        // fit was recognised in 56.6 % of the 1,000 words against 62.6: its knots
        // overshoot the frames into filters none of them has (among line spectra 50.7).
        // Within the frames' range 61.8 (among line spectra 62.9, with straight glides
        // 63.6, each knot held to the frame at its edge as strongly as by one frame
        // instead of a twentieth 63.5); with frames that reach the phone's ends 61.3
        // (within 62.0 at three quarters of the window inside); with e-records5's
        // records 61.0-65.6 against its 64.6. As
        // built (among line spectra, within) 55.9 against 56.4, over two builds with 1 %
        // of the frames left out 51.2 and 56.0 against 50.5 and 53.9, with u's second
        // formant at 1,050-2,190 Hz against the speaker's 810 under all three starts;
        // among the reflection coefficients 56.5, u's second formant at 2,460 Hz and 4
        // headwords overflowing. The sets analysed at the records' edges with windows
        // that reach nearer the phone's ends (edgeWindowInside 0.5: 62.4 unquantised;
        // 0.75: 63.6, with e-records5's records 66.1) were built at 0.75 51.3, u's second
        // formant a fifth up and 228 headwords overflowing. Both off: fitted sets do no
        // better than those analysed at the edges.
        // Records of at most 15 ms, as the German voice has them (as many as a unit's 40
        // bytes and 5 records hold, each extra voiced one stored 44 samples shorter for the
        // driver's rounding to whole periods), measured as built on the 1,000 words from the
        // shipped start and with 1 % of the frames left out under seeds 1 and 2, with the
        // silence at the words' ends made that of the recogniser's training words (then as
        // spoken): 65.7, 68.1, 67.5 % against 63.7, 58.2, 60.2 (57.7, 58.7, 58.4 against
        // 56.4, 50.5, 53.9). But under every start u's second formant then lies far above
        // the speaker's 810 Hz (990, 2,190, 2,080), from the shipped start 803 headwords
        // overflow (0 and 2 under the seeds; as shipped 0, 607, 1,928), and with 5 records a
        // unit the driver stops some phrases in its record step: 4 headwords that start
        // with n r (nrav, nravit'sja) are not spoken at all and, in one such build, 49 (with
        // n r, r m, r r, n m, m' j inside: den' rozhdenija, Mjanma, Monreal') stop short
        // (the pause's, n>r's and r>a's units take 1, 5 and 5 records, more together than
        // the driver's ring of nine holds); with 4 records a unit, and as shipped, every
        // headword is spoken to its end.
        // Neighbours from the shipped start (u's second formant; headwords beyond a quarter
        // of the range): 12 ms 63.8 % (53.2; 2,090 Hz; 451), 18 ms 67.4 (58.2; 2,140; 284),
        // 30 samples of rounding 66.8 (57.9; 1,980; 877), 60 samples 65.6 (59.1; 1,330;
        // 210), the rounding on the noise records too 66.7 (57.0; 990; 805), 4 records a unit
        // 65.5 (57.0; 1,990; 146); with the merged vowels' 32 candidate entries 65.6 (57.5;
        // 1,330; 804). The frames the vowels' units are cut from scored for merged formants
        // at their edges (vowelEdgeMergeCost 3) keep u in place on the short records: 66.9,
        // 65.4, 66.4 % (56.6, 56.7, 58.4) over the three builds, u's second formant at 920,
        // 880, 910 Hz, but e's second at 1,630 Hz under seed 2 and 5, 22, 0 headwords
        // overflowing (alone, on the shipped records: 63.1 %, u's second at 940 Hz); on top
        // of it a margin of 6 steps 67.1 % with 5 overflowing, the unit limit at 7,400 66.4
        // with 4 and u's second at 970 Hz. With 4 records a unit and that cost, 64.2, 63.9,
        // 65.3 % (54.5, 56.6, 57.0), u's second formant at 940 Hz from the shipped start and
        // under seed 2, 7, 338, 0 headwords overflowing; from the shipped start with 60
        // samples of rounding 64.9 (55.5) with every vowel within and 11 overflowing, an
        // edge cost of 5 63.8 (55.7) with e's first formant at 310 Hz and 487 overflowing,
        // records of at most 18 ms 63.6 (54.3) with u's second at 990 Hz and 417, a margin
        // of 6 steps 63.0 (53.6) with u's second at 940 Hz and 7. Off: the short records
        // win most where the codebook's start is unlucky, but none of them keeps every
        // headword spoken, within the range and its vowels in place from the shipped start.
        // The labels end about half of the voiceless stops that units cut before a vowel
        // (34 of 68 stop-vowel units of p, p', t, t', k, k') after the vowel has begun: their
        // release parts, 24-60 ms, held the vowel's first periods at its level, played as
        // noise through the vowel's filter (an h before the vowel; the p' of pilot 40 ms of
        // it). Played voiced from where the recording is voiced (voicedReleaseOnsets), with
        // the noise records of the releases analysed over 10 ms windows of their own
        // (burstWindowMs) instead of 30 ms ones that reach into the vowel: 65.2 % of the
        // 1,000 words with the silence matched against 63.7 (as spoken 56.8 against 56.4),
        // and with 1 % of the frames left out under seeds 1 and 2 61.2 and 66.0 against
        // 58.2 and 60.2 (as spoken 52.1 and 57.0 against 50.5 and 53.9): +1.5 to +5.8 in
        // every build, the words with a voiceless stop before a vowel lost 152, 174, 147
        // times of 481 against 162, 189, 184. The voiced onsets alone: 63.1 (as spoken 55.3).
        // But the codebook then moves u's second formant up in every build: 1,270 Hz, and
        // 1,110 and 1,230 under the two seeds, against the speaker's 810 (the voice as
        // shipped 850; 880 and 970 under the same seeds), and o's first to 470 Hz against
        // 400 as built. Both off until the vowels keep their place.
        // Together, from the shipped start only (1,000 words with the silence matched, then
        // as spoken; the shipped settings measured alongside 63.1, 56.4): the short records
        // with 4 a unit, the vowels' edge cost and the voiced releases 60.9 (54.6), a's first
        // formant at 460 Hz against the speaker's 600 and 88 headwords overflowing (u's
        // second at 890 Hz); on top of them the merged vowels' 32 candidates 60.5 (54.2), the
        // same a and 88; the limit's swaps kept within 10 % of a vowel's formants 61.4
        // (56.0), every vowel within but 127 overflowing; 60 samples of rounding 60.8
        // (53.7), a at 510 Hz and 134. Without the voiced releases the short records and
        // the edge cost 63.6 (54.5), u's second at 940 Hz and 7 overflowing. The voiced
        // releases on the shipped records: alone 64.9 (56.8), u's second at 1,270 Hz and
        // o's first at 470; with the merged vowels' candidates 64.7 (56.8), u's second at
        // 1,070 and o's first at 470; with the swaps kept within 10 % 64.6 (58.2), u's
        // first two formants merged (second 2,150 Hz) and 69 overflowing; with the edge
        // cost 59.2 (52.1), e's first at 300, u's second at 1,060 and 495 overflowing.
        // None keeps every vowel in place and every headword within the range: all off.
        // Where u and o move: the frames at the edges of u (the heads of s>u and t>u, the
        // tails of u>p and u>t) are analysed with their first two formants merged (their
        // own second formant at 2,060-2,770 Hz), and the cells keep what the frames have;
        // the shipped start happens to give one of them an entry of 810 Hz, the voiced
        // releases' builds give them entries of 2,190-2,450 Hz (u's second 1,270 Hz in the
        // words). o's first formant moves where the limit swaps its sets (o>t's 370/930 Hz
        // entry swapped for 440/1,140; 510/890 with the voiced releases).
        // The vowels' frames whose entry lies beyond 8 % of the formants they should keep
        // (their own, the vowel's typical ones where their analysis merged them) given
        // entries of their own (vowelAnchors, share 0.08: 31-36 entries, the vowel frames
        // beyond 8 % from 576 to 282), with the limit's swaps of a vowel's sets kept within
        // 8 or 12 % (or 8 and then 15 %), keep every vowel within 15 % in each of the 16
        // such builds measured (u's second formant 820 Hz, 880-910 on the short records;
        // o's first 380-420), but none of the settings below keeps every headword within
        // the range under all three starts (1,000 words with the silence
        // matched, then as spoken; the shipped start, then 1 % of the frames left out under
        // seeds 1 and 2; headwords beyond a quarter of the range). The shipped settings
        // 63.1, 57.2, 58.9 (56.4, 50.5, 53.9; 0, 607, 1,928; o's first at 480 Hz in both
        // perturbed builds, u's second at 970 under seed 2). With the entries and the
        // limit's swaps of a vowel's sets kept within 12 % (unitPeakVowelFormantShare
        // 0.12): 66.1, 55.9, 62.3 (58.6, 50.9, 56.4; 0, 643, 4), every vowel within; within
        // 8 % from the shipped start 64.5 (57.7) with 1 overflowing, 15 % 65.6 (59.2) with
        // 7. The voiced releases alone (measured alongside): 64.9, 61.8, 64.3 (56.8, 52.1,
        // 57.0; 0, 76, 595; u's second at 1,270, 1,110, 1,230 Hz). With them and the
        // entries: the swaps within 8 % 64.3, 65.5, 62.8 (56.9, 54.9, 56.5; 76, 0, 1), 12 %
        // 64.1, 64.1, 62.2 (57.8, 55.2, 55.9; 0, 606, 669), 15 % 66.0, 66.0, 62.9 (60.2,
        // 56.1, 56.3; 0, 0, 599; e's first at 440 Hz under seed 2), within 8 % and then,
        // where none keeps the unit within, 15 % (unitPeakVowelWiderShare) 66.2, 65.2, 62.2
        // (59.3, 56.2, 56.3; 0, 0, 595), every vowel within in all three; the swaps free
        // 63.5 (56.9) with o's first at 470 Hz. The swaps within 15 % without the entries
        // 66.6 (60.6) from the shipped start, u's second at 900 Hz. The short records (4 a
        // unit, the vowels' edge cost 3) with the entries: 65.7 (57.6) with the swaps within
        // 8 % then 15 %, 481 overflowing; 64.3 (56.4) within 12 %, 4 overflowing (u's second
        // at 880 and 910 Hz). The headwords beyond the range in the perturbed builds (606
        // with the voiced releases and 12 % under seed 1) mostly end in a or ja (507 of
        // them: borona, golova, zima, the adjectives in -aja), at most 3.8 % beyond; the
        // limit's simulation misses them whatever the entries. Off until the level limit
        // kept those; with the limit of the segments at fixed targets the entries and the
        // swaps ship (below).
        // Tried and left off: each consonant without a head of its own (m, m', n, n', l', r,
        // r', which play whole in the unit with the phoneme after them, so that a word's
        // first n is the n of an instance after another sound) cut from an instance after a
        // pause where the recordings hold one (57 units): 57.1 against 63.7 (as spoken 49.4
        // against 56.4), the words starting with n, n' lost more often (19 and 14 against 14
        // and 7 of 32 and 26).
        // The short records with up to 5 a unit, each unit planned so that the driver's ring
        // holds every sequence of units the voice can play (RecordSettings::ringPlan,
        // RingPlan.h; with 5 a unit unplanned 1,887 stretches of units overran it, n>r then
        // r>a among them), against 4 a unit: the plan takes one record each off 120 units
        // (the consonants without a head before another such or before a stop or a pause:
        // n>r, r>r, r'>m, r'>p, a pause before b, d, g; no vowel's), 4 a unit takes 2,060.
        // As built on the 1,000 words with the silence matched (then as spoken; u's second
        // formant; headwords beyond a quarter of the range), from the shipped start and with
        // 1 % of the frames left out under seeds 1, 2, 3: planned 69.6, 65.7, 65.7, 65.5 %
        // (58.3, 57.2, 56.4, 57.0; 1,160, 1,980, 2,250, 2,170 Hz; 4, 803, 772, 478), 4 a
        // unit 66.0, 65.9, 63.3, 61.4 (57.0, 55.3, 55.1, 55.1; 1,990, 1,240, 2,050, 1,980
        // Hz; 146, 0, 94, 0): +2.5 points matched on the mean (-0.2 to +4.1), +1.6 as
        // spoken (+1.3 to +1.9 in every build), and no headword stopped short in any of
        // them (5 a unit unplanned, from the shipped start: 66.4 (57.7), 49 headwords
        // stopped short, 803 overflowing). Unquantised (e-records5) the plan costs nothing
        // beyond the spread: 73.7 % (64.8) against 74.7 (64.6). But u's second formant lies
        // beyond 15 % in every build and headwords overflow in all four; with the vowels'
        // edge cost (vowelEdgeMergeCost 3) on top, from the shipped start 64.8 % (56.9), u's
        // second formant at 950 Hz and 627 overflowing (the unit limit at 7,400 too: 64.4,
        // the same). Off until the vowels keep their place and every headword its range.
        // The levels the voice plays against the recordings (the voice ladder's level report,
        // QX_LADDER_LEVEL_REPORT, over the 1,000 words as built; each segment's mean square
        // as played less its recording's, relative to a's steady part, segments before a
        // pause left out): 3.9 dB off on average over 18,802 segments (3.5 before the level
        // limits). Too soft: the reduced vowels (I 8-10 dB in all three parts, E 5-7, = 3-6,
        // ^ 4 in its middle; e 3.5, y and u about 2.3), the voiceless stops' releases (t 8,
        // k 7, and p, whose row the sound tables fix, 16), the fricatives and affricates f,
        // x, sh, ch, c by 3-6, and the fixed rows of m (12), r and s (9, their heads); louder
        // only the heads of z and s' (3.5) and the stressed vowels' tails (2-3). Why: a short
        // vowel stays at the level its head starts at, the head's measured target less the 5
        // steps the durations pass takes off after a consonant, for the driver steps the
        // amplitude once a frame and never on a record's first (I's middle plays at 62.9
        // against its target of 73.9, a's at 77.5 against 78); the filters' level beyond their
        // gain correction stays within 3 dB of a's for the vowels, so the filter-level targets
        // hold. The voiceless parts play their targets exactly (held over their records) but
        // their noise through the filters comes out 3-8 dB under the level the targets assume.
        // Each measured target moved by its part's offset (127 parts in two
        // rows, at most 12 dB), against the shipped voice measured alongside (1,000 words with
        // the silence matched, then as spoken; shipped 63.1, 56.4; with 1 % of the frames left
        // out under seeds 1 and 2 57.2, 50.5 and 58.9, 53.9): 58.9 (52.7), 55.5 (48.9), 55.8
        // (48.3), a loss in every build (unquantised 68.5 against 70.2, with the codebook 62.3
        // against 65.2); before the level limits I then played within about 1 dB of its
        // recordings (E and = 2-8 dB beyond theirs, ^'s middle still 7.6 under). In part,
        // from the shipped start: the vowels alone 61.9 (56.8), and 56.7 (51.8), 59.0
        // (52.6) under the seeds; their middles alone 62.2 (55.6); the reduced vowels alone
        // 62.9 (57.1); the consonants alone 60.8 (53.7), the voiceless ones 60.7 (53.7), the
        // voiced ones 61.9 (55.4); the voiceless ones 4 steps lower instead 64.0 (56.4); every
        // vowel's head starting at its middle's level 61.7 (54.8); the
        // filter-level targets raised where a segment's filters give less than a's (not only
        // lowered where they give more) 60.3 (53.6). The recogniser hears the voice no better
        // for levels nearer the recordings': none wins beyond the spread, the louder
        // voiceless consonants lose 2-3 points. Both mends were taken out again.
        // The level limit of the segments at fixed targets (FixedEntryLimit.h): the
        // stressed vowels' targets cannot come down, and where their records' entries,
        // pulsed steadily at the fixed target, pass 7,900 the record word takes the entry
        // nearest by log-area ratios that stays within. Why the other limits did not hold
        // (tools/levelreport on every headword): in the shelf build below (corner 500 Hz,
        // rise 1.5, 7 taps, the vowels' rise 1, vowelEdgeMergeCost 3, from the shipped
        // start) 2,424 of 24,947 headwords reach beyond a quarter of the range; the loudest
        // frame of 2,404 lies in stressed o, of 2,401 at exactly its fixed target 79 (the
        // driver's amplitude does not overshoot, nothing raises the stressed target), at
        // pitch periods of 76-124 samples, and its filter pulsed steadily gives 8,260-8,280
        // at any period: the entries themselves are loud. The unit limit's model sees those
        // units beyond as well (124 segments left beyond it, 107 at the fixed targets of o,
        // a and i, at 7,600-11,800 where the engine plays 8,200-8,400), but it lowers only
        // measured targets, and its swaps, the four nearest entries and those of lower
        // filter gain, keep none of them within. Measured on the 1,000 words with the
        // silence matched, then as spoken: the shipped settings with the limit 62.8 (55.8)
        // against 63.1 (56.4), 68 words changed, every headword within, the vowels as
        // shipped but o's second formant at 880 Hz (950); with 1 % of the frames left out
        // under seeds 1 and 2, 0 and 4 headwords beyond against 607 and 1,928. The shelf
        // from the shipped start 65.1 (54.5) against 64.5 (54.9) without the limit, 0
        // headwords beyond against 2,424 (58 words changed), its vowels the same (i
        // 280/2,220, e 340/1,790, a 580/1,420, o 450/990, u 370/1,220, y 320/1,650 Hz); under
        // seeds 1 and 2 65.5 (56.0) and 67.5 (59.8) with 73 and 69 headwords beyond (o's
        // formants 530/980 and 420/1,000, u's second 940 and 1,230 Hz). Those are loud
        // between two entries: the driver's glide from one set within the limit to another
        // passes through filters that give 8,300-8,800. Checking every glide of a fixed
        // segment as well (glideSteps 6, each played period by period) left 2, 6 and 2
        // shelf headwords beyond (n before sh gliding up to the fricative's target), but
        // the entries it takes moved o's first formant to 300-330 Hz, and in the shipped
        // voice the joins after its swaps rang to 9,163 (79 headwords beyond, o at 320/990,
        // 61.7 (55.5)); with the candidates kept within 10 % of the entry's formants the
        // shipped voice let 52 overflow (o's second at 1,030 Hz, 61.9 (55.5)). Both off.
        // The limit at 7,600 rather than 7,900 keeps the short records below within the
        // range from the shipped start (163 headwords beyond at 7,900, 0 at 7,600).
        lang.fixedEntryPeakLimit = 7600;
        // With that limit, the vowels' frames whose entry moves their formants beyond 8 %
        // take entries of their own; the level limit's swaps of a vowel's sets stay within
        // 8 % of its formants, and go to 15 % only where none within 8 % keeps the unit
        // within. Measured with the voiced releases (played voiced from where the
        // recording is voiced, their noise analysed over 10 ms windows) on the 1,000 words
        // with the silence matched (then as spoken), from the shipped start and with 1 % of
        // the frames left out under seeds 1 and 2, against the settings without either
        // (the limit at 7,900 in both): 65.6, 65.0, 62.4 % (59.1, 56.0, 56.4) against 62.8,
        // 57.9, 59.8 (55.8, 50.9, 53.7), every vowel within 15 % in all three where
        // without them o's first formant lies at 470 Hz under seed 1 and u's second at 970
        // under seed 2; headwords beyond a quarter of the range 0, 0, 4 in both.
        // The short records, as the German voice has them (at most 15 ms, 44 samples of
        // rounding on the voiced ones, up to 5 a unit planned for the driver's ring), in
        // place of the voiced releases, with the limit at 7,600: 68.5, 67.8, 64.9 % (60.8,
        // 58.8, 55.1), +2.5 to +2.9 over the voiced releases and +5.4 to +10.6 over the
        // settings before either (63.1, 57.2, 58.9; as spoken 56.4, 50.5, 53.9); 0
        // headwords beyond in all three builds, every vowel within 15 % in all three (u
        // 340/810, o 410/890, e 420/1,660 Hz from the shipped start, against the speaker's
        // 330/810, 400/840, 380/1,940), no headword stopped short. At 7,900: 68.3, 67.8,
        // 64.5 (60.9, 59.3, 55.3), but 163, 15 and 14 headwords beyond. Both together (the
        // short records and the voiced releases, at 7,600): 67.6, 61.4, 68.9 (59.4, 54.7,
        // 61.4), 33 and 5 beyond under the shipped start and seed 1, e's first formant at
        // 320 Hz from the shipped start: the releases stay off.
        lang.vowelAnchors.share = 0.08;
        lang.unitPeakVowelFormantShare = 0.08;
        lang.unitPeakVowelWiderShare = 0.15;
        lang.records.recordMs = 15;
        lang.records.roundingSamples = 44;
        lang.records.roundVoicedOnly = true;
        lang.records.unitRecords = 5;
    }
    // Russian segments are at most 1.4 times as long as the speaker's typical ones,
    // played at the per cent the durations pass typically gives a vowel's middle part
    // (a vowel's stressed uses where it has any; the reduced vowels at the pass's
    // minimum), with the voice's typical pitch period: both as tools/durationreport
    // measures them on headwords. Shorter segments stay as cut: lengthening them to
    // 0.7 times the typical (the reduced vowels most) moved e's first formant below
    // the speaker's by a quarter and let one headword overflow; taking off what the driver
    // adds (each record rounded up to whole periods, a gap at each change of voicing)
    // so that the heard durations match the speaker's was recognised worse.
    std::unique_ptr<UnitDurations> durations;
    if (!german) {
        DurationSettings d;
        d.names = lang.names;
        d.codes = lang.tables.unitFactor;
        d.silence = lang.silence;
        for (int code = 0; code <= d.codes; ++code)
            d.vowel.push_back((lang.tables.features[static_cast<size_t>(code)] & feature::kVowel) != 0);
        d.middlePercent = {{"i", 56}, {"e", 56}, {"a", 92}, {"A", 76}, {"o", 66}, {"u", 66},
                           {"U", 62}, {"y", 82}, {"I", 10}, {"E", 20}, {"^", 10}, {"=", 10}};
        d.period = 89;
        d.low = 0;
        // Stored for the length they are heard (`asPlayed` for the fricatives and
        // affricates), s, sh, zh, c, ch are heard within a tenth of the speaker's
        // typical durations instead of a sixth to a third longer, but were recognised
        // 0.9 points worse over three codebook starts (within the spread): stored as cut.
        durations = std::make_unique<UnitDurations>(corpus, std::move(d));
        lang.durations = durations.get();
    }
    if (german) {
        // espeak-ng's loudest vowels (a before r) would reach beyond a quarter of the
        // range at their fixed targets: their entries are kept below the limit.
        lang.entryPeakLimit = 8000;
        // Most of the entries refitted for it are played within the limit by most of
        // their frames: those keep the entry unchanged, only the loud ones take a
        // refitted copy (the close rounded vowels' first formants stay in place).
        lang.loudEntries = 80;
        // espeak-ng voices b, d, g after a pause, as no word of its own starts them.
        lang.silentInitialClosures = true;
        // With silent closures a release starts the lattice at full level: every unit
        // is played after its possible predecessors and kept within the limit.
        lang.unitPeakLimit = 7800;
        lang.peakTargetMargin = 3;
        // Voiceless stops' closures twice as long as cut: played, they then last about
        // as long as the source's (words with t, k, p between vowels were heard without
        // the stop: Katze as Kasse, Akne as Kasse); 1.5, 2.5 and 3 were recognised less well.
        lang.voicelessClosureScale = 2;
        // espeak-ng's z and zh are voiced with strong frication: as noise they were
        // recognised better (by 0.6 to 1.5 points over four codebook starts) than as
        // pulses through their filters. v, whose frication is weaker, gained no more as
        // noise and let headwords with v before a vowel (Kadaver, Oktave) overflow.
        lang.noiseFricatives = {"z", "zh"};
        // A consonant's unit before a pause is cut from an instance after a vowel (the
        // carrier phrases end every consonant after a once): the walk through the pairs
        // had ended l after c, and word-final l cut from there was heard as n (Kitzel as
        // kitzeln, Dunkel as Denken, Büffel as bessern). Words ending in l 36-39 of 44
        // right over four builds (as shipped and with 1 % of the frames left out under
        // seeds 1-3) against 32-34 (-el: 14-15 of 19 against 10-11); all 1,000 words 90.0,
        // 89.8, 90.4, 90.2 % against 89.7, 90.0, 89.9, 90.0, within the spread (-en words
        // 118-120 of 131 against 117-122, the rest scattered under the moved codebook).
        // On top of it, tried and left off: l's tail before a pause stored twice or three
        // times as long, 90.1 and 89.9 %; the consonants' voiced frames analysed at a
        // pre-emphasis of 0.85 beside the vowels' 0.7, 90.4, 90.0, 90.2, 89.9 % over the
        // same four builds (0.95: 89.2; 0.3 and 0: 86.4 and 82.5); a word's first vowel
        // after the glottal stop cut from phrases that start with the stop, 86.7 %.
        // Without it, word-final consonants gliding into the pause as the Russian voice's
        // do: 89.2 against 89.7. With it, as shipped, against its 90.0: the codebook among
        // the line spectral frequencies 89.2, vowels chosen by their formants (2) 89.9, a
        // 25 ms window 89.7.
        lang.clusterBeforePauseCost = 3;
        // Records of at most 15 ms (as many as a unit's 40 bytes and 5 records hold, each
        // extra voiced one stored 44 samples shorter for the driver's rounding to whole
        // periods; the noise records, which the driver plays in frames of their own length,
        // as cut, so that the releases of p, t, k keep their length), targets that take off
        // what a segment's filter adds beyond the reference vowel's (levelsBySynthesis), the
        // entries' peak limit at 7,600, the voiced frames analysed at a pre-emphasis of 0.8 and
        // the vowel instances chosen with a weight of 0.5 on their formants, together: 92.2 % of
        // the 1,000 words against 90.0, and with 1 % of the frames left out under seeds 1, 2, 3
        // 91.8, 92.5, 92.6 against 89.8, 90.4, 90.2 (+2.0 to +2.4 in every build; with the
        // noise records shortened too 92.2, 91.7, 91.8, 92.6, but the releases before a pause
        // then came to 36 ms against at least 40). Word-final ich-Laut lost 4 times of 34
        // against 9, intervocalic f 8 of 123 against 10, word-initial n 5 of 27 as before
        // (tools/recogniser/phone-confusions-de). As built every vowel stays within 15 % and no
        // headword overflows, but the margin is thinner than before: Y's second formant 1,430 Hz
        // against the source's 1,620, and under seeds 1 and 3 a vowel passes 15 % (Y's second
        // formant merged to 1,130 Hz, E's first 400 against 490) and under seed 1 two
        // headwords overflow, where the settings before kept every vowel within under the same
        // three (5 headwords overflowed under seed 2). Each alone or in part, as built (then
        // seeds 1, 2, 3): the short records 90.6 (90.3, 91.1, 90.9); with the filter-level
        // targets 91.6 (90.7, 91.3,
        // 91.0), but a before r then overflowed in 18 headwords (Farbe, farblos) until the
        // entries' peak limit came down from 8,000 to 7,600: 91.1 (90.8, 91.3, 90.7); the filter-
        // level targets alone 90.6 (90.6, 90.9); pre-emphasis 0.8 alone 89.8, on the short
        // records 91.1 with Y's second formant at 1,130 Hz; on both 91.9 (91.4, 92.0, 91.0), Y's
        // the same; a vowel choice weight of 1 or 2 instead of 0.5 91.4 and 92.0, with Y's or E's
        // formants beyond 15 %. Tried and left off, on the short records and the filter-level
        // targets: pre-emphasis 0.75, 0.85, 0.9 (91.3, 91.4, 90.9) and 0.6 (89.3), 0.8 for the
        // consonants' or the vowels' frames only (90.3, 90.9); records of at most 12 or 18 ms
        // (90.7, 91.3), 30 samples of rounding (91.3; none, without the filter-level targets,
        // 90.0); heads of three-part phonemes ending at 20 or 30 % (89.5, 91.1), tails split at
        // 70 or 80 % (91.3, 91.6); voiceless closures 2.5 times as long (91.1); a 10 Hz lag
        // window (90.6); the chain level limit at 8,000 or 6,500 (a before r still overflowed);
        // with pre-emphasis 0.8 too, the codebook's vowel share 0.3 or 0.5 and its duration
        // weight 0.5 (91.3, 90.8, 91.6, each with vowels beyond 15 %) and a 30 Hz lag window
        // (91.5). On the settings before: heads ending at 15 or 40 % (88.5, 87.1), tails split
        // at 65 or 90 % (89.8, 86.7), word-final vowels fading 40 steps (89.9; stored twice as
        // long 90.1), a 25 ms window 89.7, a 40 Hz lag window 88.5, boundaries moved within 10 ms
        // to the spectral change 88.8; the carrier phrases spoken at rate 130 or 175 (85.9,
        // 89.7), pitch 30, 40, 65 (88.4, 87.8, 90.1), pitch range 0 or 25 (88.9, 90.2), walks of
        // 8, 12, 16, 32 phonemes a phrase instead of 24 (87.0, 89.4, 86.5, 89.3), later vowels
        // unstressed (89.6); the word-final ich-Laut cut from a phrase ending I C instead of a C,
        // 89.9.
        lang.records.recordMs = 15;
        lang.records.roundingSamples = 44;
        lang.records.unitRecords = 5;
        lang.records.roundVoicedOnly = true;
        lang.levelsBySynthesis = true;
        lang.entryPeakLimit = 7600;
        lang.voicedPreEmphasis = 0.8;
        lang.vowelChoice = 0.5;
    }
    return std::make_unique<VoiceSettings>(VoiceSettings{lang, std::move(durations)});
}

} // namespace voicebuild
