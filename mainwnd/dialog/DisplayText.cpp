// Bracket mirroring and reversal of right-to-left texts.

#include "mainwnd/dialog/DisplayText.h"

#include <algorithm>

void MirrorBrackets(std::u16string& text)
{
    for (char16_t& c : text) {
        switch (c) {
        case u'(': c = u')'; break;
        case u')': c = u'('; break;
        case u'<': c = u'>'; break;
        case u'>': c = u'<'; break;
        case u'[': c = u']'; break;
        case u']': c = u'['; break;
        default: break;
        }
    }
}

std::u16string ReversedAndMirrored(std::u16string text)
{
    std::reverse(text.begin(), text.end());
    MirrorBrackets(text);
    return text;
}
