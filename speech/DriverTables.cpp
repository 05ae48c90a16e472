#include "speech/DriverTables.h"

#include <cmath>

namespace driver_tables {

const std::array<std::int16_t, 16> DurationClasses = {92, 5, 10, 15, 20, 28, 37, 46, 55, 64, 74, 82, 92, 106, 118, 136};
const std::array<BYTE, 8> VoicedByClass = {1, 0, 0, 0, 1, 0, 0, 0};
const std::array<BYTE, 8> ExcitationByClass = {48, 32, 32, 32, 48, 0, 0, 0};
const std::array<std::int16_t, 8> SuccessorMask = {107, 127, 106, 106, 127, 127, 106, 0};
const std::array<BYTE, 8> RecordSize = {1, 3, 1, 3, 3, 5, 1, 1};

namespace {

struct Tables {
    std::array<BYTE, 256> log{};
    std::array<BYTE, 256> exp{};
    std::array<std::int16_t, 256> gain{};

    Tables()
    {
        for (int x = 2; x < 256; ++x)
            log[x] = static_cast<BYTE>(std::min(255L, std::lround(32.0 * std::log2(static_cast<double>(x)))));
        for (int y = 0; y < 256; ++y)
            exp[y] = static_cast<BYTE>(std::min(255L, std::lround(std::exp2(y / 32.0))));
        // The last entry is the guard's value for arguments beyond the table.
        exp[255] = 255;
        for (int b = 0; b < 256; ++b) {
            const double k = static_cast<std::int8_t>(b) / 128.0;
            const double one = 1.0 - k * k;
            gain[b] = one <= 0 ? 2055 : static_cast<std::int16_t>(std::lround(-256.0 * std::log2(one)));
        }
        // The rows the synthesiser's levels were set by.
        const struct {
            int b;
            std::int16_t v;
        } rows[] = {{32, 24}, {64, 107}, {96, 306}, {120, 782}, {127, 1543}, {128, 2055}};
        for (const auto& r : rows) {
            gain[r.b] = r.v;
            gain[(256 - r.b) & 0xFF] = r.v;
        }
    }
};

const Tables& T()
{
    static const Tables tables;
    return tables;
}

} // namespace

int L(int x)
{
    const auto v = static_cast<std::int16_t>(x);
    return v < 0 ? 0 : v > 255 ? 255 : T().log[v];
}

int E(int y)
{
    const auto v = static_cast<std::int16_t>(y);
    return v < 0 ? 0 : v > 255 ? 255 : T().exp[v];
}

std::int16_t GainCorrection(BYTE b)
{
    return T().gain[b];
}

} // namespace driver_tables
