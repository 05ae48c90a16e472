#include "AppCoreFixture.h"

#include "appcore/helpers/ClipboardText.h"
#include "appcore/helpers/CoreMessages.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/WinUser.h"

#include <cstring>
#include <vector>

namespace {

struct Shown {
    HWND owner;
    std::u16string text, caption;
    UINT type;
};
std::vector<Shown> gShown;

int RecordMessage(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type)
{
    gShown.push_back({owner, text, caption, type});
    return 1;
}

class HelpersTest : public AppCoreFixture {
protected:
    void SetUp() override
    {
        AppCoreFixture::SetUp();
        gShown.clear();
        previous = SetCoreMessageBox(RecordMessage);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"AppCoreTestWindow";
        RegisterClassW(&wc);
        mainWindow = CreateWindowExW(0, u"AppCoreTestWindow", u"Main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
        otherWindow = CreateWindowExW(0, u"AppCoreTestWindow", u"Other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
        SetClipboardOwnerWindow(mainWindow);
    }
    void TearDown() override
    {
        SetClipboardOwnerWindow(nullptr);
        SetCoreMessageBox(previous);
        AppCoreFixture::TearDown();
    }

    // The clipboard's CF_UNICODETEXT block as its code units, terminator included.
    std::vector<WCHAR> ClipboardUnits()
    {
        std::vector<WCHAR> units;
        if (!OpenClipboard(otherWindow))
            return units;
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        if (data != nullptr) {
            const WCHAR* p = static_cast<const WCHAR*>(static_cast<void*>(data));
            units.assign(p, p + LocalSize(data) / sizeof(WCHAR));
        }
        CloseClipboard();
        return units;
    }

    CoreMessageBoxProc previous = nullptr;
    HWND mainWindow = nullptr;
    HWND otherWindow = nullptr;
};

TEST_F(HelpersTest, TextsGoToAndComeFromTheClipboard)
{
    CopyToClipboard(u"Straße");
    EXPECT_EQ(GetClipboardText(), u"Straße");
    EXPECT_EQ(ClipboardUnits(), (std::vector<WCHAR>{u'S', u't', u'r', u'a', u'ß', u'e', 0}));
    CopyToClipboard(u"");
    EXPECT_EQ(ClipboardUnits(), std::vector<WCHAR>{0});
    EXPECT_EQ(GetClipboardText(), u"");
    EXPECT_TRUE(gShown.empty());
}

TEST_F(HelpersTest, AClipboardHeldByAnotherWindowIsReportedAndLeftAlone)
{
    CopyToClipboard(u"before");
    ASSERT_TRUE(OpenClipboard(otherWindow));
    CopyToClipboard(u"after");
    EXPECT_EQ(GetClipboardText(), u"");
    CloseClipboard();
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_EQ(gShown[0].text, u"Error Open");
    EXPECT_EQ(gShown[0].type, kMessageOk);
    EXPECT_EQ(GetClipboardText(), u"before");
}

TEST_F(HelpersTest, OtherFormatsReadAsEmptyText)
{
    ASSERT_TRUE(OpenClipboard(otherWindow));
    EmptyClipboard();
    HLOCAL block = LocalAlloc(LMEM_FIXED, 4);
    std::memcpy(static_cast<void*>(block), "abc", 4);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    EXPECT_EQ(GetClipboardText(), u"");
}

TEST_F(HelpersTest, LastErrorIsShownWithTheSystemsText)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    ShowLastError(mainWindow);
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_EQ(gShown[0].owner, mainWindow);
    EXPECT_EQ(gShown[0].caption, u"Talvarenix Dictionary");
    EXPECT_EQ(gShown[0].type, kMessageInformation);
    EXPECT_FALSE(gShown[0].text.empty());
    EXPECT_NE(gShown[0].text.find(u"file"), std::u16string::npos);
}

} // namespace
