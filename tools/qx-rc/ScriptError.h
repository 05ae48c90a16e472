#pragma once
// A fault in a resource script, with the file and line where it stands.

#include <stdexcept>
#include <string>

struct SourcePosition {
    std::string file;
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(const SourcePosition& position, const std::string& message)
        : std::runtime_error(position.file + ":" + std::to_string(position.line) + ": error: " + message)
        , position_(position)
    {
    }
    const SourcePosition& position() const { return position_; }

private:
    SourcePosition position_;
};
