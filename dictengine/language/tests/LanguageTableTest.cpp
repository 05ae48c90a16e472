#include "dictengine/language/LanguageTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

TEST(LanguageTableTest, HoldsEveryRecordOnce)
{
    size_t count = 0;
    std::map<std::string, int> codes;
    while (LanguageTable[count].code != nullptr) {
        const auto& r = LanguageTable[count];
        ++codes[r.code];
        EXPECT_EQ(std::strtoul(r.id, nullptr, 16) <= 255, true) << r.code;
        ++count;
    }
    EXPECT_EQ(count, 114u);
    EXPECT_EQ(LanguageTable[114].name, nullptr);
    EXPECT_EQ(codes["BE"], 2);   // Belarusian stands twice
    EXPECT_EQ(codes.size(), 113u);
}

TEST(LanguageTableTest, FindsTheFirstRecordByTheFirstKeyGiven)
{
    struct Case {
        LanguageQuery query;
        LanguageQuery expected;
    };
    const Case cases[] = {
        {{"", "RU", "", 0}, {"RUS", "RU", "Russian", 25}},
        {{"CHI(SIMP)", "", "", 0}, {"CHI(SIMP)", "ZHSM", "Chinese Simplified", 240}},
        {{"", "", "English", 0}, {"ENG", "EN", "English", 9}},   // not a later "English" record
        {{"", "", "", 233}, {"ACE", "ACE", "English", 233}},
        {{"", "", "", 0}, {"ROM", "RM", "Romanized", 0}},
        {{"", "", "Persian(Farsi)", 0}, {"PER", "FA", "Persian(Farsi)", 41}},
        {{"GER", "RU", "", 0}, {"GER", "DE", "German", 7}},      // code3 decides before code
        {{"", "XX", "", 77}, {"", "XX", "", 77}},                // no match: unchanged
        {{"", "en", "", 0}, {"", "en", "", 0}},                  // case counts
        {{"", "", "", 300}, {"", "", "", 300}},
    };
    for (const auto& c : cases) {
        LanguageQuery q = c.query;
        FindLanguageRecord(q);
        SCOPED_TRACE(c.query.code + c.query.code3 + c.query.name);
        EXPECT_EQ(q.code3, c.expected.code3);
        EXPECT_EQ(q.code, c.expected.code);
        EXPECT_EQ(q.name, c.expected.name);
        EXPECT_EQ(q.id, c.expected.id);
    }
}

// A module with one string resource, laid out as the platform keeps it: the length in
// the word in front of the text.
const WCHAR kResource[] = {5, u'H', u'e', u'l', u'l', u'o', u'!', u'!'};

const WCHAR* FakeLoadString(HMODULE, UINT id) { return id == 7 ? kResource + 1 : nullptr; }
void* Allocate(size_t bytes) { return std::malloc(bytes); }
void* NoMemory(size_t) { return nullptr; }

TEST(LanguageTableTest, LoadStringCopyCopiesTheResourceWithATerminator)
{
    WCHAR* copy = reinterpret_cast<WCHAR*>(1);
    LoadStringCopy(&copy, nullptr, 7, {FakeLoadString, Allocate});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::u16string(copy), u"Hello");
    std::free(copy);

    copy = reinterpret_cast<WCHAR*>(1);
    LoadStringCopy(&copy, nullptr, 8, {FakeLoadString, Allocate});
    EXPECT_EQ(copy, nullptr);
    copy = reinterpret_cast<WCHAR*>(1);
    LoadStringCopy(&copy, nullptr, 7, {FakeLoadString, NoMemory});
    EXPECT_EQ(copy, nullptr);
}

} // namespace
