#include "RegistryTestSupport.h"

#include <cstring>

namespace {

using RegistryValues = RegistryTest;

std::vector<BYTE> Utf16Bytes(const std::u16string& text)
{
    std::vector<BYTE> bytes;
    for (WCHAR c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

struct ValueCase {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegistryValueTypes : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RegistryValueTypes, SizeQueryThenReadGivesTheBytesAsWritten)
{
    const ValueCase& c = GetParam();
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU");
    ASSERT_EQ(RegSetValueExW(key, u"value", 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);

    DWORD type = 99;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.data.size());

    // A buffer of exactly that size takes the value.
    std::vector<BYTE> buffer(size + 4, 0xEE);
    type = 99;
    ASSERT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, c.data.size());
    EXPECT_EQ(std::vector<BYTE>(buffer.begin(), buffer.begin() + size), c.data);
    EXPECT_EQ(buffer[size], 0xEE);

    // One byte less fails and tells the size needed.
    if (!c.data.empty()) {
        size = static_cast<DWORD>(c.data.size() - 1);
        EXPECT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, buffer.data(), &size), ERROR_MORE_DATA);
        EXPECT_EQ(size, c.data.size());
    }

    // Asking for the type alone, or for nothing but existence, succeeds.
    type = 99;
    EXPECT_EQ(RegQueryValueExW(key, u"value", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    RegCloseKey(key);
}

const ValueCase kValueCases[] = {
    {"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
    {"text with its zero", REG_SZ, Utf16Bytes(std::u16string(u"SILDoulosUnicodeIPA") + u'\0')},
    {"empty text", REG_SZ, {0, 0}},
    {"cyrillic text", REG_SZ, Utf16Bytes(std::u16string(u"\u0434\u043E\u043C") + u'\0')},
    {"filetime", REG_BINARY, {0x00, 0x80, 0x3E, 0xD5, 0xDE, 0xB1, 0x9D, 0x01}},
    {"empty binary", REG_BINARY, {}},
    {"multi text", REG_MULTI_SZ, Utf16Bytes(std::u16string(u"a\0bc\0\0", 6))},
    {"expandable text", REG_EXPAND_SZ, Utf16Bytes(std::u16string(u"%CE1%\\qx_2008.exe") + u'\0')},
    {"large binary", REG_BINARY, std::vector<BYTE>(70000, 0x5A)},
};

INSTANTIATE_TEST_SUITE_P(Types, RegistryValueTypes, ::testing::ValuesIn(kValueCases), CaseName<ValueCase>);

TEST_F(RegistryValues, NumbersAreStoredLeastSignificantByteFirst)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\German Keyboard");
    const DWORD delay = 0x01020304;
    ASSERT_EQ(RegSetValueExW(key, u"KbdRepeatDelay", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&delay), 4),
              ERROR_SUCCESS);
    EXPECT_EQ(Query(key, u"KbdRepeatDelay"), (std::vector<BYTE>{4, 3, 2, 1}));
    DWORD read = 0;
    DWORD size = sizeof read;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"kbdrepeatdelay", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(read, delay);
    EXPECT_EQ(type, REG_DWORD);
    RegCloseKey(key);
}

TEST_F(RegistryValues, TheDefaultValueHasTheEmptyName)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\Show Word translation\\German-Russian");
    LONG rc = 0;
    Query(key, nullptr, nullptr, &rc);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(SetString(key, nullptr, u"\\Program Files\\Talvarenix\\qx_2008.exe_0"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, u""), u"\\Program Files\\Talvarenix\\qx_2008.exe_0");
    ASSERT_EQ(SetString(key, u"", u"\\Windows\\qx_2008.exe_0"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, nullptr), u"\\Windows\\qx_2008.exe_0");
    EXPECT_EQ(ValueNames(key), std::vector<std::u16string>{u""});
    EXPECT_EQ(RegDeleteValueW(key, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(ValueNames(key).empty());
    RegCloseKey(key);
}

TEST_F(RegistryValues, ATextLongerThanTheBufferIsNotRead)
{
    // An item's command is read into a 255-byte buffer: 126 characters and the zero fit,
    // 127 do not.
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Konnektal\\Explorer\\Group\\Item");
    BYTE buffer[255];
    for (const auto& [length, expected] : {std::pair{126, ERROR_SUCCESS}, std::pair{127, ERROR_MORE_DATA}}) {
        const std::u16string command(static_cast<size_t>(length), u'p');
        ASSERT_EQ(SetString(key, nullptr, command), ERROR_SUCCESS);
        DWORD size = sizeof buffer;
        DWORD type = 0;
        EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, buffer, &size), static_cast<LONG>(expected));
        EXPECT_EQ(size, (command.size() + 1) * 2);
        EXPECT_EQ(type, REG_SZ);
    }
    RegCloseKey(key);
}

