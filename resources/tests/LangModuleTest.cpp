// The interface-language modules: each loads by its file name, answers its one export,
// and holds every menu, dialog template and string the application uses; the English
// module holds the texts as the application's documentation gives them, and every
// translation keeps their placeholders.

#include "resources/lang/LangBase.h"
#include "resources/lang/LangResourceIds.h"
#include "resources/tests/ResourceModuleSupport.h"

#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/resources/ResourceMenuTemplate.h"
#include "platform/resources/ResourceTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr WORD kEnglishUs = 1033;
constexpr char16_t kMakerHost[] = u"www.talvarenix.example";

// Every string id the application reads or the modules carry.
constexpr UINT kStringIds[] = {
    1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1037, 1038, 1039, 1040, 1041, 1042, 1044, 1045, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1071, 1072, 1073, 1074, 1075, 1076, 1078, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1089, 1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157, 1158, 1159, 1160, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1178, 1179, 1180, 1181, 1182, 1183, 1184, 1185, 1186, 1187, 1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220, 1221, 1262, 1263, 1264, 1265, 1266, 1267, 1268,
};

struct EnglishString {
    UINT id;
    const char16_t* text;
};

// The English texts, as the documentation gives them.
const EnglishString kEnglishStrings[] = {
    {1002, u"Dictionary with the same name already exists."},
    {1030, u"Please enter dictionary name!"},
    {1031, u"You should fill in both Word and Translation!"},
    {1033, u"Too many words match your search criteria.\nOnly first 100 words will be displayed."},
    {1034, u"Warning"},
    {1042, u"Failed to load the database. Not enough memory or the database not installed."},
    {1044, u"Are you sure you want to delete this dictionary?"},
    {1052, u"This is not the user dictionary file, or file corrupted."},
    {1053, u"No matches found"},
    {1097, u"User Dictionary is already plugged."},
    {1098, u"The record with word %s already exists."},
    {1045, u"Dictionary:"},
    {1047, u"Translation"},
    {1048, u"Translation(s)"},
    {1049, u"Gender"},
    {1050, u"Part of Speech:"},
    {1051, u"Word:"},
    {1079, u"Rate"},
    {1081, u"Transcription:"},
    {1092, u"Name:"},
    {1093, u"Author:"},
    {1094, u"Comment:"},
    {1095, u"Editing not allowed"},
    {1096, u"Name:"},
    {1082, u"General"},
    {1083, u"Font"},
    {1084, u"Appearance"},
    {1099, u"Desert"},
    {1101, u"Forest"},
    {1102, u"Underwater"},
    {1268, u"Transcription font"},
    {1266, u"Phrases"},
    {1054, u"About"},
    {1055, u"Awards"},
    {1056, u"About languages"},
    {1057, u"Help"},
    {1058, u"Options..."},
    {1059, u"Add/Edit words..."},
    {1060, u"User Dictionary..."},
    {1078, u"History..."},
    {1071, u"Related Software"},
    {1072, u"Add word to Memorix"},
    {1073, u"Add history to Memorix"},
    {1074, u"Find phrases with this word in Locutor"},
    {1075, u"Help on Related Software"},
    {1076, u"Exit"},
    {1086, u"You need to have a"},
    {1089, u"View more info about "},
    {1090, u"installed to use this function."},
    {1091, u"in Help"},
    {1041, u".htm"},
    {1032, u"Translation direction:"},
    {1080, u"Choose direction in the history:"},
    {1085, u"Medium"},
    {1103, u"Grey"},
    {1265, u"Concise Entry Mode"},
    {1267, u"Show explanation"},
    {1104, u"Tools"},
    {1105, u"Menu"},
    {1138, u"Interface language:"},
    {1150, u"Input line font"},
    {1151, u"Wordlist font"},
    {1155, u"Enable ClearType"},
    {1160, u"Delete the dictionary from the device"},
    {1162, u"Albanian"},
    {1163, u"Arabic"},
    {1164, u"Armenian"},
    {1165, u"Azerbaijani"},
    {1166, u"Bengali"},
    {1167, u"Bosnian"},
    {1168, u"Bulgarian"},
    {1169, u"Russian"},
    {1170, u"English"},
    {1171, u"Croatian"},
    {1172, u"Czech"},
    {1173, u"Dutch"},
    {1174, u"Estonian"},
    {1175, u"Persian (Farsi)"},
    {1176, u"Finnish"},
    {1177, u"French"},
    {1178, u"German"},
    {1179, u"Greek"},
    {1180, u"Hebrew"},
    {1181, u"Hindi"},
    {1182, u"Hungarian"},
    {1183, u"Indonesian"},
    {1184, u"Italian"},
    {1185, u"Japanese"},
    {1186, u"Korean"},
    {1187, u"Latin"},
    {1188, u"Latvian"},
    {1189, u"Lithuanian"},
    {1190, u"Polish"},
    {1191, u"Portuguese"},
    {1192, u"Romanian"},
    {1193, u"Serbian"},
    {1194, u"Slovak"},
    {1195, u"Spanish"},
    {1196, u"Swedish"},
    {1197, u"Tagalog"},
    {1198, u"Turkish"},
    {1199, u"Ukrainian"},
    {1200, u"Vietnamese"},
    {1201, u"Yiddish"},
    {1202, u"Belarusian"},
    {1203, u"Chinese"},
    {1204, u"Danish"},
    {1205, u"English Explanatory"},
    {1206, u"Norwegian"},
    {1207, u"Slovenian"},
    {1208, u"Japanese Kana"},
    {1209, u"Japanese Kanji"},
    {1210, u"Japanese Romaji"},
    {1211, u"Chinese Cantonese Romanized"},
    {1212, u"Chinese Cantonese Simplified"},
    {1213, u"Chinese Cantonese Traditional"},
    {1214, u"Chinese Mandarin Romanized"},
    {1215, u"Chinese Mandarin Simplified"},
    {1216, u"Chinese Mandarin Traditional"},
    {1217, u"Thai"},
    {1218, u"Chinese Simplified"},
    {1219, u"Chinese Traditional"},
    {1220, u"Japanese Kanji-Kana"},
    {1221, u"Japanese Kanji-Romaji"},
    {1262, u"Japanese Kana-Romaji"},
    {1263, u"Japanese Romaji-Kanji"},
    {1264, u"Chinese Romanized"},
};

