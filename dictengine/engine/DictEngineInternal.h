#pragma once
// What the engine's own sources share and nothing outside the engine may use: the sizes
// of its text buffers and the fields of its merged-index pools. The build refuses this
// header anywhere but in dictengine/engine/.

#include "platform/kernel/BaseTypes.h"

#include <cstring>

// Characters of a headword, translation or candidate buffer, the terminator included.
constexpr int TextChars = 256;
// Bytes of a text in a side's 8-bit code page, as a side's compare takes it.
constexpr int TextBytes = 512;

// A 32-bit field of a merged-index pool or position list. These live only in memory, in
// the host's order, and may sit at any byte offset.
inline DWORD GetDword(const BYTE* at)
{
    DWORD v;
    std::memcpy(&v, at, 4);
    return v;
}

inline void PutDword(BYTE* at, DWORD value) { std::memcpy(at, &value, 4); }

// Adds delta (modulo 2^32) to count consecutive position fields.
void AddToPositions(BYTE* positions, LONG count, DWORD delta);

class CDictEngine;

// Checks the engine's invariants (CDictEngine::CheckInvariants) when it goes out of scope,
// in the Debug build only, and stops the program when one is broken. Each operation after
// which they must hold declares one first, so that the check follows every return.
class EngineInvariantCheck {
public:
    explicit EngineInvariantCheck(CDictEngine& engine) : engine(engine) {}
    ~EngineInvariantCheck();
    EngineInvariantCheck(const EngineInvariantCheck&) = delete;
    EngineInvariantCheck& operator=(const EngineInvariantCheck&) = delete;

private:
    CDictEngine& engine;
};

// A UTF-16 path in the platform's default code page, cut at 255 bytes; null stays null.
const char* PathBytesOf(const WCHAR* path, char (&out)[256]);
// Copies at most 255 characters and removes trailing blanks.
void CopyTrimmed(const WCHAR* source, WCHAR* destination);
