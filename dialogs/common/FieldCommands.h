#pragma once
// The five clipboard commands of the editing dialogs ("Copy", "Paste", "Cut", "Clear",
// "Select all"), acting on whichever of the dialog's text fields has the focus, and the
// states that say which of them can run now:
// - Paste: clipboard text present (the dialog may add its own condition);
// - Copy and Cut: the focused field has a selection; in a multi-line field a selection that
//   is exactly one line break does not count;
// - Clear: the focused field holds text;
// - Select all: the focused field holds text that is not wholly selected.
// Paste replaces the selection by the clipboard text; a result longer than the field's limit
// beeps and is cut to the limit, and the caret goes before the inserted text.
//
// Threads: user-interface thread.

#include "platform/afx/AfxControls.h"

#include <string>
#include <vector>

// The command ids: menu items and their tool-bar twins.
constexpr UINT ID_EDIT_CUT_CMD = 301;
constexpr UINT ID_EDIT_SELECT_ALL_CMD = 302;
constexpr UINT ID_EDIT_COPY_CMD = 315;
constexpr UINT ID_EDIT_PASTE_CMD = 316;
constexpr UINT ID_EDIT_CLEAR_CMD = 317;
constexpr UINT ID_TB_CLEAR = 605;
constexpr UINT ID_TB_COPY = 606;
constexpr UINT ID_TB_PASTE = 607;
constexpr UINT ID_TB_SELECT_ALL = 621;
constexpr UINT ID_TB_CUT = 622;

struct FieldCommandStates {
    BOOL paste = FALSE;
    BOOL copy = FALSE; // Cut follows Copy
    BOOL clear = FALSE;
    BOOL selectAll = FALSE;
};

class FieldCommands {
public:
    struct Field {
        CEdit* edit;
        int limit;
        bool multiLine;
    };

    void Add(CEdit* edit, int limit, bool multiLine) { fields_.push_back(Field{edit, limit, multiLine}); }
    // The field that has the focus, null when none of them has it.
    const Field* Focused() const;

    void Copy();
    void Cut();
    void Paste();
    void Clear();
    void SelectAll();

    FieldCommandStates States() const;

private:
    std::vector<Field> fields_;
};

// The whole text of a window.
std::u16string WindowText(HWND hwnd);
