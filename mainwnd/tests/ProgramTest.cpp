// The program qx_2008 run as a real process on a fresh device: it starts headless with the
// main dialog on the screen, keeps one instance per pair (a second start hands its command
// line over and ends), writes the pair state file and the settings at Exit and reads them
// back at the next start, keeps a damaged state file's good records, and ends with the
// interface module's message when the data set is missing.

#include "ProgramFixture.h"

#include "platform/kernel/ByteOrder.h"
#include "platform/registry/Registry.h"
#include "platform/user/DeviceBus.h"

#include <cstring>
#include <set>

namespace {

constexpr UINT kExitCommand = 341;
const std::u16string kCaptionDirection1 = u"Talvarenix GER->RUS";
const std::u16string kCaptionDirection2 = u"Talvarenix RUS->GER";
constexpr char kDefaultDictionary[] = "\\My Documents\\KZ Dictionary\\DERU_def_dict.dic";

struct StateRecord {
    std::string path; // UTF-8
    DWORD enabled;
};

std::vector<StateRecord> ParseStateFile(const std::vector<unsigned char>& bytes)
{
    std::vector<StateRecord> out;
    if (bytes.size() < 4)
        return out;
    const DWORD count = ReadLe32(bytes.data());
    for (DWORD i = 0; i < count && 4 + (i + 1) * 516 <= bytes.size(); ++i) {
        const unsigned char* r = bytes.data() + 4 + i * 516;
        std::u16string path;
        for (int u = 0; u < 256 && ReadLe16(r + 2 * u) != 0; ++u)
            path.push_back(static_cast<char16_t>(ReadLe16(r + 2 * u)));
        out.push_back({Utf16ToUtf8(path), ReadLe32(r + 512)});
    }
    return out;
}

std::vector<unsigned char> StateFileBytes(DWORD count, const std::vector<StateRecord>& records, size_t extraBytes)
{
    std::vector<unsigned char> bytes(4, 0);
    WriteLe32(bytes.data(), count);
    for (const StateRecord& r : records) {
        std::vector<unsigned char> record(516, 0);
        const std::u16string path = Utf8ToUtf16(r.path);
        for (size_t u = 0; u < path.size(); ++u)
            WriteLe16(record.data() + 2 * u, path[u]);
        WriteLe32(record.data() + 512, r.enabled);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    bytes.insert(bytes.end(), extraBytes, 0x41);
    return bytes;
}

DWORD ReadSetting(const WCHAR* name, DWORD missing = 0xFFFFFFFF)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return missing;
    DWORD value = missing, type = 0, size = sizeof value;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        value = missing;
    RegCloseKey(key);
    return value;
}

void WriteSetting(const WCHAR* name, DWORD value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Talvarenix\\QXDERU", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// The share of pixels in a rectangle of the screen that are dark (text and lines).
double DarkShare(const Surface& s, RECT r)
{
    int dark = 0, all = 0;
    for (int y = r.top; y < r.bottom && y < s.height; ++y)
        for (int x = r.left; x < r.right && x < s.width; ++x) {
            const std::uint32_t p = s.pixels[static_cast<size_t>(y) * s.width + x];
            const int sum = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
                            static_cast<int>(p & 0xFF);
            dark += sum < 3 * 100 ? 1 : 0;
            ++all;
        }
    return all == 0 ? 0 : static_cast<double>(dark) / all;
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class ProgramScreenTest : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override
    {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
        ProgramTest::SetUp();
    }
};

TEST_P(ProgramScreenTest, StartsHeadlessWithTheMainDialogOnTheScreen)
{
    JoinScreen();
    auto program = Start();
    // The splash window first: the program's picture centred on the screen, 180 pixels
    // square on a screen narrower than 480, else 360.
    const int size = GetParam().width >= 480 ? 360 : 180;
    bool splashShown = WaitUntil([&] {
        const Surface s = CaptureScreen();
        std::set<std::uint32_t> colours;
        for (int y = (s.height - size) / 2; y < (s.height + size) / 2; y += 4)
            for (int x = (s.width - size) / 2; x < (s.width + size) / 2; x += 4)
                colours.insert(s.pixels[static_cast<size_t>(y) * s.width + x]);
        return colours.size() > 20;
    }, 10000);
    EXPECT_TRUE(splashShown) << "no splash picture on the screen";
    if (splashShown)
        SaveSurfaceAsPng(CaptureScreen(), pictures_ + "/splash-" + GetParam().name + ".png");
    ASSERT_NE(WaitForStartUp(), nullptr) << "no request window: the start-up did not finish";
    HWND main = WaitForWindow(kCaptionDirection1);
    ASSERT_NE(main, nullptr) << "no main window captioned " << Utf16ToUtf8(kCaptionDirection1);
    // The splash window is gone once the request window exists.
    EXPECT_EQ(FindWindowW(u"SplashWnd", nullptr), nullptr);

    // The word list's rows (the first headwords) stand below the input line, and the tool
    // bar's icons above the command bar. A loaded machine paints them well after the
    // dialog's frame, so the screen is waited for until it shows them.
    const int s = GetParam().width >= 480 ? 2 : 1;
    auto listRows = [&](const Surface& screen) {
        return DarkShare(screen, RECT{4 * s, 60 * s, screen.width - 20 * s, 130 * s});
    };
    auto toolBarIcons = [&](const Surface& screen) {
        return DarkShare(screen, RECT{0, screen.height - 50 * s, screen.width, screen.height - 26 * s});
    };
    WaitUntil([&] {
        const Surface now = CaptureScreen();
        return listRows(now) > 0.01 && toolBarIcons(now) > 0.02;
    }, 60000);
    const Surface screen = SettledScreen(std::string("main-") + GetParam().name);
    ASSERT_EQ(screen.width, GetParam().width);
    ASSERT_EQ(screen.height, GetParam().height);
    EXPECT_GT(listRows(screen), 0.01) << "the word list shows no rows";
    EXPECT_GT(toolBarIcons(screen), 0.02) << "the tool bar shows no icons";
    EXPECT_EQ(program->WaitFor(0), -2) << "the program ended by itself";
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramScreenTest,
                         ::testing::Values(ScreenCase{"240x320", 240, 320}, ScreenCase{"480x640", 480, 640}),
                         [](const auto& info) { return std::string(info.param.name) == "240x320" ? "Low" : "High"; });

TEST_F(ProgramTest, ASecondStartSendsItsWholeCommandLineToTheRequestWindow)
{
    // This process stands in for the running instance: a window with the request title.
    struct Received {
        ULONG_PTR kind = 0;
        DWORD bytes = 0;
        std::u16string text;
        int count = 0;
    } received;
    MessageLog::Get().handler = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
        if (message != WM_COPYDATA)
            return false;
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        received.kind = data->dwData;
        received.bytes = data->cbData;
        received.text.assign(static_cast<const char16_t*>(data->lpData), data->cbData / 2);
        ++received.count;
        *result = TRUE;
        return true;
    };
    ASSERT_NE(MakeTop(u"QXDERU", RECT{0, 0, 0, 0}, WS_POPUP), nullptr);

    struct Case {
        std::vector<std::string> args;
        std::u16string text;
    };
    for (const Case& c : {Case{{"0", "Haus"}, u"0 Haus"}, Case{{}, u""}}) {
        received = {};
        auto second = Start(c.args);
        int status = -2;
        WaitUntil([&] {
            Pump();
            return (status = second->WaitFor(0)) != -2;
        });
        EXPECT_EQ(status, 0);
        ASSERT_EQ(received.count, 1) << Utf16ToUtf8(c.text);
        EXPECT_EQ(received.kind, 1u);
        EXPECT_EQ(received.bytes, (c.text.size() + 1) * 2);
        EXPECT_EQ(received.text, c.text + u'\0');
    }
    MessageLog::Get().handler = nullptr;
}

TEST_F(ProgramTest, ASecondRealStartEndsAndTheFirstComesToTheFront)
{
    JoinScreen();
    auto first = Start();
    ASSERT_NE(WaitForStartUp(), nullptr);
    HWND main = WaitForWindow(kCaptionDirection1);
    ASSERT_NE(main, nullptr);
    // The request window and the caption exist while the dialog still initialises, hidden;
    // the dialog takes the device's front only when it is shown after that. The start-up
    // is over once the program holds the device's front and the screen shows its word
    // list's rows and tool bar icons, painted after the dialog came to the front.
    std::uint32_t foregroundProcess = 0, foregroundWindow = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const Surface screen = CaptureScreen();
        return DeviceForeground(&foregroundProcess, &foregroundWindow) &&
               foregroundProcess == static_cast<std::uint32_t>(first->Pid()) &&
               DarkShare(screen, RECT{4, 60, screen.width - 20, 130}) > 0.01 &&
               DarkShare(screen, RECT{0, screen.height - 50, screen.width, screen.height - 26}) > 0.02;
    }, 60000)) << "the started program's dialog did not come to the front: "
               << (DeviceForeground(&foregroundProcess, &foregroundWindow)
                       ? "process " + std::to_string(foregroundProcess) + " window " +
                             std::to_string(foregroundWindow) + " is"
                       : std::string("no living process is"))
               << ", the program being " << first->Pid() << " and its dialog "
               << reinterpret_cast<UINT_PTR>(main) << "; rows "
               << DarkShare(CaptureScreen(), RECT{4, 60, 220, 130}) << ", icons "
               << DarkShare(CaptureScreen(), RECT{0, 270, 240, 294});
    // Something else comes to the front meanwhile.
    HWND mine = MakeTop(u"Other", RECT{0, 26, 240, 320});
    SetForegroundWindow(mine);
    // The device has put it in front once the screen shows it (blank) where the dialog's
    // selected first row was: only then is the second start's hand-over the newer event.
    ASSERT_TRUE(WaitUntil([&] {
        Pump();
        return CaptureScreen().At(120, 60) == 0xFFFFFFu;
    }, 60000)) << "the other window did not come to the front";

    // Generous limits: on a loaded machine the hand-over and the activation that follows
    // take seconds; the waits end as soon as their condition holds.
    auto second = Start({"1", "Haus"});
    EXPECT_EQ(second->WaitFor(60000), 0);
    EXPECT_EQ(first->WaitFor(0), -2) << "the first instance ended";
    EXPECT_TRUE(WaitUntil([&] {
        return DeviceForeground(&foregroundProcess, &foregroundWindow) &&
               foregroundProcess == static_cast<std::uint32_t>(first->Pid());
    }, 60000)) << "the first instance (" << first->Pid() << ") is not in front: "
               << (DeviceForeground(&foregroundProcess, &foregroundWindow)
                       ? "process " + std::to_string(foregroundProcess) + " is, this test being " +
                             std::to_string(::getpid())
                       : std::string("no living process is"));
}

