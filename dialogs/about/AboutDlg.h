#pragma once
// The About window: the product's title with its version and pair, the product ID, the
// maker's legal notice and three links drawn as blue text on light yellow: the maker's web
// site (the browser), the related products for this product ID (the browser) and the
// support address (the mail program, with the product ID in the message). A logo above the
// texts in portrait, a picture at the left in landscape, each in a low and a high
// resolution. The product ID goes into the addresses percent-encoded, so that no character
// of it can change the address's meaning.
//
// Resources: template 20113, bitmaps 1001–1006 and the texts from 20200 (by interface
// language) of the application's own module.
//
// Threads: user-interface thread, inside the system's modal loop.

#include "dialogs/about/PlainDialog.h"

#include <string>

class CAboutDlg : public CPlainDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    BOOL OnInitDialog(LPARAM param) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnSettingChange(WPARAM wParam, LPARAM lParam) override;
    BOOL OnDrawItem(WPARAM wParam, LPARAM lParam) override;
    BOOL OnSize(WPARAM wParam, LPARAM lParam) override;
    BOOL Cleanup() override;
    INT_PTR OnEraseBkgnd(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnCtlColorStatic(WPARAM wParam, LPARAM lParam) override;

    // The version in the product code: after its last "-", the first character, ".", the
    // second, ".", and the next two ("...-1000" gives "1.0.00").
    static std::u16string VersionOf(const std::u16string& productCode);
    // The base id of the texts for an interface language number.
    static UINT TextBase(WORD languageNumber);
    // The addresses the links open.
    std::u16string SupportMailAddress() const;
    std::u16string RelatedProductsAddress() const;
    static std::u16string SiteStartAddress();

    std::u16string productTitle;
    std::u16string productCode; // at most 127 characters
    WORD languageNumber = 9;
    const WCHAR* pairText = nullptr;

private:
    void FitToWorkArea(BOOL force);
    void SetSupportTextBreak(BOOL lineBreak);
    void LayoutControls();
    void SizeLinkToText(int id);
    void PlaceLinks(BOOL supportOnly);
    void ShowPictures();
    void SubclassPictures();
    void RestorePictureProcs();
    void LayoutForOrientation(BOOL portrait);
    // The rules of square screens, which are always in landscape.
    void AdjustSquareLandscape();
    void MoveForSquareLandscape(int pictureRight, int clientRight);
    std::u16string Text(UINT id) const;
    std::u16string ItemText(int id) const;
    RECT ItemRect(int id) const;
    void MoveItem(int id, const RECT& r);
    int LineHeight() const;
    int TextWidth(const std::u16string& text) const;

    HWND menuBar = nullptr;
    HFONT textFont = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
    int savedTitleTop = 0;
    int savedIdTop = 0;
    BYTE portraitLaidOut = 1;
    BYTE squareScreen = 0;
    HBITMAP markerPicture = nullptr;
    HBRUSH backgroundBrush = nullptr;
};

// Runs the About window of template 20113 modally and returns its result.
INT_PTR ShowAboutDialog(HWND parent, const WCHAR* productTitle, const WCHAR* productCode, WORD languageNumber,
                        HMODULE module, const WCHAR* pairText);
