#include "DeviceRootFixture.h"

#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"
#include "platform/kernel/SystemInfo.h"

#include <cstring>
#include <fstream>

namespace {

using DeviceProfileTest = DeviceRootFixture;

TEST_F(DeviceProfileTest, DefaultsWithoutAFileAndValuesFromIt)
{
    DeviceProfile p = LoadDeviceProfile();
    EXPECT_EQ(p.screenWidth, 240);
    EXPECT_EQ(p.screenHeight, 320);
    EXPECT_EQ(p.EffectiveScale(), 1);
    EXPECT_EQ(p.versionMajor, 5u);
    EXPECT_FALSE(p.online);
    EXPECT_TRUE(p.storageCards.empty());

    {
        std::ofstream f(Linux("device.ini"));
        f << "# a handheld with a VGA screen\nScreenWidth=480\nScreenHeight = 640\nVersionMajor=4\n"
             "StorageCards=Storage Card; SD Karte\nOnline=1\nPlatformType=Palm PC2\nBogus line\nScale=x\n";
    }
    p = LoadDeviceProfile();
    EXPECT_EQ(p.screenWidth, 480);
    EXPECT_EQ(p.screenHeight, 640);
    EXPECT_EQ(p.EffectiveScale(), 2);
    EXPECT_EQ(p.versionMajor, 4u);
    EXPECT_TRUE(p.online);
    EXPECT_EQ(p.platformType, u"Palm PC2");
    EXPECT_EQ(p.storageCards, (std::vector<std::u16string>{u"Storage Card", u"SD Karte"}));

    p.screenWidth = 320;
    p.screenHeight = 320;
    p.storageCards = {u"Card"};
    ASSERT_TRUE(SaveDeviceProfile(p));
    DeviceProfile back = LoadDeviceProfile();
    EXPECT_EQ(back.screenWidth, 320);
    EXPECT_EQ(back.EffectiveScale(), 1);
    EXPECT_EQ(back.storageCards, std::vector<std::u16string>{u"Card"});
    EXPECT_EQ(back.platformType, u"Palm PC2");
}

TEST_F(DeviceProfileTest, SystemQueriesReportTheProfile)
{
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = kOsVersionInfoSize;
    ASSERT_TRUE(GetVersionExW(&v));
    EXPECT_EQ(v.dwMajorVersion, 5u);
    EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_CE);

    DWORD flags = 0xFFFF;
    EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags & INTERNET_CONNECTION_CONFIGURED, 0u);

    DeviceProfile p;
    p.versionMajor = 3;
    p.platformType = u"Palm PC2";
    p.online = true;
    ASSERT_TRUE(SaveDeviceProfile(p));
    ASSERT_TRUE(GetVersionExW(&v));
    EXPECT_EQ(v.dwMajorVersion, 3u);
    WCHAR type[64];
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof type, type, 0));
    EXPECT_EQ(std::u16string(type), u"Palm PC2");
    WCHAR tiny[4];
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof tiny, tiny, 0));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
    EXPECT_EQ(flags & (INTERNET_CONNECTION_CONFIGURED | INTERNET_CONNECTION_OFFLINE), INTERNET_CONNECTION_CONFIGURED);

    v.dwOSVersionInfoSize = 12;
    EXPECT_FALSE(GetVersionExW(&v));
}

BOOL WorkAreaForTest(UINT action, UINT, PVOID param, UINT)
{
    *static_cast<int*>(param) = static_cast<int>(action);
    return TRUE;
}

TEST_F(DeviceProfileTest, OtherSystemParametersAndDeviceControl)
{
    int seen = 0;
    // The window system installs its handler with its screen; none while this test runs.
    SystemParametersHandler before = SetSystemParametersHandler(nullptr);
    EXPECT_FALSE(SystemParametersInfoW(48, 0, &seen, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetSystemParametersHandler(WorkAreaForTest), nullptr);
    EXPECT_TRUE(SystemParametersInfoW(48, 0, &seen, 0));
    EXPECT_EQ(seen, 48);
    EXPECT_EQ(SetSystemParametersHandler(before), &WorkAreaForTest);

    EXPECT_EQ(RebootRequests(), 0u);
    DWORD returned = 7;
    EXPECT_TRUE(KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, &returned));
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(RebootRequests(), 1u);
    EXPECT_FALSE(KernelIoControl(0x12345, nullptr, 0, nullptr, 0, nullptr));
    EXPECT_EQ(RebootRequests(), 1u);
}

TEST_F(DeviceProfileTest, StorageCardsAreTheListedFoldersThatExist)
{
    DeviceProfile p;
    p.storageCards = {u"SD Card", u"Missing Card", u"Storage Card"};
    ASSERT_TRUE(SaveDeviceProfile(p));
    WIN32_FIND_DATAW data{};
    EXPECT_EQ(FindFirstFlashCard(&data), INVALID_HANDLE_VALUE);

    std::filesystem::create_directories(Linux("storage card"));
    std::filesystem::create_directories(Linux("SD Card"));
    HANDLE h = FindFirstFlashCard(&data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(data.cFileName), u"SD Card");
    ASSERT_TRUE(FindNextFlashCard(h, &data));
    EXPECT_EQ(std::u16string(data.cFileName), u"storage card");
    EXPECT_FALSE(FindNextFlashCard(h, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
}

TEST(FormatMessage, SystemTextsInAnAllocatedBlock)
{
    LPWSTR text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, ERROR_PATH_NOT_FOUND, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"The system cannot find the path specified.\r\n");
    EXPECT_EQ(n, std::u16string(text).size());
    EXPECT_EQ(LocalFree(text), nullptr);

    WCHAR small[8];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    WCHAR big[64];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, big, 64, nullptr), 19u);
    EXPECT_EQ(std::u16string(big), u"Access is denied.\r\n");

    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, 0xDEAD, 0,
                             reinterpret_cast<LPWSTR>(&text), 0, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
    // Every error number the platform sets has a text.
    for (DWORD e : {ERROR_SHARING_VIOLATION, ERROR_ALREADY_EXISTS, ERROR_INVALID_NAME, ERROR_MOD_NOT_FOUND,
                    ERROR_PROC_NOT_FOUND, ERROR_NO_MORE_FILES, ERROR_FILE_EXISTS, ERROR_NOT_SAME_DEVICE,
                    ERROR_NEGATIVE_SEEK, ERROR_BAD_EXE_FORMAT, ERROR_INSUFFICIENT_BUFFER})
        EXPECT_NE(SystemErrorText(e), nullptr) << e;
}

TEST(LocalMemory, FixedBlocksZeroedSizedAndFreedOnce)
{
    auto* block = static_cast<unsigned char*>(static_cast<void*>(LocalAlloc(LPTR, 100)));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[i], 0);
    EXPECT_EQ(LocalSize(block), 100u);
    HLOCAL h = static_cast<HLOCAL>(static_cast<void*>(block));
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalFree(h), h); // a second free is refused
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
    HLOCAL empty = LocalAlloc(LMEM_FIXED, 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(LocalSize(empty), 0u);
    LocalFree(empty);
}

} // namespace
