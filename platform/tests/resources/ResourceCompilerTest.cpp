// qx-rc run on scripts: faults stop it with the file, the line and what is wrong, and
// leave no output; the command line's folders and names take effect.

#include "platform/tests/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "qx-rc-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        fs::path file = path_ / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A bitmap file whose information header is the 124-byte kind.
std::string BitmapWithLongHeader()
{
    std::string file(14 + 124 + 4, '\0');
    file[0] = 'B';
    file[1] = 'M';
    file[10] = static_cast<char>(14 + 124);
    file[14] = 124;
    return file;
}

struct FaultCase {
    const char* name;
    std::string script;
    std::string faultFile; // the file the fault is reported in; empty for the script
    int line;
    std::string message;
    std::vector<std::pair<std::string, std::string>> otherFiles = {};
};

class ResourceCompilerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ResourceCompilerFaultTest, ReportsFileLineAndFaultAndWritesNothing)
{
    const FaultCase& c = GetParam();
    ScratchFolder folder;
    std::string script = folder.Write("script.rc", c.script);
    for (const auto& [name, text] : c.otherFiles)
        folder.Write(name, text);
    std::string output = folder.Path("out.cpp");
    ProgramResult result = RunProgram(QX_RC_PATH, {"-o", output, script});
    EXPECT_EQ(result.exitCode, 1);
    std::string where = (c.faultFile.empty() ? script : folder.Path(c.faultFile)) + ":" + std::to_string(c.line)
        + ": error: ";
    EXPECT_EQ(result.output.rfind(where, 0), 0u) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResourceCompilerFaultTest,
    ::testing::Values(
        FaultCase{"UnknownControl", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", "", 3,
                  "expected a control statement, found 'BUTTONX'"},
        FaultCase{"MissingEnd", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "", 3, "END missing"},
        FaultCase{"StringNotClosed", "STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", "", 3, "string not closed"},
        FaultCase{"StringIdTwice", "STRINGTABLE\nBEGIN\n  1 \"a\"\nEND\nSTRINGTABLE\nBEGIN\n  1 \"b\"\nEND\n", "", 7,
                  "string 1 is defined twice"},
        FaultCase{"ResourceTwice", "5 RCDATA BEGIN 1 END\n\n5 RCDATA BEGIN 2 END\n", "", 3, "defined twice"},
        FaultCase{"UndefinedId",
                  "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", IDC_UNDEFINED, 0, 0, 1, 1\nEND\n", "", 3,
                  "'IDC_UNDEFINED' is not a defined name"},
        FaultCase{"MissingComma", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5 0, 0, 1, 1\nEND\n", "", 3,
                  "expected ',' before the x position"},
        FaultCase{"MissingBitmapFile", "\n10 BITMAP \"absent.bmp\"\n", "", 2, "cannot find file 'absent.bmp'"},
        FaultCase{"BitmapWithLongHeader", "10 BITMAP \"long.bmp\"\n", "", 1, "only 40-byte headers",
                  {{"long.bmp", BitmapWithLongHeader()}}},
        FaultCase{"NotABitmap", "10 BITMAP \"text.bmp\"\n", "", 1, "is not a bitmap file",
                  {{"text.bmp", "plain text, long enough to pass the size test of a bitmap file header"}}},
        FaultCase{"MissingInclude", "#include \"absent.h\"\n", "", 1, "cannot find included file 'absent.h'"},
        FaultCase{"FaultInHeader", "// ids\n#include \"ids.h\"\n", "ids.h", 2, "with parameters is not supported",
                  {{"ids.h", "#define A 1\n#define B(x) x\n"}}},
        FaultCase{"IfWithoutEndif", "\n#ifdef X\n1 RCDATA BEGIN 1 END\n", "", 2, "#if without #endif"},
        FaultCase{"ErrorDirective", "#error stop here\n", "", 1, "#error stop here"},
        FaultCase{"UnknownDirective", "#frobnicate\n", "", 1, "unknown directive #frobnicate"},
        FaultCase{"CommentNotClosed", "/* open\n\n", "", 2, "comment not closed"},
        FaultCase{"NameTooLargeForSixteenBits", "70000 RCDATA BEGIN 1 END\n", "", 1, "does not fit in 16 bits"},
        FaultCase{"DataValueNeedsL", "1 RCDATA\nBEGIN\n  70000\nEND\n", "", 3, "write it with L"},
        FaultCase{"HelpIdInPlainDialog", "1 DIALOG 0, 0, 10, 10, 5\nBEGIN\nEND\n", "", 1, "needs DIALOGEX"},
        FaultCase{"FontWeightInPlainDialog", "1 DIALOG 0, 0, 10, 10\nFONT 8, \"Tahoma\", 700\nBEGIN\nEND\n", "", 2,
                  "need DIALOGEX"},
        FaultCase{"UnsupportedType", "1 ICON \"x.ico\"\n", "", 1, "ICON resources are not supported"},
        FaultCase{"EmptyPopup", "1 MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n  END\nEND\n", "", 3,
                  "a pop-up needs at least one item"},
        FaultCase{"ToolBarItem", "1 TOOLBAR 16, 16\nBEGIN\n  BUTTON 1\n  KNOB 2\nEND\n", "", 4,
                  "expected BUTTON or SEPARATOR"},
        FaultCase{"LanguageOutOfRange", "LANGUAGE 0x400, 1\n", "", 1, "out of range"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ResourceCompiler, IncludeFoldersDefinesAndDependencies)
{
    ScratchFolder folder;
    std::string header = folder.Write("include/ids.h", "#define IDS_GREETING 5\n");
    std::string picture = folder.Write("include/picture.jpg", "\xFF\xD8 not really");
    std::string script = folder.Write("script.rc",
                                      "#include \"ids.h\"\n"
                                      "STRINGTABLE BEGIN IDS_GREETING GREETING END\n"
                                      "1 RCDATA \"picture.jpg\"\n");
    std::string output = folder.Path("out.cpp");
    std::string depfile = folder.Path("out.cpp.d");
    ProgramResult result = RunProgram(
        QX_RC_PATH, {"-I", folder.Path("include"), "-DGREETING=\"hello\"", "-o", output, "-d", depfile, script});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_TRUE(fs::exists(output));

    std::ifstream in(depfile);
    std::string dependencies((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(dependencies.rfind(output + ":", 0), 0u) << dependencies;
    for (const std::string& input : {script, header, picture})
        EXPECT_NE(dependencies.find(input), std::string::npos) << input;
}

TEST(ResourceCompiler, WrongCommandLineShowsUsage)
{
    ProgramResult result = RunProgram(QX_RC_PATH, {"script.rc"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage: qx-rc"), std::string::npos);
}

} // namespace
