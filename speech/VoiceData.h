#pragma once
// The voice of a language build as the voice builder (tools/voicebuild) writes it at build
// time: the unit index by unit code, the units' frame records, the codebook of reflection
// coefficients and the full table of segment amplitude targets (the build's fixed rows
// and the measured ones).

#include "speech/SoundTables.h"
#include "speech/VoicePack.h"

#include <array>
#include <cstdint>
#include <span>

struct VoiceData {
    std::span<const WORD> unitIndex;
    std::span<const BYTE> unitData;
    std::span<const CodebookEntry> codebook;
    std::span<const std::array<std::int8_t, 6>> segmentTargets;
};

const VoiceData& RussianVoiceData();
const VoiceData& GermanVoiceData();

VoicePack MakeVoicePack(const SoundTables& tables, const VoiceData& data);
