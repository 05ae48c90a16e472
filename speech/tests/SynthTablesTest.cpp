#include "speech/SynthTables.h"

#include <gtest/gtest.h>

namespace {

TEST(SynthTablesTest, GainDoublesEvery16Steps)
{
    const std::pair<int, int> rows[] = {{16, 1}, {32, 2}, {48, 4}, {64, 8}, {96, 32}, {128, 130},
                                        {160, 519}, {192, 2067}, {207, 3950}};
    for (auto [index, amplitude] : rows)
        EXPECT_EQ(GainTable[index], amplitude) << index;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(GainTable[i], 0);
    for (int i = 208; i < 256; ++i)
        EXPECT_EQ(GainTable[i], 4095);
    for (int i = 16; i < 255; ++i)
        EXPECT_LE(GainTable[i], GainTable[i + 1]) << i;
}

TEST(SynthTablesTest, Waveforms)
{
    const auto& glottal = ExcitationWaveforms[0];
    EXPECT_EQ(glottal[0], 1296);
    EXPECT_EQ(glottal[15], 1192);
    EXPECT_EQ(glottal[16], 1192);
    EXPECT_EQ(glottal[79], 32760);
    EXPECT_EQ(glottal[80], 32760);
    for (int i = 40; i <= 50; ++i)
        EXPECT_NEAR(glottal[i], 6700, 100) << i;
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(glottal[i], glottal[159 - i]) << i;

    struct Rule {
        int waveform;
        SHORT first, second, middle, last;
    };
    const Rule rules[] = {{4, 32000, 0, 0, 0}, {5, 32000, -32000, 0, 0}, {6, 32000, 0, 0, 32000}, {7, 32000, 0, 0, -32000}};
    for (const Rule& r : rules) {
        const auto& w = ExcitationWaveforms[r.waveform - 3];
        for (int i = 0; i < 160; ++i) {
            const SHORT expected = i < 16 ? r.first : i < 32 ? r.second : i < 144 ? r.middle : r.last;
            ASSERT_EQ(w[i], expected) << r.waveform << " " << i;
        }
    }
}

TEST(SynthTablesTest, NoiseRisesToZeroAndFallsToZero)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(NoiseTable[i], -15000 + 1000 * i);
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ(NoiseTable[i], 15000 - 1000 * (i - 16));
}

} // namespace
