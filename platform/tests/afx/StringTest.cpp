// CString: shared buffers and copy on write, the operations the programs use, and Format.

#include "platform/afx/AfxString.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::u16string S(const CString& s) { return std::u16string(s.View()); }

TEST(CStringTest, CopiesShareOneBufferUntilOneChanges)
{
    CString a(u"Wörterbuch");
    CString b = a;
    CString c;
    c = b;
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(a.GetString(), c.GetString());

    b.SetAt(0, u'w');
    EXPECT_NE(a.GetString(), b.GetString());
    EXPECT_EQ(S(a), u"Wörterbuch");
    EXPECT_EQ(S(b), u"wörterbuch");
    EXPECT_EQ(a.GetString(), c.GetString());

    // Appending, case changes, Replace, Insert and Delete each write to a copy of their own.
    struct Change {
        const char* name;
        void (*apply)(CString&);
        const char16_t* expected;
    } changes[] = {
        {"+=", [](CString& s) { s += u"!"; }, u"Wörterbuch!"},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }, u"WÖRTERBUCH"},
        {"MakeLower", [](CString& s) { s.MakeLower(); }, u"wörterbuch"},
        {"MakeReverse", [](CString& s) { s.MakeReverse(); }, u"hcubretröW"},
        {"Replace", [](CString& s) { s.Replace(u'r', u'R'); }, u"WöRteRbuch"},
        {"Insert", [](CString& s) { s.Insert(0, u"Das "); }, u"Das Wörterbuch"},
        {"Delete", [](CString& s) { s.Delete(0, 6); }, u"buch"},
        {"GetBuffer", [](CString& s) { s.GetBuffer(0)[0] = u'V'; s.ReleaseBuffer(); }, u"Vörterbuch"},
    };
    for (const Change& ch : changes) {
        CString copy = a;
        ch.apply(copy);
        EXPECT_EQ(S(copy), ch.expected) << ch.name;
        EXPECT_EQ(S(a), u"Wörterbuch") << ch.name;
    }
}

TEST(CStringTest, ACopyMadeWhileTheBufferIsOutGetsItsOwnCharacters)
{
    CString a(u"abc");
    LPWSTR p = a.GetBuffer(10);
    CString b = a;
    p[0] = u'X';
    a.ReleaseBuffer();
    EXPECT_EQ(S(a), u"Xbc");
    EXPECT_EQ(S(b), u"abc");
    EXPECT_NE(a.GetString(), b.GetString());
}

TEST(CStringTest, GetBufferWritesAndReleaseBufferSetsTheLength)
{
    CString s;
    LPWSTR p = s.GetBuffer(5);
    p[0] = u'h';
    p[1] = u'i';
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    p = s.GetBuffer(8);
    std::u16string text = u"12345678";
    std::copy(text.begin(), text.end(), p);
    s.ReleaseBuffer(4);
    EXPECT_EQ(S(s), u"1234");
    EXPECT_EQ(S(CString(u"abc").Left(99)), u"abc");
}

TEST(CStringTest, SearchingAndCutting)
{
    const CString s(u"\\My Documents\\KZ Dictionary\\a.dic");
    EXPECT_EQ(s.Find(u'\\'), 0);
    EXPECT_EQ(s.Find(u'\\', 1), 13);
    EXPECT_EQ(s.Find(u"Dictionary"), 17);
    EXPECT_EQ(s.Find(u"nothing"), -1);
    EXPECT_EQ(s.Find(u'x', 500), -1);
    EXPECT_EQ(s.ReverseFind(u'\\'), 27);
    EXPECT_EQ(s.ReverseFind(u'#'), -1);
    EXPECT_EQ(S(s.Mid(s.ReverseFind(u'\\') + 1)), u"a.dic");
    EXPECT_EQ(S(s.Left(3)), u"\\My");
    EXPECT_EQ(S(s.Right(3)), u"dic");
    EXPECT_EQ(S(s.Mid(1, 2)), u"My");
    // Counts beyond the text are cut to it.
    EXPECT_EQ(S(s.Mid(31, 50)), u"ic");
    EXPECT_EQ(S(s.Left(-1)), u"");
    EXPECT_EQ(S(s.Right(100)), S(s));
}

TEST(CStringTest, TrimRemovesBlanksOrTheCharacterGiven)
{
    EXPECT_EQ(S(CString(u"  Haus \t").Trim()), u"Haus");
    EXPECT_EQ(S(CString(u"  Haus ").TrimLeft()), u"Haus ");
    EXPECT_EQ(S(CString(u"  Haus ").TrimRight()), u"  Haus");
    EXPECT_EQ(S(CString(u"--Haus-").Trim(u'-')), u"Haus");
    EXPECT_EQ(S(CString(u"   ").Trim()), u"");
}

