#include "appcore/pictures/ImageDecoder.h"

#include "platform/kernel/Module.h"

namespace {

PFN_DecompressImageIndirect gDecompress = nullptr;

} // namespace

PFN_DecompressImageIndirect BindImageDecoder()
{
    if (gDecompress != nullptr)
        return gDecompress;
    HMODULE library = LoadLibraryW(u"imgdecmp.dll");
    if (library == nullptr)
        return nullptr;
    gDecompress = reinterpret_cast<PFN_DecompressImageIndirect>(GetProcAddressA(library, "DecompressImageIndirect"));
    if (gDecompress == nullptr)
        FreeLibrary(library);
    return gDecompress;
}

PFN_DecompressImageIndirect BoundImageDecoder() { return gDecompress; }
