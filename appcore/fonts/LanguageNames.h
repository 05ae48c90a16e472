#pragma once
// The name of a language in the interface language, from the interface-language module's
// string table (English's name for an id without an entry). The text lives in the
// module's text field until the next fetch: copy it at once.

#include "dictengine/language/LanguageId.h"

class LangBase;

// The string identifier of the language's name (1170, English, for ids without one).
UINT LanguageNameStringId(LanguageId id);
const WCHAR* GetLanguageName(LanguageId id, LangBase* strings);
