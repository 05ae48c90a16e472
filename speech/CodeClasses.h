#pragma once
// The class bits of every code of the phoneme string, in either build's numbering.

#include "platform/kernel/BaseTypes.h"

struct TextPack;

namespace codeclass {
constexpr BYTE kPhoneme = 0x01;
constexpr BYTE kMark = 0x02;
constexpr BYTE kLevel = 0x04;
constexpr BYTE kBoundary = 0x08;
constexpr BYTE kWordMarker = 0x10;
constexpr BYTE kPhraseEnd = 0x20;
// Markers at which a long phrase may be split.
constexpr BYTE kSplit = 0x40;
// Markers that keep the word after them from starting a split.
constexpr BYTE kBinding = 0x80;
} // namespace codeclass

BYTE CodeClasses(const TextPack& pack, BYTE code);
