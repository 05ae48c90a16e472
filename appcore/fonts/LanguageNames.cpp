#include "appcore/fonts/LanguageNames.h"

#include "resources/lang/LangBase.h"

namespace {

struct LanguageName {
    LanguageId id;
    UINT stringId;
};

constexpr LanguageName kNames[] = {
    {1, 1163},   {2, 1168},   {4, 1203},   {5, 1172},   {6, 1204},   {7, 1178},   {8, 1179},   {9, 1170},
    {10, 1195},  {11, 1176},  {12, 1177},  {13, 1180},  {14, 1182},  {16, 1184},  {17, 1185},  {18, 1186},
    {19, 1173},  {20, 1206},  {21, 1190},  {22, 1191},  {24, 1192},  {25, 1169},  {26, 1171},  {27, 1194},
    {28, 1162},  {29, 1196},  {30, 1217},  {31, 1198},  {33, 1183},  {34, 1199},  {35, 1202},  {36, 1207},
    {37, 1174},  {38, 1188},  {39, 1189},  {41, 1175},  {42, 1200},  {43, 1164},  {44, 1165},  {57, 1181},
    {69, 1166},  {234, 1262}, {235, 1263}, {236, 1221}, {237, 1220}, {238, 1264}, {239, 1219}, {240, 1218},
    {241, 1214}, {242, 1216}, {243, 1215}, {244, 1211}, {245, 1213}, {246, 1212}, {247, 1193}, {248, 1210},
    {249, 1209}, {250, 1208}, {251, 1205}, {252, 1201}, {253, 1197}, {254, 1167}, {255, 1187},
};

constexpr UINT kEnglishName = 1170;

} // namespace

UINT LanguageNameStringId(LanguageId id)
{
    for (const LanguageName& name : kNames)
        if (name.id == id)
            return name.stringId;
    return kEnglishName;
}

const WCHAR* GetLanguageName(LanguageId id, LangBase* strings)
{
    return strings != nullptr ? strings->GetString(LanguageNameStringId(id)) : nullptr;
}
