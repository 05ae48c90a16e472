#pragma once
// Message maps: each class that declares one has a static table of entries (message,
// notification code, id range, handler and the handler's shape) and a link to its base
// class's table. The dispatcher (CWnd::OnWndMsg) looks a message up from the most derived
// table to the root's and calls the first entry that matches; a message no entry takes goes
// to the window's default handling.
//
// Notifications of a child control (WM_COMMAND with the control in lParam, WM_NOTIFY, and
// the owner-drawn and colour messages) are first offered to the control's own object as
// reflected messages: an ON_CONTROL_REFLECT or ON_NOTIFY_REFLECT entry there takes the
// notification, and then the parent's entries never see it.
#include "platform/afx/AfxTypes.h"
#include "platform/user/Controls.h"

#include <cstring>

class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;

// The shapes of the handlers an entry can call.
enum class AfxHandlerShape : int {
    End,
    Message,       // LRESULT (WPARAM, LPARAM)                    ON_MESSAGE, ON_REGISTERED_MESSAGE
    Command,       // void ()                                     ON_COMMAND, ON_CONTROL, ON_CONTROL_REFLECT
    CommandRange,  // void (UINT id)                              ON_COMMAND_RANGE
    Notify,        // void (NMHDR*, LRESULT*)                     ON_NOTIFY, ON_NOTIFY_REFLECT
    Void,          // void ()                                     ON_WM_DESTROY, ON_WM_PAINT, ON_WM_CLOSE
    Create,        // int (LPCREATESTRUCT)                        ON_WM_CREATE
    Size,          // void (UINT type, int cx, int cy)            ON_WM_SIZE
    EraseBkgnd,    // BOOL (CDC*)                                 ON_WM_ERASEBKGND
    Timer,         // void (UINT_PTR id)                          ON_WM_TIMER
    Mouse,         // void (UINT flags, CPoint)                   ON_WM_LBUTTON*, ON_WM_MOUSEMOVE
    Key,           // void (UINT key, UINT repeat, UINT flags)    ON_WM_KEYDOWN, ON_WM_KEYUP, ON_WM_CHAR
    Focus,         // void (CWnd* other)                          ON_WM_SETFOCUS, ON_WM_KILLFOCUS
    ContextMenu,   // void (CWnd*, CPoint)                        ON_WM_CONTEXTMENU
    DrawItem,      // void (int id, LPDRAWITEMSTRUCT)             ON_WM_DRAWITEM
    MeasureItem,   // void (int id, LPMEASUREITEMSTRUCT)          ON_WM_MEASUREITEM
    CtlColor,      // HBRUSH (CDC*, CWnd*, UINT kind)             ON_WM_CTLCOLOR
    Scroll,        // void (UINT code, UINT pos, CScrollBar*)     ON_WM_HSCROLL, ON_WM_VSCROLL
    SettingChange, // void (UINT flags, LPCWSTR section)          ON_WM_SETTINGCHANGE
    Activate,      // void (UINT state, CWnd* other, BOOL minimised) ON_WM_ACTIVATE
    ShowWindow,    // void (BOOL show, UINT status)               ON_WM_SHOWWINDOW
    CopyData,      // BOOL (CWnd* from, COPYDATASTRUCT*)          ON_WM_COPYDATA
};

// A handler of any shape, kept as the bytes of its member-function pointer (all of them
// have one size for the framework's single-inheritance classes); the dispatcher reads it
// back as exactly the signature the entry's macro stored.
struct AfxHandler {
    alignas(void (CCmdTarget::*)()) unsigned char bytes[sizeof(void (CCmdTarget::*)())];
};

struct AfxMessageEntry {
    UINT message; // a reflected entry has kAfxReflected added
    UINT code;    // WM_COMMAND / WM_NOTIFY notification code
    UINT firstId;
    UINT lastId;
    AfxHandlerShape shape;
    AfxHandler handler;
};

struct AfxMessageMap {
    const AfxMessageMap* (*base)(); // null for the root
    const AfxMessageEntry* entries; // ended by an entry of shape End
};

// Reflected notifications are looked up under their message plus this.
constexpr UINT kAfxReflected = 0xBC00;

// Turns a member function of a derived class into the table's handler, and back.
template <typename Signature, typename Class>
AfxHandler AfxHandlerOf(Signature Class::*handler)
{
    const auto member = static_cast<Signature CCmdTarget::*>(handler);
    static_assert(sizeof(member) == sizeof(AfxHandler));
    AfxHandler h;
    std::memcpy(h.bytes, &member, sizeof member);
    return h;
}

