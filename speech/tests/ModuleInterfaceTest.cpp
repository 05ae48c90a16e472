// The built modules, loaded from the application folder by file name.

#include "speech/tests/ModuleLoader.h"
#include "speech/tests/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace speech_test;

using InitFn = INT();
using SayFn = INT(LPSTR);
using SayWideFn = INT(LPCWSTR);

struct Calls {
    InitFn* init;
    InitFn* deinit;
    SayFn* say;
    SayWideFn* sayWide;
};

Calls Bind(const LoadedModule& m)
{
    return {m.Bind<InitFn>("Init_TTS"), m.Bind<InitFn>("DeInit_TTS"), m.Bind<SayFn>("Say_TTS"),
            m.Bind<SayWideFn>("Say_TTS_W")};
}

struct ModuleCase {
    const char* name;
    DWORD rate;
    bool hasSayWide;
};
const ModuleCase kModules[] = {{"Vox_Rus", 10800, true}, {"Vox_Ger", 10000, false}};

class ModuleInterfaceTest : public WaveSinkFixture {};

TEST_F(ModuleInterfaceTest, BothModulesLoadTogetherAndBindTheirCallsByName)
{
    LoadedModule rus("Vox_Rus");
    LoadedModule ger("Vox_Ger");
    ASSERT_TRUE(rus.Loaded());
    ASSERT_TRUE(ger.Loaded());
    const Calls r = Bind(rus);
    const Calls g = Bind(ger);
    for (const Calls& c : {r, g}) {
        EXPECT_NE(c.init, nullptr);
        EXPECT_NE(c.deinit, nullptr);
        EXPECT_NE(c.say, nullptr);
    }
    EXPECT_NE(r.sayWide, nullptr);
    EXPECT_EQ(g.sayWide, nullptr);
    // Each module keeps its own engine: an instance in one is none in the other.
    ASSERT_EQ(r.init(), 1);
    EXPECT_EQ(g.deinit(), 0);
    EXPECT_EQ(r.deinit(), 1);
    EXPECT_EQ(r.deinit(), 0);
}

TEST_F(ModuleInterfaceTest, UseCountsAndCallsWithoutAnInstance)
{
    for (const ModuleCase& mc : kModules) {
        SCOPED_TRACE(mc.name);
        LoadedModule m(mc.name);
        ASSERT_TRUE(m.Loaded());
        const Calls c = Bind(m);
        char text[] = "da";
        EXPECT_EQ(c.deinit(), 0);
        EXPECT_EQ(c.say(text), 0);
        EXPECT_EQ(c.init(), 1);
        EXPECT_EQ(c.init(), 1);
        EXPECT_EQ(c.deinit(), 1);
        EXPECT_EQ(c.say(text), 1);
        EXPECT_EQ(c.deinit(), 1);
        EXPECT_EQ(c.say(text), 0);
        EXPECT_EQ(c.deinit(), 0);
        if (mc.hasSayWide) {
            EXPECT_EQ(c.sayWide(u"\u0414\u0430"), 0);
        }
    }
}

TEST_F(ModuleInterfaceTest, SayPlaysThroughTheWaveformOutputAtTheBuildsRate)
{
    for (const ModuleCase& mc : kModules) {
        SCOPED_TRACE(mc.name);
        std::filesystem::remove(wav_);
        LoadedModule m(mc.name);
        const Calls c = Bind(m);
        ASSERT_EQ(c.init(), 1);
        char text[] = "ja";
        EXPECT_EQ(c.say(text), 1);
        ExpectMonoPcm(ReadWav(wav_), mc.rate);
        EXPECT_EQ(c.deinit(), 1);
    }
}

TEST_F(ModuleInterfaceTest, GermanModuleSpeaksFromTheCallersMappedText)
{
    LoadedModule ger("Vox_Ger");
    const Calls g = Bind(ger);
    ASSERT_EQ(g.init(), 1);
    char text[] = "Gr\xFC\xDF" "e...";
    EXPECT_EQ(g.say(text), 1);
    EXPECT_STREQ(text, "Gr\x81se.");
    g.deinit();

    LoadedModule rus("Vox_Rus");
    const Calls r = Bind(rus);
    ASSERT_EQ(r.init(), 1);
    char russian[] = "\xE4`\xE0...";
    EXPECT_EQ(r.say(russian), 1);
    EXPECT_STREQ(russian, "\xE4`\xE0...") << "the Russian module only reads the text";
    r.deinit();
}

TEST_F(ModuleInterfaceTest, RussianModuleSpeaksWideText)
{
    LoadedModule rus("Vox_Rus");
    const Calls r = Bind(rus);
    ASSERT_EQ(r.init(), 1);
    EXPECT_EQ(r.sayWide(nullptr), 0);
    EXPECT_EQ(r.sayWide(u""), 0);
    EXPECT_EQ(r.sayWide(u"\u0414\u0430 \u03B1"), 1);
    ExpectMonoPcm(ReadWav(wav_), 10800);
    r.deinit();
}

TEST_F(ModuleInterfaceTest, WithoutASoundDeviceSayStillSucceedsSilently)
{
    UseNoDevice();
    for (const ModuleCase& mc : kModules) {
        SCOPED_TRACE(mc.name);
        LoadedModule m(mc.name);
        const Calls c = Bind(m);
        ASSERT_EQ(c.init(), 1);
        char text[] = "ja";
        EXPECT_EQ(c.say(text), 1);
        EXPECT_EQ(c.deinit(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(wav_));
}

} // namespace
