#pragma once
// The hidden test variant of the search worker: every headword of the current direction's
// merged index must be found again, exactly and at its own position, by the exact
// headword search. It is asked for with the prefix "&&@@" at the start of the search text;
// the headwords that fail become the result rows, and the rows can be written to a text
// file in the application folder.
//
// Threads: the walk runs on the search worker's thread under the same flags and rules as
// the search walk (SearchWalk.h); saving runs on the user-interface thread.

#include "mainwnd/search/SearchWalk.h"

#include <string>

// What the fifth character of a search text asks: an ordinary search (no test prefix, or
// a fifth character that selects nothing), or the test of the display texts as they are,
// lower-cased or upper-cased.
enum class SelfTestCase { NotATest, AsStored, Lower, Upper };
SelfTestCase ParseSelfTestPrefix(const CString& text);

// Tests every headword of source 0 while searching is set and searchPending clear; the
// engine's current source is put back afterwards. rtlSource: the source side is written
// right to left, and the rows' texts are turned into display order. The result vector is
// emptied first. Returns the number of rows.
int WalkSelfTest(CDictEngine& engine, SelfTestCase testCase, int sourceSide, bool rtlSource, const SearchFlags& flags,
                 std::vector<CString>& results, SearchSink& sink);

// The result file: the application folder + "QX" + the source and the target side's
// language codes + "_test_result.txt".
std::u16string SelfTestResultPath(const std::u16string& appFolder, const std::u16string& sourceCode,
                                  const std::u16string& targetCode);

// Writes each row's text before "<transcript>" and CR LF, then one zero character, as
// UTF-16LE without a byte-order mark, into a new file at path.
enum class SelfTestSave { CannotCreate, NoRows, Written, WriteFailed };
SelfTestSave SaveSelfTestResults(const std::u16string& path, const std::vector<CString>& rows);
