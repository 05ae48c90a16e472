#pragma once
// Writes link records ("DAL\"" container): one record per entry of a list, each a list of
// items with an attribute byte and a 32-bit integer. Attributes are run-length coded and
// repeated lists refer back; integers are absolute, small steps from the integer before,
// or repeats of it, whichever is shortest.

#include "platform/kernel/BaseTypes.h"
#include "tools/dictbuild/ContainerWriter.h"

#include <vector>

struct LinkItem {
    BYTE attribute;
    DWORD value;
};

using LinkRecord = std::vector<LinkItem>;

struct DalOptions {
    WORD blockSize = 0;                      // 0 chooses
    DWORD wideThreshold = NormalFormLimit;
};

// The link file for the records in the order given; a record holds at most 255 items.
// Throws DictBuildError for a record that cannot be coded.
std::vector<BYTE> BuildLinkRecords(const std::vector<LinkRecord>& records, const DalOptions& options = {});

// The attribute byte of a translation: part of speech in bits 0-4, gender in bits 5-7.
constexpr BYTE TranslationAttribute(unsigned pos, unsigned gender)
{
    return static_cast<BYTE>((pos & 0x1F) | ((gender & 7) << 5));
}
