#include "speech/ger/GermanPack.h"

#include "speech/TextMapping.h"

namespace {

constexpr LanguagePack kGermanPack{7, 10000, MapGermanText, true};

} // namespace

const LanguagePack& GermanPack()
{
    return kGermanPack;
}
