#include "HelperProcess.h"

#include "platform/kernel/LastError.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/SystemPrograms.h"

namespace {

class ProcessTest : public HelperFixture {
protected:
    void SetUp() override
    {
        HelperFixture::SetUp();
        recorder_ = std::make_shared<RecordingSystemPrograms>();
        previous_ = InstallSystemPrograms(recorder_);
    }
    void TearDown() override
    {
        InstallSystemPrograms(previous_);
        HelperFixture::TearDown();
    }
    std::shared_ptr<RecordingSystemPrograms> recorder_;
    std::shared_ptr<SystemPrograms> previous_;
};

TEST_F(ProcessTest, CommandLinesArriveUnchanged)
{
    const std::u16string lines[] = {
        u"0",
        u"0007 Haus",
        u"",
        u"0 \\My Documents\\a b.txt",
        u"a \"quoted text\" and 'single' \\\"escaped\\\"",
        u"  leading and trailing blanks  ",
        u"$(touch /tmp/qx-pwned) `id` ; rm -rf ~ | cat > /dev/null & echo $HOME %PATH% * ?",
        u"\u0434\u043E\u043C \u00C4rger \u20AC",
        u"http://example.invalid/?softId=DERU&mobile=yes",
    };
    for (const std::u16string& line : lines) {
        SCOPED_TRACE(Utf16ToUtf8(line));
        Reset();
        EXPECT_EQ(Run("echo", line), 0u);
        EXPECT_EQ(Result(), Utf16ToUtf8(line));
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/qx-pwned"));
}

TEST_F(ProcessTest, NoDescriptorIsInherited)
{
    const int leaked = ::open("/dev/null", O_RDONLY); // without close-on-exec
    ASSERT_GE(leaked, 3);
    EXPECT_EQ(Run("fds", u""), 0u);
    EXPECT_EQ(Result().find(" " + std::to_string(leaked)), std::string::npos) << Result();
    ::close(leaked);
}

TEST_F(ProcessTest, MissingProgramsAndHandles)
{
    std::u16string line = u"x";
    PROCESS_INFORMATION pi{};
    EXPECT_FALSE(CreateProcessW((ApplicationFolderDevicePath() + u"\\no_such.exe").c_str(), line.data(), nullptr, nullptr,
                                FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(CreateProcessW(u"\\Nowhere\\x.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(CreateProcessW(u"\\..\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_TRUE(recorder_->Requests().empty());

    // A process's handles: the exit code, and closing them does not stop it.
    pi = Start("mutex", u"exit code test");
    EXPECT_TRUE(CloseHandle(pi.hThread));
    started_.back().hThread = CreateFinishedProcessHandle(0);
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 0u);
}

TEST_F(ProcessTest, SystemProgramsGoThroughTheTable)
{
    std::u16string url = u"http://example.invalid/?mobile=yes";
    std::u16string help = u"file:kzderu.htm#Main_Contents";
    std::u16string mail = u"mailto:support@example.invalid?subject=DERU";
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(u"\\Windows\\iexplore.exe", url.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_TRUE(CloseHandle(pi.hThread));
    ASSERT_TRUE(CreateProcessW(u"peghelp.exe", help.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    ASSERT_TRUE(CreateProcessW(u"\\windows\\TMAIL.EXE", mail.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    SHELLEXECUTEINFOW info{};
    info.cbSize = kShellExecuteInfoSize;
    info.lpVerb = u"open";
    info.lpFile = u"\\Windows\\qx_period.htm";
    info.lpParameters = u"";
    info.nShow = SW_SHOW;
    EXPECT_TRUE(ShellExecuteExW(&info));
    info.lpVerb = u"print";
    EXPECT_FALSE(ShellExecuteExW(&info));

    const auto requests = recorder_->Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].program, u"\\Windows\\iexplore.exe");
    EXPECT_EQ(requests[0].text, url);
    EXPECT_EQ(requests[1].program, u"peghelp.exe");
    EXPECT_EQ(requests[1].text, help);
    EXPECT_EQ(requests[2].text, mail);
    EXPECT_TRUE(requests[3].open);
    EXPECT_EQ(requests[3].program, u"\\Windows\\qx_period.htm");

    // A program file opened through the shell is started with its parameters.
    Reset();
    ::setenv("QX_HELPER_MODE", "echo", 1);
    const std::u16string helper = HelperPath();
    info.lpVerb = u"open";
    info.lpFile = helper.c_str();
    info.lpParameters = u"1 Wort";
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    ASSERT_TRUE(ShellExecuteExW(&info));
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    EXPECT_EQ(Result(), "1 Wort");
}

TEST(DesktopSystemPrograms, FileAddressesKeepEveryCharacterOfTheName)
{
    EXPECT_EQ(PercentEncoded("/tmp/dev/Windows/kzderu.htm"), "/tmp/dev/Windows/kzderu.htm");
    EXPECT_EQ(PercentEncoded("/a#b?c%2e d"), "/a%23b%3Fc%252e%20d");
    EXPECT_EQ(PercentEncoded("/%2e%2e/x"), "/%252e%252e/x");
    EXPECT_EQ(PercentEncoded("M\xC3\xBC"), "M%C3%BC");
}

TEST(DesktopSystemPrograms, RefusesWhatIsNoAddressOfItsKind)
{
    DesktopSystemPrograms desktop;
    EXPECT_FALSE(desktop.Start(u"\\Windows\\tmail.exe", u"--help"));
    EXPECT_FALSE(desktop.Start(u"\\Windows\\iexplore.exe", u"-e javascript"));
    EXPECT_FALSE(desktop.Start(u"\\Windows\\iexplore.exe", u"http://x\n-rf"));
    EXPECT_FALSE(desktop.Start(u"peghelp.exe", u"file:..\\..\\etc\\passwd#x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "no path leaves the device's root";
    // A help page may be named by its device path; one that is not there is not opened.
    EXPECT_FALSE(desktop.Start(u"peghelp.exe", u"file:\\windows\\kz-missing.htm#Awards"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(desktop.Start(u"\\Program Files\\iexplore.exe", u"http://x"));
    EXPECT_FALSE(desktop.Open(u"--version", u""));
    EXPECT_FALSE(desktop.Open(u"javascript:alert(1)", u""));
    EXPECT_TRUE(desktop.Start(u"\\Windows\\unload.exe", u"Talvarenix Dictionary"));
    EXPECT_FALSE(IsSystemProgram(u"\\Program Files\\iexplore.exe"));
    EXPECT_TRUE(IsSystemProgram(u"\\WINDOWS\\IExplore.exe"));
}

} // namespace
