// The calls both speech modules export, bound by name by the dictionary application.

#include "speech/module/ModuleObject.h"

QX_EXPORT INT Init_TTS()
{
    return TheSpeechModule().InitTTS();
}

QX_EXPORT INT DeInit_TTS()
{
    return TheSpeechModule().DeInitTTS();
}

QX_EXPORT INT Say_TTS(LPSTR text)
{
    return TheSpeechModule().SayTTS(text);
}
