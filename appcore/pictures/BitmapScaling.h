#pragma once
// The 24-bit resampler: bitmaps of three bytes per pixel, rows padded to a multiple of 4
// bytes and kept in memory order, scaled with 12-bit fixed-point weights (4096ths) and
// 32-bit sums, each destination byte the top byte of its sum. Each destination pixel is
// the area-weighted mean of the at most 2 x 2 source pixels its footprint covers; the
// weights of a row or column add up to 4096 less the remainders of their integer
// divisions, and the top byte truncates. Mixed scaling (one side growing, the other
// shrinking) is refused.
//
// Threads: the functions keep no state; ScaleBitmap and ScaleBitmapBits create GDI
// objects and so run on the thread that owns them.

#include "platform/gdi/GdiTypes.h"

#include <memory>

struct ScaleWeight {
    int w0; // share of the current position of the shorter axis
    int w1; // share of the next one; non-zero: the shorter axis moves on after this position
};

// Bytes in a row of a 24-bit bitmap of the width.
constexpr UINT RowBytes24(UINT width) { return (width * 3 + 3) & ~3u; }

// A 24-bit bitmap of the size whose bits the system exposes; none when the bitmap has no
// bits (not a 24-bit DIB section) or the scaling mixes growing and shrinking.
HBITMAP ScaleBitmap(HBITMAP bitmap, UINT width, UINT height);
// A new 24-bit DIB section of dstWidth x dstHeight from the source rows; outBits, when
// given, receives the address of its bits. None for mixed scaling or when the section
// cannot be created.
HBITMAP ScaleBitmapBits(const BYTE* bits, UINT srcWidth, UINT srcHeight, UINT dstWidth, UINT dstHeight,
                        void** outBits);
// A zero-filled header for a 24-bit bitmap (40-byte header and one colour entry).
std::unique_ptr<BITMAPINFO> CreateBitmapInfo24(UINT width, UINT height);
// count pairs distributing count positions of the longer axis over otherCount of the
// shorter one.
std::unique_ptr<ScaleWeight[]> BuildScaleWeights(UINT count, UINT otherCount, BOOL shrink);
// The two passes: shrink when no side grows, enlarge when none shrinks. Rows of
// RowBytes24(width) bytes each.
void ShrinkBitmapBits(const BYTE* src, UINT srcWidth, UINT srcHeight, BYTE* dst, UINT dstWidth, UINT dstHeight);
void EnlargeBitmapBits(const BYTE* src, UINT srcWidth, UINT srcHeight, BYTE* dst, UINT dstWidth, UINT dstHeight);