std::u16string LatinAcceptedCharacters()
{
    std::u16string s;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        s += c;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        s += c;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        s += c;
    return s + u"_-,.()[]!?'` ";
}

std::u16string CyrillicAcceptedCharacters()
{
    std::u16string s;
    for (char16_t c = 0xC0; c <= 0xDF; ++c)
        s += c;
    s += char16_t(0xA8);
    for (char16_t c = 0xE0; c <= 0xFF; ++c)
        s += c;
    s += char16_t(0xB8);
    for (char16_t c = u'0'; c <= u'9'; ++c)
        s += c;
    return s + u"_- ,.()[]!?'`";
}

// The parts of a text a translation must keep: format fields, accelerator marks and line
// feeds, in order.
std::u16string Placeholders(const std::u16string& text)
{
    std::u16string marks;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] != u' ') {
            marks += text.substr(i, 2);
            ++i;
        } else if (text[i] == u'&' || text[i] == u'\n' || text[i] == u'\t') {
            marks += text[i];
        }
    }
    return marks;
}

// A menu as lines: "[title" opens a pop-up and "]" closes it, "-" is a separator and
// "id text" an item. With withTexts false the texts are left out.
void Flatten(const std::vector<MenuTemplateItem>& items, bool withTexts, std::vector<std::u16string>& lines)
{
    for (const MenuTemplateItem& item : items) {
        if (item.IsPopup()) {
            lines.push_back(u"[" + (withTexts ? item.text : std::u16string()));
            Flatten(item.items, withTexts, lines);
            lines.push_back(u"]");
        } else if (item.IsSeparator()) {
            lines.push_back(u"-");
        } else {
            lines.push_back(Utf8ToUtf16(std::to_string(item.id)) + (withTexts ? u" " + item.text : u""));
        }
    }
}

std::vector<std::u16string> MenuLines(HMODULE module, LPCWSTR name, bool withTexts)
{
    std::vector<MenuTemplateItem> items;
    std::vector<std::u16string> lines;
    if (FindMenuTemplate(module, name, items))
        Flatten(items, withTexts, lines);
    return lines;
}

struct EnglishMenu {
    UINT id; // 0: the menu named "IDM_CLIPB_COPY"
    std::vector<std::u16string> lines;
};

const char16_t kPlaceholderItem[] = u"345 \u00FE\u00C9\u00D3\u00D4\u00CF";

