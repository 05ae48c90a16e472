#include "keyboard/KeyGlyphTable.h"

#include <vector>

namespace {

// Symbols and Latin letters: explicit (low, high) ids.
constexpr KeyGlyph kListed[] = {
    {u'´', 2891, 2892}, {u'µ', 2893, 2894}, {u'·', 2895, 2896}, {u'²', 2897, 2898}, {u'³', 2902, 2901},
    {u'¸', 2899, 2900}, {u'¶', 2905, 2906}, {u'°', 2903, 2904}, {u'±', 2907, 2908},
    {u'Ľ', 136, 137}, {u'ľ', 138, 139}, {u'Č', 158, 159}, {u'č', 220, 221}, {u'Ď', 172, 173}, {u'ď', 234, 235},
    {u'Ě', 166, 167}, {u'ě', 228, 229}, {u'Ň', 178, 179}, {u'ň', 240, 241}, {u'Ř', 188, 189}, {u'ř', 250, 251},
    {u'Š', 102, 103}, {u'š', 112, 113}, {u'Ť', 106, 107}, {u'ť', 116, 117}, {u'Ž', 108, 109}, {u'ž', 118, 119},
    {u'Â', 146, 147}, {u'â', 208, 209}, {u'Î', 170, 171}, {u'î', 232, 233}, {u'Ô', 182, 183}, {u'ô', 244, 245},
    {u'Ă', 148, 149}, {u'ă', 210, 211}, {u'Ů', 190, 191}, {u'ů', 252, 253}, {u'Ą', 124, 125}, {u'ą', 132, 133},
    {u'Ę', 162, 163}, {u'ę', 224, 225}, {u'Ż', 128, 129}, {u'ż', 140, 141}, {u'Ń', 176, 177}, {u'ń', 238, 239},
    {u'É', 160, 161}, {u'é', 222, 223}, {u'Ĺ', 152, 153}, {u'ĺ', 214, 215}, {u'Ý', 198, 199}, {u'ý', 260, 261},
    {u'Ú', 192, 193}, {u'ú', 254, 255}, {u'Ó', 180, 181}, {u'ó', 242, 243}, {u'Í', 168, 169}, {u'í', 230, 231},
    {u'Ć', 154, 155}, {u'ć', 216, 217}, {u'Ŕ', 142, 143}, {u'ŕ', 204, 205}, {u'Ź', 110, 111}, {u'ź', 120, 121},
    {u'Ś', 104, 105}, {u'ś', 114, 115}, {u'Á', 144, 145}, {u'á', 206, 207}, {u'Ş', 126, 127}, {u'ş', 134, 135},
    {u'Ł', 122, 123}, {u'ł', 130, 131}, {u'Ä', 150, 151}, {u'ä', 212, 213}, {u'Ç', 156, 157}, {u'ç', 218, 219},
    {u'Ë', 164, 165}, {u'ë', 226, 227}, {u'Đ', 174, 175}, {u'đ', 236, 237}, {u'Ö', 186, 187}, {u'ö', 248, 249},
    {u'Ű', 194, 195}, {u'ű', 256, 257}, {u'Ő', 184, 185}, {u'ő', 246, 247}, {u'Ü', 196, 197}, {u'ü', 258, 259},
    {u'Ţ', 200, 201}, {u'ţ', 262, 263}, {u'ß', 202, 203}, {u'Ÿ', 266, 267}, {u'ÿ', 328, 329}, {u'Å', 272, 273},
    {u'å', 302, 303}, {u'À', 268, 269}, {u'Ã', 270, 271}, {u'È', 274, 275}, {u'Ê', 276, 277}, {u'Ì', 278, 279},
    {u'Ï', 280, 281}, {u'Ğ', 330, 331}, {u'Ñ', 284, 285}, {u'Ò', 286, 287}, {u'Õ', 288, 289}, {u'Ù', 292, 293},
    {u'Û', 294, 295}, {u'İ', 332, 333}, {u'à', 298, 299}, {u'ã', 300, 301}, {u'è', 304, 305}, {u'ê', 306, 307},
    {u'ì', 308, 309}, {u'ï', 310, 311}, {u'ğ', 334, 335}, {u'ñ', 314, 315}, {u'ò', 316, 317}, {u'õ', 318, 319},
    {u'ù', 322, 323}, {u'û', 324, 325}, {u'ı', 336, 337},
};

// Rows whose ids run in consecutive pairs from a first low id.
void AddRun(std::vector<KeyGlyph>& rows, const char16_t* letters, UINT firstLow)
{
    for (UINT i = 0; letters[i] != 0; ++i)
        rows.push_back(KeyGlyph{letters[i], firstLow + 2 * i, firstLow + 2 * i + 1});
}

void AddRange(std::vector<KeyGlyph>& rows, WCHAR first, WCHAR last, UINT firstLow, WCHAR skip = 0)
{
    UINT id = firstLow;
    for (WCHAR c = first; c <= last; ++c) {
        if (c == skip)
            continue;
        rows.push_back(KeyGlyph{c, id, id + 1});
        id += 2;
    }
}

std::vector<KeyGlyph> BuildRows()
{
    std::vector<KeyGlyph> rows(std::begin(kListed), std::end(kListed));
    // Cyrillic.
    AddRun(rows, u"ЂЃѓЉЊЌЋЏђљњќћџ", 338);
    rows.push_back(KeyGlyph{u'Ё', 374, 375});
    rows.push_back(KeyGlyph{u'ё', 386, 387});
    AddRange(rows, u'А', u'у', 398);
    rows.push_back(KeyGlyph{u'ф', 515, 1000});
    AddRange(rows, u'х', u'я', 528);
    // Greek: accented capitals, capitals, capitals with dialytika and accented small
    // letters, small letters, the rest; consecutive pairs from 550.
    std::vector<KeyGlyph> greek;
    AddRun(greek, u"ΆΈΉΊΌΎΏΐ", 0);
    AddRange(greek, u'Α', u'Ω', 0, u'\u03A2');
    AddRun(greek, u"ΪΫάέήίΰ", 0);
    AddRange(greek, u'α', u'ω', 0);
    AddRun(greek, u"ϊϋόύώ", 0);
    UINT id = 550;
    for (KeyGlyph g : greek) {
        rows.push_back(KeyGlyph{g.label, id, id + 1});
        id += 2;
    }
    return rows;
}

const std::vector<KeyGlyph>& Rows()
{
    static const std::vector<KeyGlyph> rows = BuildRows();
    return rows;
}

} // namespace

const KeyGlyph* KeyGlyphTable() { return Rows().data(); }
size_t KeyGlyphCount() { return Rows().size(); }

UINT FindKeyGlyph(const WCHAR* label, bool highResolution)
{
    if (label == nullptr || label[0] == 0 || label[1] != 0)
        return 0;
    for (const KeyGlyph& g : Rows())
        if (g.label == label[0])
            return highResolution ? g.high : g.low;
    return 0;
}
