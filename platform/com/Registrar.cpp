#include "platform/com/Registrar.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Module.h"
#include "platform/registry/Registry.h"
#include "platform/resources/ResourceLoader.h"

#include <memory>
#include <optional>

namespace {

enum class KeyFlag { None, NoRemove, ForceRemove };

struct ScriptValue {
    std::u16string name;  // empty: the key's default value
    DWORD type = REG_SZ;
    std::u16string text;
    DWORD number = 0;
};

struct ScriptKey {
    KeyFlag flag = KeyFlag::None;
    std::u16string name;
    std::optional<ScriptValue> defaultValue;
    std::vector<ScriptValue> values;
    std::vector<ScriptKey> keys;
};

struct ScriptRoot {
    HKEY hive;
    std::vector<ScriptKey> keys;
};

bool SameWord(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF; }

struct Token {
    enum Kind { End, Open, Close, Equals, Word, Quoted } kind = End;
    std::u16string text;
};

class ScriptReader {
public:
    ScriptReader(std::u16string_view script, const std::vector<RegistrarReplacement>& replacements)
        : script_(script), replacements_(replacements)
    {
    }

    bool Read(std::vector<ScriptRoot>& roots)
    {
        while (true) {
            Token t = Next();
            if (!ok_)
                return false;
            if (t.kind == Token::End)
                return true;
            if (t.kind != Token::Word)
                return false;
            ScriptRoot root{RootOf(t.text), {}};
            if (root.hive == nullptr || Next().kind != Token::Open || !ReadKeys(root.keys))
                return false;
            roots.push_back(std::move(root));
        }
    }

private:
    static HKEY RootOf(const std::u16string& name)
    {
        if (SameWord(name, u"HKCR") || SameWord(name, u"HKEY_CLASSES_ROOT"))
            return HKEY_CLASSES_ROOT;
        if (SameWord(name, u"HKCU") || SameWord(name, u"HKEY_CURRENT_USER"))
            return HKEY_CURRENT_USER;
        if (SameWord(name, u"HKLM") || SameWord(name, u"HKEY_LOCAL_MACHINE"))
            return HKEY_LOCAL_MACHINE;
        return nullptr;
    }

    // The keys and values of a block up to its closing brace.
    bool ReadKeys(std::vector<ScriptKey>& keys, ScriptKey* owner = nullptr)
    {
        while (true) {
            Token t = Next();
            if (!ok_ || t.kind == Token::End)
                return false;
            if (t.kind == Token::Close)
                return true;
            if (t.kind == Token::Word && SameWord(t.text, u"val") && owner != nullptr) {
                ScriptValue v;
                Token name = Next();
                if (!IsName(name) || name.text.empty() || Next().kind != Token::Equals || !ReadValue(v))
                    return false;
                v.name = name.text;
                owner->values.push_back(std::move(v));
                continue;
            }
            ScriptKey key;
            if (t.kind == Token::Word && SameWord(t.text, u"NoRemove")) {
                key.flag = KeyFlag::NoRemove;
                t = Next();
            } else if (t.kind == Token::Word && SameWord(t.text, u"ForceRemove")) {
                key.flag = KeyFlag::ForceRemove;
                t = Next();
            }
            if (!IsName(t) || t.text.empty())
                return false;
            key.name = t.text;
            Token after = Peek();
            if (after.kind == Token::Equals) {
                Next();
                ScriptValue v;
                if (!ReadValue(v))
                    return false;
                key.defaultValue = std::move(v);
                after = Peek();
            }
            if (after.kind == Token::Open) {
                Next();
                if (!ReadKeys(key.keys, &key))
                    return false;
            }
            keys.push_back(std::move(key));
        }
    }

    static bool IsName(const Token& t) { return t.kind == Token::Word || t.kind == Token::Quoted; }

    bool ReadValue(ScriptValue& v)
    {
        const Token type = Next();
        const Token data = Next();
        if (type.kind != Token::Word || !IsName(data))
            return false;
        if (SameWord(type.text, u"s")) {
            v.type = REG_SZ;
            v.text = data.text;
            return true;
        }
        if (SameWord(type.text, u"d")) {
            v.type = REG_DWORD;
            return ParseNumber(data.text, v.number);
        }
        return false;
    }

    static bool ParseNumber(const std::u16string& text, DWORD& out)
    {
        if (text.empty())
            return false;
        unsigned base = 10;
        size_t i = 0;
        if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
            base = 16;
            i = 2;
        }
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i];
            unsigned d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (base == 16 && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (base == 16 && c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            else
                return false;
            if (d >= base)
                return false;
            value = value * base + d;
            if (value > 0xFFFFFFFFu)
                return false;
        }
        out = static_cast<DWORD>(value);
        return true;
    }

    Token Peek()
    {
        const size_t saved = pos_;
        Token t = Next();
        pos_ = saved;
        return t;
    }

