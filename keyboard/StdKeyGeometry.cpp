#include "keyboard/StdKeyGeometry.h"

namespace {

RECT Row(int top, int bottom, int left, int right) { return RECT{left, top, right, bottom}; }

} // namespace

RECT StdKeyRect(int k, const StdPanelShape& shape)
{
    if (k >= 0 && k <= 12)
        return Row(1, 16, 1 + 17 * k, 1 + 17 * k + 16);
    if (k == 13)
        return Row(1, 16, 222, 239);
    if (k == 14)
        return Row(17, 32, 1, 27);
    if (k >= 15 && k <= 24)
        return Row(17, 32, 28 + 18 * (k - 15), 28 + 18 * (k - 15) + 17);
    if (k == 25)
        return Row(17, 32, 208, 223);
    if (k == 26)
        return Row(17, 32, 224, 239);
    if (k == 27)
        return Row(33, 48, 1, 30);
    if (k == 28)
        return Row(33, 48, 31, 47);
    if (k >= 29 && k <= 35)
        return Row(33, 48, 48 + 18 * (k - 29), 48 + 18 * (k - 29) + 17);
    switch (k) {
    case 36: return Row(33, 48, 174, 189);
    case 37: return Row(33, 48, 190, 206);
    case 38: return Row(33, 48, 207, 222);
    case 39: return Row(33, shape.joinReturn ? 49 : 48, 223, 239);
    case 40: return Row(49, 64, 1, 35);
    default: break;
    }
    if (k >= 41 && k <= 47)
        return Row(49, 64, 36 + 18 * (k - 41), 36 + 18 * (k - 41) + 17);
    switch (k) {
    case 48: return Row(49, 64, 162, 178);
    case 49: return Row(49, 64, 179, 195);
    case 50: return Row(49, 64, 196, 213);
    case 51: return Row(49, 64, 214, 239);
    case 52: return Row(65, 80, 1, 26);
    case 53: return Row(65, 80, 27, 53);
    case 54: return Row(65, 80, 54, 71);
    case 55: return Row(65, 80, 72, shape.hasKey56 ? 149 : 167);
    case 56: return shape.hasKey56 ? Row(65, 80, 150, 167) : Row(65, 80, 167, 167);
    case 57: return Row(65, 80, 168, 185);
    case 58: return Row(65, 80, 186, 203);
    case 59: return Row(65, 80, 204, 221);
    case 60: return Row(65, 80, 222, 239);
    default: return RECT{0, 0, 0, 0};
    }
}

