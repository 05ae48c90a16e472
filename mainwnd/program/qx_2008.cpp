// The program's static start-up, in this order: a device shown on a desktop display for
// the first time gets its desktop screen, the image decoder library is bound, then the
// application object is constructed (settings, related software, single-instance test),
// all before the framework's entry (qx_afx_main) runs.

#include "appcore/pictures/ImageDecoder.h"
#include "mainwnd/app/DesktopProfile.h"
#include "mainwnd/app/DictionaryApp.h"

namespace {

// Statics of one file are made in their order.
[[maybe_unused]] const bool gDesktopProfile = ChooseDesktopProfile();
[[maybe_unused]] const PFN_DecompressImageIndirect gImageDecoder = BindImageDecoder();

} // namespace

CDictionaryApp theApp;