TEST_F(ProgramTest, ExitWritesTheStateFileAndTheSettingsAndARestartReadsThemBack)
{
    {
        auto program = Start();
        ASSERT_NE(WaitForStartUp(), nullptr);
        HWND main = WaitForWindow(kCaptionDirection1);
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(std::filesystem::exists(StateFile())) << "the state file is written at exit, not before";
        PostMessageW(main, WM_COMMAND, kExitCommand, 0);
        EXPECT_EQ(program->WaitFor(15000), 0);
    }
    // The default user dictionary was created, enabled and listed.
    const auto records = ParseStateFile(ReadBytes(StateFile()));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].path, kDefaultDictionary);
    EXPECT_EQ(records[0].enabled, 1u);
    EXPECT_TRUE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/DERU_def_dict.dic")));
    // The settings were saved: the divider position of the screen and the direction.
    EXPECT_EQ(ReadSetting(u"progress_pos"), 136u);
    EXPECT_EQ(ReadSetting(u"direct_save"), 1u);

    // A changed setting and the list are read back by the next start.
    WriteSetting(u"direct_save", 0);
    {
        auto program = Start();
        ASSERT_NE(WaitForStartUp(), nullptr);
        HWND main = WaitForWindow(kCaptionDirection2);
        ASSERT_NE(main, nullptr) << "the saved direction 2 was not read back";
        SettledScreen("main-direction2");
        PostMessageW(main, WM_COMMAND, kExitCommand, 0);
        EXPECT_EQ(program->WaitFor(15000), 0);
    }
    const auto again = ParseStateFile(ReadBytes(StateFile()));
    ASSERT_EQ(again.size(), 1u) << "the listed default dictionary was attached a second time";
    EXPECT_EQ(again[0].path, kDefaultDictionary);
    EXPECT_EQ(ReadSetting(u"direct_save"), 0u);
}

