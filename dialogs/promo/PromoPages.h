#pragma once
// The scheduler of the maker's promotional pages: a periodic page every given number of days
// and dated pages in the 30 days after a day of the year. Two moments persist in the pair's
// registry key as 8-byte local FILETIMEs: "LFTUP" (any page last shown) and "LFTCHK" (a
// dated page last shown). ShowDuePage opens at most one due page: its web address in the
// browser when the device is online, else its local copy "file://\Windows\" + file name +
// suffix. The address goes to the browser as its whole command line, one argument.
//
// Threads: user-interface thread; the 1000 ms wait after starting the browser blocks it.

#include "platform/kernel/Time.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

struct PromoPage {
    std::uint64_t when = 0;  // a period in 100 ns units, or a date as a FILETIME
    std::u16string url;      // at most 127 characters
    std::u16string fileName; // at most 127 characters, without suffix
};

class CPromoPages {
public:
    explicit CPromoPages(const std::u16string& keyPath);
    ~CPromoPages();
    CPromoPages(const CPromoPages&) = delete;
    CPromoPages& operator=(const CPromoPages&) = delete;

    void SetPageSuffix(const WCHAR* suffix) { pageSuffix = suffix != nullptr ? suffix : u""; }
    int AddPeriodicPage(const WCHAR* url, const WCHAR* fileName, DWORD days);
    int AddDatedPage(const WCHAR* url, const WCHAR* fileName, const SYSTEMTIME& date);
    void ShowDuePage();
    static BOOL IsOnline();

    std::uint64_t LastShown() const { return lastShown; }
    std::uint64_t LastChecked() const { return lastChecked; }

    static constexpr std::uint64_t kDay = 864000000000ull;
    static constexpr std::uint64_t kDatedWindow = 30 * kDay;

private:
    std::uint64_t ReadMoment(const WCHAR* name);
    void WriteMoment(const WCHAR* name, std::uint64_t value);
    void Open(const PromoPage& page);

    std::uint64_t lastShown = 0;
    std::uint64_t lastChecked = 0;
    HKEY key = nullptr;
    std::vector<PromoPage> periodicPages;
    std::vector<PromoPage> datedPages;
    std::u16string pageSuffix = u".htm";
};
