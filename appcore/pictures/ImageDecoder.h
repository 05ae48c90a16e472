#pragma once
// The binding of the platform's image-decompression library: "imgdecmp.dll" is loaded by
// name and its "DecompressImageIndirect" looked up once, when the program starts; both
// stay for the whole run. A missing library or function leaves the skin pictures
// undecoded and nothing else.
//
// Threads: bind on the user-interface thread before any picture is loaded.

#include "platform/imaging/ImageDecompression.h"

// Loads the library and binds the function unless that was done; returns the function,
// null when the library or its export is missing (a later call tries again).
PFN_DecompressImageIndirect BindImageDecoder();
// The bound function, null before BindImageDecoder or when it found nothing.
PFN_DecompressImageIndirect BoundImageDecoder();
