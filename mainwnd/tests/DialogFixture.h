#pragma once
// The main dialog in the test's own process on the test's device and virtual clock (the
// splash's minimum time passes at once), over the shipped German-Russian data set in an
// application folder of the test's own.

#include "ProgramFixture.h"

#include "mainwnd/dialog/DictionaryDlg.h"

#include "appcore/pictures/ImageDecoder.h"
#include "platform/afx/AfxApp.h"
#include "platform/shell/InputPanel.h"
#include "platform/shell/SystemPrograms.h"

#include <functional>
#include <memory>
#include <string>

class MainDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ::setenv("QX_APP_FOLDER", appFolder_.c_str(), 1);
        // The program binds the image decoder in its static start-up.
        ASSERT_NE(BindImageDecoder(), nullptr);
        // Pages the dialog opens (a due promotional page at start-up, help) are recorded,
        // never shown by the desktop's programs.
        previousPrograms_ = InstallSystemPrograms(std::make_shared<RecordingSystemPrograms>());
    }
    void TearDown() override
    {
        if (dialog != nullptr) {
            dialog->DestroyWindow();
            dialog.reset();
        }
        settings.reset();
        // The input panel the dialog showed is the process's: the next test starts without.
        ResetInputPanel();
        AfxSetResourceHandle(nullptr);
        InstallSystemPrograms(previousPrograms_);
        ::unsetenv("QX_APP_FOLDER");
        ProgramTest::TearDown();
    }

    // Loads the settings, makes the dialog and runs its start-up, then its first layout.
    void Open(const std::function<void(CAppSettings&)>& configure = {}, const std::u16string& commandLine = u"")
    {
        settings = std::make_unique<CAppSettings>();
        settings->Load();
        if (configure)
            configure(*settings);
        dialog = std::make_unique<CDictionaryDlg>(settings.get(), &related, nullptr);
        dialog->SetCommandLine(commandLine.c_str());
        ASSERT_TRUE(dialog->Create(101u, nullptr));
        MSG m{};
        requestQueued = PeekMessageW(&m, dialog->m_hWnd, 0x401, 0x401, PM_NOREMOVE) != FALSE;
        Pump();
    }
    bool requestQueued = false;

    // A child's rectangle in the dialog's client co-ordinates.
    RECT ClientRectOf(CWnd& child)
    {
        RECT r;
        child.GetWindowRect(&r);
        dialog->ScreenToClient(&r);
        return r;
    }
    static std::string Text(RECT r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
               std::to_string(r.bottom - r.top);
    }

    std::shared_ptr<SystemPrograms> previousPrograms_;
    RelatedSoftware related;
    std::unique_ptr<CAppSettings> settings;
    std::unique_ptr<CDictionaryDlg> dialog;
};