    Token Next()
    {
        while (pos_ < script_.size() && IsSpace(script_[pos_]))
            ++pos_;
        Token t;
        if (pos_ >= script_.size())
            return t;
        const char16_t c = script_[pos_];
        if (c == u'=') {
            ++pos_;
            t.kind = Token::Equals;
            return t;
        }
        if (c == u'\'') {
            ++pos_;
            std::u16string raw;
            while (true) {
                if (pos_ >= script_.size()) {
                    ok_ = false;
                    return t;
                }
                if (script_[pos_] == u'\'') {
                    if (pos_ + 1 < script_.size() && script_[pos_ + 1] == u'\'') {
                        raw += u'\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                raw += script_[pos_++];
            }
            t.kind = Token::Quoted;
            t.text = Replace(raw);
            return t;
        }
        // A run of braces alone is one brace token at a time; any other run is a word.
        size_t end = pos_;
        while (end < script_.size() && !IsSpace(script_[end]) && script_[end] != u'=' && script_[end] != u'\'')
            ++end;
        const std::u16string_view run = script_.substr(pos_, end - pos_);
        if (run.find_first_not_of(u"{}") == std::u16string_view::npos) {
            t.kind = run[0] == u'{' ? Token::Open : Token::Close;
            ++pos_;
            return t;
        }
        pos_ = end;
        t.kind = Token::Word;
        t.text = Replace(std::u16string(run));
        return t;
    }

    std::u16string Replace(const std::u16string& raw)
    {
        std::u16string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'%') {
                out += raw[i];
                continue;
            }
            const size_t close = raw.find(u'%', i + 1);
            if (close == std::u16string::npos) {
                ok_ = false;
                return out;
            }
            const std::u16string name = raw.substr(i + 1, close - i - 1);
            if (name.empty()) {
                out += u'%';
            } else {
                const RegistrarReplacement* found = nullptr;
                for (const RegistrarReplacement& r : replacements_)
                    if (SameWord(r.name, name))
                        found = &r;
                if (found == nullptr) {
                    ok_ = false;
                    return out;
                }
                out += found->value;
            }
            i = close;
        }
        return out;
    }

    std::u16string_view script_;
    const std::vector<RegistrarReplacement>& replacements_;
    size_t pos_ = 0;
    bool ok_ = true;
};

struct KeyCloser {
    void operator()(QxRegKey* key) const { RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<QxRegKey, KeyCloser>;

LONG WriteValue(HKEY key, const ScriptValue& v)
{
    const LPCWSTR name = v.name.empty() ? nullptr : v.name.c_str();
    if (v.type == REG_DWORD)
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v.number), sizeof(DWORD));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                          static_cast<DWORD>((v.text.size() + 1) * sizeof(WCHAR)));
}

LONG RegisterKey(HKEY parent, const ScriptKey& k)
{
    if (k.flag == KeyFlag::ForceRemove) {
        const LONG rc = RegDeleteKeyW(parent, k.name.c_str());
        if (rc != ERROR_SUCCESS && rc != static_cast<LONG>(ERROR_FILE_NOT_FOUND))
            return rc;
    }
    HKEY raw = nullptr;
    LONG rc = RegCreateKeyExW(parent, k.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &raw, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    KeyHandle key(raw);
    if (k.defaultValue && (rc = WriteValue(raw, *k.defaultValue)) != ERROR_SUCCESS)
        return rc;
    for (const ScriptValue& v : k.values)
        if ((rc = WriteValue(raw, v)) != ERROR_SUCCESS)
            return rc;
    for (const ScriptKey& child : k.keys)
        if ((rc = RegisterKey(raw, child)) != ERROR_SUCCESS)
            return rc;
    return ERROR_SUCCESS;
}

bool IsGone(LONG rc) { return rc == ERROR_SUCCESS || rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND); }

LONG UnregisterKey(HKEY parent, const ScriptKey& k)
{
    if (k.flag == KeyFlag::ForceRemove) {
        const LONG rc = RegDeleteKeyW(parent, k.name.c_str());
        return IsGone(rc) ? ERROR_SUCCESS : rc;
    }
    HKEY raw = nullptr;
    LONG rc = RegOpenKeyExW(parent, k.name.c_str(), 0, KEY_ALL_ACCESS, &raw);
    if (rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND))
        return ERROR_SUCCESS;  // nothing of it is left to remove
    if (rc != ERROR_SUCCESS)
        return rc;
    KeyHandle key(raw);
    for (const ScriptKey& child : k.keys)
        if ((rc = UnregisterKey(raw, child)) != ERROR_SUCCESS)
            return rc;
    if (k.flag == KeyFlag::NoRemove)
        return ERROR_SUCCESS;
    if (k.defaultValue && !IsGone(rc = RegDeleteValueW(raw, nullptr)))
        return rc;
    for (const ScriptValue& v : k.values)
        if (!IsGone(rc = RegDeleteValueW(raw, v.name.c_str())))
            return rc;
    DWORD subKeys = 0, values = 0;
    rc = RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                          nullptr, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    key.reset();
    if (subKeys == 0 && values == 0 && !IsGone(rc = RegDeleteKeyW(parent, k.name.c_str())))
        return rc;
    return ERROR_SUCCESS;
}

} // namespace

HRESULT RunRegistryScript(std::u16string_view script, const std::vector<RegistrarReplacement>& replacements,
                          bool registering)
{
    std::vector<ScriptRoot> roots;
    ScriptReader reader(script, replacements);
    if (!reader.Read(roots))
        return E_INVALIDARG;
    for (const ScriptRoot& root : roots) {
        for (const ScriptKey& k : root.keys) {
            const LONG rc = registering ? RegisterKey(root.hive, k) : UnregisterKey(root.hive, k);
            if (rc != ERROR_SUCCESS)
                return HRESULT_FROM_WIN32(static_cast<DWORD>(rc));
        }
    }
    return S_OK;
}

HRESULT UpdateRegistryFromResource(HMODULE module, UINT resourceId, bool registering,
                                   const std::vector<RegistrarReplacement>& replacements)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), u"REGISTRY");
    if (found == nullptr)
        return HRESULT_FROM_WIN32(GetLastError());
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    std::u16string text;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        for (DWORD i = 2; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    } else {
        for (DWORD i = 0; i < size; ++i)
            text += static_cast<char16_t>(data[i]);
    }
    WCHAR path[MAX_PATH];
    if (GetModuleFileNameW(module, path, MAX_PATH) == 0)
        return E_FAIL;
    std::vector<RegistrarReplacement> all = replacements;
    all.push_back({u"MODULE", path});
    return RunRegistryScript(text, all, registering);
}
