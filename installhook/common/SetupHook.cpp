#include "installhook/common/SetupHook.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/user/Cursors.h"
#include "platform/user/Dialogs.h"

#include <dlfcn.h>

#include <vector>

namespace {

// The module whose code holds this function: the hook library that the installer
// loaded, whatever name its file has in the package.
HMODULE FindOwnModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FindOwnModule), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    const std::u16string base = DeviceBaseName(Utf8ToUtf16(info.dli_fname));
    return GetModuleHandleW(base.c_str());
}

} // namespace

HMODULE HookModule()
{
    static const HMODULE module = FindOwnModule();
    return module;
}

std::u16string LoadHookString(UINT id, int bufferChars)
{
    std::vector<WCHAR> buffer(static_cast<size_t>(bufferChars), 0);
    LoadStringW(HookModule(), id, buffer.data(), bufferChars);
    return std::u16string(buffer.data());
}

int HookMessage(HWND parent, const WCHAR* text, const WCHAR* title, UINT type)
{
    return MessageBoxW(parent, text, title, type | MB_TOPMOST | MB_SETFOREGROUND);
}

void ShowWaitCursor() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }

void RestoreNormalCursor() { SetCursor(nullptr); }

bool TextEqualNoCase(std::u16string_view a, std::u16string_view b) { return DeviceNamesEqual(a, b); }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && DeviceNamesEqual(text.substr(0, prefix.size()), prefix);
}
