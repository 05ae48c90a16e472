#pragma once
// Helpers of the keyboard's options dialog: the bold title strip, texts replaced per
// interface language from a table, the mirrored layout for right-to-left languages and
// the font box filled from the fonts of a device context.

#include "platform/gdi/Gdi.h"
#include "platform/user/WinUser.h"

#include <cstddef>

struct DialogText {
    int controlId;
    const WCHAR* text;
};

struct DialogTextRow {
    DWORD language;
    const DialogText* texts;
    size_t count;
};

struct DialogTextTable {
    const DialogTextRow* rows;
    size_t count;
};

// Paints the title strip with text: a raised bottom edge and the text in bold dark blue.
BOOL PaintDialogHeader(const WCHAR* text, HWND dialog);
// Sets the texts of the table's row of that language: the dialog's own for the dialog id,
// else its controls'. A language without a row keeps the template's texts.
void SetDialogTexts(HWND dialog, int dialogId, DWORD language, const DialogTextTable& table);
// Moves every child to its mirrored place and turns its alignment round.
void MirrorDialogControls(HWND dialog);
// Adds the face name of every font of the device context to the combo box.
void FillFontCombo(HDC dc, HWND combo);
