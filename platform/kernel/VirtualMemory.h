#pragma once
// Virtual memory: address space is reserved in whole 64 KB units and pages inside a
// reservation are committed (made usable) and decommitted on their own, as on the handheld.
// Built on anonymous mappings: a reservation is an inaccessible mapping, a commit makes its
// pages accessible, a decommit drops their contents and makes them inaccessible again.

#include "platform/kernel/BaseTypes.h"

constexpr DWORD MEM_COMMIT = 0x00001000;
constexpr DWORD MEM_RESERVE = 0x00002000;
constexpr DWORD MEM_DECOMMIT = 0x00004000;
constexpr DWORD MEM_RELEASE = 0x00008000;

constexpr DWORD PAGE_NOACCESS = 0x01;
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;

// The unit in which address space is reserved; reservations start on a multiple of it.
constexpr SIZE_T VIRTUAL_ALLOCATION_GRANULARITY = 0x10000;

// MEM_RESERVE: reserves size bytes (rounded up to 64 KB) at address (rounded down to 64 KB),
// or anywhere when address is null. MEM_COMMIT: commits the pages that the range touches,
// which must lie inside one reservation; MEM_RESERVE | MEM_COMMIT does both. Newly
// committed pages read as zero; pages already committed keep their contents.
// Returns the start of the reservation or of the first committed page; null on failure
// with GetLastError: ERROR_INVALID_PARAMETER, ERROR_INVALID_ADDRESS or
// ERROR_NOT_ENOUGH_MEMORY.
LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);

// MEM_DECOMMIT: decommits the pages the range touches (size 0 at the start of a reservation
// means the whole reservation). MEM_RELEASE: frees the reservation that starts at address;
// size must be 0. FALSE on failure with ERROR_INVALID_PARAMETER or ERROR_INVALID_ADDRESS.
BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);

// The device's memory for commits, in bytes, so that tests can run the system on a small
// handheld; 0 (the default) means no limit beyond the host's. Commits that would exceed it
// fail with ERROR_NOT_ENOUGH_MEMORY. The committed total counts every live reservation.
void QxSetCommitLimit(SIZE_T bytes);
SIZE_T QxCommittedBytes();
