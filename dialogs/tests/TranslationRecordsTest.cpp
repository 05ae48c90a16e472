// The translation records: their list lines and the splitting of lines, the tag texts as
// stored indices, and the right-to-left conversion of a side's texts.
#include "dialogs/userdict/TranslationRecords.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    TranslationRecord record;
    std::u16string line;
};

TEST(TranslationRecords, LinesAreFormattedAndSplitBackIntoTheirRecords)
{
    const LineCase cases[] = {
        {{u"Haus", u"N", u"N"}, u"Haus (N) [N]"},
        {{u"Haus", u"V", u""}, u"Haus [V]"},
        {{u"Haus", u"", u"F"}, u"Haus (F)"},
        {{u"Haus", u"", u""}, u"Haus"},
        {{u"", u"", u""}, u""},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(FormatTranslationLine(c.record), c.line);
        EXPECT_EQ(ParseTranslationLine(c.line), c.record) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(TranslationOfLine(c.line), c.record.translation);
    }
}

TEST(TranslationRecords, SplittingFollowsTheFirstBracketsOfTheWholeLine)
{
    // A closing bracket before its opening one, a missing closing one, a bracket at the start.
    EXPECT_EQ(ParseTranslationLine(u"a) b (c"), (TranslationRecord{u"a) b", u"", u""}));
    EXPECT_EQ(ParseTranslationLine(u"a [b"), (TranslationRecord{u"a", u"", u""}));
    EXPECT_EQ(ParseTranslationLine(u"(M) x"), (TranslationRecord{u"", u"", u"M"}));
    EXPECT_EQ(ParseTranslationLine(u"Haus [xyz]"), (TranslationRecord{u"Haus", u"xyz", u""}));
    // A translation with brackets of its own does not split back...
    const TranslationRecord own{u"Bank (Geld)", u"N", u""};
    EXPECT_NE(ParseTranslationLine(FormatTranslationLine(own)), own);
    // ...but its record is found again by its line, the n-th of equal lines by skipping.
    const std::vector<TranslationRecord> records{{u"x", u"", u""}, own, own};
    EXPECT_EQ(RecordOfLine(records, FormatTranslationLine(own)), &records[1]);
    EXPECT_EQ(RecordOfLine(records, FormatTranslationLine(own), 1), &records[2]);
    EXPECT_EQ(RecordOfLine(records, FormatTranslationLine(own), 2), nullptr);
}

TEST(TranslationRecords, TagTextsBecomeTableIndicesOr255)
{
    EXPECT_EQ(FindPosTag(u"A"), 0u);
    EXPECT_EQ(FindPosTag(u"V"), 17u);
    EXPECT_EQ(FindPosTag(u"ADJ"), 18u);
    EXPECT_EQ(PosTagIndex(u"ADJ"), NoTag);
    EXPECT_EQ(PosTagIndex(u"n"), NoTag); // case-sensitive
    EXPECT_EQ(FindGenderTag(u"M"), 0u);
    EXPECT_EQ(FindGenderTag(u"NFPL"), 12u);
    EXPECT_EQ(GenderTagIndex(u""), NoTag);
    EXPECT_EQ(GenderTagText(2), u"F");
    EXPECT_EQ(GenderTagText(NoTag), u"");
}

TEST(TranslationRecords, RightToLeftSidesAreMirroredAndLeftToRightOnesLeftAlone)
{
    CAppSettings settings;
    settings.lang[0].id = 7;
    settings.lang[1].id = 13; // Hebrew
    settings.rtl[1] = 1;
    std::u16string text = u"abc (d)";
    ConvertRtlText(text, 2, settings);
    EXPECT_EQ(text, u"(d) cba");
    ConvertRtlText(text, 2, settings);
    EXPECT_EQ(text, u"abc (d)");
    std::u16string left = u"Haus (N) <x> [y]";
    ConvertRtlText(left, 1, settings);
    EXPECT_EQ(left, u"Haus (N) <x> [y]");
}

} // namespace
