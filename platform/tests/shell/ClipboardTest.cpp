#include "../kernel/HelperProcess.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/SpecialFolders.h"

#include <cstring>

namespace {

class ClipboardTest : public HelperFixture {
protected:
    HWND MainWindow() const { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234)); }

    // The steps of a copy: open, empty, a fixed block with the text and its zero, close.
    bool Copy(const std::u16string& text)
    {
        if (!OpenClipboard(MainWindow()))
            return false;
        EXPECT_TRUE(EmptyClipboard());
        auto* block = static_cast<WCHAR*>(static_cast<void*>(LocalAlloc(LMEM_FIXED, (text.size() + 1) * sizeof(WCHAR))));
        std::memcpy(block, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
        EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
        return CloseClipboard() != FALSE;
    }

    std::u16string Paste(bool* present = nullptr)
    {
        if (!OpenClipboard(MainWindow()))
            return u"<not open>";
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        if (present != nullptr)
            *present = data != nullptr;
        std::u16string text = data != nullptr ? std::u16string(reinterpret_cast<const WCHAR*>(data)) : u"";
        CloseClipboard();
        return text;
    }
};

TEST_F(ClipboardTest, CopyAndReadBackTheText)
{
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(Copy(u"Stra\u00DFe \u0434\u043E\u043C"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(Paste(), u"Stra\u00DFe \u0434\u043E\u043C");

    // An empty text is just its terminator.
    ASSERT_TRUE(Copy(u""));
    ASSERT_TRUE(OpenClipboard(MainWindow()));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(LocalSize(data), 2u);
    EXPECT_EQ(reinterpret_cast<const WCHAR*>(data)[0], 0);
    CloseClipboard();

    // Only other formats: no text.
    ASSERT_TRUE(OpenClipboard(MainWindow()));
    EXPECT_TRUE(EmptyClipboard());
    HLOCAL bytes = LocalAlloc(LPTR, 3);
    EXPECT_EQ(SetClipboardData(CF_TEXT, bytes), bytes);
    CloseClipboard();
    bool present = true;
    EXPECT_EQ(Paste(&present), u"");
    EXPECT_FALSE(present);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardTest, StepsNeedTheClipboardOpen)
{
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    HLOCAL block = LocalAlloc(LPTR, 2);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    EXPECT_EQ(LocalFree(block), nullptr); // not taken over, so still the caller's

    // Open twice by the same window is fine; by another window of this process it fails.
    ASSERT_TRUE(OpenClipboard(MainWindow()));
    EXPECT_TRUE(OpenClipboard(MainWindow()));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    int notABlock = 0;
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, &notABlock), nullptr);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, HeldOpenByAnotherProcess)
{
    ASSERT_TRUE(Copy(u"before"));
    PROCESS_INFORMATION pi = Start("clipboard-hold", u"");
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_FALSE(OpenClipboard(MainWindow()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(Copy(u"after"));
    EXPECT_EQ(Paste(), u"<not open>");
    Release();
    WaitForSingleObject(pi.hProcess, INFINITE);
    EXPECT_EQ(Paste(), u"before"); // unchanged

    // What this process copies, another one reads.
    ASSERT_TRUE(Copy(u"\u0421\u043B\u043E\u0432\u043E"));
    Reset();
    EXPECT_EQ(Run("clipboard-read", u""), 0u);
    EXPECT_EQ(Result(), "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE");
}

using SpecialFoldersTest = DeviceRootFixture;

TEST_F(SpecialFoldersTest, ProgramFilesAndMyDocuments)
{
    WCHAR path[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PROGRAM_FILES, FALSE));
    EXPECT_EQ(std::u16string(path), u"\\Program Files");
    EXPECT_FALSE(std::filesystem::exists(Linux("Program Files")));
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(std::u16string(path), u"\\My Documents");
    EXPECT_TRUE(std::filesystem::is_directory(Linux("My Documents")));
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7777, FALSE));

    ASSERT_TRUE(SHGetDocumentsFolder(u"\\", path));
    EXPECT_EQ(std::u16string(path), u"\\My Documents");
    ASSERT_TRUE(SHGetDocumentsFolder(u"\\Storage Card", path));
    EXPECT_EQ(std::u16string(path), u"\\Storage Card\\My Documents");
}

} // namespace
