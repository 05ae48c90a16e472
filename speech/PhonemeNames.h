#pragma once
// The names of the phoneme codes of both builds (index = code; empty: no name).

#include <string_view>

// Codes 0..128 of the Russian inventory.
const std::string_view* RussianPhonemeNames();
// Codes 0..132 of the German inventory.
const std::string_view* GermanPhonemeNames();
