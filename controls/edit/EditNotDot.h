#pragma once
// The plain edit field of the dialogs that can refuse characters: in mode 1 only the
// characters of its allowed set (with Backspace, and Left and Right among the keys) get
// through; in mode 0 everything does. After every character it sends
// WM_APP_EDIT_CHANGED (0, 0) to its parent. A held pen stays a plain press.
//
// Threads: user-interface thread only.
#include "controls/messages/PlainTaps.h"
#include "platform/afx/AfxControls.h"

class CEditNotDot : public CEdit {
    DECLARE_DYNAMIC(CEditNotDot)
    DECLARE_PLAIN_TAPS()
    DECLARE_MESSAGE_MAP()
public:
    CEditNotDot();
    ~CEditNotDot() override;

    static constexpr DWORD kEveryCharacter = 0;
    static constexpr DWORD kAllowedOnly = 1;

    void SetMode(DWORD m) { mode = m; }
    void SetAllowedChars(const CString& chars) { allowed = chars; }

    // The fields, in their declared order.
    DWORD mode = kEveryCharacter;
    CString allowed;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);

private:
    BOOL Allowed(UINT ch) const;
};
