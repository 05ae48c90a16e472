// The product configuration: the product code from "product.ini" in the application
// folder, the language pair it names, and the names derived from the pair.

#include "appcore/settings/AppSettings.h"

#include "dictengine/language/LanguageTable.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Module.h"

#include <algorithm>

namespace {

constexpr DWORD kProductFileBytes = 64;
constexpr char16_t kVersionDigits[] = u"41"; // the program version "4.1" without its point

std::u16string FromSystemCodePage(const char* text, int length)
{
    if (length <= 0)
        return {};
    int units = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::u16string out(static_cast<size_t>(std::max(units, 0)), u'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, text, length, out.data(), units);
    return out;
}

std::string ToSystemCodePage(const std::u16string& text)
{
    if (text.empty())
        return {};
    int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
    std::string out(static_cast<size_t>(std::max(bytes, 0)), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out.data(), bytes, nullptr,
                            nullptr);
    return out;
}

std::u16string FromAscii(const std::string& text) { return FromSystemCodePage(text.c_str(), static_cast<int>(text.size())); }

// One side's record from the language table; a code the table does not know keeps the
// code with empty texts and id 0.
LanguageInfo LookUpSide(const std::u16string& code)
{
    LanguageQuery query;
    query.code = ToSystemCodePage(code);
    FindLanguageRecord(query);
    LanguageInfo info;
    info.code = FromAscii(query.code);
    info.code3 = FromAscii(query.code3);
    info.name = FromAscii(query.name);
    info.id = query.id;
    return info;
}

bool IsRightToLeft(LanguageId id) { return id == 1 || id == 13 || id == 41; }

bool IsEastAsian(LanguageId id)
{
    const LanguageId ids[] = {17, 237, 234, 236, 18, 240, 239};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The script variant of Japanese and Chinese side-2 data files.
const char16_t* ScriptSuffix(LanguageId side2)
{
    switch (side2) {
    case 234: return u"Kana-Romo";
    case 235: return u"Romo-Kanji";
    case 236: return u"Kanji-Romo";
    case 237: return u"Kanji-Kana";
    case 239: return u"Trad";
    case 240: return u"Simp";
    case 248: return u"Romo";
    case 249: return u"Kanji";
    case 250: return u"Kana";
    default: return u"";
    }
}

// "CHI(SIMP)" gives "CHI"; a "(" at the very start is kept.
std::u16string CutAtBracket(const std::u16string& code3)
{
    size_t bracket = code3.find(u'(');
    return (bracket != std::u16string::npos && bracket != 0) ? code3.substr(0, bracket) : code3;
}

} // namespace

std::u16string CAppSettings::GetAppDirectory()
{
    WCHAR path[512] = {};
    GetModuleFileNameW(nullptr, path, 512);
    std::u16string text(path);
    size_t slash = text.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : text.substr(0, slash + 1);
}

std::u16string CAppSettings::GetProductTitle() { return u"Talvarenix Talking Dictionary 2008"; }

void CAppSettings::ReadProductFile()
{
    std::u16string path = GetAppDirectory() + u"product.ini";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        productFileProblem = u"The product file \"" + path + u"\" cannot be opened.";
        return;
    }
    char bytes[kProductFileBytes] = {};
    DWORD read = 0;
    if (!ReadFile(file, bytes, kProductFileBytes, &read, nullptr))
        read = 0;
    CloseHandle(file);

    int length = static_cast<int>(std::find(bytes, bytes + read, '\0') - bytes);
    std::u16string text = FromSystemCodePage(bytes, length);
    size_t equals = text.find(u'=');
    if (equals != std::u16string::npos)
        text.erase(0, equals + 1);

    // The last field carries the version: cut it to four characters (dropping line ends
    // and whatever follows), then put the program's version digits over its first two.
    size_t dash = text.rfind(u'-');
    size_t keep = dash == std::u16string::npos ? 0 : dash + 1;
    text = text.substr(0, keep + 4);
    std::u16string lastTwo = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    text = text.substr(0, keep) + kVersionDigits + lastTwo;
    productCode = text;
    productFileProblem = length == 0 ? u"The product file \"" + path + u"\" is empty." : u"";
}

void CAppSettings::DecodeProductCode()
{
    std::u16string rest = productCode;
    std::u16string pair;
    size_t first = rest.find(u'-');
    size_t second = first == std::u16string::npos ? std::u16string::npos : rest.find(u'-', first + 1);
    if (second != std::u16string::npos) {
        rest.erase(0, second + 1);
        size_t end = rest.find(u'-');
        if (end != std::u16string::npos)
            pair = rest.substr(0, end);
    }
    lang[0] = LookUpSide(pair.substr(0, std::min<size_t>(2, pair.size())));
    lang[1] = LookUpSide(pair.size() > 2 ? pair.substr(2) : std::u16string());
    for (int side = 0; side < 2; ++side)
        rtl[side] = IsRightToLeft(lang[side].id) ? 1 : 0;
    eastAsian = (IsEastAsian(lang[0].id) || IsEastAsian(lang[1].id)) ? 1 : 0;
    if (productFileProblem.empty() && (lang[0].id == 0 || lang[1].id == 0))
        productFileProblem = u"The product file \"" + GetAppDirectory() + u"product.ini\" names no language pair "
                             u"that the dictionary knows (product code \"" + productCode + u"\").";
}

std::u16string CAppSettings::GetDirectionCaption(BOOL direction1) const
{
    const LanguageInfo& source = direction1 ? lang[0] : lang[1];
    const LanguageInfo& target = direction1 ? lang[1] : lang[0];
    return u"Talvarenix " + source.code3 + u"->" + target.code3;
}

std::u16string CAppSettings::GetDataFilePrefix() const
{
    return CutAtBracket(lang[0].code3) + CutAtBracket(lang[1].code3) + ScriptSuffix(lang[1].id);
}
