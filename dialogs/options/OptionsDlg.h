#pragma once
// The options dialog: three tabbed pages ("General", "Font", "Appearance") over the
// settings. Opening reloads the settings from the registry; OK reads the pages back and
// saves them. A colour scheme or interface language picked on the third page is stored at
// once (the page tells this dialog, then the main window, which loads the new module), and
// stays even without OK, because the main window saves the settings when this dialog's
// window is destroyed and it receives WM_APP_OPTIONS_CLOSED.
//
// Layout: skin template 103 (tab control 825), the pages' templates 104–106 of the
// interface-language module, the tab images of skin picture 501.
//
// Threads: user-interface thread, inside its modal loop.

#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "dialogs/options/MyTabCtrl2.h"
#include "platform/afx/AfxDialog.h"
#include "resources/lang/LangBase.h"

class COptionsDlg : public CDialog {
    DECLARE_DYNAMIC(COptionsDlg)
    DECLARE_MESSAGE_MAP()
public:
    explicit COptionsDlg(CWnd* parent = nullptr);
    ~COptionsDlg() override;

    void SetStrings(LangBase* s) { strings = s; }
    void SetSettings(CAppSettings* a) { settings = a; }

    CSkinPicture skinPicture;
    CMyTabCtrl2 tabs;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy();
    LRESULT OnUiLanguageChanged(WPARAM, LPARAM index);
    LRESULT OnSkinChanged(WPARAM, LPARAM index);
    LRESULT OnHelp(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);

private:
    void AddTabs();

    LangBase* strings = nullptr;
    CImageList tabImages;
    CAppSettings* settings = nullptr;
    HWND menuBar = nullptr;
};
