#pragma once
// A link label: a static control whose text opens a file (a web page through the browser,
// a help section through the help viewer) when the pen is lifted over it. Style bits, set
// by the owner together with the file and parameters: 1 link (pressable; blue, red while
// pressed), 2 bold, 4 italic, 8 underlined. A pen-down on a link starts a 100 ms timer
// that ends the press once it sees the pen outside the control; a pen-up inside a pressed
// link opens the file once with the shell's "open" verb and the parameters. A label
// without style bit 1 ignores the pen.
//
// Threads: user-interface thread only.
#include "platform/afx/AfxControls.h"
#include "platform/afx/AfxMessageMap.h"
#include "platform/afx/AfxString.h"

class CLinkStatic : public CStatic {
    DECLARE_DYNAMIC(CLinkStatic)
public:
    static constexpr UINT kLink = 1;
    static constexpr UINT kBold = 2;
    static constexpr UINT kItalic = 4;
    static constexpr UINT kUnderline = 8;
    static constexpr COLORREF kPressedColour = 0x0000FF;
    static constexpr COLORREF kLinkColour = 0xFF0000;

    void SetStyle(UINT bits) { m_style = bits; }
    void SetParameters(const CString& parameters) { m_parameters = parameters; }
    void SetFile(const CString& file) { m_file = file; }

    CString m_parameters;
    CString m_file;
    UINT m_style = 0;
    UINT m_pressed = 0;
    UINT m_timerId = 100;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};
