#include "xlink/TypeLibrary.h"

#include "platform/com/Registrar.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"
#include "platform/resources/ResourceLoader.h"

namespace {

constexpr DWORD kErrorResourceNameNotFound = 1814;
constexpr WCHAR kAutomationProxy[] = u"{00020424-0000-0000-C000-000000000046}";

// The words of a line: bare runs of non-blanks, or '…' texts (a quote inside doubled).
bool SplitWords(std::u16string_view line, std::vector<std::u16string>& words)
{
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == u' ' || line[i] == u'\t' || line[i] == u'\r') {
            ++i;
            continue;
        }
        std::u16string word;
        if (line[i] == u'\'') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return false;
                if (line[i] == u'\'') {
                    if (i + 1 < line.size() && line[i + 1] == u'\'') {
                        word.push_back(u'\'');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                word.push_back(line[i]);
            }
        } else {
            while (i < line.size() && line[i] != u' ' && line[i] != u'\t' && line[i] != u'\r')
                word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return true;
}

// A text for a registrar script: quoted, its quotes doubled, percent signs kept literal.
std::u16string Quoted(std::u16string_view text)
{
    std::u16string out = u"'";
    for (char16_t c : text) {
        if (c == u'\'')
            out += u"''";
        else if (c == u'%')
            out += u"%%";
        else
            out.push_back(c);
    }
    return out + u"'";
}

std::u16string RegistrationScript(const TypeLibraryDescription& d)
{
    const std::u16string libid = GuidToText(d.libid);
    std::u16string s = u"HKCR\n{\n NoRemove TypeLib\n {\n  " + libid + u"\n  {\n   " + Quoted(d.version) + u" = s " +
                       Quoted(d.help) + u"\n   {\n    0\n    {\n     win32 = s '%MODULE%'\n    }\n" +
                       u"    FLAGS = s '0'\n    HELPDIR = s '%MODULEFOLDER%'\n   }\n  }\n }\n NoRemove Interface\n {\n";
    for (const TypeLibraryEntry& e : d.entries) {
        if (e.kind != u"interface")
            continue;
        s += u"  " + GuidToText(e.id) + u" = s " + Quoted(e.name) + u"\n  {\n   ProxyStubClsid32 = s '" +
             kAutomationProxy + u"'\n   TypeLib = s '" + libid + u"'\n   {\n    val Version = s " +
             Quoted(d.version) + u"\n   }\n  }\n";
    }
    return s + u" }\n}\n";
}

} // namespace

bool ParseTypeLibrary(std::u16string_view text, TypeLibraryDescription& description)
{
    TypeLibraryDescription d;
    bool haveLibrary = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::vector<std::u16string> w;
        if (!SplitWords(text.substr(start, end - start), w))
            return false;
        start = end + 1;
        if (w.empty())
            continue;
        GUID id{};
        if (w.size() < 3 || !GuidFromText(w[2], id))
            return false;
        if (w[0] == u"library" && w.size() == 5 && !haveLibrary) {
            d.name = w[1];
            d.libid = id;
            d.version = w[3];
            d.help = w[4];
            haveLibrary = true;
        } else if (w[0] == u"interface" && w.size() == 6 && w[3] == u"dual" && w[4] == u"IDispatch") {
            d.entries.push_back(TypeLibraryEntry{w[0], w[1], id, w[5]});
        } else if (w[0] == u"coclass" && w.size() == 5) {
            d.entries.push_back(TypeLibraryEntry{w[0], w[1], id, w[3]});
        } else {
            return false;
        }
    }
    if (!haveLibrary)
        return false;
    description = std::move(d);
    return true;
}

HRESULT RegisterTypeLibraryFromResource(HMODULE module, UINT resourceId)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), u"TYPELIB");
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const auto* bytes = static_cast<const char*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (bytes == nullptr)
        return HRESULT_FROM_WIN32(kErrorResourceNameNotFound);
    TypeLibraryDescription description;
    if (!ParseTypeLibrary(Utf8ToUtf16(std::string_view(bytes, SizeofResource(module, found))), description))
        return E_INVALIDARG;
    WCHAR path[260] = {};
    const DWORD n = GetModuleFileNameW(module, path, 260);
    if (n == 0 || n >= 260)
        return HRESULT_FROM_WIN32(GetLastError());
    std::u16string folder(path, n);
    folder.resize(folder.rfind(u'\\') == std::u16string::npos ? 0 : folder.rfind(u'\\'));
    return RunRegistryScript(RegistrationScript(description),
                             {{u"MODULE", std::u16string(path, n)}, {u"MODULEFOLDER", folder}}, true);
}