TEST_F(ProgramTest, ADamagedStateFileKeepsItsWholeRecordsAndDropsMissingFiles)
{
    // A first run creates the default dictionary.
    {
        auto program = Start();
        ASSERT_NE(WaitForStartUp(), nullptr);
        HWND main = WaitForWindow(kCaptionDirection1);
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_COMMAND, kExitCommand, 0);
        ASSERT_EQ(program->WaitFor(15000), 0);
    }
    // Count 4: the default dictionary, a deleted file, then half a record (an interrupted
    // write).
    const auto damaged =
        StateFileBytes(4, {{kDefaultDictionary, 1}, {"\\My Documents\\KZ Dictionary\\gone.dic", 1}}, 200);
    std::ofstream(StateFile(), std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                                      static_cast<std::streamsize>(damaged.size()));
    {
        auto program = Start();
        ASSERT_NE(WaitForStartUp(), nullptr);
        HWND main = WaitForWindow(kCaptionDirection1);
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_COMMAND, kExitCommand, 0);
        ASSERT_EQ(program->WaitFor(15000), 0);
    }
    const auto records = ParseStateFile(ReadBytes(StateFile()));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].path, kDefaultDictionary);
    EXPECT_EQ(records[0].enabled, 1u);
    EXPECT_EQ(ReadBytes(StateFile()).size(), 4u + 516u);
}

TEST_F(ProgramTest, AMissingDataSetEndsTheProgramWithTheInterfaceModulesMessage)
{
    std::filesystem::remove(appFolder_ + "/Data/GERRUS_l1_key.bin");
    auto program = Start();
    // The interface language follows the device: English unless told otherwise.
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowW(nullptr, u"Warning");
        if (box == nullptr)
            box = FindWindowW(nullptr, u"Warnung");
        return box != nullptr;
    })) << "no message box";
    SettledScreen("missing-data-set");
    EXPECT_EQ(FindWindowW(nullptr, u"QXDERU"), nullptr) << "the start-up went on after the failure";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program->WaitFor(15000), 3);
    EXPECT_FALSE(std::filesystem::exists(Linux("My Documents/KZ Dictionary/DERU_def_dict.dic")));
}

} // namespace
