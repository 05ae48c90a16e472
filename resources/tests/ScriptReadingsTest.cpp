// The resource scripts of the modules mean the same whether a compiler adds a control
// statement's default styles to the style the script writes or lets the written style
// replace them: every LISTBOX and COMBOBOX statement with a style of its own names each
// default bit, either set or cleared with NOT. (SCROLLBAR's default, SBS_HORZ, has no bits.)

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> StatementLines(const std::string& relativePath, const std::string& keyword)
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/" + relativePath);
    EXPECT_TRUE(in) << relativePath;
    std::vector<std::string> lines;
    std::regex statement("^\\s*" + keyword + "\\s");
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, statement))
            lines.push_back(line);
    }
    return lines;
}

// The style after the statement's id and rectangle, or empty when it writes none.
std::string WrittenStyle(const std::string& line)
{
    size_t at = 0;
    for (int commas = 0; commas < 5; ++commas) {
        at = line.find(',', at);
        if (at == std::string::npos)
            return {};
        ++at;
    }
    return line.substr(at);
}

bool Names(const std::string& style, const std::string& term)
{
    return std::regex_search(style, std::regex("(^|[^A-Z_])" + term + "([^A-Z_]|$)"));
}

const char* const kScripts[] = {"resources/lang/LangModule.rc", "resources/skin/SkinModule.rc",
                                "resources/app/AppResources.rc"};

TEST(ResourceScripts, ListBoxesNameTheirDefaultStyles)
{
    int checked = 0;
    for (const char* script : kScripts) {
        for (const std::string& line : StatementLines(script, "LISTBOX")) {
            std::string style = WrittenStyle(line);
            if (style.empty())
                continue;
            ++checked;
            EXPECT_TRUE(Names(style, "WS_BORDER")) << script << ": " << line;
            EXPECT_TRUE(Names(style, "LBS_NOTIFY")) << script << ": " << line;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(ResourceScripts, ComboBoxesNameTheirDefaultStyles)
{
    int checked = 0;
    for (const char* script : kScripts) {
        for (const std::string& line : StatementLines(script, "COMBOBOX")) {
            std::string style = WrittenStyle(line);
            if (style.empty())
                continue;
            ++checked;
            EXPECT_TRUE(Names(style, "WS_TABSTOP")) << script << ": " << line;
            // CBS_SIMPLE's bit is part of CBS_DROPDOWNLIST; a drop-down combo needs NOT CBS_SIMPLE.
            EXPECT_TRUE(Names(style, "CBS_DROPDOWNLIST") || Names(style, "CBS_SIMPLE")) << script << ": " << line;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
