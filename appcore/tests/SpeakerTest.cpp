#include "appcore/speech/Speaker.h"

#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/tests/EngineFiles.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

// The 16-bit samples of the WAV sink's file (those after the 44-byte header).
std::vector<SHORT> WavSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<SHORT> samples;
    if (b.size() < 44 || std::string(b.data() + 36, 4) != "data")
        return samples;
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        samples.push_back(static_cast<SHORT>(static_cast<BYTE>(b[at]) | static_cast<BYTE>(b[at + 1]) << 8));
    return samples;
}

bool IsWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[44] = {};
    in.read(head, sizeof head);
    return in.gcount() == 44 && std::string(head, 4) == "RIFF" && std::string(head + 36, 4) == "data";
}

// What the Say button's tool bar was told: (command, enabled) per TB_ENABLEBUTTON.
std::vector<std::pair<WPARAM, LPARAM>> gToolBarCalls;
DWORD gToolBarThread = 0;
DWORD gHandlerThread = 0;

LRESULT ToolBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kToolBarEnableButton) {
        gToolBarCalls.emplace_back(wParam, lParam);
        gHandlerThread = GetCurrentThreadId();
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const char* const kPair = "pos\tN\n"
                          "1\tHaus\t\tдом|N\n"
                          "2\tдом\t\tHaus|N\n";

// A German-Russian installation with both speech modules in its application folder, a
// little engine for the sides' lower-casing and code pages, a tool bar window and the
// WAV sink.
class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qx-speech-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        appDir = pattern;
        ::setenv("QX_APP_FOLDER", appDir.c_str(), 1);
        ::setenv("QX_WAVE_OUT", (appDir + "/out.wav").c_str(), 1);
        std::ofstream(appDir + "/product.ini") << "key=A-B-DERU-X-3.05";
        for (const char* module : {"Vox_Rus", "Vox_Ger"})
            std::filesystem::copy_file(std::string(QX_APP_DIR) + "/" + module + ".so",
                                       appDir + "/" + module + ".so");
        settings.Load();
        WriteEngineSet(dir, "GerRus", kPair, 7, 25);
        ASSERT_EQ(OpenEngine(engine, EnginePaths(dir, "GerRus"), 7, 25), 1);

        WNDCLASSW wc{};
        wc.lpfnWndProc = ToolBarProc;
        wc.lpszClassName = u"AppCoreTestToolBar";
        RegisterClassW(&wc);
        toolBar = CreateWindowExW(0, u"AppCoreTestToolBar", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(toolBar, nullptr);
        gToolBarCalls.clear();
        gToolBarThread = GetCurrentThreadId();
    }

    void TearDown() override
    {
        engine.Close();
        if (toolBar != nullptr)
            DestroyWindow(toolBar);
        ResetWindowSystem();
        ::unsetenv("QX_WAVE_OUT");
        ::unsetenv("QX_APP_FOLDER");
        std::error_code ec;
        std::filesystem::remove_all(appDir, ec);
    }

    // Handles messages until the tool bar has been told n times (at most 60 s).
    bool PumpUntilToolBarCalls(size_t n)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (gToolBarCalls.size() < n && std::chrono::steady_clock::now() < until) {
            MSG msg{};
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            usleep(1000);
        }
        return gToolBarCalls.size() >= n;
    }

    // The samples a module writes for bytes said to it directly.
    std::vector<SHORT> SaidDirectly(HMODULE module, const char* bytes)
    {
        std::filesystem::remove(appDir + "/out.wav");
        auto init = reinterpret_cast<int (*)()>(GetProcAddressA(module, "Init_TTS"));
        auto say = reinterpret_cast<int (*)(char*)>(GetProcAddressA(module, "Say_TTS"));
        auto deinit = reinterpret_cast<int (*)()>(GetProcAddressA(module, "DeInit_TTS"));
        char text[256] = {};
        std::strncpy(text, bytes, 255); // the module may rewrite its text in place
        init();
        say(text);
        deinit();
        return WavSamples(appDir + "/out.wav");
    }

    TempDir dir;
    std::string appDir;
    CAppSettings settings;
    CDictEngine engine;
    HWND toolBar = nullptr;
};

