#pragma once
// A word with its fields, as the engine hands it out and as callers pass it to a user
// dictionary. The caller provides text and transcription buffers of at least 256
// characters; comment and the data fields belong to the user dictionary when read.

#include "dictengine/language/LanguageId.h"

struct WordDetails {
    WCHAR* text = nullptr;
    const WCHAR* comment = nullptr;
    DWORD commentLength = 0;
    WCHAR* transcription = nullptr;
    const BYTE* data1 = nullptr;
    DWORD data1Size = 0;
    const BYTE* data2 = nullptr;
    DWORD data2Size = 0;
    LanguageId language = 0;
};
