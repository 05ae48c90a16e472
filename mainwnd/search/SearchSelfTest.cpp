#include "mainwnd/search/SearchSelfTest.h"

#include "mainwnd/lookup/ItemMarkup.h"
#include "platform/kernel/ByteOrder.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/WideString.h"

namespace {
constexpr WCHAR kTestPrefix[] = u"&&@@";
constexpr int kTestPrefixLength = 4;
constexpr int kTextCapacity = 512;

CString DisplayText(CDictEngine& engine, LONG index, bool rtlSource)
{
    WCHAR buffer[kTextCapacity] = {};
    engine.GetHeadword(index, buffer);
    CString text(buffer);
    return rtlSource ? ReversedMirrored(text) : text;
}

CString TestRow(CDictEngine& engine, LONG i, LONG j, bool rtlSource)
{
    CString row;
    if (j == -2) {
        row.Format(u"%s (#%d) alphabet", static_cast<LPCWSTR>(DisplayText(engine, i, rtlSource)), i);
    } else {
        row.Format(u"%s (#%d) -instead- (#%d) %s", static_cast<LPCWSTR>(DisplayText(engine, j, rtlSource)), j, i,
                   static_cast<LPCWSTR>(DisplayText(engine, i, rtlSource)));
    }
    return BuildItemText(row, nullptr);
}
} // namespace

SelfTestCase ParseSelfTestPrefix(const CString& text)
{
    if (text.Left(kTestPrefixLength) != kTestPrefix)
        return SelfTestCase::NotATest;
    if (text.GetLength() == kTestPrefixLength)
        return SelfTestCase::AsStored;
    switch (text[kTestPrefixLength]) {
    case u'L':
    case u'l': return SelfTestCase::Lower;
    case u'U':
    case u'u': return SelfTestCase::Upper;
    default: return SelfTestCase::NotATest;
    }
}

int WalkSelfTest(CDictEngine& engine, SelfTestCase testCase, int sourceSide, bool rtlSource, const SearchFlags& flags,
                 std::vector<CString>& results, SearchSink& sink)
{
    results.clear();
    const LONG rememberedSource = engine.GetSource();
    engine.SelectSource(0);
    engine.SelectEntrySource(0);
    const LONG n = engine.GetHeadwordCount();
    const LONG step = SearchProgressStep(n);
    WCHAR text[kTextCapacity] = {};
    int count = 0;
    for (LONG i = 0; flags.searching && !flags.searchPending && i < n; ++i) {
        text[0] = 0;
        engine.GetHeadword(i, text);
        if (testCase == SelfTestCase::Lower)
            engine.MakeLower(text, sourceSide);
        else if (testCase == SelfTestCase::Upper)
            engine.MakeUpper(text, sourceSide);
        LONG j = 0;
        if (!engine.FindWord(text, &j) && j != i) {
            results.push_back(TestRow(engine, i, j, rtlSource));
            ++count;
            sink.OnResult(results.back(), count);
        }
        if (i % step == 0 || i == n - 1)
            sink.OnProgress(i - 1);
    }
    engine.SelectSource(rememberedSource);
    return count;
}

std::u16string SelfTestResultPath(const std::u16string& appFolder, const std::u16string& sourceCode,
                                  const std::u16string& targetCode)
{
    return appFolder + u"QX" + sourceCode + targetCode + u"_test_result.txt";
}

SelfTestSave SaveSelfTestResults(const std::u16string& path, const std::vector<CString>& rows)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SelfTestSave::CannotCreate;
    SelfTestSave result = SelfTestSave::Written;
    if (rows.empty()) {
        result = SelfTestSave::NoRows;
    } else {
        CString joined;
        for (CString row : rows) {
            const int markup = row.Find(u"<transcript>");
            joined += markup >= 0 ? row.Left(markup) : row;
            joined += u"\r\n";
        }
        // The text and its terminating zero character, little-endian, in one write.
        std::vector<BYTE> bytes(static_cast<size_t>(joined.GetLength() + 1) * 2, 0);
        for (int k = 0; k < joined.GetLength(); ++k)
            WriteLe16(&bytes[static_cast<size_t>(k) * 2], joined[k]);
        const DWORD size = static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), size, &written, nullptr) || written != size)
            result = SelfTestSave::WriteFailed;
    }
    CloseHandle(file);
    return result;
}
