#include "tools/voicebuild/PartLevels.h"

#include "speech/ProsodyState.h"
#include "speech/VoicePack.h"

#include <algorithm>
#include <cmath>

namespace voicebuild {

double DbPerTargetStep()
{
    return 2 * 20 * std::log10(2.0) / 16;
}

void OffsetPartLevels(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                      const std::string_view* names, const std::vector<PartLevelOffset>& offsets)
{
    for (const PartLevelOffset& o : offsets) {
        if (o.row < 0 || o.row > 1 || o.part < 0 || o.part > 2)
            continue;
        if (std::any_of(tables.fixedTargets.begin(), tables.fixedTargets.end(),
                        [&](const TargetRow& row) { return row.name == o.name; }))
            continue;
        const auto steps = static_cast<int>(std::lround(-o.db / DbPerTargetStep()));
        for (int code = 1; code <= tables.unitFactor; ++code) {
            const size_t row = static_cast<size_t>(code) * 2 + static_cast<size_t>(o.row);
            if (names[code] != o.name || row >= targets.size() ||
                o.part >= PartCount(tables.parts[static_cast<size_t>(code)]))
                continue;
            for (size_t at : {static_cast<size_t>(o.part), static_cast<size_t>(o.part + 3)}) {
                std::int8_t& t = targets[row][at];
                if (t != kNoTarget)
                    t = static_cast<std::int8_t>(std::clamp(t + steps, 0, 110));
            }
        }
    }
}

void StartVowelsAtMiddle(std::vector<std::array<std::int8_t, 6>>& targets, const SoundTables& tables,
                         const std::string_view* names)
{
    for (int code = 1; code <= tables.unitFactor; ++code) {
        if ((tables.features[static_cast<size_t>(code)] & feature::kVowel) == 0 ||
            PartCount(tables.parts[static_cast<size_t>(code)]) < 2 ||
            std::any_of(tables.fixedTargets.begin(), tables.fixedTargets.end(),
                        [&](const TargetRow& row) { return row.name == names[code]; }))
            continue;
        for (size_t row = static_cast<size_t>(code) * 2; row < static_cast<size_t>(code) * 2 + 2; ++row)
            if (row < targets.size() && targets[row][4] != kNoTarget)
                targets[row][0] = targets[row][4];
    }
}

} // namespace voicebuild
