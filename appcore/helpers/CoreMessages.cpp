#include "appcore/helpers/CoreMessages.h"

#include "platform/kernel/WideString.h"

#include <cstdio>

namespace {

CoreMessageBoxProc gMessageBox = nullptr;

} // namespace

CoreMessageBoxProc SetCoreMessageBox(CoreMessageBoxProc proc)
{
    CoreMessageBoxProc previous = gMessageBox;
    gMessageBox = proc;
    return previous;
}

int ShowCoreMessage(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type)
{
    if (gMessageBox != nullptr)
        return gMessageBox(owner, text.c_str(), caption.c_str(), type);
    std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
    return 1; // IDOK
}
