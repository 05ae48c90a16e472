#include "tools/qx-rc/Preprocessor.h"

#include "tools/qx-rc/Expression.h"
#include "tools/qx-rc/Lexer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxIncludeDepth = 32;

std::string Trim(const std::string& s)
{
    size_t begin = 0;
    while (begin < s.size() && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    size_t end = s.size();
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    return s.substr(begin, end - begin);
}

// The directive's name and the text after it.
void SplitDirective(const std::string& text, std::string& name, std::string& rest)
{
    size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
        ++i;
    name = text.substr(0, i);
    rest = text.substr(i);
}

bool IsHeaderName(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".h" || extension == ".hh" || extension == ".hpp" || extension == ".c";
}

} // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

void Preprocessor::Define(const std::string& name, const std::string& value)
{
    macros_[name] = TokeniseLine(value, SourcePosition{"<command line>", 0});
}

std::vector<Token> Preprocessor::Run(const std::string& script)
{
    output_.clear();
    ProcessFile(script, false, 0, SourcePosition{script, 0});
    return std::move(output_);
}

bool Preprocessor::Active(const std::vector<Conditional>& conditionals) const
{
    return std::all_of(conditionals.begin(), conditionals.end(), [](const Conditional& c) { return c.active; });
}

void Preprocessor::ProcessFile(const std::string& path, bool directivesOnly, int depth, const SourcePosition& from)
{
    if (depth > kMaxIncludeDepth)
        throw ScriptError(from, "#include nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(from, "cannot open '" + path + "'");
    if (std::find(files_.begin(), files_.end(), path) == files_.end())
        files_.push_back(path);

    std::vector<Conditional> conditionals;
    bool inBlockComment = false;
    SourcePosition position{path, 0};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        position.line = lineNumber;
        // A backslash at the end of a line joins the next one to it.
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\\')) {
            if (raw.back() == '\r') {
                raw.pop_back();
                continue;
            }
            raw.pop_back();
            std::string next;
            if (!std::getline(in, next))
                break;
            ++lineNumber;
            raw += next;
        }
        if (lineNumber == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0)
            raw.erase(0, 3); // a UTF-8 byte-order mark
        bool startsInComment = inBlockComment;
        std::string line = StripComments(raw, inBlockComment, position);
        std::string trimmed = Trim(line);
        if (!startsInComment && !trimmed.empty() && trimmed[0] == '#') {
            ProcessDirective(Trim(trimmed.substr(1)), position, directivesOnly, depth, conditionals);
            continue;
        }
        if (directivesOnly || !Active(conditionals))
            continue;
        std::set<std::string> active;
        for (const Token& token : TokeniseLine(line, position))
            Expand(token, output_, active);
    }
    if (inBlockComment)
        throw ScriptError(position, "comment not closed at the end of the file");
    if (!conditionals.empty())
        throw ScriptError(conditionals.back().position, "#if without #endif");
}

void Preprocessor::ProcessDirective(const std::string& text, const SourcePosition& position, bool directivesOnly,
                                    int depth, std::vector<Conditional>& conditionals)
{
    std::string name, rest;
    SplitDirective(text, name, rest);
    bool active = Active(conditionals);

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        Conditional c{false, true, false, position};
        if (active) {
            std::vector<Token> tokens = TokeniseLine(rest, position);
            if (name == "if") {
                c.active = EvaluateCondition(tokens, position);
            } else {
                if (tokens.size() != 1 || tokens[0].kind != TokenKind::Identifier)
                    throw ScriptError(position, "#" + name + " needs one name");
                c.active = (macros_.count(tokens[0].text) != 0) == (name == "ifdef");
            }
            c.taken = c.active;
        }
        conditionals.push_back(c);
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditionals.empty())
            throw ScriptError(position, "#" + name + " without #if");
        if (name == "endif") {
            conditionals.pop_back();
            return;
        }
        Conditional c = conditionals.back();
        if (c.elseSeen)
            throw ScriptError(position, "#" + name + " after #else");
        conditionals.pop_back();
        bool outerActive = Active(conditionals);
        if (name == "else") {
            c.active = outerActive && !c.taken;
            c.elseSeen = true;
        } else {
            c.active = outerActive && !c.taken && EvaluateCondition(TokeniseLine(rest, position), position);
        }
        c.taken = c.taken || c.active;
        conditionals.push_back(c);
        return;
    }
    if (!active)
        return;

    if (name == "define") {
        std::string body = rest;
        size_t i = 0;
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        size_t start = i;
        while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '_'))
            ++i;
        std::string macro = body.substr(start, i - start);
        if (macro.empty() || std::isdigit(static_cast<unsigned char>(macro[0])))
            throw ScriptError(position, "#define needs a name");
        if (i < body.size() && body[i] == '(')
            throw ScriptError(position, "#define of '" + macro + "' with parameters is not supported");
        macros_[macro] = TokeniseLine(body.substr(i), position);
    } else if (name == "undef") {
        std::vector<Token> tokens = TokeniseLine(rest, position);
        if (tokens.size() != 1 || tokens[0].kind != TokenKind::Identifier)
            throw ScriptError(position, "#undef needs one name");
        macros_.erase(tokens[0].text);
    } else if (name == "include") {
        std::string target = Trim(rest);
        bool quoted = !target.empty() && target.front() == '"';
        bool angled = !target.empty() && target.front() == '<';
        size_t close = target.find(quoted ? '"' : '>', 1);
        if ((!quoted && !angled) || close == std::string::npos || Trim(target.substr(close + 1)) != "")
            throw ScriptError(position, "#include needs a file name in quotes or angle brackets");
        std::string file = target.substr(1, close - 1);
        std::string found = Locate(file, position.file, quoted);
        if (found.empty())
            throw ScriptError(position, "cannot find included file '" + file + "'");
        ProcessFile(found, directivesOnly || IsHeaderName(found), depth + 1, position);
    } else if (name == "pragma") {
        // Pragmas (such as a code page) do not change how the script is read.
    } else if (name == "error") {
        throw ScriptError(position, "#error" + rest);
    } else if (!name.empty()) {
        throw ScriptError(position, "unknown directive #" + name);
    }
}

