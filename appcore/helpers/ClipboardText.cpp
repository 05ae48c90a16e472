#include "appcore/helpers/ClipboardText.h"

#include "appcore/helpers/CoreMessages.h"
#include "appcore/settings/AppSettings.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/LocalMemory.h"
#include "platform/kernel/WideString.h"
#include "platform/shell/Clipboard.h"

#include <cstring>

namespace {

HWND gMainWindow = nullptr;

void ShowClipboardError(const char16_t* text)
{
    ShowCoreMessage(gMainWindow, text, CAppSettings::GetProductTitle(), kMessageOk);
}

} // namespace

void SetClipboardOwnerWindow(HWND mainWindow) { gMainWindow = mainWindow; }

void CopyToClipboard(const WCHAR* text)
{
    if (!OpenClipboard(gMainWindow)) {
        ShowClipboardError(u"Error Open");
        return;
    }
    if (!EmptyClipboard()) {
        ShowClipboardError(u"Error Empty");
    } else {
        const size_t length = text != nullptr ? WideLength(text) : 0;
        HLOCAL block = LocalAlloc(LMEM_FIXED, (length + 1) * sizeof(WCHAR));
        if (block != nullptr) {
            WCHAR* units = static_cast<WCHAR*>(static_cast<void*>(block));
            if (length > 0)
                std::memcpy(units, text, length * sizeof(WCHAR));
            units[length] = 0;
            if (SetClipboardData(CF_UNICODETEXT, block) == nullptr)
                LocalFree(block);
        }
    }
    if (!CloseClipboard())
        ShowClipboardError(u"Error Close");
}

std::u16string GetClipboardText()
{
    if (!OpenClipboard(gMainWindow))
        return {};
    std::u16string text;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
        const WCHAR* units = static_cast<const WCHAR*>(static_cast<void*>(data));
        const size_t capacity = LocalSize(data) / sizeof(WCHAR);
        size_t length = 0;
        while (length < capacity && units[length] != 0)
            ++length;
        text.assign(units, length);
    }
    CloseClipboard();
    return text;
}

void ShowLastError(HWND parent)
{
    WCHAR* message = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<LPWSTR>(&message), 0, nullptr);
    ShowCoreMessage(parent, message != nullptr ? message : u"", u"Talvarenix Dictionary", kMessageInformation);
    if (message != nullptr)
        LocalFree(message);
}
