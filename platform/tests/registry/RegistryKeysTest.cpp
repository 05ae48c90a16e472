#include "RegistryTestSupport.h"

#include <algorithm>
#include <functional>

namespace {

using RegistryKeys = RegistryTest;

TEST_F(RegistryKeys, CreateReportsCreatedThenOpenedAndMakesTheKeysAbove)
{
    DWORD disposition = 0;
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetDword(key, u"tab1_radio", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    disposition = 0;
    key = Create(HKEY_CURRENT_USER, u"software\\TALVARENIX\\qxderu", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(Query(key, u"tab1_radio"), (std::vector<BYTE>{1, 0, 0, 0}));
    RegCloseKey(key);

    // The key above was made on the way and is reported as existing now.
    disposition = 0;
    key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(SubKeyNames(key), std::vector<std::u16string>{u"QXDERU"});
    RegCloseKey(key);

    // A new key below an existing one is created.
    disposition = 0;
    key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU\\Memorix", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
}

TEST_F(RegistryKeys, TheThreeHivesAreSeparate)
{
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Russian Keyboard"));
    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Morvel\\Russian Keyboard", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, u"Software\\Morvel", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, u"Software", &key), ERROR_FILE_NOT_FOUND);

    DWORD disposition = 0;
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Shared", &disposition));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
}

TEST_F(RegistryKeys, OpenFindsExistingKeysOnly)
{
    HKEY created = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Talvarenix Shared");
    HKEY key = HKEY_LOCAL_MACHINE;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Morvel\\Talvarenix Shared\\Fonts", 0, 0, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Nobody", &key), ERROR_FILE_NOT_FOUND);

    // A trailing "\" names the same key.
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Morvel\\Talvarenix Shared\\", &key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(created, u"ChineseFontInstDir", u"\\Storage Card\\Fonts"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, u"ChineseFontInstDir"), u"\\Storage Card\\Fonts");
    RegCloseKey(key);

    // A null or empty path opens the same key again, as a handle of its own.
    for (const WCHAR* again : {static_cast<const WCHAR*>(nullptr), u""}) {
        HKEY second = nullptr;
        ASSERT_EQ(Open(created, again, &second), ERROR_SUCCESS);
        EXPECT_NE(second, created);
        EXPECT_EQ(QueryString(second, u"ChineseFontInstDir"), u"\\Storage Card\\Fonts");
        EXPECT_EQ(RegCloseKey(second), ERROR_SUCCESS);
    }
    RegCloseKey(created);
}

struct PathCase {
    const char* name;
    std::u16string path;
    LONG create;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegistryPaths : public RegistryTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(RegistryPaths, CreateChecksThePath)
{
    const PathCase& c = GetParam();
    HKEY key = HKEY_LOCAL_MACHINE;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, c.path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr), c.create);
    if (c.create == ERROR_SUCCESS) {
        HKEY opened = nullptr;
        EXPECT_EQ(Open(HKEY_CURRENT_USER, c.path.c_str(), &opened), ERROR_SUCCESS);
        RegCloseKey(opened);
        RegCloseKey(key);
    } else {
        EXPECT_EQ(key, nullptr);
        EXPECT_TRUE(SubKeyNames(HKEY_CURRENT_USER).empty());
    }
}

const PathCase kPathCases[] = {
    {"plain", u"Software", ERROR_SUCCESS},
    {"trailing backslash", u"Software\\Morvel\\Konnektal\\Explorer\\", ERROR_SUCCESS},
    {"name of 255 characters", u"Software\\" + std::u16string(255, u'g'), ERROR_SUCCESS},
    {"name of 256 characters", u"Software\\" + std::u16string(256, u'g'), ERROR_INVALID_PARAMETER},
    {"leading backslash", u"\\Software", ERROR_BAD_PATHNAME},
    {"doubled backslash", u"Software\\\\Morvel", ERROR_BAD_PATHNAME},
    {"only backslashes", u"\\\\", ERROR_BAD_PATHNAME},
};