const std::vector<EnglishMenu>& EnglishMenus()
{
    static const std::vector<EnglishMenu> menus = {
        {201, {u"[Tools", u"335 About", u"342 Awards", u"338 About languages", u"350 Help", u"336 Options...", u"-",
               u"343 Add/Edit words...", u"337 User Dictionary...", u"-", u"344 History...", u"-",
               u"[Related Software", u"319 Add word to Memorix", u"324 Add history to Memorix",
               u"318 Find phrases with this word in Locutor", u"-", u"348 Help on Related Software", u"]", u"-",
               u"341 Exit", u"]",
               u"[Menu", u"309 Change direction", u"-", u"315 Copy", u"316 Paste", u"317 Clear", u"320 Return", u"-",
               u"349 Say", u"-", u"323 Main Mode", u"321 Search Mode", u"-", u"351 Concise Entry Mode", u"]"}},
        {202, {u"[    ", kPlaceholderItem, u"]", u"[Dictionary", u"321 Add", u"310 Create", u"311 View/Edit Info",
               u"305 Words", u"312 Delete", u"]"}},
        {203, {u"[Edit", u"315 Copy", u"316 Paste", u"301 Cut", u"317 Clear", u"302 Select all", u"]", u"307 Cancel"}},
        {204, {u"[Menu", u"304 New translation", u"306 Edit translation", u"[Delete", u"347 Word:", u"346 Translate",
               u"]", u"314 Words", u"]"}},
        {205, {u"[Menu", u"321 Add", u"-", u"310 Create", u"311 View/Edit Info", u"305 Words", u"312 Delete", u"]"}},
        {206, {u"[Words", u"308 New", u"322 Edit", u"313 Delete", u"]"}},
        {207, {u"[Words", u"315 Copy", u"-", u"349 Say", u"-", u"326 Search", u"325 Translate", u"327 Find synonyms",
               u"-", u"318 Find phrases with this word in Locutor", u"319 Add word to Memorix", u"]"}},
        {208, {u"[    ", kPlaceholderItem, u"]", u"[History", u"328 Add selected to Memorix", u"329 Add all to Memorix",
               u"-", u"330 Delete selected from history", u"331 Delete all from history", u"]"}},
        {209, {u"[Words", u"319 Add word to Memorix", u"-", u"313 Delete", u"]"}},
        {210, {u"[Edit", u"315 Copy", u"316 Paste", u"301 Cut", u"317 Clear", u"302 Select all", u"-",
               u"332 New translation", u"333 Edit translation", u"334 Delete translation", u"]", u"307 Cancel"}},
        {211, {u"[Edit", u"315 Copy", u"316 Paste", u"301 Cut", u"317 Clear", u"302 Select all", u"]"}},
        {212, {u"[      ", kPlaceholderItem, u"]", u"[Words", u"309 Change direction", u"-", u"308 New", u"322 Edit",
               u"313 Delete", u"]"}},
        {213, {u"[Edit", u"332 New translation", u"333 Edit translation", u"334 Delete translation", u"]"}},
        {0, {u"[Edit", u"315 Copy", u"]"}},
    };
    return menus;
}

LPCWSTR MenuName(UINT id)
{
    return id == 0 ? u"IDM_CLIPB_COPY" : MAKEINTRESOURCEW(id);
}

struct ExpectedItem {
    DWORD id;
    const char16_t* windowClass;
    const char16_t* text;
    SHORT x, y, cx, cy;
};

struct EnglishDialog {
    UINT id;
    SHORT cx, cy;
    const char16_t* caption;
    const char16_t* faceName;
    std::vector<ExpectedItem> items;
};

