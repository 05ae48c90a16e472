#pragma once
// The engine of a keyboard layout: turns pen input on the panel window into key actions
// sent through the input-panel host's callback, keeps the sticky modifiers (Caps, Shift,
// Alt, Ctrl) with their locks, a pending dead key and the key-repeat timers, and recognises
// strokes (right = Space, left = Backspace, down = Return, up over a key = its shifted
// character). It also draws the panel (KeyPanelDrawing.cpp) from nine cached bitmaps, one
// per modifier state.
//
// Invariants: both pen positions are (-1, -1) exactly while the pen is up; a lock is set
// only while its modifier is on; a pending dead key has its base and result lists of equal
// length. Keys are sent only while a callback is registered.
//
// Threading: every operation runs on the input-panel host's thread, through the panel
// window's messages and timers.

#include "keyboard/CKbdLayout.h"
#include "keyboard/KeyEntry.h"

constexpr UINT_PTR kFirstRepeatTimer = 1;
constexpr UINT_PTR kRepeatTimer = 2;
constexpr int kStrokeMinimum = 20;  // a stroke moves more than this many pixels
constexpr int kKeyTolerance = 15;   // the pen may leave its key by this much sideways and down
constexpr int kCacheCount = 9;

class CKeyPanel : public CKbdLayout {
public:
    CKeyPanel() = default;
    ~CKeyPanel() override;
    CKeyPanel(const CKeyPanel&) = delete;
    CKeyPanel& operator=(const CKeyPanel&) = delete;

    // CKbdLayout
    void Paint(HDC dc, const PAINTSTRUCT& ps) override;
    void InvalidateCache() override;
    void PenDown(int x, int y) override;
    void PenUp(int x, int y) override;
    void DoubleTap(int x, int y) override;
    void PenMove(int x, int y) override;
    void OnTimer(UINT_PTR id) override;
    int GetWidth() override;
    int GetHeight() override;
    void Activate() override;
    void Deactivate() override;
    void Showing() override;
    void Hiding() override;

    virtual HBITMAP RenderKeyboard(HDC dc, bool shift, bool alt, bool caps, bool ctrl);
    virtual bool IsSameKey(int a, int b);
    void CreateKeyFont() override;
    virtual int GetKeyCount() = 0;
    // The key's rectangle in panel pixels (right and bottom exclusive), at the panel's scale.
    virtual RECT GetKeyRect(int index) = 0;
    virtual int HitTest(int x, int y);
    virtual void StrokeRight();
    virtual void StrokeLeft();
    virtual void StrokeDown();
    virtual void DrawKey(HDC dc, int index, bool shift, bool alt, bool caps, bool ctrl, bool live, bool pressed,
                         bool highlighted);
    // Copies the key's characters into buffer (at most 9 and a terminating zero) and
    // composes the first with a pending dead key; true when it composed.
    virtual bool ComposeChars(int index, bool shift, bool alt, bool caps, WCHAR* buffer);
    virtual WCHAR GetQwertyChar(int index) = 0;
    virtual bool IsCapsKey(int index) = 0;
    virtual bool IsShiftKey(int index) = 0;
    virtual bool IsAltKey(int index) = 0;
    virtual bool IsCtrlKey(int index) = 0;
    // The bitmap id of a function key's glyph at the current resolution; 0 for none.
    virtual UINT GetSpecialGlyph(int index, bool shift, bool caps);
    // The bitmap id of a label's glyph at the current resolution; 0: draw the text.
    virtual UINT GetLabelGlyph(const WCHAR* label);
    // The key font's face; null: "Arial".
    virtual const WCHAR* GetFontFace();
    virtual int KeyUnderPen();
    virtual void PressKey(int index, bool upStroke);
    virtual void ReleaseKey();
    virtual const KeyEntry& GetKeyEntry(int index, bool shift, bool alt, bool caps) = 0;
    // A text label for a function key that has no glyph; null for none.
    virtual const WCHAR* GetFunctionLabel(int) { return nullptr; }

    // Key output through the module's callback.
    void SendChar(WCHAR c, bool shift, bool alt, bool caps, bool ctrl);
    void SendText(const WCHAR* text, bool shift, bool alt, bool caps, bool ctrl);

    // State, read by the drawing and by tests of the library.
    bool Caps() const { return caps_; }
    bool Shift() const { return shift_; }
    bool Alt() const { return alt_; }
    bool Ctrl() const { return ctrl_; }
    bool ShiftLocked() const { return shiftLock_; }
    WCHAR PendingDeadChar() const { return deadChar_; }
    HBITMAP CachedKeyboard(int index) const { return cache_[index]; }

protected:
    void ReleaseModifiers(bool force);
    void ForgetDeadKey();
    void CtrlShortcut(int index);
    void SendKeyPair(UINT code, UINT modifierBits, bool withCharacter);
    UINT ModifierBits(bool shift, bool alt, bool caps, bool ctrl) const;
    void InvalidatePanel();
    void StopRepeat();
    int CacheIndex() const;
    bool IsLive(const KeyEntry& e);
    COLORREF KeyBackground(const KeyEntry& e, int index, bool ctrl);
    void DrawLabel(HDC dc, const RECT& r, const WCHAR* label, bool highlighted);
    void DrawGlyph(HDC dc, const RECT& r, UINT id, DWORD rop);
    void DrawCap(HDC dc, const RECT& r, bool highlighted);
    void DrawReturnKey(HDC dc, bool pressed);
    bool HighResolution() const;

    HFONT keyFont_ = nullptr;
    int downX_ = -1, downY_ = -1;
    int curX_ = -1, curY_ = -1;
    int tapX_ = -1, tapY_ = -1;
    WCHAR deadChar_ = 0;
    const WCHAR* deadBases_ = u"";
    const WCHAR* deadResults_ = u"";
    HBITMAP cache_[kCacheCount] = {};
    bool caps_ = false, shift_ = false, alt_ = false, ctrl_ = false;
    bool shiftLock_ = false, altLock_ = false, ctrlLock_ = false;
    bool ignoreNextPenUp_ = false;
    bool repeatHappened_ = false;
    int lastKey_ = -1;
    KeyEntry lastEntry_{};
};
