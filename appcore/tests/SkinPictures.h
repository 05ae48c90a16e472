#pragma once
// The JPEG pictures of a skin module and their sizes at scale 1, as the test skin module
// carries them (pictures of four coloured quadrants).

#include "platform/kernel/BaseTypes.h"

struct SkinPictureSize {
    UINT id, width, height;
};

inline constexpr SkinPictureSize kSkinPictures[] = {
    {501, 45, 15}, {502, 43, 31},  {503, 43, 31},  {506, 4, 3},    {507, 4, 3},    {508, 4, 17},   {509, 4, 17},
    {510, 1, 26},  {520, 144, 16}, {521, 108, 18}, {522, 68, 17},  {523, 144, 16}, {524, 108, 18}, {525, 68, 17},
    {526, 60, 20}, {527, 89, 16},  {528, 89, 16},  {529, 144, 16}, {530, 144, 16}, {531, 20, 100}, {532, 72, 18},
    {533, 72, 18}, {534, 136, 17}, {535, 136, 17}, {538, 13, 13},  {539, 13, 13},
};