const std::vector<EnglishDialog>& EnglishDialogs()
{
    static const std::vector<EnglishDialog> dialogs = {
        {104, 158, 128, u"", u"MS Sans Serif", {
            {832, u"Button", u"Paste on activating", 1, 106, 86, 10},
            {834, u"Button", u"Word Grabber", 87, 106, 58, 10},
            {835, u"Button", u"Autoswitch keyboard", 87, 118, 56, 10},
            {836, u"Button", u"Convert to lowercase", 1, 116, 79, 10},
            {837, u"Button", u"Auto open history", 3, 129, 79, 10},
            {917, u"Button", u"Show explanation", 3, 129, 79, 10},
            {830, u"Button", u"Word:", 14, 88, 60, 10},
            {831, u"Button", u"Subword", 84, 88, 57, 10},
            {878, u"Button", u"Search Mode", 2, 76, 139, 27},
            {839, u"ScrollBar", u"", 149, 3, 10, 123}}},
        {105, 156, 161, u"", u"MS Sans Serif", {
            {805, u"Static", u"Font:", 12, 12, 81, 8},
            {808, u"Static", u"Size:", 108, 9, 33, 8},
            {814, u"ComboBox", u"", 12, 21, 87, 51},
            {815, u"ComboBox", u"", 108, 21, 30, 51},
            {806, u"Static", u"Font:", 12, 57, 87, 8},
            {809, u"Static", u"Size:", 108, 60, 36, 8},
            {816, u"ComboBox", u"", 12, 69, 87, 51},
            {817, u"ComboBox", u"", 108, 69, 30, 51},
            {807, u"Static", u"Font:", 12, 105, 84, 8},
            {810, u"Static", u"Size:", 108, 108, 33, 8},
            {818, u"ComboBox", u"", 12, 117, 87, 51},
            {819, u"ComboBox", u"", 108, 117, 30, 51},
            {895, u"ScrollBar", u"", 149, 3, 10, 123}}},
        {106, 156, 129, u"", u"MS Sans Serif", {
            {875, u"Static", u"Interface language:", 2, 7, 62, 8},
            {815, u"ComboBox", u"", 72, 3, 72, 69},
            {826, u"Button", u"Top", 13, 28, 59, 10},
            {827, u"Button", u"Bottom", 84, 28, 57, 10},
            {876, u"Button", u"Input line", 2, 17, 140, 27},
            {828, u"Button", u"Top", 14, 57, 65, 10},
            {829, u"Button", u"Bottom", 84, 57, 57, 10},
            {877, u"Button", u"Wordlist", 2, 46, 140, 69},
            {802, u"Static", u"Scheme:", 9, 0, 132, 8},
            {814, u"ComboBox", u"", 9, 12, 69, 69},
            {896, u"ScrollBar", u"", 149, 3, 10, 123}}},
        {107, 156, 129, u"", u"MS Sans Serif", {
            {832, u"Button", u"Translate", 15, 18, 93, 10},
            {834, u"Button", u"Check spelling", 15, 30, 93, 10},
            {835, u"Button", u"Find synonyms", 15, 42, 96, 10},
            {802, u"Button", u"Integration with applications", 6, 3, 141, 57},
            {897, u"ScrollBar", u"", 149, 3, 10, 123}}},
        {116, 145, 59, u"Warning", u"MS Shell Dlg", {
            {1, u"Button", u"OK", 10, 42, 50, 14},
            {2, u"Button", u"Cancel", 82, 43, 50, 14},
            {811, u"Button", u"Delete the dictionary from the device", 12, 25, 121, 16},
            {812, u"Static", u"Are you sure you want to delete this dictionary?", 12, 7, 123, 16}}},
        {120, 145, 50, u"Warning", u"MS Shell Dlg", {
            {1, u"Button", u"YES", 10, 30, 50, 14},
            {2, u"Button", u"NO", 82, 30, 50, 14},
            {812, u"Static", u"Are you sure you want to save the history?", 12, 7, 123, 16}}},
    };
    return dialogs;
}

std::u16string ItemText(const DialogItemTemplate& item)
{
    return item.text.IsName() ? item.text.name : std::u16string();
}

class LangModuleTest : public ::testing::TestWithParam<LangModuleInfo> {
protected:
    ResourceModuleEnvironment environment_;
    LoadedModule module_{LangModuleFileName(GetParam().code)};
    LoadedModule english_{LangModuleFileName("eng")};

    bool IsEnglish() const { return std::string(GetParam().code) == "eng"; }
    LangBase* Base() const
    {
        auto get = module_.Export<PFN_GetLangBase>("GetLangBase");
        return get == nullptr ? nullptr : get();
    }
    std::u16string Text(HMODULE module, UINT id) const
    {
        WCHAR buffer[LangBase::kTextCapacity];
        LoadStringW(module, id, buffer, LangBase::kTextCapacity);
        return buffer;
    }
};

