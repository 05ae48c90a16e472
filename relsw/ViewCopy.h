#pragma once
// Copying bytes out of a view of a block that another process may shrink at any moment.
// Touching a page that the block's file no longer backs raises SIGBUS; the copy goes
// through the kernel instead, for which such a page is only an address it cannot read.

#include "platform/kernel/BaseTypes.h"

// Copies size bytes from the start of view into out; returns how many were copied from
// the start on, fewer when the view stops being readable.
size_t CopyFromView(const BYTE* view, size_t size, BYTE* out);
