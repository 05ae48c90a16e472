#pragma once
// The clipboard, one for all processes of the device. It is kept in the device root; a
// process that has it open holds it against every other process until it closes it.
// Data blocks are LocalAlloc blocks: SetClipboardData takes the block over, and the block
// GetClipboardData hands out belongs to the clipboard (valid until this process next
// empties the clipboard or asks for that format again).

#include "platform/kernel/BaseTypes.h"

#include <cstddef>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// FALSE with ERROR_ACCESS_DENIED while another process, or another window of this one,
// has it open.
BOOL OpenClipboard(HWND owner);
// FALSE with ERROR_CLIPBOARD_NOT_OPEN when this process does not have it open.
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Puts the block's bytes (its LocalAlloc size) on the clipboard under the format, in
// place of what that format held. Returns the block, or null when the clipboard is not
// open or the block is not a LocalAlloc block.
HANDLE SetClipboardData(UINT format, HANDLE data);
inline HANDLE SetClipboardData(UINT format, void* data) { return SetClipboardData(format, static_cast<HANDLE>(data)); }
inline HANDLE SetClipboardData(UINT format, std::nullptr_t) { return SetClipboardData(format, HANDLE{}); }
// The format's data as a block; null when the format is not there or the clipboard is
// not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