TEST_F(SpeakerTest, ModuleNamesBySide)
{
    EXPECT_EQ(CSpeaker::SpeechModuleName(settings, TRUE), u"\\Program Files\\Talvarenix Dictionary\\Vox_GER.dll");
    EXPECT_EQ(CSpeaker::SpeechModuleName(settings, FALSE), u"\\Program Files\\Talvarenix Dictionary\\Vox_RUS.dll");
    CAppSettings japanese;
    japanese.lang[1].code3 = u"JPN(KANA)";
    japanese.lang[1].id = 250;
    EXPECT_EQ(CSpeaker::SpeechModuleName(japanese, FALSE), u"\\Program Files\\Talvarenix Dictionary\\Vox_JPN.dll");
    japanese.lang[1].code3 = u"JPN(KANJI)";
    japanese.lang[1].id = 249;
    EXPECT_EQ(CSpeaker::SpeechModuleName(japanese, FALSE),
              u"\\Program Files\\Talvarenix Dictionary\\Vox_JPN(KANJI).dll");
}

TEST_F(SpeakerTest, EachSideSpeaksItsWordThroughItsModuleAndTheButtonComesBack)
{
    CSpeaker speaker(&settings, &engine);
    speaker.LoadSpeechModules();
    ASSERT_NE(speaker.speechModule[0], nullptr);
    ASSERT_NE(speaker.speechModule[1], nullptr);
    speaker.SetToolBar(toolBar);

    const struct {
        const char16_t* text;
        BOOL side2;
        const char* spoken; // in the side's code page, lower-cased
    } cases[] = {
        {u"Haus [Gebäude]", FALSE, "haus "},
        {u"ДОМ<transcript> (dom)</transcript>", TRUE, "\xe4\xee\xec"},
    };
    for (const auto& c : cases) {
        std::vector<SHORT> expected = SaidDirectly(speaker.speechModule[c.side2 ? 1 : 0], c.spoken);
        ASSERT_TRUE(IsWav(appDir + "/out.wav"));
        std::filesystem::remove(appDir + "/out.wav");
        gToolBarCalls.clear();

        speaker.speechText = c.text;
        speaker.speechSide2 = c.side2;
        speaker.StartSpeaking();
        ASSERT_TRUE(PumpUntilToolBarCalls(2));
        EXPECT_FALSE(speaker.speaking);
        ASSERT_EQ(gToolBarCalls.size(), 2u);
        EXPECT_EQ(gToolBarCalls[0], std::make_pair(WPARAM{ID_TB_SAY}, LPARAM{FALSE}));
        EXPECT_EQ(gToolBarCalls[1], std::make_pair(WPARAM{ID_TB_SAY}, LPARAM{TRUE}));
        EXPECT_EQ(gHandlerThread, gToolBarThread); // handled on the interface thread

        // The sink holds what the module plays for exactly that text.
        EXPECT_TRUE(IsWav(appDir + "/out.wav"));
        EXPECT_EQ(WavSamples(appDir + "/out.wav"), expected);
    }
}

TEST_F(SpeakerTest, ASideWithoutItsModuleOnlyGivesTheButtonBack)
{
    std::filesystem::remove(appDir + "/Vox_Rus.so");
    CSpeaker speaker(&settings, &engine);
    speaker.LoadSpeechModules();
    EXPECT_EQ(speaker.speechModule[1], nullptr);
    speaker.SetToolBar(toolBar);
    speaker.speechText = u"дом";
    speaker.speechSide2 = TRUE;
    speaker.StartSpeaking();
    ASSERT_TRUE(PumpUntilToolBarCalls(2));
    EXPECT_FALSE(speaker.speaking);
    EXPECT_FALSE(std::filesystem::exists(appDir + "/out.wav"));
}

