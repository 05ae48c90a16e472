// Vox_Ger: the German speech module.

#include "speech/module/ModuleObject.h"
#include "speech/ger/GermanPack.h"

namespace {

// Allocated when the module is loaded and kept until it is unloaded.
SpeechModule gModule(GermanPack(), SpeechModule::AllocateSampleBuffer());

} // namespace

SpeechModule& TheSpeechModule()
{
    return gModule;
}
