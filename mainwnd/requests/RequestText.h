#pragma once
// The one parser of the texts handed to the dictionary from outside: the program's own
// command line, a second start's command line through the request window, and the texts
// of sibling programs. The form is an optional first token, a blank and the word; a token
// of one character is the direction ("0" direction 1, "1" direction 2), a longer one the
// decimal language id of the language to translate from.

#include "dictengine/language/LanguageId.h"
#include "platform/afx/AfxString.h"

struct ParsedRequest {
    // The text begins with a blank: the request is dropped altogether.
    bool dropped = false;
    // The text is not empty; only then may it change the direction.
    bool hasText = false;
    // The decimal value of the token (of the whole text when it has no blank), as the C
    // library's conversion reads it: leading digits, 0 when there are none.
    LONG value = 0;
    // The token has more than one character: a language id.
    bool languageToken = false;
    // The text after the first blank.
    CString word;
};

ParsedRequest ParseRequest(const CString& text);

// Whether the request changes the current direction: a language id that names the side
// which is not the source now, or a direction token of the other direction (a token that
// is no digit reads as 0, direction 1). Nothing changes for an empty text or another id.
bool RequestSwapsDirection(const ParsedRequest& request, LanguageId side1, LanguageId side2, BOOL direction1);

// The C library's decimal conversion of a UTF-16 text: leading blanks, an optional sign,
// then digits; 0 when there are none. Values beyond the 32-bit range saturate.
LONG ParseDecimal(const CString& text);
