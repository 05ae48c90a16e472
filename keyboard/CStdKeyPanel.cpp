#include "keyboard/CStdKeyPanel.h"

#include "keyboard/CKbdModule.h"

namespace {

// Keys of the QWERTY keyboard at each position; a space for the function keys.
constexpr WCHAR kQwertyMap[kKeyCount + 1] = u"`1234567890-= "   // 0-13
                                            u" QWERTYUIOP[]"    // 14-26
                                            u" ASDFGHJKL;' "    // 27-39
                                            u" ZXCVBNM,./ "     // 40-51
                                            u"  \\      ";      // 52-60

static_assert(kQwertyMap[kKeyCount] == 0 && kQwertyMap[54] == u'\\' && kQwertyMap[50] == u'/');

} // namespace

RECT CStdKeyPanel::GetKeyRect(int index)
{
    RECT r = StdKeyRect(index, shape_);
    if (KbdModule().highResolution) {
        r.left *= 2;
        r.top *= 2;
        r.right *= 2;
        r.bottom *= 2;
    }
    return r;
}

bool CStdKeyPanel::IsSameKey(int a, int b)
{
    if (a == b)
        return true;
    return shape_.joinReturn && ((a == 39 && b == 51) || (a == 51 && b == 39));
}

WCHAR CStdKeyPanel::GetQwertyChar(int index)
{
    if (index < 0 || index >= kKeyCount)
        return 0;
    return kQwertyMap[index];
}
