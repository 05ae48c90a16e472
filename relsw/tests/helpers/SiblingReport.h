#pragma once
// The line in which the test sibling reports one record it read, shared by the sibling
// and the tests that check its report: fields separated by tabs, texts in UTF-8 with
// "\" escapes for backslash, tab and line ends, an absent text as "-".

#include "platform/kernel/WideString.h"
#include "relsw/RelatedSoftware.h"

#include <string>

inline std::string EscapeReportText(LPCWSTR text)
{
    if (text == nullptr)
        return "-";
    std::string out;
    for (char c : Utf16ToUtf8(text)) {
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r' || c == '-')
            out.push_back('\\');
        out.push_back(c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c);
    }
    return out.empty() ? std::string("\\0") : out;
}

inline std::string WordReportLine(DWORD tag, const RelatedWord& word)
{
    return std::to_string(tag) + "\t" + std::to_string(word.language) + "\t" + EscapeReportText(word.text) + "\t" +
           EscapeReportText(word.partOfSpeech) + "\t" + EscapeReportText(word.gender) + "\t" +
           EscapeReportText(word.transcription) + "\n";
}
