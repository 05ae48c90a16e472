#pragma once
// The table of every language the system knows: code, English name, three-letter code
// and LanguageId, and the look-up that completes a partly known record.

#include "dictengine/language/LanguageId.h"

#include <string>

// Four 8-bit texts; the id is the LanguageId as lower-case hexadecimal text.
struct LanguageRecord {
    const char* code;
    const char* name;
    const char* code3;
    const char* id;
};

// 114 records and a record of four null texts that ends the table.
extern const LanguageRecord LanguageTable[115];

// What FindLanguageRecord completes.
struct LanguageQuery {
    std::string code3;
    std::string code;
    std::string name;
    LanguageId id = 0;
};

// Completes the query from the first record that matches its first non-empty key (code3,
// then code, then, without a name, the id, else the name); no match leaves it unchanged.
void FindLanguageRecord(LanguageQuery& query);

// The platform calls LoadStringCopy works with: the module's read-only string resource
// (its length in UTF-16 units stands in the word in front of it; null when the module has
// no such string) and LocalAlloc memory (null when none is available).
struct StringResourceCalls {
    const WCHAR* (*loadString)(HMODULE module, UINT id);
    void* (*localAlloc)(size_t bytes);
};

// Copies the string resource id of the module into new LocalAlloc memory and stores its
// address in *out, or null; the caller frees the copy with LocalFree.
void LoadStringCopy(WCHAR** out, HMODULE module, UINT id, const StringResourceCalls& calls);