bool Preprocessor::EvaluateCondition(const std::vector<Token>& tokens, const SourcePosition& position)
{
    // "defined NAME" and "defined(NAME)" first, then the names are replaced.
    std::vector<Token> resolved;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Identifier || tokens[i].text != "defined") {
            resolved.push_back(tokens[i]);
            continue;
        }
        bool parenthesised = i + 1 < tokens.size() && tokens[i + 1].IsPunctuator("(");
        size_t nameIndex = i + (parenthesised ? 2 : 1);
        if (nameIndex >= tokens.size() || tokens[nameIndex].kind != TokenKind::Identifier
            || (parenthesised && (nameIndex + 1 >= tokens.size() || !tokens[nameIndex + 1].IsPunctuator(")"))))
            throw ScriptError(position, "'defined' needs a name");
        Token value = tokens[i];
        value.kind = TokenKind::Number;
        value.number = macros_.count(tokens[nameIndex].text) != 0 ? 1 : 0;
        value.text = std::to_string(value.number);
        resolved.push_back(value);
        i = nameIndex + (parenthesised ? 1 : 0);
    }
    std::vector<Token> expanded;
    std::set<std::string> active;
    for (const Token& token : resolved)
        Expand(token, expanded, active);
    if (expanded.empty())
        throw ScriptError(position, "#if needs a condition");
    TokenCursor cursor(expanded, position);
    // As in C, a name that nothing defines counts as 0 here.
    ExpressionParser parser(cursor, [](const Token&, std::int64_t& value) {
        value = 0;
        return true;
    });
    std::int64_t value = parser.Parse().value;
    if (!cursor.AtEnd())
        throw ScriptError(position, "unexpected " + Describe(*cursor.Peek()) + " in the condition");
    return value != 0;
}

void Preprocessor::Expand(const Token& token, std::vector<Token>& out, std::set<std::string>& active) const
{
    if (token.kind == TokenKind::Identifier && active.count(token.text) == 0) {
        auto macro = macros_.find(token.text);
        if (macro != macros_.end()) {
            active.insert(token.text);
            for (Token replacement : macro->second) {
                replacement.position = token.position;
                Expand(replacement, out, active);
            }
            active.erase(token.text);
            return;
        }
    }
    out.push_back(token);
}

std::string Preprocessor::Locate(const std::string& name, const std::string& besideFile, bool searchBeside) const
{
    fs::path wanted(name);
    std::error_code error;
    if (wanted.is_absolute())
        return fs::is_regular_file(wanted, error) ? name : std::string();
    if (searchBeside) {
        fs::path candidate = fs::path(besideFile).parent_path() / wanted;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    for (const std::string& dir : includeDirs_) {
        fs::path candidate = fs::path(dir) / wanted;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

std::string Preprocessor::FindFile(const std::string& name, const SourcePosition& position)
{
    std::string found = Locate(name, position.file, true);
    if (found.empty())
        throw ScriptError(position, "cannot find file '" + name + "'");
    if (std::find(files_.begin(), files_.end(), found) == files_.end())
        files_.push_back(found);
    return found;
}
