#pragma once
// What the font matching chose, for tests and logs: the family of the face that draws a
// character in the font selected into a device context ("" when there is none).

#include "platform/gdi/GdiTypes.h"

#include <string>

std::string GetFontFamilyForCharacter(HDC dc, UINT character);
