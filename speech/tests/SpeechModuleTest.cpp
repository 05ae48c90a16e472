#include "speech/SpeechModule.h"
#include "speech/ger/GermanPack.h"
#include "speech/rus/RussianPack.h"
#include "speech/tests/WavFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace speech_test;

void NoWait(DWORD) {}

class SpeechModuleTest : public WaveSinkFixture {
protected:
    std::unique_ptr<SpeechModule> Make(const LanguagePack& pack, bool withBuffer = true)
    {
        return std::make_unique<SpeechModule>(pack, withBuffer ? SpeechModule::AllocateSampleBuffer() : nullptr, NoWait);
    }
};

TEST_F(SpeechModuleTest, InstanceLivesFromTheFirstInitToTheLastDeInit)
{
    struct Build {
        const LanguagePack& pack;
        DWORD key;
    };
    for (const Build& b : {Build{RussianPack(), 25}, Build{GermanPack(), 7}}) {
        SCOPED_TRACE(b.key);
        auto module = Make(b.pack);
        EXPECT_EQ(module->DeInitTTS(), 0);
        EXPECT_EQ(module->SlotCount(), 0u);

        ASSERT_EQ(module->InitTTS(), 1);
        VoiceInstance* instance = module->CurrentInstance();
        ASSERT_NE(instance, nullptr);
        EXPECT_NE(instance->output.samples, nullptr);
        EXPECT_EQ(instance->output.capacity, 0x40000u);
        EXPECT_EQ(instance->output.sampleCount, 0u);
        EXPECT_EQ(instance->output.key, b.key);
        ASSERT_NE(instance->output.onBufferFull, nullptr);
        // The module's buffer-full handler starts the buffer over.
        instance->output.sampleCount = 5000;
        EXPECT_EQ(instance->output.onBufferFull(&instance->output), 0);
        EXPECT_EQ(instance->output.sampleCount, 0u);

        ASSERT_EQ(module->InitTTS(), 1);
        EXPECT_EQ(module->CurrentInstance(), instance);
        EXPECT_EQ(module->Slot()->useCount, 2u);
        EXPECT_EQ(module->SlotCount(), 1u);

        EXPECT_EQ(module->DeInitTTS(), 1);
        EXPECT_EQ(module->CurrentInstance(), instance);
        EXPECT_EQ(module->Slot()->useCount, 1u);
        char text[] = "ja";
        EXPECT_EQ(module->SayTTS(text), 1);

        EXPECT_EQ(module->DeInitTTS(), 1);
        EXPECT_EQ(module->CurrentInstance(), nullptr);
        EXPECT_EQ(module->SlotCount(), 0u);
        EXPECT_EQ(module->SayTTS(text), 0);
        EXPECT_EQ(module->DeInitTTS(), 0);
    }
}

TEST_F(SpeechModuleTest, InitZeroesTheSampleBufferOfANewInstance)
{
    auto module = Make(RussianPack());
    ASSERT_EQ(module->InitTTS(), 1);
    SHORT* samples = module->CurrentInstance()->output.samples;
    std::fill_n(samples, kSampleBufferCapacity, SHORT{77});
    module->DeInitTTS();
    ASSERT_EQ(module->InitTTS(), 1);
    EXPECT_EQ(module->CurrentInstance()->output.samples, samples);
    EXPECT_EQ(std::count(samples, samples + kSampleBufferCapacity, SHORT{0}), static_cast<long>(kSampleBufferCapacity));
}

TEST_F(SpeechModuleTest, WithoutASampleBufferInitFailsEveryTimeAndLeavesNoSlot)
{
    auto module = Make(GermanPack(), false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(module->InitTTS(), 0);
        EXPECT_EQ(module->SlotCount(), 0u);
        EXPECT_EQ(module->CurrentInstance(), nullptr);
    }
    char text[] = "ja";
    EXPECT_EQ(module->SayTTS(text), 0);
}

TEST_F(SpeechModuleTest, SayWideNeedsAnInstanceAndText)
{
    auto module = Make(RussianPack());
    EXPECT_EQ(module->SayTTSW(u"\u0414\u0430", Utf16UnitToCp1251), 0);
    ASSERT_EQ(module->InitTTS(), 1);
    EXPECT_EQ(module->SayTTSW(nullptr, Utf16UnitToCp1251), 0);
    EXPECT_EQ(module->SayTTSW(u"", Utf16UnitToCp1251), 0);
    EXPECT_EQ(module->SayTTSW(u"\u0414\u0430", Utf16UnitToCp1251), 1);
    ExpectMonoPcm(ReadWav(wav_), 10800);
}

TEST(Cp1251Test, ConvertsUnitByUnit)
{
    const std::pair<WCHAR, BYTE> cases[] = {
        {u'A', 'A'}, {0x0000, 0x00}, {0x007F, 0x7F},
        // Д and а: «Да» is spoken as the Windows-1251 bytes 0xC4 0xE0.
        {0x0414, 0xC4}, {0x0430, 0xE0}, {0x0410, 0xC0}, {0x044F, 0xFF},
        {0x0401, 0xA8}, {0x0451, 0xB8}, {0x2116, 0xB9}, {0x20AC, 0x88}, {0x0402, 0x80}, {0x0457, 0xBF},
        {0x00A0, 0xA0}, {0x2014, 0x97}, {0x2122, 0x99},
        // Not in the code page: Greek alpha, the C1 control that would be 0x98, a
        // surrogate, a Cyrillic letter outside the Russian block.
        {0x03B1, 0x7F}, {0x0098, 0x7F}, {0x0080, 0x7F}, {0xD83D, 0x7F}, {0x0450, 0x7F}, {0xFFFF, 0x7F},
    };
    for (auto [unit, byte] : cases)
        EXPECT_EQ(Utf16UnitToCp1251(unit), byte) << std::hex << unsigned(unit);
    // 0x98 is unassigned and never produced.
    for (unsigned u = 0; u <= 0xFFFF; ++u)
        ASSERT_NE(Utf16UnitToCp1251(static_cast<WCHAR>(u)), 0x98) << std::hex << u;
}

} // namespace