// What a recording module was called with: "init", "say <bytes as hex>", "deinit".
std::string RecordedCalls(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Recording modules in place of the real ones, logging to the file or FIFO at log.
void UseRecordingModules(const std::string& appDir, const std::string& log)
{
    for (const char* module : {"Vox_Rus", "Vox_Ger"}) {
        std::filesystem::remove(appDir + "/" + module + ".so");
        std::filesystem::copy_file(std::string(QX_TEST_DIR) + "/appcore_test_vox.so", appDir + "/" + module + ".so");
    }
    ::setenv("QX_TEST_VOX_LOG", log.c_str(), 1);
}

TEST_F(SpeakerTest, TheModuleGetsTheLowerCasedTextInTheSidesCodePage)
{
    const std::string log = appDir + "/calls.txt";
    UseRecordingModules(appDir, log);
    CSpeaker speaker(&settings, &engine);
    speaker.LoadSpeechModules();
    speaker.SetToolBar(toolBar);
    const struct {
        const char16_t* text;
        BOOL side2;
        const char* calls;
    } cases[] = {
        {u"STRASSE [Notiz]...", FALSE, "init\nsay 737472617373652020\ndeinit\n"},
        {u"Дом<transcript> (dom)</transcript>", TRUE, "init\nsay e4eeec\ndeinit\n"},
        {u"Größe", FALSE, "init\nsay 6772f6df65\ndeinit\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(log);
        gToolBarCalls.clear();
        speaker.speechText = c.text;
        speaker.speechSide2 = c.side2;
        speaker.StartSpeaking();
        ASSERT_TRUE(PumpUntilToolBarCalls(2));
        EXPECT_EQ(RecordedCalls(log), c.calls);
    }
    ::unsetenv("QX_TEST_VOX_LOG");
}

TEST_F(SpeakerTest, ASecondPressWhileSpeakingIsDropped)
{
    // The module's log is a FIFO: the speaking thread waits in Init_TTS until it is read.
    const std::string log = appDir + "/calls.fifo";
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    UseRecordingModules(appDir, log);
    CSpeaker speaker(&settings, &engine);
    speaker.LoadSpeechModules();
    speaker.SetToolBar(toolBar);
    speaker.speechText = u"Haus";
    speaker.speechSide2 = FALSE;
    speaker.StartSpeaking();
    EXPECT_TRUE(speaker.speaking);
    speaker.StartSpeaking(); // dropped: the first utterance is still held
    // Let the module go on, reading what it logs until it has ended. The FIFO stays open
    // for reading and writing throughout, so no call of the module finds it without a reader.
    std::string calls;
    std::thread reader([&] {
        int fd = ::open(log.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return;
        char buffer[256];
        ssize_t n = 0;
        while (calls.find("deinit\n") == std::string::npos && (n = ::read(fd, buffer, sizeof buffer)) > 0)
            calls.append(buffer, static_cast<size_t>(n));
        ::close(fd);
    });
    bool told = PumpUntilToolBarCalls(2);
    reader.join();
    ASSERT_TRUE(told);
    EXPECT_FALSE(speaker.speaking);
    EXPECT_EQ(calls, "init\nsay 68617573\ndeinit\n");
    ASSERT_EQ(gToolBarCalls.size(), 2u);
    EXPECT_EQ(gToolBarCalls[0], std::make_pair(WPARAM{ID_TB_SAY}, LPARAM{FALSE}));
    EXPECT_EQ(gToolBarCalls[1], std::make_pair(WPARAM{ID_TB_SAY}, LPARAM{TRUE}));
    ::unsetenv("QX_TEST_VOX_LOG");
}

TEST_F(SpeakerTest, APressAsTheLastThreadEndsLeavesTheButtonDisabledWhileSpeaking)
{
    const std::string log = appDir + "/calls.txt";
    UseRecordingModules(appDir, log);
    CSpeaker speaker(&settings, &engine);
    speaker.LoadSpeechModules();
    speaker.SetToolBar(toolBar);
    speaker.speechText = u"Haus";
    speaker.speechSide2 = FALSE;
    speaker.StartSpeaking();
    // Without messages handled here, the thread clears speaking and then waits for the
    // tool bar to take its enabling.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (speaker.speaking && std::chrono::steady_clock::now() < until)
        usleep(1000);
    ASSERT_FALSE(speaker.speaking);
    speaker.StartSpeaking();
    ASSERT_TRUE(PumpUntilToolBarCalls(4));
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {
        {ID_TB_SAY, FALSE}, {ID_TB_SAY, TRUE}, {ID_TB_SAY, FALSE}, {ID_TB_SAY, TRUE}};
    EXPECT_EQ(gToolBarCalls, expected);
    EXPECT_EQ(RecordedCalls(log), "init\nsay 68617573\ndeinit\ninit\nsay 68617573\ndeinit\n");
    ::unsetenv("QX_TEST_VOX_LOG");
}

TEST(SpokenText, PreparedAsTheModulesExpectIt)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"Haus [Gebäude]", u"Haus "},
        {u"und so weiter...", u"und so weiter "},
        {u"a...b...c", u"a b c"},
        {u"Tisch<transcript> (tɪʃ)</transcript>", u"Tisch"},
        {u"Bank<comment>Geld</comment>", u"Bank"},
        {u"x] und [y", u"x] und [y"},
        {u"[nur Notiz]", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSpeaker::PrepareSpokenText(c.in), c.out);

    char polish[256] = "12 kot";
    CSpeaker::SpaceDigits(polish);
    EXPECT_STREQ(polish, "1 2  kot");
    char full[256];
    std::memset(full, '7', 255);
    full[255] = 0;
    CSpeaker::SpaceDigits(full);
    EXPECT_EQ(std::strlen(full), 255u);
}

} // namespace
