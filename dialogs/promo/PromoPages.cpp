#include "dialogs/promo/PromoPages.h"

#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/SystemInfo.h"

namespace {

constexpr size_t kTextLimit = 127;

std::uint64_t FromFileTime(const FILETIME& t)
{
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

FILETIME ToFileTime(std::uint64_t v)
{
    return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

std::u16string Cut(const WCHAR* text)
{
    std::u16string s = text != nullptr ? text : u"";
    if (s.size() > kTextLimit)
        s.resize(kTextLimit);
    return s;
}

// Now as a local FILETIME; false when the conversion fails.
bool Now(std::uint64_t& out, SYSTEMTIME* parts = nullptr)
{
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME t{};
    if (!SystemTimeToFileTime(&local, &t))
        return false;
    if (parts != nullptr)
        *parts = local;
    out = FromFileTime(t);
    return true;
}

} // namespace

CPromoPages::CPromoPages(const std::u16string& keyPath)
{
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) != ERROR_SUCCESS)
        key = nullptr;
    lastShown = ReadMoment(u"LFTUP");
    lastChecked = ReadMoment(u"LFTCHK");
}

CPromoPages::~CPromoPages()
{
    if (key != nullptr)
        RegCloseKey(key);
}

std::uint64_t CPromoPages::ReadMoment(const WCHAR* name)
{
    BYTE data[8] = {};
    DWORD size = sizeof(data);
    DWORD type = REG_NONE;
    if (key != nullptr && RegQueryValueExW(key, name, nullptr, &type, data, &size) == ERROR_SUCCESS && size == 8) {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | data[i];
        return v;
    }
    // Today at 00:00, written so that the next run finds it.
    SYSTEMTIME today{};
    GetLocalTime(&today);
    today.wHour = today.wMinute = today.wSecond = today.wMilliseconds = 0;
    FILETIME t{};
    const std::uint64_t value = SystemTimeToFileTime(&today, &t) ? FromFileTime(t) : 0;
    WriteMoment(name, value);
    return value;
}

void CPromoPages::WriteMoment(const WCHAR* name, std::uint64_t value)
{
    if (key == nullptr)
        return;
    BYTE data[8];
    for (int i = 0; i < 8; ++i)
        data[i] = static_cast<BYTE>(value >> (8 * i));
    RegSetValueExW(key, name, 0, REG_BINARY, data, sizeof(data));
}

int CPromoPages::AddPeriodicPage(const WCHAR* url, const WCHAR* fileName, DWORD days)
{
    periodicPages.push_back({static_cast<std::uint64_t>(days) * kDay, Cut(url), Cut(fileName)});
    return static_cast<int>(periodicPages.size()) - 1;
}

int CPromoPages::AddDatedPage(const WCHAR* url, const WCHAR* fileName, const SYSTEMTIME& date)
{
    FILETIME t{};
    const std::uint64_t when = SystemTimeToFileTime(&date, &t) ? FromFileTime(t) : 0;
    datedPages.push_back({when, Cut(url), Cut(fileName)});
    return static_cast<int>(datedPages.size()) - 1;
}

BOOL CPromoPages::IsOnline()
{
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) && (flags & INTERNET_CONNECTION_CONFIGURED) != 0 &&
           (flags & INTERNET_CONNECTION_OFFLINE) == 0;
}

void CPromoPages::ShowDuePage()
{
    std::uint64_t now = 0;
    SYSTEMTIME nowParts{};
    if (!Now(now, &nowParts))
        return;
    for (const PromoPage& page : datedPages) {
        SYSTEMTIME date{};
        const FILETIME stored = ToFileTime(page.when);
        if (!FileTimeToSystemTime(&stored, &date))
            continue;
        date.wYear = nowParts.wYear;
        FILETIME moved{};
        if (!SystemTimeToFileTime(&date, &moved))
            continue; // 29 February in a year without it
        const std::uint64_t day = FromFileTime(moved);
        if (now >= day && lastChecked <= day && now - day < kDatedWindow) {
            lastShown = lastChecked = now;
            WriteMoment(u"LFTUP", lastShown);
            WriteMoment(u"LFTCHK", lastChecked);
            Open(page);
            return;
        }
    }
    for (const PromoPage& page : periodicPages) {
        if (lastShown + page.when < now) {
            lastShown = now;
            WriteMoment(u"LFTUP", lastShown);
            Open(page);
            return;
        }
    }
}

void CPromoPages::Open(const PromoPage& page)
{
    std::u16string line = IsOnline() ? page.url : u"file://\\Windows\\" + page.fileName + pageSuffix;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(u"\\Windows\\iexplore.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &info)) {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        Sleep(1000);
    }
}
