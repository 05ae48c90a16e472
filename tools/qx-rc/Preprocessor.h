#pragma once
// The preprocessing of resource scripts: #include, #define and #undef of names without
// parameters, #if, #ifdef, #ifndef, #elif, #else, #endif, #pragma (ignored) and #error.
// Names defined by #define are replaced wherever they stand as tokens. A file included
// with the extension .h, .hh, .hpp or .c contributes only its directives, so a header
// of ids can be shared with the C++ code.

#include "tools/qx-rc/Token.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::string> includeDirs);

    // Defines name as the tokens of value (the command line's -D).
    void Define(const std::string& name, const std::string& value);

    // The tokens of the script after preprocessing.
    std::vector<Token> Run(const std::string& script);

    // Every file read so far, the script first.
    const std::vector<std::string>& Files() const { return files_; }

    // A file that a statement at position names: next to the file holding the statement,
    // then in the include folders. Records it among the files read.
    std::string FindFile(const std::string& name, const SourcePosition& position);

private:
    struct Conditional {
        bool active;     // the lines of the current branch count
        bool taken;      // some branch of this #if was taken already
        bool elseSeen;
        SourcePosition position;
    };

    void ProcessFile(const std::string& path, bool directivesOnly, int depth, const SourcePosition& from);
    void ProcessDirective(const std::string& text, const SourcePosition& position, bool directivesOnly, int depth,
                          std::vector<Conditional>& conditionals);
    void Include(const std::vector<Token>& tokens, const SourcePosition& position, int depth);
    bool EvaluateCondition(const std::vector<Token>& tokens, const SourcePosition& position);
    // Appends token with the defined names in it replaced.
    void Expand(const Token& token, std::vector<Token>& out, std::set<std::string>& active) const;
    bool Active(const std::vector<Conditional>& conditionals) const;
    std::string Locate(const std::string& name, const std::string& besideFile, bool searchBeside) const;

    std::vector<std::string> includeDirs_;
    std::map<std::string, std::vector<Token>> macros_;
    std::vector<std::string> files_;
    std::vector<Token> output_;
};