INSTANTIATE_TEST_SUITE_P(Paths, RegistryPaths, ::testing::ValuesIn(kPathCases), CaseName<PathCase>);

TEST_F(RegistryKeys, UnknownAndClosedHandlesAreInvalid)
{
    HKEY closed = Create(HKEY_CURRENT_USER, u"Software\\Closed");
    ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(closed), ERROR_INVALID_HANDLE);
    // Later handles never take a closed handle's value.
    HKEY later = Create(HKEY_CURRENT_USER, u"Software\\Closed");
    EXPECT_NE(later, closed);

    const std::function<LONG(HKEY)> calls[] = {
        [](HKEY k) { HKEY r; return RegCreateKeyExW(k, u"x", 0, nullptr, 0, 0, nullptr, &r, nullptr); },
        [](HKEY k) { HKEY r; return RegOpenKeyExW(k, u"", 0, 0, &r); },
        [](HKEY k) { return RegDeleteKeyW(k, u"x"); },
        [](HKEY k) { return RegFlushKey(k); },
        [](HKEY k) { DWORD s = 0; return RegQueryValueExW(k, u"v", nullptr, nullptr, nullptr, &s); },
        [](HKEY k) { DWORD v = 1; return RegSetValueExW(k, u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4); },
        [](HKEY k) { return RegDeleteValueW(k, u"v"); },
        [](HKEY k) { WCHAR n[8]; DWORD c = 8; return RegEnumKeyExW(k, 0, n, &c, nullptr, nullptr, nullptr, nullptr); },
        [](HKEY k) { WCHAR n[8]; DWORD c = 8; return RegEnumValueW(k, 0, n, &c, nullptr, nullptr, nullptr, nullptr); },
        [](HKEY k) {
            DWORD n = 0;
            return RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
        },
        [](HKEY k) { return RegCloseKey(k); },
    };
    const HKEY invalid[] = {closed, nullptr, reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x1234567)),
                            reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u))};
    for (HKEY handle : invalid)
        for (size_t i = 0; i < std::size(calls); ++i)
            EXPECT_EQ(calls[i](handle), ERROR_INVALID_HANDLE) << "call " << i << " handle " << handle;
    RegCloseKey(later);
}

TEST_F(RegistryKeys, MissingOutputsAreInvalidParameters)
{
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, 0, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"", 0, 0, nullptr), ERROR_INVALID_PARAMETER);
    WCHAR name[8];
    DWORD count = 8;
    EXPECT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, nullptr, &count, nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &count, nullptr, name, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_INVALID_PARAMETER);
    // Nothing was made by the failed calls.
    EXPECT_TRUE(SubKeyNames(HKEY_CURRENT_USER).empty());
}

