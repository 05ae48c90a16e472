// The file dialog: the device's folders and the filtered files, chosen by pen and keys.

#include "platform/afx/AfxFileDialog.h"

#include "../user/ControlTestSupport.h"

namespace {

class FileDialogTest : public ControlTest, public ::testing::WithParamInterface<int> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        if (GetParam() == 2) {
            p.screenWidth = 480;
            p.screenHeight = 640;
        }
    }
    void SetUp() override
    {
        ControlTest::SetUp();
        MakeLinuxFile("My Documents/KZ Dictionary/a.dic");
        MakeLinuxFile("My Documents/KZ Dictionary/Zeta.DIC");
        MakeLinuxFile("My Documents/notes.txt");
        MakeLinuxFile("b.dic");
        MakeLinuxFile("readme.txt");
        std::filesystem::create_directories(Linux("Windows"));
        MakeOwner();
    }
    std::string Picture(const std::string& name) { return SaveScreen(name + "-scale" + std::to_string(GetParam())); }

    HWND List() const { return GetDlgItem(idleWindow_, kFileDialogListId); }
    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> rows;
        const int n = static_cast<int>(SendMessageW(List(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            WCHAR text[MAX_PATH] = {};
            SendMessageW(List(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }
    POINT RowCentre(int row) const
    {
        RECT r{};
        SendMessageW(List(), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(List(), &p);
        return p;
    }
    static constexpr const WCHAR* kFilter = u"User dictionary (*.dic) |*.dic|All Files|*.*||";
};

TEST_P(FileDialogTest, PicksAFileByPenAndKeys)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter,
                       CWnd::FromHandle(owner_));
    dialog.m_ofn.lpstrInitialDir = u"\\";
    WCHAR chosen[MAX_PATH] = {};
    dialog.m_ofn.lpstrFile = chosen;
    dialog.m_ofn.nMaxFile = MAX_PATH;
    Then([&] {
        // The root: its folders, then the files of the first filter; no way up.
        EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"[My Documents]", u"[Windows]", u"b.dic"}));
        EXPECT_EQ(TextOf(GetDlgItem(idleWindow_, kFileDialogFolderId)), u"\\");
        Picture("file-dialog-root");
        const POINT p = RowCentre(0);
        InjectDoubleTap(p.x, p.y);
    });
    Then([&] {
        EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"[..]", u"[KZ Dictionary]"}));
        EXPECT_EQ(TextOf(GetDlgItem(idleWindow_, kFileDialogFolderId)), u"\\My Documents");
        // The keys: down to the folder, Enter opens it.
        SetFocus(List());
        InjectKey(VK_DOWN);
        InjectKey(VK_RETURN);
    });
    Then([&] {
        EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"[..]", u"a.dic", u"Zeta.DIC"}));
        InjectKey(VK_DOWN);
    });
    Then([&] {
        EXPECT_EQ(TextOf(GetDlgItem(idleWindow_, kFileDialogNameId)), u"a.dic");
        Picture("file-dialog-folder");
        InjectKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::u16string(dialog.GetPathName().View()), u"\\My Documents\\KZ Dictionary\\a.dic");
    EXPECT_EQ(std::u16string(dialog.GetFileName().View()), u"a.dic");
    EXPECT_EQ(std::u16string(dialog.GetFileExt().View()), u"dic");
    EXPECT_EQ(std::u16string(chosen), u"\\My Documents\\KZ Dictionary\\a.dic");
}

TEST_P(FileDialogTest, TheTypeChangesTheFilesShownAndCancelChoosesNothing)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, CWnd::FromHandle(owner_));
    dialog.m_ofn.lpstrInitialDir = u"\\My Documents";
    Then([&] {
        EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"[..]", u"[KZ Dictionary]"}));
        HWND type = GetDlgItem(idleWindow_, kFileDialogTypeId);
        EXPECT_EQ(SendMessageW(type, CB_GETCOUNT, 0, 0), 2);
        // The framework's way of choosing: select, then tell the dialog as the box does.
        SendMessageW(type, CB_SETCURSEL, 1, 0);
        SendMessageW(idleWindow_, WM_COMMAND, MAKEWPARAM(kFileDialogTypeId, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(type));
    });
    Then([&] {
        EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"[..]", u"[KZ Dictionary]", u"notes.txt"}));
        // Up to the root with the "[..]" row.
        const POINT p = RowCentre(0);
        InjectDoubleTap(p.x, p.y);
    });
    Then([&] {
        EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"[My Documents]", u"[Windows]", u"b.dic", u"readme.txt"}));
        TapOn(GetDlgItem(idleWindow_, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST_P(FileDialogTest, ATypedNameIsTakenInTheFolderShown)
{
    CFileDialog dialog(TRUE, u"dic", nullptr, OFN_FILEMUSTEXIST, kFilter, CWnd::FromHandle(owner_));
    dialog.m_ofn.lpstrInitialDir = u"\\My Documents\\KZ Dictionary";
    Then([&] {
        HWND name = GetDlgItem(idleWindow_, kFileDialogNameId);
        // A name that is not there is refused when the file must exist.
        SetWindowTextW(name, u"missing.dic");
        SetFocus(name);
        InjectKey(VK_RETURN);
    });
    Then([&] {
        EXPECT_TRUE(IsWindowVisible(idleWindow_));
        // Without its extension, the default extension finds it; letter case aside.
        SetWindowTextW(GetDlgItem(idleWindow_, kFileDialogNameId), u"zeta");
        InjectKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::u16string(dialog.GetPathName().View()), u"\\My Documents\\KZ Dictionary\\zeta.dic");
}

INSTANTIATE_TEST_SUITE_P(Scales, FileDialogTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

} // namespace
