#pragma once
// The offer page shown when a sibling program (or the related-software library) is
// missing: a picture at the top and seven labels saying that the program is needed, with a
// link to the program's page on the maker's site (the browser) and one to the help page on
// the related programs (the help viewer). No menu bar; command 307 ends it as cancel.
//
// Layout: skin template 114; bitmaps 536 (scale 1) and 537 (any other scale) of the
// application's own resources.
//
// Threads: user-interface thread, inside its modal loop.

#include "appcore/settings/AppSettings.h"
#include "controls/small/LinkStatic.h"
#include "controls/small/SmallControls.h"
#include "platform/afx/AfxDialog.h"
#include "resources/lang/LangBase.h"
#include "resources/skin/SkinBase.h"

class COnlineLoadDLG : public CDialog {
    DECLARE_DYNAMIC(COnlineLoadDLG)
    DECLARE_MESSAGE_MAP()
public:
    explicit COnlineLoadDLG(CWnd* parent = nullptr);
    ~COnlineLoadDLG() override;

    void SetLangBase(LangBase* s) { strings = s; }
    void SetSkinBase(SkinBase* s) { skin = s; }
    void SetSettings(CAppSettings* s) { settings = s; }
    // The module whose bitmaps 536 and 537 are the page's picture (the program's own).
    void SetAppModule(HMODULE module) { appModule = module; }
    void SetProductTitle(const std::u16string& text) { title = text; }
    void SetHelpPage(const std::u16string& text) { helpPage = text; }
    void SetWebPage(const std::u16string& text) { webPage = text; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    void OnCancelCommand();

private:
    void SetTexts();
    std::u16string String(UINT id) const;

    CLinkStatic needLabel;     // 870
    CLinkStatic titleLabel;    // 873
    CLinkStatic helpLink;      // 874
    CLinkStatic webLink;       // 871
    CLinkStatic moreInfoLabel; // 872
    CLinkStatic installedLabel; // 909
    CLinkStatic inHelpLabel;   // 910
    CStaticEx picture;         // 902
    std::u16string title;
    std::u16string webPage;
    std::u16string needText;
    std::u16string visitText;
    std::u16string moreInfoText;
    std::u16string helpPage;
    LangBase* strings = nullptr;
    SkinBase* skin = nullptr;
    CAppSettings* settings = nullptr;
    HMODULE appModule = nullptr;
    HBITMAP bitmap = nullptr;
};
