#include "DeviceRootFixture.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/DeviceStdio.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/NamedObjects.h"
#include "platform/registry/Registry.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

class FilesTest : public DeviceRootFixture {
protected:
    HANDLE Create(const char16_t* path, DWORD access = GENERIC_WRITE, DWORD share = 0, DWORD disposition = CREATE_ALWAYS)
    {
        return CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    void WriteDeviceFile(const char16_t* path, const std::string& content)
    {
        HANDLE h = Create(path);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
        EXPECT_EQ(written, content.size());
        EXPECT_TRUE(CloseHandle(h));
    }

    std::string ReadDeviceFile(const char16_t* path)
    {
        HANDLE h = Create(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        if (h == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string content(GetFileSize(h, nullptr), '\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(h, content.data(), static_cast<DWORD>(content.size()), &read, nullptr));
        EXPECT_EQ(read, content.size());
        CloseHandle(h);
        return content;
    }

    std::vector<std::u16string> Find(const char16_t* pattern)
    {
        std::vector<std::u16string> names;
        WIN32_FIND_DATAW data{};
        HANDLE h = FindFirstFileW(pattern, &data);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(data.cFileName);
        while (FindNextFileW(h, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(h));
        return names;
    }
};

TEST_F(FilesTest, TwoSpellingsOfAFolderNameTheSameFolder)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Program Files", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\Program Files\\Talvarenix shared", nullptr));
    WriteDeviceFile(u"\\program files\\Talvarenix Shared\\Skin.DLL", "abc");

    EXPECT_EQ(ReadDeviceFile(u"\\PROGRAM FILES\\talvarenix shared\\skin.dll"), "abc");
    // The names stay as first written.
    EXPECT_TRUE(std::filesystem::exists(Linux("Program Files/Talvarenix shared/Skin.DLL")));
    EXPECT_EQ(Find(u"\\Program Files\\TALVARENIX SHARED\\*.dll"), std::vector<std::u16string>{u"Skin.DLL"});
    // Cyrillic and Latin-1 letters fold too.
    WriteDeviceFile(u"\\\u0421\u043B\u043E\u0432\u0430 \u00C4.txt", "ru");
    EXPECT_EQ(ReadDeviceFile(u"\\\u0441\u043B\u043E\u0432\u0430 \u00E4.TXT"), "ru");
}

TEST_F(FilesTest, PathsThatTryToLeaveTheDeviceRootAreRefused)
{
    std::filesystem::create_directories(Linux("Windows"));
    ASSERT_EQ(::symlink("/etc", Linux("Windows/etc").c_str()), 0);
    ASSERT_EQ(::symlink("/etc/hostname", Linux("host").c_str()), 0);

    struct Case {
        const char16_t* path;
        DWORD error;
    };
    const Case cases[] = {
        {u"\\..\\..\\etc\\hostname", ERROR_ACCESS_DENIED},
        {u"\\Windows\\..\\..\\etc\\hostname", ERROR_ACCESS_DENIED},
        {u"..\\hostname", ERROR_ACCESS_DENIED},
        {u"\\Windows\\etc\\hostname", ERROR_ACCESS_DENIED},
        {u"\\host", ERROR_ACCESS_DENIED},
        {u"C:\\etc\\hostname", ERROR_INVALID_NAME},
        {u"\\a\\b*c", ERROR_INVALID_NAME},
        {u"\\a\x0001", ERROR_INVALID_NAME},
        // An absolute Linux path is a handheld path like any other: inside the root.
        {u"/etc/hostname", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        SetLastError(0);
        EXPECT_EQ(Create(c.path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(GetFileAttributesW(c.path), INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(DeleteFileW(c.path));
        EXPECT_EQ(_wfopen(c.path, u"rb"), nullptr);
    }
    // Nothing was created or removed outside.
    EXPECT_TRUE(std::filesystem::exists("/etc/hostname"));
    EXPECT_EQ(DeviceFopen("/tmp/../etc/hostname", "rb"), nullptr);
    EXPECT_FALSE(CreateDirectoryW(u"\\Windows\\etc\\new", nullptr));
    EXPECT_FALSE(std::filesystem::exists("/etc/new"));
}

TEST_F(FilesTest, ThePlatformsOwnFilesAreOutOfReachOfDevicePaths)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix", 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, u"qx_2008.exe");
    ASSERT_NE(mutex, nullptr);
    MakeLinuxFile("device.ini", "ScreenWidth=240\n");
    const auto registrySize = std::filesystem::file_size(Linux("registry.db"));
    ASSERT_GT(registrySize, 0u);

    const char16_t* paths[] = {
        u"\\REGISTRY.DB", u"registry.db", u"\\Registry.db-wal", u"\\registry.db-shm", u"\\device.ini",
        u"\\.kernel-objects\\guard", u"\\.KERNEL-OBJECTS",
    };
    for (const char16_t* path : paths) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        SetLastError(0);
        EXPECT_EQ(Create(path, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(_wfopen(path, u"wb"), nullptr);
        EXPECT_FALSE(DeleteFileW(path));
        EXPECT_FALSE(MoveFileW(path, u"\\taken"));
        EXPECT_FALSE(MoveFileW(u"\\taken", path));
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(CreateDirectoryW(path, nullptr));
    }
    // A folder of the user's may hold such names: only the root's are the platform's.
    ASSERT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
    WriteDeviceFile(u"\\My Documents\\registry.db", "mine");
    EXPECT_EQ(ReadDeviceFile(u"\\My Documents\\registry.db"), "mine");
    // Nor are they listed.
    WriteDeviceFile(u"\\notes.txt", "n");
    EXPECT_EQ(Find(u"\\*"), (std::vector<std::u16string>{u"My Documents", u"notes.txt"}));

    EXPECT_EQ(std::filesystem::file_size(Linux("registry.db")), registrySize);
    EXPECT_TRUE(std::filesystem::exists(Linux("device.ini")));
    EXPECT_TRUE(std::filesystem::exists(Linux(".kernel-objects/guard")));
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix", 0, 0, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    CloseHandle(mutex);
}

TEST_F(FilesTest, NamesThatDifferStayDifferentFiles)
{
    // A lone surrogate has no UTF-8 form: such a name is refused, not merged with U+FFFD.
    const char16_t* refused[] = {u"\\x\xD800", u"\\x\xDC00", u"\\a\xDC00\xD800" u"b", u"\\x\xD800\\y"};
    for (const char16_t* path : refused) {
        SCOPED_TRACE(Utf16ToUtf8(path));
        EXPECT_EQ(Create(path), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
        EXPECT_EQ(_wfopen(path, u"wb"), nullptr);
        EXPECT_FALSE(CreateDirectoryW(path, nullptr));
    }
    WriteDeviceFile(u"\\x\xFFFD", "replacement");
    WriteDeviceFile(u"\\x\xD83D\xDE00", "pair"); // a whole pair is an ordinary character
    EXPECT_EQ(ReadDeviceFile(u"\\x\xFFFD"), "replacement");
    EXPECT_EQ(ReadDeviceFile(u"\\x\xD83D\xDE00"), "pair");

    // A Linux name that is not UTF-8 is not reached through U+FFFD, nor listed.
    MakeLinuxFile("y\xFF", "raw");
    EXPECT_EQ(ReadDeviceFile(u"\\y\xFFFD"), "<missing>");
    EXPECT_EQ(Find(u"\\y*"), std::vector<std::u16string>{});
    EXPECT_EQ(Find(u"\\x*"), (std::vector<std::u16string>{u"x\xD83D\xDE00", u"x\xFFFD"}));
}

TEST_F(FilesTest, CreateWriteReadAndTheirErrors)
{
    WriteDeviceFile(u"\\result.txt", std::string("a\0b", 3));
    EXPECT_EQ(ReadDeviceFile(u"\\result.txt"), std::string("a\0b", 3));

    // CREATE_ALWAYS over an existing file truncates and reports that it existed.
    HANDLE h = Create(u"\\RESULT.txt");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetFileSize(h, nullptr), 0u);
    DWORD n = 99;
    char byte;
    EXPECT_FALSE(ReadFile(h, &byte, 1, &n, nullptr)); // opened for writing only
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(n, 0u);
    CloseHandle(h);

    h = Create(u"\\result.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(ReadFile(h, &byte, 1, &n, nullptr)); // at the end: success with nothing read
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    CloseHandle(h);

    struct Case {
        const char16_t* path;
        DWORD disposition;
        DWORD error;
    };
    const Case cases[] = {
        {u"\\missing.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"\\no folder\\x.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"\\no folder\\x.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {u"\\result.txt", CREATE_NEW, ERROR_FILE_EXISTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        EXPECT_EQ(Create(c.path, GENERIC_WRITE, 0, c.disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    ASSERT_TRUE(CreateDirectoryW(u"\\Folder", nullptr));
    EXPECT_EQ(Create(u"\\folder", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    EXPECT_FALSE(CloseHandle(h)); // already closed
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WriteFile(nullptr, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, SoleUseBlocksOtherOpensDeleteAndMove)
{
    WriteDeviceFile(u"\\lib.dll", "code");
    HANDLE reader = Create(u"\\lib.dll", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);

    // Someone has it open: an open for sole use fails, and so do delete and move.
    EXPECT_EQ(Create(u"\\lib.dll", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(DeleteFileW(u"\\lib.dll"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFileW(u"\\lib.dll", u"\\other.dll"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(reader);

    HANDLE sole = Create(u"\\lib.dll", GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_NE(sole, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Create(u"\\lib.dll", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // A truncating open that is refused leaves the content alone.
    EXPECT_EQ(Create(u"\\lib.dll", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(DeviceFopen("\\lib.dll", "wb"), nullptr);
    CloseHandle(sole);
    EXPECT_EQ(ReadDeviceFile(u"\\lib.dll"), "code");

    EXPECT_TRUE(DeleteFileW(u"\\LIB.DLL"));
    EXPECT_FALSE(DeleteFileW(u"\\lib.dll"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, MoveFailsWhenTheTargetExists)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Windows", nullptr));
    WriteDeviceFile(u"\\Windows\\font.tt_", "packed");
    WriteDeviceFile(u"\\Windows\\font.ttf", "old");

    EXPECT_FALSE(MoveFileW(u"\\Windows\\font.tt_", u"\\windows\\FONT.TTF"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadDeviceFile(u"\\Windows\\font.ttf"), "old");

    EXPECT_TRUE(MoveFileW(u"\\Windows\\font.tt_", u"\\Windows\\font2.ttf"));
    EXPECT_EQ(ReadDeviceFile(u"\\Windows\\font2.ttf"), "packed");
    EXPECT_EQ(GetFileAttributesW(u"\\Windows\\font.tt_"), INVALID_FILE_ATTRIBUTES);

    // Only the letter case changes: the file is renamed in place.
    EXPECT_TRUE(MoveFileW(u"\\Windows\\font2.ttf", u"\\Windows\\Font2.TTF"));
    EXPECT_EQ(Find(u"\\Windows\\font2*"), std::vector<std::u16string>{u"Font2.TTF"});

    EXPECT_FALSE(MoveFileW(u"\\Windows\\missing", u"\\Windows\\x"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, FoldersAndAttributes)
{
    EXPECT_TRUE(CreateDirectoryW(u"\\My Documents", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"\\my documents", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(u"\\No\\Such", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    WriteDeviceFile(u"\\My Documents\\a.txt", "t");
    EXPECT_EQ(GetFileAttributesW(u"\\MY DOCUMENTS"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"\\My Documents\\A.TXT") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(GetFileAttributesW(u"\\My Documents\\A.TXT"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"\\My Documents\\b.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(u"\\Nowhere\\b.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(u"\\"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FilesTest, FindWithWildcardsReturnsNamesAsStored)
{
    MakeLinuxFile("Windows/Start Menu/Programs/Dictionary.lnk");
    MakeLinuxFile("Windows/Start Menu/Programs/Keyboard.LNK");
    MakeLinuxFile("Windows/Start Menu/Programs/readme.txt");
    MakeLinuxFile("Windows/msss.ttf");
    std::filesystem::create_directories(Linux("Windows/Fonts"));

    struct Case {
        const char16_t* pattern;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {u"\\Windows\\Start Menu\\Programs\\*.lnk", {u"Dictionary.lnk", u"Keyboard.LNK"}},
        {u"\\windows\\start menu\\programs\\*.*", {u"Dictionary.lnk", u"Keyboard.LNK", u"readme.txt"}},
        {u"\\Windows\\Start Menu\\Programs\\?eyboard.lnk", {u"Keyboard.LNK"}},
        {u"\\Windows\\MSSS.TTF", {u"msss.ttf"}},
        {u"\\Windows\\*", {u"Fonts", u"Start Menu", u"msss.ttf"}},
        {u"\\Windows\\*.doc", {}},
        {u"\\Nowhere\\*.doc", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pattern));
        EXPECT_EQ(Find(c.pattern), c.names);
    }

    WIN32_FIND_DATAW data{};
    EXPECT_EQ(FindFirstFileW(u"\\Windows\\*.doc", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE h = FindFirstFileW(u"\\Windows\\Fonts*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(CloseHandle(h)); // a search is closed with FindClose
    EXPECT_TRUE(FindClose(h));
    EXPECT_FALSE(FindClose(h));
}

TEST_F(FilesTest, StdioOnEightBitPathsInTheDefaultCodePage)
{
    ASSERT_TRUE(CreateDirectoryW(u"\\Data", nullptr));
    // 0xFC is u-umlaut and 0x80 the euro sign in code page 1252.
    FILE* out = DeviceFopen("\\Data\\M\xFC" "de\x80.bin", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fwrite("0123456789", 1, 10, out), 10u);
    std::fclose(out);
    EXPECT_TRUE(std::filesystem::exists(Linux("Data/M\xC3\xBC" "de\xE2\x82\xAC.bin")));

    FILE* in = _wfopen(u"\\data\\M\u00DCDE\u20AC.BIN", u"rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fseek(in, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(in), 10);
    std::fseek(in, 6, SEEK_SET);
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, in), 4u);
    EXPECT_EQ(std::string(buf, 8), "6789####"); // a short read leaves the rest alone
    std::fclose(in);

    errno = 0;
    EXPECT_EQ(DeviceFopen("\\Data\\missing.bin", "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(DeviceFopen("\\Data", "rb"), nullptr);
    EXPECT_EQ(DeviceFopen("\\No Folder\\x.bin", "wb"), nullptr);

    // "a" appends, "r+" updates in place.
    FILE* app = DeviceFopen("\\Data\\M\xFC" "de\x80.bin", "ab");
    ASSERT_NE(app, nullptr);
    std::fputs("AB", app);
    std::fclose(app);
    FILE* upd = DeviceFopen("\\data\\m\xDC" "de\x80.bin", "r+b");
    ASSERT_NE(upd, nullptr);
    std::fputs("z", upd);
    std::fclose(upd);
    std::ifstream check(Linux("Data/M\xC3\xBC" "de\xE2\x82\xAC.bin"));
    std::string content;
    std::getline(check, content);
    EXPECT_EQ(content, "z123456789AB");
}

TEST_F(FilesTest, ApplicationFolderIsTheProgramsRealFolder)
{
    const std::string program = ProgramLinuxPath();
    const std::string base = program.substr(program.rfind('/') + 1);
    const std::u16string app = ApplicationFolderDevicePath();
    EXPECT_EQ(app, u"\\Program Files\\Talvarenix Dictionary");
    EXPECT_NE(GetFileAttributesW((u"\\program files\\talvarenix dictionary\\" + Utf8ToUtf16(base)).c_str()),
              INVALID_FILE_ATTRIBUTES);
    // Elsewhere in Program Files is the device root.
    ASSERT_TRUE(CreateDirectoryW(u"\\Program Files", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(Linux("Program Files")));

    DeviceProfile profile;
    profile.applicationFolder = u"\\Programme\\Worterbuch";
    ASSERT_TRUE(SaveDeviceProfile(profile));
    EXPECT_EQ(ApplicationFolderDevicePath(), u"\\Programme\\Worterbuch");
    EXPECT_NE(GetFileAttributesW((u"\\PROGRAMME\\worterbuch\\" + Utf8ToUtf16(base)).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(DevicePathFromLinux(program), u"\\Programme\\Worterbuch\\" + Utf8ToUtf16(base));
    EXPECT_EQ(DevicePathFromLinux(Linux("Windows/x.so")), u"\\Windows\\x.dll");
    EXPECT_EQ(DevicePathFromLinux("/etc/hostname"), u"");

    // The folder can be put elsewhere for a process (tests of modules built apart).
    ::setenv("QX_APP_FOLDER", root_.c_str(), 1);
    MakeLinuxFile("product.ini", "code");
    EXPECT_NE(GetFileAttributesW(u"\\Programme\\Worterbuch\\Product.ini"), INVALID_FILE_ATTRIBUTES);
    ::unsetenv("QX_APP_FOLDER");
}

} // namespace