TEST_P(LangModuleTest, LoadsByNameAndAnswersItsExportWithOneObject)
{
    ASSERT_NE(module_.handle(), nullptr);
    LangBase* base = Base();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(module_.Export<PFN_GetLangBase>("GetLangBase")(), base);
    EXPECT_EQ(base->GetModule(), module_.handle());
    EXPECT_EQ(base->GetLanguageNumber(), GetParam().languageNumber);

    // One text field: the second fetch overwrites the first in the same place.
    const WCHAR* first = base->GetString(1034);
    std::u16string warning = first;
    const WCHAR* second = base->GetString(1053);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::u16string(second), Text(module_.handle(), 1053));
    EXPECT_NE(std::u16string(second), warning);
    // Ids without a text, in a block that exists and in one that does not.
    EXPECT_EQ(std::u16string(base->GetString(1001)), u"");
    EXPECT_EQ(std::u16string(base->GetString(1100)), u"");
    EXPECT_EQ(std::u16string(base->GetString(5000)), u"");
}

TEST_P(LangModuleTest, EveryStringExistsAndKeepsTheEnglishPlaceholders)
{
    LangBase* base = Base();
    ASSERT_NE(base, nullptr);
    for (UINT id : kStringIds) {
        std::u16string text = base->GetString(id);
        EXPECT_FALSE(text.empty()) << "string " << id;
        EXPECT_LT(text.size(), size_t(LangBase::kTextCapacity)) << "string " << id;
        EXPECT_EQ(Utf16ToUtf8(Placeholders(text)), Utf16ToUtf8(Placeholders(Text(english_.handle(), id))))
            << "string " << id << ": " << Utf16ToUtf8(text);
    }
    // The two formats keep exactly one field.
    EXPECT_EQ(Placeholders(base->GetString(1087)), u"%s");
    EXPECT_EQ(Placeholders(base->GetString(1098)), u"%s");
}

TEST_P(LangModuleTest, SharedTextsAreTheSameInEveryLanguage)
{
    LangBase* base = Base();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(std::u16string(base->GetString(1003)), LatinAcceptedCharacters());
    EXPECT_EQ(std::u16string(base->GetString(1004)), CyrillicAcceptedCharacters());
    const char16_t* paths[] = {u"/inline-advert/dictionary-related-software/", u"/inline-advert/dictionary-valentine-special/",
                               u"/inline-advert/dictionary-back2school-special/",
                               u"/inline-advert/dictionary-christmas-special/"};
    for (UINT id = 1037; id <= 1040; ++id)
        EXPECT_EQ(std::u16string(base->GetString(id)), u"http://" + std::u16string(kMakerHost) + paths[id - 1037]);
    // The offer page's link ends with the same host; a local copy's suffix names the module.
    std::u16string visit = base->GetString(1087);
    std::u16string host = kMakerHost;
    ASSERT_GE(visit.size(), host.size());
    EXPECT_EQ(visit.substr(visit.size() - host.size()), host);
    EXPECT_EQ(std::u16string(base->GetString(1041)),
              IsEnglish() ? u".htm" : u"_" + Utf8ToUtf16(GetParam().code) + u".htm");
}

TEST_P(LangModuleTest, EveryMenuHasTheEnglishStructureWithTextsOfItsOwn)
{
    for (const EnglishMenu& menu : EnglishMenus()) {
        SCOPED_TRACE(menu.id);
        std::vector<std::u16string> structure = MenuLines(module_.handle(), MenuName(menu.id), false);
        std::vector<std::u16string> withTexts = MenuLines(module_.handle(), MenuName(menu.id), true);
        EXPECT_EQ(structure, MenuLines(english_.handle(), MenuName(menu.id), false));
        ASSERT_EQ(withTexts.size(), menu.lines.size());
        for (size_t i = 0; i < withTexts.size(); ++i) {
            const std::u16string& expected = menu.lines[i];
            bool untitled = expected == kPlaceholderItem || expected.find_first_not_of(u"[ ") == std::u16string::npos;
            if (IsEnglish() || untitled) {
                // The English texts, and the untitled pop-ups with their placeholder everywhere.
                EXPECT_EQ(Utf16ToUtf8(withTexts[i]), Utf16ToUtf8(expected));
            } else if (expected != u"]" && expected != u"-") {
                size_t prefix = structure[i].size() + (structure[i] == u"[" ? 0 : 1);
                EXPECT_GT(withTexts[i].size(), prefix) << Utf16ToUtf8(withTexts[i]);
            }
        }
        EXPECT_NE(FindResourceExW(module_.handle(), RT_MENU, MenuName(menu.id), kEnglishUs), nullptr);
    }
}

