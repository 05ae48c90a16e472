#pragma once
// The three pages of the options dialog, child dialogs of its tab control from templates
// 104 ("General"), 105 ("Font") and 106 ("Appearance") of the interface-language module.
// The tab control fills and reads their controls by id; page 3 reports a colour scheme or
// an interface language that the user picks at once, first to the options dialog (the
// parent of its parent) with the list's index, then to the main window with 0.
//
// Threads: user-interface thread.

#include "dialogs/options/OptionsPage.h"

class CTabOptions1 : public COptionsPage {
    DECLARE_DYNAMIC(CTabOptions1)
public:
    explicit CTabOptions1(CWnd* parent = nullptr);

protected:
    int ContentHeight() const override { return 160 * s; }
    void LayoutRows(int W, int y) override;
    std::span<const int> ControlIds() const override;
};

class CTabOptions2 : public COptionsPage {
    DECLARE_DYNAMIC(CTabOptions2)
public:
    CTabOptions2();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    int ContentHeight() const override { return 120 * s + 14 * o; }
    void LayoutRows(int W, int y) override;
    std::span<const int> ControlIds() const override;

private:
    CComboBoxPropert lists[6]; // 814 to 819
};

class CTabOptions3 : public COptionsPage {
    DECLARE_DYNAMIC(CTabOptions3)
    DECLARE_MESSAGE_MAP()
public:
    CTabOptions3();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    int ContentHeight() const override { return 145 * s; }
    void LayoutRows(int W, int y) override;
    std::span<const int> ControlIds() const override;
    void OnSchemeChanged();
    void OnLanguageChanged();

private:
    void Report(UINT message, int listId);

    CComboBoxPropert schemeList;   // 814
    CComboBoxPropert languageList; // 815
};
