#include "DeviceRootFixture.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"

#include <csignal>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using ModuleTest = DeviceRootFixture;

template <typename T>
T* Data(HMODULE module, const char* name)
{
    return reinterpret_cast<T*>(GetProcAddressA(module, name));
}

TEST_F(ModuleTest, LoadsFromTheApplicationFolderAndFindsItselfDuringStaticInitialisation)
{
    HMODULE module = LoadLibraryW(u"qx_test_module.dll");
    ASSERT_NE(module, nullptr) << GetLastError();
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, u"QxTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(module, "QxTestModuleAnswer"), reinterpret_cast<FARPROC>(answer));

    // The constructor ran inside the loader and already found the same handle.
    EXPECT_EQ(*Data<HMODULE>(module, "qxTestModuleSelf"), module);
    EXPECT_EQ(GetModuleHandleW(u"qx_test_module.DLL"), module);
    EXPECT_EQ(GetModuleHandleW(u"\\Some\\Path\\QX_TEST_MODULE.dll"), module);
    EXPECT_EQ(GetModuleHandleW(u"qx_test_module"), module);

    // A second load is the same module, constructed once; it stays until the last free.
    EXPECT_EQ(LoadLibraryW(u"QX_TEST_MODULE.DLL"), module);
    EXPECT_EQ(*Data<int>(module, "qxTestModuleConstructed"), 1);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(u"qx_test_module.dll"), module);

    WCHAR path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    EXPECT_EQ(std::u16string(path), u"\\Program Files\\Talvarenix Dictionary\\qx_test_module.dll");
    EXPECT_EQ(n, std::u16string(path).size());
    WCHAR shortBuf[10];
    EXPECT_EQ(GetModuleFileNameW(module, shortBuf, 10), 10u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(shortBuf), u"\\Program ");

    EXPECT_EQ(GetProcAddress(module, u"NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(u"qx_test_module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// A loading keeps its number through further uses; the number is gone with the library
// and a new loading has a new one, so that a holder can tell its loading from the next.
TEST_F(ModuleTest, EachLoadingOfALibraryHasANumberOfItsOwn)
{
    HMODULE module = LoadLibraryW(u"qx_test_module.dll");
    ASSERT_NE(module, nullptr);
    const std::uint64_t first = ModuleLoadGeneration(module);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(LoadLibraryW(u"qx_test_module.dll"), module);
    EXPECT_EQ(ModuleLoadGeneration(module), first);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(ModuleLoadGeneration(module), first);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(ModuleLoadGeneration(module), 0u);
    HMODULE again = LoadLibraryW(u"qx_test_module.dll");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(ModuleLoadGeneration(again), 0u);
    EXPECT_NE(ModuleLoadGeneration(again), first);
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_EQ(ModuleLoadGeneration(nullptr), 0u);
}

TEST_F(ModuleTest, ALoadedLibraryCannotBeOpenedForSoleUse)
{
    // A copy of its own: the built module is shared by every test process running at the
    // same time, and any of them may hold it loaded.
    std::filesystem::create_directories(Linux("Program Files/Sole"));
    std::filesystem::copy_file(ApplicationFolderLinuxPath() + "/qx_test_module.so",
                               Linux("Program Files/Sole/Sole_Module.so"));
    const std::u16string file = u"\\Program Files\\Sole\\Sole_Module.so";
    const std::u16string name = u"\\Program Files\\Sole\\Sole_Module.dll";
    HMODULE module = LoadLibraryW(name.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(DeleteFileW(file.c_str()));
    EXPECT_TRUE(FreeLibrary(module));

    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // And while it is held so, it does not load.
    EXPECT_EQ(LoadLibraryW(name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(h);
}

TEST_F(ModuleTest, FullHandheldPathsMissingFilesAndSystemLibraries)
{
    const std::string built = ApplicationFolderLinuxPath() + "/qx_test_module.so";
    std::filesystem::create_directories(Linux("Program Files/Talvarenix shared"));
    std::filesystem::copy_file(built, Linux("Program Files/Talvarenix shared/Copy_Module.so"));

    HMODULE copy = LoadLibraryW(u"\\program files\\Talvarenix Shared\\copy_module.DLL");
    ASSERT_NE(copy, nullptr) << GetLastError();
    WCHAR path[MAX_PATH];
    GetModuleFileNameW(copy, path, MAX_PATH);
    EXPECT_EQ(std::u16string(path), u"\\Program Files\\Talvarenix shared\\Copy_Module.dll");
    EXPECT_EQ(GetModuleHandleW(u"copy_module.dll"), copy);
    EXPECT_TRUE(FreeLibrary(copy));

    EXPECT_EQ(LoadLibraryW(u"Vox_Xyz.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryW(u"\\..\\qx_test_module.dll"), nullptr);
    // A file that is not a library.
    std::filesystem::create_directories(Linux("Windows"));
    MakeLinuxFile("Windows/broken.so", "not a library");
    EXPECT_EQ(LoadLibraryW(u"broken.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);

    // The shell library's initialisation entry, by ordinal, does nothing and succeeds.
    HMODULE shell = LoadLibraryW(u"AYGSHELL.DLL");
    ASSERT_NE(shell, nullptr);
    FARPROC init = GetProcAddressW(shell, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(9)));
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(reinterpret_cast<INT_PTR (*)()>(init)(), TRUE);
    EXPECT_EQ(GetProcAddressW(shell, reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(10))), nullptr);
    EXPECT_EQ(GetModuleHandleW(u"aygshell.dll"), shell);
    EXPECT_TRUE(FreeLibrary(shell));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(ModuleTest, TheProgramItself)
{
    EXPECT_EQ(GetModuleHandleW(nullptr), static_cast<HMODULE>(::dlopen(nullptr, RTLD_LAZY)));
    const std::string program = ProgramLinuxPath();
    const std::u16string base = Utf8ToUtf16(program.substr(program.rfind('/') + 1));
    EXPECT_EQ(GetModuleHandleW((base + u".EXE").c_str()), GetModuleHandleW(nullptr));

    WCHAR path[512];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, 512), 0u);
    EXPECT_EQ(std::u16string(path), u"\\Program Files\\Talvarenix Dictionary\\" + base + u".exe");
}

TEST_F(ModuleTest, TheProgramPathOfAProcess)
{
    WCHAR own[512], ofSelf[512];
    ASSERT_GT(GetModuleFileNameW(nullptr, own, 512), 0u);
    ASSERT_GT(GetProcessImagePathW(GetCurrentProcessId(), ofSelf, 512), 0u);
    EXPECT_EQ(std::u16string(ofSelf), std::u16string(own));

    // Another process is shown as it shows itself: its program in the application folder.
    pid_t child = -1;
    char sleepName[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleepName, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    WCHAR other[512];
    const DWORD n = GetProcessImagePathW(static_cast<DWORD>(child), other, 512);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::u16string(other), u"\\Program Files\\Talvarenix Dictionary\\sleep.exe");

    // A process that is gone, and a buffer too small.
    SetLastError(0);
    EXPECT_EQ(GetProcessImagePathW(static_cast<DWORD>(child), other, 512), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    WCHAR tiny[4];
    EXPECT_EQ(GetProcessImagePathW(GetCurrentProcessId(), tiny, 4), 4u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

} // namespace