TEST_P(LangModuleTest, EveryDialogHasTheEnglishLayoutWithTextsOfItsOwn)
{
    for (const EnglishDialog& expected : EnglishDialogs()) {
        SCOPED_TRACE(expected.id);
        DialogTemplate dialog;
        DialogTemplate english;
        ASSERT_TRUE(FindDialogTemplate(module_.handle(), MAKEINTRESOURCEW(expected.id), dialog));
        ASSERT_TRUE(FindDialogTemplate(english_.handle(), MAKEINTRESOURCEW(expected.id), english));
        EXPECT_NE(FindResourceExW(module_.handle(), RT_DIALOG, MAKEINTRESOURCEW(expected.id), kEnglishUs), nullptr);
        EXPECT_EQ(dialog.cx, expected.cx);
        EXPECT_EQ(dialog.cy, expected.cy);
        EXPECT_EQ(dialog.style, english.style);
        EXPECT_TRUE(dialog.hasFont);
        EXPECT_EQ(dialog.pointSize, 8);
        EXPECT_EQ(dialog.faceName, expected.faceName);
        if (IsEnglish()) {
            EXPECT_EQ(dialog.title, expected.caption);
        } else {
            EXPECT_EQ(dialog.title.empty(), std::u16string(expected.caption).empty());
        }
        ASSERT_EQ(dialog.items.size(), expected.items.size());
        for (size_t i = 0; i < dialog.items.size(); ++i) {
            const DialogItemTemplate& item = dialog.items[i];
            const ExpectedItem& want = expected.items[i];
            SCOPED_TRACE(want.id);
            EXPECT_EQ(item.id, want.id);
            EXPECT_EQ(DialogItemClassName(item.windowClass), want.windowClass);
            EXPECT_EQ(item.x, want.x);
            EXPECT_EQ(item.y, want.y);
            EXPECT_EQ(item.cx, want.cx);
            EXPECT_EQ(item.cy, want.cy);
            EXPECT_EQ(item.style, english.items[i].style);
            if (IsEnglish()) {
                EXPECT_EQ(Utf16ToUtf8(ItemText(item)), Utf16ToUtf8(want.text));
            } else {
                EXPECT_EQ(ItemText(item).empty(), std::u16string(want.text).empty());
            }
        }
    }
}

TEST(EnglishLangModule, TextsAreAsDocumented)
{
    ResourceModuleEnvironment environment;
    LoadedModule module(LangModuleFileName("eng"));
    auto get = module.Export<PFN_GetLangBase>("GetLangBase");
    ASSERT_NE(get, nullptr);
    LangBase* base = get();
    for (const EnglishString& s : kEnglishStrings)
        EXPECT_EQ(Utf16ToUtf8(base->GetString(s.id)), Utf16ToUtf8(s.text)) << "string " << s.id;
    EXPECT_EQ(std::u16string(base->GetString(1087)), u"Visit %s page at " + std::u16string(kMakerHost));
}

// A translated module leaves no English text behind, except the texts that are the same
// in every module and words its language writes as English does.
TEST_P(LangModuleTest, TranslationsLeaveNoEnglishBehind)
{
    if (IsEnglish())
        GTEST_SKIP() << "the English module is the original";
    static const std::map<std::string, std::set<UINT>> kSameAsEnglish = {
        {"ger", {1092, 1096, 1181, 1197}},
        {"rus", {}},
        {"fre", {1058, 1105, 1110, 1166, 1181, 1187, 1197, 1201}},
        {"spa", {1082, 1147, 1181}},
        {"dut", {1057, 1105, 1109, 1181, 1197, 1217}},
        {"ita", {1105, 1181, 1197, 1201}},
        {"pol", {1105, 1181}},
        {"por", {1105, 1166, 1181}},
    };
    const std::set<UINT> kEveryModule = {1003, 1004, 1037, 1038, 1039, 1040};
    const std::set<UINT>& allowed = kSameAsEnglish.at(GetParam().code);
    for (UINT id : kStringIds) {
        if (kEveryModule.count(id) != 0)
            continue;
        std::u16string text = Text(module_.handle(), id);
        EXPECT_EQ(text == Text(english_.handle(), id), allowed.count(id) != 0)
            << "string " << id << ": " << Utf16ToUtf8(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, LangModuleTest, ::testing::ValuesIn(kLangModules),
                         [](const ::testing::TestParamInfo<LangModuleInfo>& info) { return std::string(info.param.code); });

} // namespace
