#pragma once
// Small text helpers of the build tools' readable sources.

#include <string>

// The text without blanks, tabs and carriage returns at either end.
inline std::string TrimBlanks(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
