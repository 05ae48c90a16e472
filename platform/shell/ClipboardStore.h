#pragma once
// The stored form of the device's clipboard, which every process of the device reads and
// writes: "QXCB", a 32-bit count, then per format a 32-bit format number, a 32-bit byte
// count and the bytes; numbers little-endian. The bytes come from other processes, so the
// reader checks every length against what is there.

#include "platform/kernel/BaseTypes.h"

#include <map>
#include <string>

using ClipboardFormats = std::map<UINT, std::string>;

// Empty formats for bytes that are not a whole, well-formed store.
ClipboardFormats ParseClipboardStore(const std::string& bytes);
std::string SerializeClipboardStore(const ClipboardFormats& formats);
