// The program's static start-up, in this order: the image decoder library is bound, then
// the application object is constructed (settings, related software, single-instance
// test), all before the framework's entry (qx_afx_main) runs.

#include "appcore/pictures/ImageDecoder.h"
#include "mainwnd/app/DictionaryApp.h"

namespace {

// A static of its own that runs first: statics of one file are made in their order.
const PFN_DecompressImageIndirect gImageDecoder = BindImageDecoder();

} // namespace

CDictionaryApp theApp;
