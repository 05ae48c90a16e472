#include "tools/dictbuild/DalWriter.h"

#include "tools/dictbuild/DictBuildError.h"

#include <string>

namespace {

enum Tree : BYTE { RunCountTree, RunLengthTree, AttributeTree, KindTree, TreeCount };

constexpr WORD EmptyRecord = 0;
constexpr WORD RepeatAttributes = 128;
constexpr WORD StepDown = 64;
constexpr WORD StepUp = 128;
constexpr WORD Repeat = 192;

unsigned NibblesFor(std::uint64_t v)
{
    unsigned n = 0;
    while (v != 0) {
        v >>= 4;
        ++n;
    }
    return n;
}

struct Run {
    BYTE attribute;
    DWORD length;
};

std::vector<Run> RunsOf(const LinkRecord& record)
{
    std::vector<Run> runs;
    for (const LinkItem& item : record) {
        if (!runs.empty() && runs.back().attribute == item.attribute)
            ++runs.back().length;
        else
            runs.push_back({item.attribute, 1});
    }
    // 128 would read as "the previous list again": split a run in two instead.
    if (runs.size() == RepeatAttributes) {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].length >= 2) {
                --runs[r].length;
                runs.insert(runs.begin() + static_cast<long>(r) + 1, Run{runs[r].attribute, 1});
                return runs;
            }
        }
        throw DictBuildError("a record of 128 items with 128 different neighbouring attributes cannot be coded");
    }
    return runs;
}

bool SameAttributes(const LinkRecord& a, const LinkRecord& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].attribute != b[i].attribute)
            return false;
    return true;
}

// One integer: absolute when no running value of this block exists, else the shortest of
// absolute, a step from the running value, or a repeat of it.
void EncodeInteger(EncodedEntries& out, DWORD v, bool haveRunning, DWORD running)
{
    const unsigned highNibbles = NibblesFor(v >> 8);
    const unsigned absoluteBits = 8 + 4 * highNibbles;
    if (haveRunning) {
        if (v == running) {
            out.Symbol(KindTree, Repeat);
            return;
        }
        const bool up = v > running;
        const std::uint64_t d = up ? std::uint64_t(v) - running - 1 : std::uint64_t(running) - v - 1;
        const unsigned s = NibblesFor(d);
        if (4 * s <= absoluteBits) {
            out.Symbol(KindTree, static_cast<WORD>((up ? StepUp : StepDown) + s));
            for (unsigned j = 0; j < s; ++j)
                out.Raw(static_cast<DWORD>((d >> (4 * j)) & 0xF), 4);
            return;
        }
    }
    out.Symbol(KindTree, static_cast<WORD>(1 + highNibbles));
    out.Raw(v & 0xFF, 8);
    for (unsigned j = 2; j <= 1 + highNibbles; ++j)
        out.Raw((v >> (4 * j)) & 0xF, 4);
}

EncodedEntries EncodeRecords(const std::vector<LinkRecord>& records, WORD blockSize)
{
    EncodedEntries entries;
    const LinkRecord* lastList = nullptr;  // the last record with items in this block
    bool haveRunning = false;
    DWORD running = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LinkRecord& record = records[i];
        if (record.size() > 255)
            throw DictBuildError("record " + std::to_string(i) + " has more than 255 items");
        // A reader that jumps to a block knows nothing decoded before it.
        if (i % blockSize == 0) {
            lastList = nullptr;
            haveRunning = false;
        }
        entries.BeginEntry();
        if (record.empty()) {
            entries.Symbol(RunCountTree, EmptyRecord);
            continue;
        }
        if (lastList != nullptr && SameAttributes(*lastList, record)) {
            entries.Symbol(RunCountTree, RepeatAttributes);
        } else {
            const std::vector<Run> runs = RunsOf(record);
            entries.Symbol(RunCountTree, static_cast<WORD>(runs.size()));
            for (const Run& run : runs) {
                entries.Symbol(RunLengthTree, static_cast<WORD>(run.length));
                entries.Symbol(AttributeTree, run.attribute);
            }
        }
        lastList = &record;
        for (const LinkItem& item : record) {
            EncodeInteger(entries, item.value, haveRunning, running);
            running = item.value;
            haveRunning = true;
        }
    }
    return entries;
}

} // namespace

std::vector<BYTE> BuildLinkRecords(const std::vector<LinkRecord>& records, const DalOptions& options)
{
    if (records.empty())
        throw DictBuildError("a link file needs at least one record");
    const WORD blockSize = ChooseBlockSize(static_cast<DWORD>(records.size()), options.blockSize);
    const EncodedEntries entries = EncodeRecords(records, blockSize);
    std::vector<HuffmanCode> codes(TreeCount);
    CountSymbols(entries, codes);
    for (HuffmanCode& code : codes)
        code.Build();

    ContainerLayout layout;
    layout.signature = "DAL\"";
    layout.blockSize = blockSize;
    layout.wideThreshold = options.wideThreshold;
    layout.codes = &codes;
    layout.entries = &entries;
    layout.writeTables = [&](BitWriter& out) {
        for (const HuffmanCode& code : codes)
            code.WriteTree(out);
    };
    return WriteContainer(layout);
}
