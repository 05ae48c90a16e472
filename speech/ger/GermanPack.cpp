#include "speech/ger/GermanPack.h"

#include "speech/TextMapping.h"
#include "speech/ger/GermanText.h"

namespace {

constexpr LanguagePack kGermanPack{7, 10000, MapGermanText, true, GermanText};

} // namespace

const LanguagePack& GermanPack()
{
    return kGermanPack;
}