TEST_F(RegistryKeys, DeleteKeyRemovesEverythingBelowIt)
{
    const WCHAR* const clsid = u"CLSID\\{95585EE3-F5B1-4BA5-9BDB-1781C63276FF}";
    HKEY classKey = Create(HKEY_CLASSES_ROOT, clsid);
    ASSERT_EQ(SetString(classKey, nullptr, u"German Keyboard"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(classKey, u"Desc", u"Talvarenix German Keyboard."), ERROR_SUCCESS);
    HKEY server = Create(classKey, u"InProcServer32");
    ASSERT_EQ(SetString(server, nullptr, u"\\Windows\\WJ_KbdDe.dll"), ERROR_SUCCESS);
    HKEY deeper = Create(server, u"a\\b\\c");
    RegCloseKey(Create(classKey, u"IsSIPInputMethod"));
    HKEY other = Create(HKEY_CLASSES_ROOT, u"CLSID\\{42429667-AE04-11D0-A4F8-00AA00A749B9}");

    HKEY clsidKey = nullptr;
    ASSERT_EQ(Open(HKEY_CLASSES_ROOT, u"CLSID", &clsidKey), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(clsidKey, u"{95585ee3-f5b1-4ba5-9bdb-1781c63276ff}"), ERROR_SUCCESS);
    EXPECT_EQ(SubKeyNames(clsidKey), std::vector<std::u16string>{u"{42429667-AE04-11D0-A4F8-00AA00A749B9}"});
    EXPECT_EQ(RegDeleteKeyW(clsidKey, u"{95585EE3-F5B1-4BA5-9BDB-1781C63276FF}"), ERROR_FILE_NOT_FOUND);

    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, clsid, &key), ERROR_FILE_NOT_FOUND);
    // Handles to the deleted keys fail on every later call but can still be closed.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(server, nullptr, nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(SetDword(deeper, u"x", 1), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCreateKeyExW(classKey, u"again", 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegFlushKey(classKey), ERROR_KEY_DELETED);

    // A key made again under the same name is a new key: the old handles stay dead.
    DWORD disposition = 0;
    HKEY renewed = Create(HKEY_CLASSES_ROOT, clsid, &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_TRUE(SubKeyNames(renewed).empty());
    EXPECT_EQ(RegQueryValueExW(classKey, u"Desc", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);

    for (HKEY k : {classKey, server, deeper, other, clsidKey, renewed})
        EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST_F(RegistryKeys, SubKeysEnumerateByNameIgnoringCaseWithTheirOwnSpelling)
{
    // Written in the installer's order; the menus list them in name order.
    HKEY group = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\Show Word translation");
    RegCloseKey(Create(group, u"Russian-German"));
    RegCloseKey(Create(group, u"German-Russian"));
    RegCloseKey(Create(group, u"apple"));
    RegCloseKey(Create(group, u"Zebra"));
    RegCloseKey(Create(group, u"german-russian"));  // the same key as before
    EXPECT_EQ(SubKeyNames(group),
              (std::vector<std::u16string>{u"apple", u"German-Russian", u"Russian-German", u"Zebra"}));

    WCHAR name[8];
    DWORD count = 8;
    EXPECT_EQ(RegEnumKeyExW(group, 4, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(group);
}

TEST_F(RegistryKeys, EnumKeyNeedsRoomForTheTerminatingZero)
{
    HKEY root = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer");
    const std::u16string longName(255, u'G');
    RegCloseKey(Create(root, longName.c_str()));

    WCHAR name[256] = {u'x'};
    DWORD count = 255;
    EXPECT_EQ(RegEnumKeyExW(root, 0, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(count, 255u);
    EXPECT_EQ(name[0], u'x');

    count = 256;
    WCHAR className[4] = {u'x'};
    DWORD classCount = 4;
    ASSERT_EQ(RegEnumKeyExW(root, 0, name, &count, nullptr, className, &classCount, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(count, 255u);
    EXPECT_EQ(std::u16string(name), longName);
    EXPECT_EQ(classCount, 0u);
    EXPECT_EQ(className[0], 0);
    RegCloseKey(root);
}

TEST_F(RegistryKeys, QueryInfoKeyCountsSubKeysAndValues)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"init");
    DWORD counts[6] = {9, 9, 9, 9, 9, 9};
    auto info = [&](HKEY k) {
        return RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &counts[0], &counts[1], &counts[2], &counts[3],
                                &counts[4], &counts[5], nullptr, nullptr);
    };
    ASSERT_EQ(info(key), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<DWORD>(counts, counts + 6), (std::vector<DWORD>{0, 0, 0, 0, 0, 0}));

    RegCloseKey(Create(key, u"Sub"));
    RegCloseKey(Create(key, u"Longer subkey"));
    ASSERT_EQ(SetString(key, u"Launch50", u"\\Program Files\\Talvarenix\\OnReboot.exe"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, u"Depend50", 20), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, u"Д", 1), ERROR_SUCCESS);
    ASSERT_EQ(info(key), ERROR_SUCCESS);
    // Names in characters without the terminating zero, data in bytes.
    EXPECT_EQ(std::vector<DWORD>(counts, counts + 6),
              (std::vector<DWORD>{2, 13, 0, 3, 8, (38 + 1) * 2}));

    // Only the outputs asked for are written; the class comes back empty.
    WCHAR className[4] = {u'x'};
    DWORD classCount = 4;
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, className, &classCount, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(classCount, 0u);
    EXPECT_EQ(className[0], 0);
    RegCloseKey(key);
}

TEST_F(RegistryKeys, EachDeviceRootHasItsOwnRegistryThatPersists)
{
    const std::string first = NewDeviceRoot();
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU");
    ASSERT_EQ(SetString(key, u"sharedPath", u"\\Storage Card\\Shared"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::exists(first + "/registry.db"));

    NewDeviceRoot();
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Talvarenix", &key), ERROR_FILE_NOT_FOUND);

    // Back on the first device the database is opened anew and holds what was written.
    setenv("QX_DEVICE_ROOT", first.c_str(), 1);
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, u"sharedPath"), u"\\Storage Card\\Shared");
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryKeys, AnUnusableDatabaseFailsEveryCallCleanly)
{
    const std::string root = NewDeviceRoot();
    std::filesystem::create_directory(root + "/registry.db");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, u"init", &key), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

struct CaseFoldCase {
    const char* name;
    std::u16string written;
    std::u16string other;
    bool same;
};

void PrintTo(const CaseFoldCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegistryNameCase : public RegistryTest, public ::testing::WithParamInterface<CaseFoldCase> {};

TEST_P(RegistryNameCase, KeyAndValueNamesIgnoreCaseAndKeepTheirSpelling)
{
    const CaseFoldCase& c = GetParam();
    HKEY parent = Create(HKEY_CURRENT_USER, u"Software");
    HKEY key = Create(parent, c.written.c_str());
    ASSERT_EQ(SetDword(key, c.written.c_str(), 7), ERROR_SUCCESS);

    DWORD disposition = 0;
    HKEY other = Create(parent, c.other.c_str(), &disposition);
    EXPECT_EQ(disposition, c.same ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY);
    LONG rc = 0;
    Query(key, c.other.c_str(), nullptr, &rc);
    EXPECT_EQ(rc, c.same ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(SetDword(key, c.other.c_str(), 8), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key).front(), c.written);
    EXPECT_EQ(ValueNames(key).size(), c.same ? 1u : 2u);
    EXPECT_EQ(SubKeyNames(parent).size(), c.same ? 1u : 2u);
    EXPECT_NE(std::find(SubKeyNames(parent).begin(), SubKeyNames(parent).end(), c.written), SubKeyNames(parent).end());
    for (HKEY k : {other, key, parent})
        RegCloseKey(k);
}

const CaseFoldCase kCaseFoldCases[] = {
    {"ascii", u"EastFontSize", u"eastfontsize", true},
    {"german", u"Schl\u00FCssel \u00C4rger", u"SCHL\u00DCSSEL \u00E4RGER", true},
    {"russian", u"\u041A\u043B\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u0430",
     u"\u043A\u041B\u0410\u0412\u0418\u0410\u0422\u0423\u0420\u0410", true},
    {"russian yo", u"\u0451\u0436", u"\u0401\u0416", true},
    {"ukrainian", u"\u0457\u0454\u0491", u"\u0407\u0404\u0490", true},
    {"polish", u"\u0141\u00F3d\u017A", u"\u0142\u00D3D\u0179", true},
    {"greek with final sigma", u"\u03BB\u03CC\u03B3\u03BF\u03C2", u"\u039B\u038C\u0393\u039F\u03A3", true},
    {"y with diaeresis", u"\u00FF", u"\u0178", true},
    {"vietnamese", u"\u1EA1\u1EBF", u"\u1EA0\u1EBE", true},
    {"sharp s is its own letter", u"stra\u00DFe", u"STRASSE", false},
    {"different letters", u"Russian Keyboard", u"German Keyboard", false},
    {"cyrillic and latin look-alikes", u"\u0421\u0410", u"CA", false},
};

INSTANTIATE_TEST_SUITE_P(Names, RegistryNameCase, ::testing::ValuesIn(kCaseFoldCases), CaseName<CaseFoldCase>);

}  // namespace
