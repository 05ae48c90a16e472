#pragma once
// The options dialog's tab control: owns the three pages, fills their controls from the
// settings, reads them back on OK, shows one page at a time (a pen tap on another tab
// switches) and places them over its client area above the tabs.
//
// A face or size list without a selection leaves its font's stored face or size as it was,
// so that OK never writes an empty face or a size of 0.
//
// Threads: user-interface thread.

#include "appcore/settings/AppSettings.h"
#include "dialogs/options/TabOptions.h"
#include "platform/afx/AfxControls.h"
#include "resources/lang/LangBase.h"

#include <memory>

class CMyTabCtrl2 : public CTabCtrl {
    DECLARE_DYNAMIC(CMyTabCtrl2)
    DECLARE_MESSAGE_MAP()
public:
    CMyTabCtrl2();
    ~CMyTabCtrl2() override;

    void SetStrings(LangBase* s) { strings = s; }
    void SetSettings(CAppSettings* a) { settings = a; }
    void FillPages();
    void ReadPages();
    void PlacePages();

    void FillFaceCombo(int comboId, int font);
    void FillSizeCombo(int comboId, int font);
    void ReadFaceCombo(int comboId, int font);
    void ReadSizeCombo(int comboId, int font);
    static int AddFontFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list);

    int ShownPage() const { return shown; }
    CDialog* Page(int index) const;

    static constexpr int kPageCount = 3;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    virtual BOOL OnEraseBkgnd(CDC* dc);

private:
    HWND PageWindow(int index) const;

    LangBase* strings = nullptr;
    std::unique_ptr<CTabOptions1> page1;
    std::unique_ptr<CTabOptions2> page2;
    std::unique_ptr<CTabOptions3> page3;
    int shown = 0;
    CAppSettings* settings = nullptr;
};
