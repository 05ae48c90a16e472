#pragma once
// The length of a text that is given with a length or, when that is negative, ends at its
// terminator; either way no unit past a terminator is counted.

#include <cstddef>

template <typename Unit>
size_t TextLength(const Unit* text, int length)
{
    size_t n = 0;
    while ((length < 0 || n < static_cast<size_t>(length)) && text[n] != 0)
        ++n;
    return n;
}
