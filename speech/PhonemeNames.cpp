#include "speech/PhonemeNames.h"

#include <array>

namespace {

// The names from the silence unit on, the same in both builds (Russian codes 51..128).
constexpr std::string_view kShared[] = {
    "sl", "-", "$1", "$2", "`", "$4", "\"", "'", "$7", "$8",
    "#-4", "#-3", "#-2", "#-1", "#0", "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11",
    "$D", "$A", "$S", "$W", "$P", "$C",
    "+rd1", "+rd2", "+dn", "+sup", "+bn1", "+bn2", "+bn3", "+blk", "+v", "+wh", "", "", "",
    ";",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "$oo", "$xx", "$qq", "$jj", "$xb", "$xc",
    "@",
};
static_assert(std::size(kShared) == 128 - 51 + 1);

constexpr std::string_view kRussian[] = {
    "", "p", "pj", "t", "tj", "k", "kj", "b", "bj", "d", "dj", "g", "gj",
    "m", "mj", "n", "nj",
    "f", "fj", "v", "vj", "s", "sj", "z", "zj", "x", "xj", "sh", "zh",
    "c", "ch", "Sj",
    "l", "lj", "r", "rj", "=r", "=rj", "j",
    "i", "e", "a", "A", "o", "u", "U", "y", "I", "E", "^", "=",
};
static_assert(std::size(kRussian) == 51);

constexpr std::string_view kGerman[] = {
    "", "p", "p0", "t", "t0", "k", "k0", "b", "d", "g", "m", "M", "n", "N", "ng", "f", "s", "sh", "c", "x", "v",
    "z", "zh", "h", "l", "L", "r0", "r", "R", "j", "w", "?",
    "i", "y", "I", "Y", "e", "oe", "E", "EE", "OE", "aa", "a", "O", "o", "U", "u", "=", "=R", "aj", "aw", "oj",
    "En", "an", "on",
};
static_assert(std::size(kGerman) == 55);

template <size_t N>
constexpr auto Join(const std::string_view (&head)[N])
{
    std::array<std::string_view, N + std::size(kShared)> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = head[i];
    for (size_t i = 0; i < std::size(kShared); ++i)
        all[N + i] = kShared[i];
    return all;
}

constexpr auto kRussianAll = Join(kRussian);
constexpr auto kGermanAll = Join(kGerman);
static_assert(kRussianAll.size() == 129 && kGermanAll.size() == 133);

} // namespace

const std::string_view* RussianPhonemeNames()
{
    return kRussianAll.data();
}

const std::string_view* GermanPhonemeNames()
{
    return kGermanAll.data();
}
