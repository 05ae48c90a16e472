#pragma once
// The module's one engine object, defined by each language build's module source.

#include "speech/SpeechModule.h"

#define QX_EXPORT extern "C" __attribute__((visibility("default")))

SpeechModule& TheSpeechModule();
