#include "tools/voicebuild/EndFades.h"

#include "speech/ProsodyState.h"
#include "speech/VoicePack.h"

#include <algorithm>

namespace voicebuild {

namespace {

// The end target of the last part of `code`'s row 1, or null where the sound tables fix
// the row or the code has no parts.
std::int8_t* LastEndTarget(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                           const std::string_view* names, int code)
{
    const bool fixed = std::any_of(tables.fixedTargets.begin(), tables.fixedTargets.end(),
                                   [&](const TargetRow& row) { return row.name == names[code]; });
    const size_t row = static_cast<size_t>(code) * 2 + 1;
    const PartLayout& lay = tables.parts[static_cast<size_t>(code)];
    const int last = PartCount(lay) - 1;
    if (fixed || row >= targets.size() || last < 0)
        return nullptr;
    return &targets[row][static_cast<size_t>(last + 3)];
}

bool IsVowel(const SoundTables& tables, int code)
{
    return (tables.features[static_cast<size_t>(code)] & feature::kVowel) != 0;
}

} // namespace

void GlideConsonantEnds(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                        const std::string_view* names, int silence)
{
    for (int code = 1; code < silence; ++code)
        if (!IsVowel(tables, code))
            if (std::int8_t* end = LastEndTarget(targets, tables, names, code))
                *end = kNoTarget;
}

void QuietenRelease(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                    const std::string_view* names, std::string_view name, int steps)
{
    for (int code = 1; code <= tables.unitFactor; ++code) {
        if (names[code] != name || (tables.features[static_cast<size_t>(code)] & feature::kStop) == 0 ||
            !LastEndTarget(targets, tables, names, code))
            continue;
        std::int8_t& start = targets[static_cast<size_t>(code) * 2 + 1][1];
        start = static_cast<std::int8_t>(std::max(0, start - steps));
    }
}

void FadeVowelEnds(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                   const std::string_view* names, int silence, int steps)
{
    for (int code = 1; code < silence; ++code)
        if (IsVowel(tables, code))
            if (std::int8_t* end = LastEndTarget(targets, tables, names, code))
                *end = static_cast<std::int8_t>(std::max(0, *end - steps));
}

bool BeforePause(const std::vector<Phone>& phones, int phone, int silence)
{
    const size_t next = static_cast<size_t>(phone) + 1;
    return phone >= 0 && next < phones.size() && !phones[next].codes.empty() && phones[next].codes[0] == silence;
}

} // namespace voicebuild
