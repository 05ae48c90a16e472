#include "tools/qx-rc/ScriptCompiler.h"

#include "platform/resources/ResourceTypes.h"
#include "tools/qx-rc/DataCompiler.h"
#include "tools/qx-rc/DialogCompiler.h"
#include "tools/qx-rc/MenuCompiler.h"
#include "tools/qx-rc/ScriptReader.h"
#include "tools/qx-rc/StringTableCompiler.h"

#include "platform/kernel/WideString.h"

namespace {

// Resource kinds of the usual script syntax that the system's modules do not use.
const char* const kUnsupportedTypes[] = {"ACCELERATORS", "CURSOR", "DLGINCLUDE", "DLGINIT", "FONT",
                                         "HTML", "ICON", "MENUEX", "MESSAGETABLE", "VERSIONINFO"};

class ScriptCompiler {
public:
    ScriptCompiler(const std::vector<Token>& tokens, Preprocessor& files, const std::string& script)
        : reader_(tokens, SourcePosition{script, 1}), files_(files)
    {
    }

    std::vector<CompiledResource> Run()
    {
        while (!reader_.AtEnd())
            ReadStatement();
        for (CompiledResource& block : strings_.Blocks())
            Add(std::move(block));
        return std::move(resources_);
    }

private:
    void ReadStatement()
    {
        if (reader_.AcceptKeyword("LANGUAGE")) {
            language_ = reader_.ReadLanguage();
            return;
        }
        if (reader_.AcceptKeyword("STRINGTABLE")) {
            strings_.Read(reader_, language_);
            return;
        }
        CompiledResource resource;
        resource.position = reader_.Position();
        resource.name = reader_.ReadKey("resource name");
        resource.language = language_;
        if (reader_.AtEnd())
            reader_.Fail("expected the resource type after " + resource.name.Describe());
        resource.type = ReadTypeAndData(resource.language, resource.data);
        Add(std::move(resource));
    }

    ResourceKey ReadTypeAndData(WORD& language, std::vector<BYTE>& data)
    {
        for (const char* unsupported : kUnsupportedTypes) {
            if (reader_.AtKeyword(unsupported))
                reader_.Fail(std::string(unsupported) + " resources are not supported");
        }
        if (reader_.AcceptKeyword("MENU")) {
            data = CompileMenu(reader_, language);
            return ResourceKey::Number(kResourceTypeMenu);
        }
        if (reader_.AcceptKeyword("DIALOG") || reader_.AtKeyword("DIALOGEX")) {
            bool extended = reader_.AcceptKeyword("DIALOGEX");
            data = CompileDialog(reader_, extended, language);
            return ResourceKey::Number(kResourceTypeDialog);
        }
        if (reader_.AcceptKeyword("BITMAP")) {
            data = CompileBitmap(reader_, files_, language);
            return ResourceKey::Number(kResourceTypeBitmap);
        }
        if (reader_.AcceptKeyword("RCDATA")) {
            data = CompileData(reader_, files_, language);
            return ResourceKey::Number(kResourceTypeRcData);
        }
        if (reader_.AcceptKeyword("TOOLBAR")) {
            data = CompileToolBar(reader_, language);
            return ResourceKey::Number(kResourceTypeToolBar);
        }
        const Token* token = reader_.Peek();
        if (token->kind == TokenKind::Punctuator && !token->IsPunctuator("("))
            reader_.Fail("expected the resource type, found " + Describe(*token));
        ResourceKey type = reader_.ReadKey("resource type");
        data = CompileData(reader_, files_, language);
        return type;
    }

    void Add(CompiledResource resource)
    {
        for (const CompiledResource& other : resources_) {
            if (other.type == resource.type && other.name == resource.name && other.language == resource.language)
                throw ScriptError(resource.position, "resource " + resource.name.Describe() + " of type "
                                                         + resource.type.Describe() + " in language "
                                                         + std::to_string(resource.language)
                                                         + " is defined twice (first at " + other.position.file
                                                         + ":" + std::to_string(other.position.line) + ")");
        }
        resources_.push_back(std::move(resource));
    }

    ScriptReader reader_;
    Preprocessor& files_;
    StringTableCompiler strings_;
    WORD language_ = kResourceLanguageNeutral;
    std::vector<CompiledResource> resources_;
};

} // namespace

std::vector<CompiledResource> CompileScript(const std::vector<Token>& tokens, Preprocessor& files,
                                            const std::string& script)
{
    return ScriptCompiler(tokens, files, script).Run();
}
