#pragma once
// The pictures of the skin module and of the program's own resources, with their documented
// sizes: the tests that check them and the contact sheet that shows them share this table.

#include "platform/kernel/BaseTypes.h"

struct PictureCase {
    WORD id;
    bool jpeg;
    LONG width;
    LONG height;
    WORD bitCount; // bitmaps only
};

inline constexpr PictureCase kSkinPictures[] = {
    {501, true, 45, 15, 0},    {502, true, 43, 31, 0},    {503, true, 43, 31, 0},   {504, false, 15, 21, 8},
    {506, true, 4, 3, 0},      {507, true, 4, 3, 0},      {508, true, 4, 17, 0},    {509, true, 4, 17, 0},
    {510, true, 1, 26, 0},     {511, false, 1, 1, 24},    {512, false, 13, 13, 24}, {513, false, 13, 13, 24},
    {514, false, 13, 13, 24},  {516, false, 13, 13, 24},  {517, false, 13, 11, 24}, {518, false, 13, 11, 24},
    {519, false, 18, 1, 8},    {520, true, 144, 16, 0},   {521, true, 108, 18, 0},  {522, true, 68, 17, 0},
    {523, true, 144, 16, 0},   {524, true, 108, 18, 0},   {525, true, 68, 17, 0},   {526, true, 60, 20, 0},
    {527, true, 89, 16, 0},    {528, true, 89, 16, 0},    {529, true, 144, 16, 0},  {530, true, 144, 16, 0},
    {531, true, 20, 100, 0},   {532, true, 72, 18, 0},    {533, true, 72, 18, 0},   {534, true, 136, 17, 0},
    {535, true, 136, 17, 0},   {538, true, 13, 13, 0},    {539, true, 13, 13, 0},
};

// The program's own bitmaps (all bitmaps; the splash picture has 24 bits, the others 256 colours).
inline constexpr PictureCase kAppPictures[] = {
    {1001, false, 200, 60, 8}, {1002, false, 60, 187, 8}, {1003, false, 400, 120, 8},
    {1004, false, 112, 372, 8}, {1005, false, 11, 9, 8},  {1006, false, 22, 18, 8},
    {1011, false, 180, 180, 24}, {536, false, 200, 60, 8}, {537, false, 400, 120, 8},
};
