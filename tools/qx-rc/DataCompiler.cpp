#include "tools/qx-rc/DataCompiler.h"

#include "platform/resources/ResourceToolBar.h"
#include "platform/kernel/WideString.h"
#include "tools/qx-rc/BitmapFile.h"
#include "tools/qx-rc/ByteWriter.h"

namespace {

void SkipOptions(ScriptReader& reader, WORD& language)
{
    reader.SkipMemoryOptions();
    while (reader.AcceptCommonOption(language)) {
    }
}

std::vector<BYTE> ReadDataBlock(ScriptReader& reader)
{
    reader.ExpectBegin();
    ByteWriter bytes;
    while (!reader.AcceptEnd()) {
        if (reader.AtString()) {
            const Token& text = reader.Next();
            if (text.isWide) {
                bytes.Units(text.string);
            } else {
                for (char c : Utf16ToUtf8(text.string))
                    bytes.Byte(static_cast<BYTE>(c));
            }
        } else {
            SourcePosition at = reader.Position();
            ExpressionValue value = reader.ReadValue("data value");
            if (value.isLong) {
                if (value.value < -2147483648LL || value.value > 0xFFFFFFFFLL)
                    throw ScriptError(at, "the value " + std::to_string(value.value) + " does not fit in 32 bits");
                bytes.Dword(static_cast<DWORD>(value.value));
            } else {
                if (value.value < -32768 || value.value > 0xFFFF)
                    throw ScriptError(at, "the value " + std::to_string(value.value)
                                              + " does not fit in 16 bits (write it with L for 32)");
                bytes.Word(static_cast<WORD>(value.value));
            }
        }
        reader.AcceptComma();
    }
    return std::move(bytes.bytes());
}

} // namespace

std::vector<BYTE> CompileBitmap(ScriptReader& reader, Preprocessor& files, WORD& language)
{
    SkipOptions(reader, language);
    SourcePosition at = reader.Position();
    std::string name = Utf16ToUtf8(reader.ReadString("bitmap file name"));
    return ReadBitmapFile(files.FindFile(name, at), at);
}

std::vector<BYTE> CompileData(ScriptReader& reader, Preprocessor& files, WORD& language)
{
    SkipOptions(reader, language);
    if (reader.AtString()) {
        SourcePosition at = reader.Position();
        std::string name = Utf16ToUtf8(reader.ReadString("file name"));
        return ReadWholeFile(files.FindFile(name, at), at);
    }
    return ReadDataBlock(reader);
}

std::vector<BYTE> CompileToolBar(ScriptReader& reader, WORD& language)
{
    reader.SkipMemoryOptions();
    WORD width = reader.ReadWord("button width");
    reader.ExpectComma("button height");
    WORD height = reader.ReadWord("button height");
    while (reader.AcceptCommonOption(language)) {
    }
    reader.ExpectBegin();
    std::vector<WORD> ids;
    while (!reader.AcceptEnd()) {
        if (reader.AcceptKeyword("SEPARATOR"))
            ids.push_back(0);
        else if (reader.AcceptKeyword("BUTTON"))
            ids.push_back(reader.ReadWord("command id"));
        else
            reader.Fail("expected BUTTON or SEPARATOR, found " + Describe(*reader.Peek()));
    }
    if (ids.size() > 0xFFFF)
        reader.Fail("a tool bar holds at most 65535 buttons");
    ByteWriter bytes;
    bytes.Word(kToolBarResourceVersion);
    bytes.Word(width);
    bytes.Word(height);
    bytes.Word(static_cast<WORD>(ids.size()));
    for (WORD id : ids)
        bytes.Word(id);
    return std::move(bytes.bytes());
}
