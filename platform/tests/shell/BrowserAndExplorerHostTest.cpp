// The shell's stand-in hosts on their own: the browser's page answers Ctrl+C, the copy
// command and its own menu entries, and keeps a selection under a long press; the file
// explorer lists its folder's files and knows the text-file type. Their menu extensions
// are tested with the integration module that fills them.

#include "../user/UserTestSupport.h"

#include "platform/shell/BrowserHost.h"
#include "platform/shell/ContextMenuExtensions.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/ExplorerHost.h"
#include "platform/user/Controls.h"
#include "platform/user/Menus.h"

namespace {

class StandInHosts : public WindowTest {
protected:
    static void EmptyTheClipboard()
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
    static std::u16string ClipboardText()
    {
        std::u16string text;
        if (!OpenClipboard(nullptr))
            return u"<not open>";
        if (const auto* t = reinterpret_cast<const WCHAR*>(GetClipboardData(CF_UNICODETEXT)))
            text = t;
        CloseClipboard();
        return text;
    }
    static std::pair<DWORD, DWORD> Selection(HWND page)
    {
        DWORD start = 0, end = 0;
        SendMessageW(page, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static POINT ScreenPointOf(HWND page, int character)
    {
        const LRESULT at = SendMessageW(page, EM_POSFROMCHAR, static_cast<WPARAM>(character), 0);
        POINT p{GET_X_LPARAM(at) + 2, GET_Y_LPARAM(at) + 6};
        ClientToScreen(page, &p);
        return p;
    }
};

TEST_F(StandInHosts, BrowserCopiesItsSelection)
{
    HWND browser = CreateBrowserHost(u"Ein Wort und noch eins");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(FindWindowW(kBrowserClass, nullptr), browser);
    HWND page = BrowserPage(browser);
    EXPECT_EQ(GetFocus(), page);
    struct Case {
        const char* name;
        DWORD start, end;
        std::function<void()> copy;
        std::u16string expected;
    } cases[] = {
        {"Ctrl+C", 4, 8,
         [] {
             InjectKeyDown(VK_CONTROL);
             InjectKey('C');
             InjectKeyUp(VK_CONTROL);
         },
         u"Wort"},
        {"C alone copies nothing", 4, 8, [] { InjectKey('C'); }, u""},
        {"the copy command", 13, 22, [&] { SendMessageW(browser, WM_COMMAND, kBrowserCopyCommand, 0); }, u"noch eins"},
    };
    for (const Case& c : cases) {
        EmptyTheClipboard();
        SendMessageW(page, EM_SETSEL, c.start, c.end);
        c.copy();
        Pump();
        EXPECT_EQ(ClipboardText(), c.expected) << c.name;
        EXPECT_EQ(Selection(page), std::make_pair(c.start, c.end)) << c.name << ": the page is read-only";
    }
    DestroyWindow(browser);
}

TEST_F(StandInHosts, BrowserDocumentMenuWithoutExtensions)
{
    HWND browser = CreateBrowserHost(u"Ein Wort");
    HWND page = BrowserPage(browser);
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        UINT chosen;
        std::pair<DWORD, DWORD> selection;
        std::u16string clipboard;
    } cases[] = {
        {"Copy", {VK_DOWN, VK_RETURN}, kBrowserCopyEntry, {4, 8}, u"Wort"},
        {"Select All", {VK_UP, VK_RETURN}, kBrowserSelectAllEntry, {0, 8}, u""},
        {"dismissed", {VK_ESCAPE}, 0, {4, 8}, u""},
    };
    for (const Case& c : cases) {
        EmptyTheClipboard();
        SendMessageW(page, EM_SETSEL, 4, 8);
        SetContextMenuIdleObserver([&](HWND, int idles) {
            if (idles != 1)
                return;
            for (UINT k : c.keys)
                InjectKey(k);
        });
        EXPECT_EQ(ShowBrowserContextMenu(browser, BrowserMenu::Document, 40, 60), c.chosen) << c.name;
        EXPECT_EQ(Selection(page), c.selection) << c.name;
        EXPECT_EQ(ClipboardText(), c.clipboard) << c.name;
    }
    // The tools and link menus have no entries of the browser's own: without extensions
    // nothing shows.
    SetContextMenuIdleObserver([](HWND, int) { ADD_FAILURE() << "a menu without entries was shown"; });
    EXPECT_EQ(ShowBrowserContextMenu(browser, BrowserMenu::Link, 40, 60), 0u);
    EXPECT_EQ(ShowBrowserContextMenu(browser, BrowserMenu::Tools, 40, 60), 0u);
    SetContextMenuIdleObserver(nullptr);
    EXPECT_EQ(std::u16string(BrowserMenuKeyName(BrowserMenu::Tools)), u"Tools");
    DestroyWindow(browser);
}

TEST_F(StandInHosts, BrowserLongPressKeepsTheSelectionAndATapMovesTheCaret)
{
    HWND browser = CreateBrowserHost(u"Ein Wort und noch eins");
    HWND page = BrowserPage(browser);
    SendMessageW(page, EM_SETSEL, 4, 8);
    const POINT inside = ScreenPointOf(page, 5);
    int menus = 0;
    SetContextMenuIdleObserver([&](HWND, int idles) {
        if (idles == 1) {
            ++menus;
            InjectKey(VK_ESCAPE);
        }
    });
    InjectPenDown(inside.x, inside.y);
    Pump();
    clock_->Advance(kTapAndHoldTime + 10);
    Pump();
    InjectPenUp(inside.x, inside.y);
    Pump();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Selection(page), std::make_pair(DWORD{4}, DWORD{8})) << "the long press kept the selection";
    clock_->Advance(1000);
    // A short tap inside the selection is a plain tap: the caret goes there.
    InjectTap(inside.x, inside.y);
    Pump();
    clock_->Advance(kTapAndHoldTime + 10);
    Pump();
    EXPECT_EQ(menus, 1);
    const auto [start, end] = Selection(page);
    EXPECT_EQ(start, end);
    EXPECT_GE(start, 5u);
    EXPECT_LE(start, 6u);
    SetContextMenuIdleObserver(nullptr);
    DestroyWindow(browser);
}

TEST_F(StandInHosts, ExplorerListsTheFolderAndKnowsTextFiles)
{
    MakeLinuxFile("My Documents/b notes.txt");
    MakeLinuxFile("My Documents/a picture.jpg");
    MakeLinuxFile("My Documents/Sub/c.txt");
    HWND explorer = CreateExplorerHost(u"\\My Documents");
    ASSERT_NE(explorer, nullptr);
    HWND list = ExplorerList(explorer);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2) << "files only";
    WCHAR name[64] = {};
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_EQ(std::u16string(name), u"a picture.jpg");
    SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(name));
    EXPECT_EQ(std::u16string(name), u"b notes.txt");
    struct Case {
        std::u16string path, type;
    } cases[] = {{u"\\My Documents\\b notes.txt", u"txtfile"},
                 {u"\\My Documents\\UPPER.TXT", u"txtfile"},
                 {u"\\My Documents\\a picture.jpg", u""},
                 {u".txt", u""},
                 {u"\\My Documents\\txt", u""}};
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeOf(c.path), c.type);
    // No handler is registered for text files: no menu shows.
    EXPECT_EQ(ShowFileContextMenu(explorer, u"\\My Documents\\b notes.txt", 40, 60), 0u);
    DestroyWindow(explorer);
}

} // namespace
