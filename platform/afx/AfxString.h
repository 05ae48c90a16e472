#pragma once
// CString: the framework's string, UTF-16 text in a reference-counted buffer. Copies share
// one buffer until one of them changes: the changing copy takes a buffer of its own first
// (copy on write), so a change never shows through another copy. GetBuffer hands out the
// characters for writing; until ReleaseBuffer the buffer is the string's alone, and a copy
// made meanwhile gets its own characters.
//
// Positions and counts are in UTF-16 code units. A position outside the text given to
// GetAt, SetAt, operator[], Insert beyond the end or a negative count throws
// std::out_of_range; running out of memory throws std::bad_alloc. Left, Mid and Right clamp
// their counts, as the programs rely on.
//
// Letter case (MakeLower, MakeUpper, CompareNoCase) covers ASCII, Latin-1 and the Cyrillic
// block, the alphabets of the dictionaries.
//
// Threading: one CString is used by one thread at a time; copies on different threads may
// share a buffer (the count is atomic).
#include "platform/kernel/BaseTypes.h"

#include <cstdarg>
#include <string_view>

class CString {
public:
    CString() noexcept;
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(LPCWSTR text);
    CString(LPCWSTR text, int length);
    explicit CString(WCHAR ch, int repeat = 1);
    explicit CString(std::u16string_view text);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(LPCWSTR text);
    CString& operator=(WCHAR ch);

    int GetLength() const noexcept;
    BOOL IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;
    WCHAR GetAt(int index) const;
    void SetAt(int index, WCHAR ch);
    WCHAR operator[](int index) const { return GetAt(index); }
    operator LPCWSTR() const noexcept { return GetString(); }
    LPCWSTR GetString() const noexcept;
    std::u16string_view View() const noexcept { return {GetString(), static_cast<size_t>(GetLength())}; }

    CString& operator+=(const CString& text);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(WCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

    // Code-unit order, like wcscmp; CompareNoCase folds letter case first.
    int Compare(LPCWSTR text) const;
    int CompareNoCase(LPCWSTR text) const;
    friend bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
    friend bool operator!=(const CString& a, LPCWSTR b) { return a.Compare(b) != 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

    // -1 when not found. A start beyond the end finds nothing.
    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR text, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR chars) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();
    // Without an argument: blanks (U+0020), tabs and line ends at the ends.
    CString& Trim();
    CString& Trim(WCHAR ch);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR ch);
    CString& TrimRight();
    CString& TrimRight(WCHAR ch);

    // The number of replacements made.
    int Replace(WCHAR from, WCHAR to);
    int Replace(LPCWSTR from, LPCWSTR to);
    int Remove(WCHAR ch);
    // Insert at index (0 .. length); the new length.
    int Insert(int index, WCHAR ch);
    int Insert(int index, LPCWSTR text);
    // Deletes up to count characters from index; the new length.
    int Delete(int index, int count = 1);

    // At least minLength + 1 writable code units; the text is kept.
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    // newLength -1: up to the first zero.
    void ReleaseBuffer(int newLength = -1);

    // printf-style formatting into UTF-16: flags "-+ 0#", width and precision (also "*"),
    // the sizes "h", "l" (32 bits, as on the handheld), "ll" and "I64"; the conversions
    // d i u x X o c s S f g e p and "%%". %s takes UTF-16 text (const WCHAR*), %S 8-bit
    // text, %c a UTF-16 character; a null text prints "(null)".
    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);
    void AppendFormat(LPCWSTR format, ...);

    // The string resource of the framework's resource module (AfxGetResourceHandle).
    BOOL LoadString(UINT id);

    // The shared buffer (AfxString.cpp); public only so that its helpers can name it.
    struct Data;

private:
    Data* data_;
    void MakeUnique(int capacity);
    void Assign(LPCWSTR text, int length);
    void Append(LPCWSTR text, int length);
};

// UTF-16 letter case as CString uses it.
WCHAR AfxToLower(WCHAR ch);
WCHAR AfxToUpper(WCHAR ch);
