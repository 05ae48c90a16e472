#include "platform/com/Bstr.h"
#include "platform/com/DataObject.h"
#include "platform/com/ShellExtension.h"
#include "platform/com/Unknown.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/InputMethod.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GuidText, WritesAndReadsTheRegistryForm)
{
    const GUID g = {0x0576F2E1, 0xAA6B, 0x11D2, {0xA1, 0x46, 0x00, 0x00, 0xF8, 0x75, 0x72, 0x70}};
    EXPECT_EQ(GuidToText(g), u"{0576F2E1-AA6B-11D2-A146-0000F8757270}");
    WCHAR buffer[39];
    EXPECT_EQ(StringFromGUID2(g, buffer, 39), 39);
    EXPECT_EQ(std::u16string(buffer), GuidToText(g));
    EXPECT_EQ(StringFromGUID2(g, buffer, 38), 0);

    // The 16 bytes in memory: the numbers least significant byte first.
    const BYTE expected[16] = {0xE1, 0xF2, 0x76, 0x05, 0x6B, 0xAA, 0xD2, 0x11,
                               0xA1, 0x46, 0x00, 0x00, 0xF8, 0x75, 0x72, 0x70};
    EXPECT_EQ(std::memcmp(&g, expected, 16), 0);

    GUID back{};
    EXPECT_EQ(CLSIDFromString(u"{0576f2e1-aa6b-11d2-a146-0000f8757270}", &back), S_OK);
    EXPECT_TRUE(IsEqualGUID(back, g));
}

TEST(GuidText, RefusesTextThatIsNotAGuid)
{
    const char16_t* bad[] = {
        u"0576F2E1-AA6B-11D2-A146-0000F8757270",    // no braces
        u"{0576F2E1-AA6B-11D2-A146-0000F875727}",   // a digit short
        u"{0576F2E1-AA6B-11D2-A146-0000F87572700}", // a digit long
        u"{0576F2E1-AA6B-11D2-A146_0000F8757270}",  // a wrong separator
        u"{0576F2E1-AA6B-11D2-A146-0000F875727G}",  // not a hexadecimal digit
        u"",
    };
    for (const char16_t* text : bad) {
        GUID g = IID_IInputMethod;
        EXPECT_EQ(CLSIDFromString(text, &g), CO_E_CLASSSTRING) << Utf16ToUtf8(text);
        EXPECT_TRUE(IsEqualGUID(g, GUID_NULL));
    }
    GUID g{};
    EXPECT_EQ(CLSIDFromString(nullptr, &g), E_INVALIDARG);
}

TEST(ComRecords, KeepTheHandheldSizesTheirReadersCheck)
{
    EXPECT_EQ(kImInfoSize, 40u);
    EXPECT_EQ(kSipInfoSize, 48u);
    EXPECT_EQ(kCmInvokeCommandInfoSize, 36u);
    EXPECT_EQ(sizeof(GUID), 16u);
    EXPECT_EQ(sizeof(DROPFILES), 20u);
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_SUCCESS, 0, 5), 5);
    EXPECT_EQ(static_cast<DWORD>(HRESULT_FROM_WIN32(5)), 0x80070005u);
    EXPECT_TRUE(FAILED(E_ACCESSDENIED));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

TEST(Bstr, CountsItsLengthAndStaysTerminated)
{
    BSTR s = SysAllocString(u"Unload");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 6u);
    EXPECT_EQ(SysStringByteLen(s), 12u);
    EXPECT_EQ(s[6], 0);
    SysFreeString(s);

    const WCHAR withZero[] = {u'a', 0, u'b'};
    s = SysAllocStringLen(withZero, 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(s[2], u'b');
    SysFreeString(s);

    s = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[2], 0);
    SysFreeString(s);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(DropFileList, HoldsTheNamesAfterItsHeader)
{
    HGLOBAL block = MakeDropFileList({u"\\My Documents\\a.txt", u"\\b.txt"});
    ASSERT_NE(block, nullptr);
    DROPFILES header;
    std::memcpy(&header, block, sizeof header);
    EXPECT_EQ(header.pFiles, 20u);
    EXPECT_TRUE(header.fWide);
    const auto* first = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(block) + header.pFiles);
    EXPECT_EQ(std::u16string(first), u"\\My Documents\\a.txt");
    EXPECT_EQ(ReadDropFileList(block), (std::vector<std::u16string>{u"\\My Documents\\a.txt", u"\\b.txt"}));

    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    ReleaseStgMedium(&medium);  // frees the block: the sanitizer build reports a leak otherwise
    EXPECT_EQ(medium.hGlobal, nullptr);
    EXPECT_EQ(medium.tymed, TYMED_NULL);
}

TEST(DropFileList, ReadsNothingFromABlockWithoutItsEnd)
{
    // A header pointing at names that run to the block's end without the closing zeros.
    const size_t bytes = sizeof(DROPFILES) + 4 * sizeof(WCHAR);
    HLOCAL block = LocalAlloc(LPTR, bytes);
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(block, &header, sizeof header);
    const WCHAR name[] = {u'a', u'b', u'c', u'd'};
    std::memcpy(reinterpret_cast<BYTE*>(block) + sizeof(DROPFILES), name, sizeof name);
    EXPECT_TRUE(ReadDropFileList(block).empty());

    header.pFiles = static_cast<DWORD>(bytes + 2);  // past the block
    std::memcpy(block, &header, sizeof header);
    EXPECT_TRUE(ReadDropFileList(block).empty());
    LocalFree(block);
}

} // namespace
