#include "tools/voicebuild/FrameReduction.h"

#include <algorithm>
#include <cmath>

namespace voicebuild {

int DefaultRecordCount(int samples, int rate)
{
    return samples > rate * 45 / 1000 ? 2 : 1;
}

int RecordCount(int samples, int rate, const RecordSettings& settings)
{
    const int base = DefaultRecordCount(samples, rate);
    if (settings.recordMs <= 0)
        return base;
    const double most = settings.recordMs * rate / 1000.0;
    return std::max(base, static_cast<int>(std::ceil(samples / most - 1e-9)));
}

std::vector<std::pair<int, int>> RecordSpans(int from, int to, int count)
{
    std::vector<std::pair<int, int>> spans;
    const int length = to - from;
    for (int i = 0; i < count; ++i)
        spans.emplace_back(from + length * i / count, from + length * (i + 1) / count);
    return spans;
}

int UnitBytes(const std::vector<SegmentRecords>& segments)
{
    int bytes = 0;
    for (const SegmentRecords& s : segments)
        bytes += s.silent ? 1 : s.fixed ? 10 : 2 + 3 * s.count;
    return bytes;
}

int UnitRecords(const std::vector<SegmentRecords>& segments)
{
    int records = 0;
    for (const SegmentRecords& s : segments)
        records += s.silent ? 1 : s.fixed ? 2 : s.count;
    return records;
}

void FitUnit(std::vector<SegmentRecords>& segments, int maxBytes, int maxRecords)
{
    while (UnitBytes(segments) > maxBytes || UnitRecords(segments) > maxRecords) {
        SegmentRecords* densest = nullptr;
        for (SegmentRecords& s : segments)
            if (!s.silent && !s.fixed && s.count > 1 &&
                (!densest || s.samples * densest->count < densest->samples * s.count))
                densest = &s;
        if (!densest)
            return;
        --densest->count;
    }
}

std::vector<double> CompensatedLengths(const std::vector<double>& lengths, int defaultCount, double roundingSamples)
{
    const auto extra = static_cast<int>(lengths.size()) - defaultCount;
    if (extra <= 0 || roundingSamples <= 0)
        return lengths;
    const double off = extra * roundingSamples / static_cast<double>(lengths.size());
    std::vector<double> out;
    for (double l : lengths)
        out.push_back(std::max(1.0, l - off));
    return out;
}

} // namespace voicebuild
