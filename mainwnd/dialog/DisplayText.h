#pragma once
// Texts of a right-to-left side as the main window compares and shows them, in visual
// order: brackets mirrored ("(" and ")", "<" and ">", "[" and "]" swapped), and a text
// reversed and then mirrored.
//
// Threads: any; no state.

#include <string>

void MirrorBrackets(std::u16string& text);
std::u16string ReversedAndMirrored(std::u16string text);