template <typename Signature>
Signature CCmdTarget::*AfxHandlerAs(const AfxHandler& h)
{
    Signature CCmdTarget::*member = nullptr;
    static_assert(sizeof(member) == sizeof(AfxHandler));
    std::memcpy(&member, h.bytes, sizeof member);
    return member;
}

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AfxMessageMap* GetThisMessageMap();                                                                   \
    const AfxMessageMap* GetMessageMap() const override;                                                               \
                                                                                                                       \
public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AfxMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                               \
    const AfxMessageMap* theClass::GetThisMessageMap()                                                                 \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                                  \
        using TheBaseClass = baseClass;                                                                                \
        static const AfxMessageEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {0, 0, 0, 0, AfxHandlerShape::End, {}}                                                                        \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AfxMessageMap map = {&TheBaseClass::GetThisMessageMap, entries};                                      \
    return &map;                                                                                                       \
    }

#define AFX_ENTRY(message, code, first, last, shape, signature, fn)                                                    \
    {message, code, first, last, AfxHandlerShape::shape, AfxHandlerOf<signature>(&ThisClass::fn)},

#define ON_MESSAGE(message, fn) AFX_ENTRY(message, 0, 0, 0, Message, LRESULT(WPARAM, LPARAM), fn)
#define ON_REGISTERED_MESSAGE(messageVariable, fn) ON_MESSAGE(messageVariable, fn)
#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, 0, id, id, Command, void(), fn)
#define ON_COMMAND_RANGE(first, last, fn) AFX_ENTRY(WM_COMMAND, 0, first, last, CommandRange, void(UINT), fn)
#define ON_CONTROL(code, id, fn) AFX_ENTRY(WM_COMMAND, code, id, id, Command, void(), fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_NOTIFY(code, id, fn) AFX_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id, Notify, void(NMHDR*, LRESULT*), fn)
#define ON_CONTROL_REFLECT(code, fn) AFX_ENTRY(kAfxReflected + WM_COMMAND, code, 0, 0, Command, void(), fn)
#define ON_NOTIFY_REFLECT(code, fn)                                                                                    \
    AFX_ENTRY(kAfxReflected + WM_NOTIFY, static_cast<UINT>(code), 0, 0, Notify, void(NMHDR*, LRESULT*), fn)

#define ON_WM_CREATE() AFX_ENTRY(WM_CREATE, 0, 0, 0, Create, int(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, Void, void(), OnDestroy)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, Void, void(), OnPaint)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, Void, void(), OnClose)
#define ON_WM_SIZE() AFX_ENTRY(WM_SIZE, 0, 0, 0, Size, void(UINT, int, int), OnSize)
#define ON_WM_ERASEBKGND() AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, EraseBkgnd, BOOL(CDC*), OnEraseBkgnd)
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, Timer, void(UINT_PTR), OnTimer)
#define ON_WM_LBUTTONDOWN() AFX_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, Mouse, void(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ENTRY(WM_LBUTTONUP, 0, 0, 0, Mouse, void(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, Mouse, void(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_ENTRY(WM_MOUSEMOVE, 0, 0, 0, Mouse, void(UINT, CPoint), OnMouseMove)
#define ON_WM_KEYDOWN() AFX_ENTRY(WM_KEYDOWN, 0, 0, 0, Key, void(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ENTRY(WM_KEYUP, 0, 0, 0, Key, void(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_ENTRY(WM_CHAR, 0, 0, 0, Key, void(UINT, UINT, UINT), OnChar)
#define ON_WM_SETFOCUS() AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, Focus, void(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, Focus, void(CWnd*), OnKillFocus)
#define ON_WM_CONTEXTMENU() AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0, ContextMenu, void(CWnd*, CPoint), OnContextMenu)
#define ON_WM_DRAWITEM() AFX_ENTRY(WM_DRAWITEM, 0, 0, 0, DrawItem, void(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0, MeasureItem, void(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_CTLCOLOR() AFX_ENTRY(WM_CTLCOLORSTATIC, 0, 0, 0, CtlColor, HBRUSH(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_HSCROLL() AFX_ENTRY(WM_HSCROLL, 0, 0, 0, Scroll, void(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_ENTRY(WM_VSCROLL, 0, 0, 0, Scroll, void(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SETTINGCHANGE()                                                                                          \
    AFX_ENTRY(WM_SETTINGCHANGE, 0, 0, 0, SettingChange, void(UINT, LPCWSTR), OnSettingChange)
#define ON_WM_ACTIVATE() AFX_ENTRY(WM_ACTIVATE, 0, 0, 0, Activate, void(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_SHOWWINDOW() AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, ShowWindow, void(BOOL, UINT), OnShowWindow)
#define ON_WM_COPYDATA() AFX_ENTRY(WM_COPYDATA, 0, 0, 0, CopyData, BOOL(CWnd*, COPYDATASTRUCT*), OnCopyData)
