// The translation entries of the integration module in the shell's stand-in hosts, each a
// process of its own: the browser's document menu copies the selected word and starts the
// dictionary with the direction, and the file explorer's menu for a text file starts it
// with the direction and the file's path.

#include "xlink/tests/XlinkFixture.h"

#include "platform/imaging/Screenshot.h"
#include "platform/shell/Clipboard.h"
#include "platform/tests/user/ProcessPeer.h"
#include "platform/user/Controls.h"
#include "platform/user/Screen.h"

namespace {

class TranslationMenus : public XlinkTest {
protected:
    void SetUp() override
    {
        XlinkTest::SetUp();
        InstallProgram(kDictionaryProgram);
        ASSERT_EQ(Export("DllRegisterServer"), S_OK);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }

    std::string SaveScreen(const std::string& name)
    {
        const std::string dir = std::string(QX_TEST_DIR) + "/end-to-end-pictures";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), path)) << path;
        return path;
    }

    static std::u16string ClipboardText()
    {
        std::u16string text;
        if (!OpenClipboard(nullptr))
            return text;
        if (const auto* t = reinterpret_cast<const WCHAR*>(GetClipboardData(CF_UNICODETEXT)))
            text = t;
        CloseClipboard();
        return text;
    }

    // Where a character of the page's text stands in a page laid out like the browser's
    // (a hidden page of this process, as wide as the work area).
    static POINT PagePosition(const std::u16string& text, int character)
    {
        const RECT work = GetScreenLayout().workArea;
        HWND page = CreateWindowExW(0, WC_EDIT, text.c_str(),
                                    WS_POPUP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0,
                                    work.right - work.left, work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
        const LRESULT at = SendMessageW(page, EM_POSFROMCHAR, static_cast<WPARAM>(character), 0);
        DestroyWindow(page);
        return POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    }

    static void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

TEST_F(TranslationMenus, BrowserEntryCopiesTheSelectionAndStartsTheDictionary)
{
    WriteDictionaryItems();
    ProcessPeer browser({"Stra\xC3\x9F" "e", "und", "Haus"}, "../app/qx-browser");
    ASSERT_EQ(browser.ReadLine(), "ready");
    HWND window = FindWindowW(u"IExplore", nullptr);
    ASSERT_NE(window, nullptr);
    // Each host fills the work area.
    const RECT r = GetScreenLayout().workArea;
    // The first line of the page; a drag from the word's start to its end selects it.
    const int y = r.top + 8;
    const POINT end = PagePosition(u"Stra\u00DFe und Haus", 6);
    InjectPenDown(r.left + PagePosition(u"Stra\u00DFe und Haus", 0).x, y);
    InjectPenMove(r.left + 20, y);
    InjectPenMove(r.left + end.x, y);
    InjectPenUp(r.left + end.x, y);
    Wait(300);
    // A long press inside the selection opens the document menu.
    InjectPenDown(r.left + 12, y);
    ASSERT_EQ(browser.ReadLine(), "menu");
    InjectPenUp(r.left + 12, y);
    Wait(200);
    SaveScreen("browser-process-context-menu");
    InjectKey(VK_UP);
    InjectKey(VK_RIGHT);
    Wait(300);
    SaveScreen("browser-process-translations");
    InjectKey(VK_RETURN);
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|0"})) << "only the direction on the command line";
    std::u16string copied;
    for (int waited = 0; waited < 10000 && copied.empty(); waited += 20) {
        copied = ClipboardText();
        Wait(20);
    }
    EXPECT_EQ(Utf16ToUtf8(copied), "Stra\xC3\x9F" "e") << "the selection travels on the clipboard";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(browser.WaitFor(10000), 0);
}

TEST_F(TranslationMenus, ExplorerEntryHandsTheFilesPath)
{
    WriteItem(u"Translate the text", u"German-Russian", kDictionaryProgram + u"_0");
    MakeLinuxFile("My Documents/Reise notizen.txt", "Stra\xC3\x9F" "e");
    MakeLinuxFile("My Documents/picture.jpg", "x");
    ProcessPeer explorer({}, "../app/qx-explorer");
    ASSERT_EQ(explorer.ReadLine(), "ready");
    HWND window = FindWindowW(u"Explorer", nullptr);
    ASSERT_NE(window, nullptr);
    // Each host fills the work area.
    const RECT r = GetScreenLayout().workArea;
    // The text file is the first row: a long press on it opens its menu.
    const int y = r.top + 6;
    InjectPenDown(r.left + 20, y);
    ASSERT_EQ(explorer.ReadLine(), "menu");
    InjectPenUp(r.left + 20, y);
    Wait(200);
    SaveScreen("explorer-process-context-menu");
    InjectKey(VK_DOWN);  // the one entry: the handler's pop-up
    InjectKey(VK_RIGHT); // opens it
    Wait(300);
    InjectKey(VK_RETURN);
    EXPECT_EQ(Started(1), (std::vector<std::string>{"qx_2008|0 \\My Documents\\Reise notizen.txt"}));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(explorer.WaitFor(10000), 0);
}

} // namespace
