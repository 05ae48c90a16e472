#include "speech/ger/GermanPack.h"

#include "speech/TextMapping.h"
#include "speech/VoiceData.h"
#include "speech/ger/GermanText.h"

namespace {

constexpr LanguagePack kGermanPack{7, 10000, MapGermanText, true, GermanText, GermanVoice};

} // namespace

const LanguagePack& GermanPack()
{
    return kGermanPack;
}

const VoicePack& GermanVoice()
{
    static const VoicePack voice = MakeVoicePack(GermanSoundTables(), GermanVoiceData());
    return voice;
}