TEST(CStringTest, ReplaceAndRemoveCountWhatTheyChanged)
{
    CString s(u"a-b-c");
    EXPECT_EQ(s.Replace(u"-", u"--"), 2);
    EXPECT_EQ(S(s), u"a--b--c");
    EXPECT_EQ(s.Replace(u"--", u""), 2);
    EXPECT_EQ(S(s), u"abc");
    EXPECT_EQ(s.Replace(u"x", u"y"), 0);
    EXPECT_EQ(s.Remove(u'b'), 1);
    EXPECT_EQ(S(s), u"ac");
    EXPECT_EQ(s.Insert(2, u'!'), 3);
    EXPECT_EQ(S(s), u"ac!");
    EXPECT_EQ(s.Delete(1, 100), 1);
    EXPECT_EQ(S(s), u"a");
}

TEST(CStringTest, CaseCoversLatinAndCyrillic)
{
    EXPECT_EQ(S(CString(u"Straße ÄÖÜ Москва Ёлка").MakeUpper()), u"STRAßE ÄÖÜ МОСКВА ЁЛКА");
    EXPECT_EQ(S(CString(u"ÄÖÜ МОСКВА ЁЛКА").MakeLower()), u"äöü москва ёлка");
    EXPECT_EQ(CString(u"москва").CompareNoCase(u"МОСКВА"), 0);
    EXPECT_EQ(CString(u"Äpfel").CompareNoCase(u"äPFEL"), 0);
    EXPECT_LT(CString(u"apfel").CompareNoCase(u"BIRNE"), 0);
    EXPECT_GT(CString(u"b").Compare(u"a"), 0);
    EXPECT_TRUE(CString(u"x") == u"x");
    EXPECT_TRUE(CString(u"x") != CString(u"y"));
}

TEST(CStringTest, BadPositionsThrow)
{
    CString s(u"ab");
    EXPECT_THROW(s.GetAt(2), std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
    EXPECT_THROW(s.SetAt(5, u'x'), std::out_of_range);
    EXPECT_THROW(s.Insert(3, u"x"), std::out_of_range);
    EXPECT_THROW(s.Delete(-1), std::out_of_range);
    EXPECT_THROW(CString(u'x', -1), std::out_of_range);
    EXPECT_EQ(S(s), u"ab");
}

TEST(CStringTest, FormatWithTheProgramsFormats)
{
    struct Case {
        const char* name;
        CString (*make)();
        const char16_t* expected;
    } cases[] = {
        {"%d", [] { CString s; s.Format(u"%d", -42); return s; }, u"-42"},
        {"%s%s%s", [] { CString s; s.Format(u"%s%s%s", u"QX", u"DE", u"RU"); return s; }, u"QXDERU"},
        {"%.4d", [] { CString s; s.Format(u"%.4d", 7); return s; }, u"0007"},
        {"%.4d word", [] { CString s; s.Format(u"%.4d %s", 12, u"слово"); return s; }, u"0012 слово"},
        {"%x", [] { CString s; s.Format(u"%x", 0xBEEFu); return s; }, u"beef"},
        {"%08X", [] { CString s; s.Format(u"%08X", 0x1A2Bu); return s; }, u"00001A2B"},
        {"%04X", [] { CString s; s.Format(u"%04X", 0xFFu); return s; }, u"00FF"},
        {"%02X", [] { CString s; s.Format(u"%02X", 5u); return s; }, u"05"},
        {"%u", [] { CString s; s.Format(u"%u", 4000000000u); return s; }, u"4000000000"},
        {"%ld", [] { CString s; s.Format(u"%ld", 123); return s; }, u"123"},
        {"%c", [] { CString s; s.Format(u"[%c]", u'Ж'); return s; }, u"[Ж]"},
        {"%5s", [] { CString s; s.Format(u"[%5s|%-4s]", u"ab", u"c"); return s; }, u"[   ab|c   ]"},
        {"%.2s", [] { CString s; s.Format(u"%.2s", u"abcdef"); return s; }, u"ab"},
        {"%*d", [] { CString s; s.Format(u"%*d", 4, 9); return s; }, u"   9"},
        {"%%", [] { CString s; s.Format(u"100%%"); return s; }, u"100%"},
        {"null", [] { CString s; s.Format(u"%s", static_cast<const WCHAR*>(nullptr)); return s; }, u"(null)"},
        {"%S", [] { CString s; s.Format(u"%S", "ascii"); return s; }, u"ascii"},
        {"%I64d", [] { CString s; s.Format(u"%I64d", 1234567890123LL); return s; }, u"1234567890123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(c.make()), c.expected) << c.name;
}

TEST(CStringTest, FormatIntoItselfAndAppendFormat)
{
    CString s(u"Wort");
    s.Format(u"%s-%d", static_cast<LPCWSTR>(s), 2);
    EXPECT_EQ(S(s), u"Wort-2");
    s.AppendFormat(u"/%.4d", 3);
    EXPECT_EQ(S(s), u"Wort-2/0003");
}

TEST(CStringTest, TextOutsideTheBasicPlaneStaysTwoCodeUnits)
{
    CString s(u"a\U0001F600b");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.Find(u'b'), 3);
    CString r = s;
    r.MakeUpper();
    EXPECT_EQ(S(r), u"A\U0001F600B");
}

} // namespace
