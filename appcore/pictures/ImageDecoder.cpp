#include "appcore/pictures/ImageDecoder.h"

#include "platform/kernel/Module.h"

namespace {

bool gBound = false;
PFN_DecompressImageIndirect gDecompress = nullptr;

} // namespace

PFN_DecompressImageIndirect BindImageDecoder()
{
    if (gBound)
        return gDecompress;
    gBound = true;
    HMODULE library = LoadLibraryW(u"imgdecmp.dll");
    if (library != nullptr)
        gDecompress = reinterpret_cast<PFN_DecompressImageIndirect>(GetProcAddressA(library, "DecompressImageIndirect"));
    return gDecompress;
}

PFN_DecompressImageIndirect BoundImageDecoder() { return gDecompress; }
