#pragma once
// The plain-text description of a data set that qx-dictbuild reads. One record per line,
// fields separated by tabs; empty lines and lines starting with '#' are skipped:
//
//   pos     <name>                     the next part-of-speech name (numbered 1, 2, ...)
//   gender  <name>                     the next gender name (numbered 1, 2, ...)
//   1       <headword> <transcription> <translation> ...   a headword of side 1
//   2       <headword> <transcription> <translation> ...   a headword of side 2
//
// A translation is "<text>|<pos name>|<gender name>", the names optional ("дом|noun",
// "дом||m", "дом"); its text is a headword of the other side, added there when missing.
// An empty transcription field means none. Texts are taken byte for byte, so the file is
// written in the code pages of the two sides. A headword given twice is two homonyms.

#include "tools/dictbuild/DataSetBuilder.h"

#include <istream>

// Throws DictBuildError naming the line of the first fault.
DataSetDescription ParseDescription(std::istream& in);
