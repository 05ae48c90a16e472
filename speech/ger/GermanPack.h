#pragma once
// The German build: key 7, 10000 Hz, Windows-1252 text mapped in the caller's buffer.

#include "speech/LanguagePack.h"

const LanguagePack& GermanPack();
// The sound side's tables and the voice of the build.
const VoicePack& GermanVoice();
