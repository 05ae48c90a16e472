// Vox_Rus: the Russian speech module, which also speaks UTF-16 text.

#include "speech/module/ModuleObject.h"
#include "speech/rus/RussianPack.h"

namespace {

// Allocated when the module is loaded and kept until it is unloaded.
SpeechModule gModule(RussianPack(), SpeechModule::AllocateSampleBuffer());

} // namespace

SpeechModule& TheSpeechModule()
{
    return gModule;
}

QX_EXPORT INT Say_TTS_W(LPCWSTR text)
{
    return gModule.SayTTSW(text, Utf16UnitToCp1251);
}
