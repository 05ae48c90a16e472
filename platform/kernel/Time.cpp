#include "platform/kernel/Time.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/LastError.h"

namespace {

constexpr LONGLONG kTicksPerMs = 10000;
constexpr LONGLONG kTicksPerDay = 864000000000LL;

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1601-01-01 of a civil date, and back (proleptic Gregorian calendar).
LONGLONG DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const LONGLONG yoe = y - era * 400;
    const LONGLONG doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const LONGLONG daysSince1970 = era * 146097 + doe - 719468;
    return daysSince1970 + 134774; // 1601-01-01 lies 134774 days before 1970-01-01
}

void CivilFromDays(LONGLONG days1601, int& y, int& m, int& d)
{
    const LONGLONG z = days1601 - 134774 + 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const LONGLONG doe = z - era * 146097;
    const LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const LONGLONG mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

void ToSystemTime(LONGLONG value, SYSTEMTIME& st)
{
    const LONGLONG days = value / kTicksPerDay;
    LONGLONG rest = value % kTicksPerDay;
    int y, m, d;
    CivilFromDays(days, y, m, d);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    st.wHour = static_cast<WORD>(rest / (3600 * 1000 * kTicksPerMs));
    rest %= 3600 * 1000 * kTicksPerMs;
    st.wMinute = static_cast<WORD>(rest / (60 * 1000 * kTicksPerMs));
    rest %= 60 * 1000 * kTicksPerMs;
    st.wSecond = static_cast<WORD>(rest / (1000 * kTicksPerMs));
    rest %= 1000 * kTicksPerMs;
    st.wMilliseconds = static_cast<WORD>(rest / kTicksPerMs);
}

} // namespace

DWORD GetTickCount()
{
    return static_cast<DWORD>(CurrentClock()->Milliseconds() & 0xFFFFFFFFu);
}

void Sleep(DWORD milliseconds)
{
    CurrentClock()->SleepFor(milliseconds);
}

void GetSystemTimeAsFileTime(LPFILETIME time)
{
    *time = MakeFileTime(static_cast<ULONGLONG>(CurrentClock()->UtcFileTime()));
}

void GetSystemTime(LPSYSTEMTIME time)
{
    ToSystemTime(CurrentClock()->UtcFileTime(), *time);
}

void GetLocalTime(LPSYSTEMTIME time)
{
    auto clock = CurrentClock();
    ToSystemTime(clock->LocalFromUtc(clock->UtcFileTime()), *time);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft)
{
    if (st == nullptr || ft == nullptr || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const LONGLONG days = DaysFromCivil(st->wYear, st->wMonth, st->wDay);
    const LONGLONG ms = ((st->wHour * 60LL + st->wMinute) * 60 + st->wSecond) * 1000 + st->wMilliseconds;
    *ft = MakeFileTime(static_cast<ULONGLONG>(days * kTicksPerDay + ms * kTicksPerMs));
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st)
{
    if (ft == nullptr || st == nullptr || (ft->dwHighDateTime & 0x80000000u) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ToSystemTime(static_cast<LONGLONG>(FileTimeValue(*ft)), *st);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local)
{
    if (ft == nullptr || local == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *local = MakeFileTime(static_cast<ULONGLONG>(CurrentClock()->LocalFromUtc(static_cast<LONGLONG>(FileTimeValue(*ft)))));
    return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    const ULONGLONG x = FileTimeValue(*a), y = FileTimeValue(*b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
