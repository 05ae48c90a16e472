// qx-rc: the resource compiler. Reads a resource script and writes a C++ source that
// holds the script's resources as the module's resource directory.
//
//   qx-rc [-I folder]... [-D name[=value]]... -o source.cpp [-d depfile] script.rc
//
// -I adds a folder in which #include and the files of BITMAP and RCDATA are looked for
// (after the folder of the file that names them); -D defines a name as #define would.
// A fault in the script is reported as "file:line: error: what" and writes nothing.

#include "tools/qx-rc/DirectoryWriter.h"
#include "tools/qx-rc/Preprocessor.h"
#include "tools/qx-rc/ScriptCompiler.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::vector<std::string> includeDirs;
    std::vector<std::pair<std::string, std::string>> defines;
    std::string output;
    std::string depfile;
    std::string script;
};

int Usage()
{
    std::cerr << "usage: qx-rc [-I folder]... [-D name[=value]]... -o source.cpp [-d depfile] script.rc\n";
    return 2;
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (arg.size() > 2) {
                into = arg.substr(2);
                return true;
            }
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg.rfind("-I", 0) == 0) {
            if (!value(v))
                return false;
            options.includeDirs.push_back(v);
        } else if (arg.rfind("-D", 0) == 0) {
            if (!value(v))
                return false;
            size_t eq = v.find('=');
            options.defines.emplace_back(v.substr(0, eq), eq == std::string::npos ? "1" : v.substr(eq + 1));
        } else if (arg == "-o") {
            if (!value(options.output))
                return false;
        } else if (arg == "-d") {
            if (!value(options.depfile))
                return false;
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else if (options.script.empty()) {
            options.script = arg;
        } else {
            return false;
        }
    }
    return !options.script.empty() && !options.output.empty();
}

// Writes beside the target and renames, so that a failed run leaves no half-written file.
void WriteFile(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out)
            throw std::runtime_error("cannot write '" + temporary + "'");
    }
    std::filesystem::rename(temporary, path);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options))
        return Usage();
    try {
        Preprocessor preprocessor(options.includeDirs);
        for (const auto& [name, value] : options.defines)
            preprocessor.Define(name, value);
        std::vector<Token> tokens = preprocessor.Run(options.script);
        std::vector<CompiledResource> resources = CompileScript(tokens, preprocessor, options.script);
        std::vector<BYTE> directory = BuildDirectory(resources);
        WriteFile(options.output, DirectorySource(directory, options.script));
        if (!options.depfile.empty())
            WriteFile(options.depfile, DependencyList(options.output, preprocessor.Files()));
    } catch (const ScriptError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "qx-rc: error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
