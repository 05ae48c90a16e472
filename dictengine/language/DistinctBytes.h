#pragma once
// The bytes of a single-byte code page that each convert to a character no other byte
// converts to. A text made only of such bytes converts (CodePageToWide) one byte to one
// character, so two such texts convert to equal UTF-16 texts exactly when their bytes are
// equal, and a caller can decide that equality on the bytes without converting.
//
// Only the table code pages that convert each byte on its own have distinct bytes; for
// every other code page the set is empty and every text needs its conversion. Built once,
// then only read: any number of threads may read a built set.

#include "dictengine/language/LanguageId.h"

#include <cstddef>

class DistinctBytes {
public:
    void Build(CodePageId codePage);
    void Clear();

    CodePageId CodePage() const { return codePage; }
    bool Has(BYTE b) const { return (bits[b >> 6] >> (b & 63)) & 1; }
    // Whether each of the first length bytes of text is distinct.
    bool AllOf(const char* text, size_t length) const;

private:
    CodePageId codePage = 0;
    unsigned long long bits[4] = {};
};