TEST_F(RegistryValues, WritingAgainReplacesTheValueInItsPlace)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU");
    ASSERT_EQ(SetDword(key, u"direct_save", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, u"ListFontName", u"Arial"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, u"progress_pos", 136), ERROR_SUCCESS);
    // Another type and another spelling of the name: the value keeps its name and place.
    ASSERT_EQ(SetDword(key, u"LISTFONTNAME", 3), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), (std::vector<std::u16string>{u"direct_save", u"ListFontName", u"progress_pos"}));
    DWORD type = 0;
    EXPECT_EQ(Query(key, u"ListFontName", &type), (std::vector<BYTE>{3, 0, 0, 0}));
    EXPECT_EQ(type, REG_DWORD);

    // A deleted value that is written again comes last.
    ASSERT_EQ(RegDeleteValueW(key, u"Direct_Save"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"direct_save"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(SetDword(key, u"direct_save", 0), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key), (std::vector<std::u16string>{u"ListFontName", u"progress_pos", u"direct_save"}));
    RegCloseKey(key);
}

TEST_F(RegistryValues, BadArgumentsChangeNothing)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Morvel\\Russian Keyboard");
    const BYTE two[2] = {1, 0};
    EXPECT_EQ(RegSetValueExW(key, u"KbdColored", 0, REG_DWORD, two, 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"KbdColored", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(ValueNames(key).empty());
    // No data at all is a value of 0 bytes.
    EXPECT_EQ(RegSetValueExW(key, u"Empty", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
    DWORD size = 9;
    EXPECT_EQ(RegQueryValueExW(key, u"Empty", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);

    BYTE buffer[4];
    EXPECT_EQ(RegQueryValueExW(key, u"Empty", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, u"Missing"), ERROR_FILE_NOT_FOUND);
    WCHAR name[8];
    DWORD count = 8;
    EXPECT_EQ(RegEnumValueW(key, 0, nullptr, &count, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegEnumValueW(key, 0, name, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegEnumValueW(key, 0, name, &count, nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryValues, EnumValueGivesNamesTypesAndData)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"init");
    ASSERT_EQ(SetString(key, u"Launch50", u"\\Program Files\\Talvarenix\\OnReboot.exe"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, u"Depend50", 0x14), ERROR_SUCCESS);

    WCHAR name[16];
    DWORD count = 16;
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &count, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, count), u"Launch50");
    EXPECT_EQ(name[count], 0);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 78u);

    // A data buffer too small: ERROR_MORE_DATA with the size needed.
    BYTE data[78];
    count = 16;
    size = 10;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &count, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 78u);
    count = 16;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &count, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(data, u"\\Program Files\\Talvarenix\\OnReboot.exe", 78), 0);

    // A name buffer without room for the terminating zero.
    count = 8;
    EXPECT_EQ(RegEnumValueW(key, 1, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    count = 9;
    DWORD number = 0;
    size = 4;
    ASSERT_EQ(RegEnumValueW(key, 1, name, &count, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, count), u"Depend50");
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 0x14u);

    count = 16;
    EXPECT_EQ(RegEnumValueW(key, 2, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryValues, AValueNameMayHoldBackslashes)
{
    // Shared files are counted in values named by their paths.
    HKEY shared = Create(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Shared");
    ASSERT_EQ(SetDword(shared, u"\\Windows\\xlink_8.dll", 2), ERROR_SUCCESS);
    EXPECT_EQ(Query(shared, u"\\WINDOWS\\XLINK_8.DLL"), (std::vector<BYTE>{2, 0, 0, 0}));
    EXPECT_TRUE(SubKeyNames(shared).empty());
    HKEY key = nullptr;
    EXPECT_EQ(Open(shared, u"Windows", &key), ERROR_FILE_NOT_FOUND);
    RegCloseKey(shared);
}

TEST_F(RegistryValues, FlushPutsEveryChangeIntoTheDatabaseFile)
{
    const std::string first = NewDeviceRoot();
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU");
    const BYTE moment[8] = {0x00, 0x80, 0x3E, 0xD5, 0xDE, 0xB1, 0x9D, 0x01};
    ASSERT_EQ(RegSetValueExW(key, u"LFTUP", 0, REG_BINARY, moment, 8), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);

    // The database file alone, without the log beside it, holds the value.
    const std::string second = NewDeviceRoot();
    std::filesystem::copy_file(first + "/registry.db", second + "/registry.db");
    HKEY copy = nullptr;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", &copy), ERROR_SUCCESS);
    EXPECT_EQ(Query(copy, u"LFTUP"), std::vector<BYTE>(moment, moment + 8));
    RegCloseKey(copy);
    RegCloseKey(key);
}

}  // namespace
