// CString: the shared buffer, copy on write, and the UTF-16 formatter.

#include "platform/afx/AfxString.h"

#include "platform/afx/AfxApp.h"
#include "platform/kernel/WideString.h"
#include "platform/resources/ResourceLoader.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

// The characters follow the header in one allocation. refs is -1 while GetBuffer has
// handed the characters out (the buffer is then never shared).
struct CString::Data {
    std::atomic<long> refs;
    int length;
    int capacity; // code units, the terminator not counted
    WCHAR* chars() { return reinterpret_cast<WCHAR*>(this + 1); }
};

namespace {

// The empty string every empty CString points to; never counted nor freed.
CString::Data* Nil()
{
    static CString::Data nil{{0}, 0, 0};
    return &nil;
}

bool IsNil(const CString::Data* d) { return d == Nil(); }

CString::Data* Allocate(int length, int capacity)
{
    if (capacity < 0)
        throw std::out_of_range("CString: negative length");
    void* raw = ::operator new(sizeof(CString::Data) + (static_cast<size_t>(capacity) + 1) * sizeof(WCHAR));
    auto* d = new (raw) CString::Data{{1}, length, capacity};
    d->chars()[length] = 0;
    return d;
}

void Release(CString::Data* d)
{
    if (IsNil(d))
        return;
    if (d->refs.load() == -1 || d->refs.fetch_sub(1) == 1) {
        d->~Data();
        ::operator delete(d);
    }
}

int LengthOf(LPCWSTR text) { return text == nullptr ? 0 : static_cast<int>(WideLength(text)); }

} // namespace

WCHAR AfxToLower(WCHAR c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<WCHAR>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<WCHAR>(c + 32);
    if (c >= 0x410 && c <= 0x42F)
        return static_cast<WCHAR>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<WCHAR>(c + 80);
    return c;
}

WCHAR AfxToUpper(WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<WCHAR>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<WCHAR>(c - 32);
    if (c >= 0x430 && c <= 0x44F)
        return static_cast<WCHAR>(c - 32);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<WCHAR>(c - 80);
    return c;
}

CString::CString() noexcept : data_(Nil()) {}

CString::CString(const CString& other) : data_(Nil())
{
    if (other.data_->refs.load() == -1 || IsNil(other.data_)) {
        Assign(other.GetString(), other.GetLength());
        return;
    }
    other.data_->refs.fetch_add(1);
    data_ = other.data_;
}

CString::CString(CString&& other) noexcept : data_(other.data_) { other.data_ = Nil(); }

CString::CString(LPCWSTR text) : data_(Nil()) { Assign(text, LengthOf(text)); }

CString::CString(LPCWSTR text, int length) : data_(Nil())
{
    if (length < 0)
        throw std::out_of_range("CString: negative length");
    Assign(text, text == nullptr ? 0 : length);
}

CString::CString(WCHAR ch, int repeat) : data_(Nil())
{
    if (repeat < 0)
        throw std::out_of_range("CString: negative count");
    if (repeat == 0)
        return;
    data_ = Allocate(repeat, repeat);
    std::fill_n(data_->chars(), repeat, ch);
}

CString::CString(std::u16string_view text) : data_(Nil()) { Assign(text.data(), static_cast<int>(text.size())); }

CString::~CString() { Release(data_); }

CString& CString::operator=(const CString& other)
{
    if (this != &other) {
        CString copy(other);
        std::swap(data_, copy.data_);
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    std::swap(data_, other.data_);
    return *this;
}

CString& CString::operator=(LPCWSTR text)
{
    CString copy(text);
    std::swap(data_, copy.data_);
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    CString copy(ch, 1);
    std::swap(data_, copy.data_);
    return *this;
}

int CString::GetLength() const noexcept { return IsNil(data_) ? 0 : data_->length; }

LPCWSTR CString::GetString() const noexcept
{
    static const WCHAR empty[1] = {0};
    return IsNil(data_) ? empty : data_->chars();
}

void CString::Empty() noexcept
{
    Release(data_);
    data_ = Nil();
}

void CString::Assign(LPCWSTR text, int length)
{
    if (length == 0) {
        Empty();
        return;
    }
    Data* d = Allocate(length, length);
    std::copy_n(text, length, d->chars());
    Release(data_);
    data_ = d;
}

// Gives the string a buffer of its own with room for capacity code units.
void CString::MakeUnique(int capacity)
{
    const int length = GetLength();
    capacity = std::max(capacity, length);
    const bool own = !IsNil(data_) && (data_->refs.load() == 1 || data_->refs.load() == -1);
    if ((own && data_->capacity >= capacity) || capacity == 0)
        return;
    Data* d = Allocate(length, capacity);
    std::copy_n(GetString(), length, d->chars());
    Release(data_);
    data_ = d;
}

void CString::Append(LPCWSTR text, int length)
{
    if (length == 0)
        return;
    const int old = GetLength();
    // text may point into this string's own buffer, so it is copied out first.
    std::u16string piece(text, static_cast<size_t>(length));
    int want = old + length;
    if (IsNil(data_) || data_->capacity < want)
        want = std::max(want, old * 2);
    MakeUnique(want);
    std::copy_n(piece.data(), length, data_->chars() + old);
    data_->length = old + length;
    data_->chars()[data_->length] = 0;
}

WCHAR CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString: index outside the text");
    return data_->chars()[index];
}

void CString::SetAt(int index, WCHAR ch)
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString: index outside the text");
    MakeUnique(GetLength());
    data_->chars()[index] = ch;
}

CString& CString::operator+=(const CString& text)
{
    Append(text.GetString(), text.GetLength());
    return *this;
}

CString& CString::operator+=(LPCWSTR text)
{
    Append(text, LengthOf(text));
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    Append(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCWSTR b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCWSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, WCHAR b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(WCHAR a, const CString& b)
{
    CString r(a, 1);
    r += b;
    return r;
}

int CString::Compare(LPCWSTR text) const { return WideCompare(GetString(), text == nullptr ? u"" : text); }

int CString::CompareNoCase(LPCWSTR text) const
{
    LPCWSTR a = GetString();
    LPCWSTR b = text == nullptr ? u"" : text;
    for (;; ++a, ++b) {
        const WCHAR x = AfxToLower(*a);
        const WCHAR y = AfxToLower(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

int CString::Find(WCHAR ch, int start) const
{
    if (start < 0)
        start = 0;
    const std::u16string_view v = View();
    if (start >= static_cast<int>(v.size()))
        return -1;
    const size_t at = v.find(ch, static_cast<size_t>(start));
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR text, int start) const
{
    if (start < 0)
        start = 0;
    const std::u16string_view v = View();
    if (start > static_cast<int>(v.size()))
        return -1;
    const size_t at = v.find(std::u16string_view(text == nullptr ? u"" : text), static_cast<size_t>(start));
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const
{
    const size_t at = View().rfind(ch);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR chars) const
{
    const size_t at = View().find_first_of(std::u16string_view(chars == nullptr ? u"" : chars));
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    if (count == GetLength())
        return *this;
    return CString(GetString(), count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    const int length = GetLength();
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    if (first == 0 && count == length)
        return *this;
    return CString(GetString() + first, count);
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString& CString::MakeLower()
{
    MakeUnique(GetLength());
    for (int i = 0; i < GetLength(); ++i)
        data_->chars()[i] = AfxToLower(data_->chars()[i]);
    return *this;
}

CString& CString::MakeUpper()
{
    MakeUnique(GetLength());
    for (int i = 0; i < GetLength(); ++i)
        data_->chars()[i] = AfxToUpper(data_->chars()[i]);
    return *this;
}

CString& CString::MakeReverse()
{
    MakeUnique(GetLength());
    if (GetLength() > 0)
        std::reverse(data_->chars(), data_->chars() + GetLength());
    return *this;
}

namespace {
bool IsBlank(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
} // namespace

CString& CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsBlank(GetString()[n]))
        ++n;
    return n == 0 ? *this : (*this = Mid(n));
}

CString& CString::TrimLeft(WCHAR ch)
{
    int n = 0;
    while (n < GetLength() && GetString()[n] == ch)
        ++n;
    return n == 0 ? *this : (*this = Mid(n));
}

CString& CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsBlank(GetString()[n - 1]))
        --n;
    return n == GetLength() ? *this : (*this = Left(n));
}

CString& CString::TrimRight(WCHAR ch)
{
    int n = GetLength();
    while (n > 0 && GetString()[n - 1] == ch)
        --n;
    return n == GetLength() ? *this : (*this = Left(n));
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(WCHAR ch) { return TrimRight(ch).TrimLeft(ch); }

int CString::Replace(WCHAR from, WCHAR to)
{
    if (Find(from) < 0)
        return 0;
    MakeUnique(GetLength());
    int n = 0;
    for (int i = 0; i < GetLength(); ++i)
        if (data_->chars()[i] == from) {
            data_->chars()[i] = to;
            ++n;
        }
    return n;
}

int CString::Replace(LPCWSTR from, LPCWSTR to)
{
    const int fromLength = LengthOf(from);
    if (fromLength == 0)
        return 0;
    const std::u16string_view v = View();
    const std::u16string_view f(from, static_cast<size_t>(fromLength));
    std::u16string out;
    int n = 0;
    size_t at = 0;
    for (size_t hit; (hit = v.find(f, at)) != std::u16string_view::npos; at = hit + f.size(), ++n) {
        out.append(v.substr(at, hit - at));
        out.append(to == nullptr ? u"" : to);
    }
    if (n == 0)
        return 0;
    out.append(v.substr(at));
    *this = CString(std::u16string_view(out));
    return n;
}

int CString::Remove(WCHAR ch)
{
    std::u16string out(View());
    const size_t before = out.size();
    std::erase(out, ch);
    const int n = static_cast<int>(before - out.size());
    if (n > 0)
        *this = CString(std::u16string_view(out));
    return n;
}

int CString::Insert(int index, WCHAR ch) { return Insert(index, CString(ch, 1)); }

int CString::Insert(int index, LPCWSTR text)
{
    if (index < 0 || index > GetLength())
        throw std::out_of_range("CString: insert position outside the text");
    std::u16string out(View());
    out.insert(static_cast<size_t>(index), text == nullptr ? u"" : text);
    *this = CString(std::u16string_view(out));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0 || count < 0)
        throw std::out_of_range("CString: negative position or count");
    if (index >= GetLength() || count == 0)
        return GetLength();
    count = std::min(count, GetLength() - index);
    std::u16string out(View());
    out.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    *this = CString(std::u16string_view(out));
    return GetLength();
}

LPWSTR CString::GetBuffer(int minLength)
{
    if (minLength < 0)
        throw std::out_of_range("CString: negative buffer length");
    // Even an empty string gets a real buffer here: the caller writes into it.
    MakeUnique(std::max(minLength, 1));
    data_->refs.store(-1);
    return data_->chars();
}

LPWSTR CString::GetBufferSetLength(int length)
{
    LPWSTR p = GetBuffer(length);
    data_->length = length;
    p[length] = 0;
    return p;
}

void CString::ReleaseBuffer(int newLength)
{
    if (IsNil(data_))
        return;
    assert(data_->refs.load() == -1 && "ReleaseBuffer without GetBuffer");
    if (newLength < 0)
        newLength = static_cast<int>(std::find(data_->chars(), data_->chars() + data_->capacity, u'\0') - data_->chars());
    newLength = std::min(newLength, data_->capacity);
    data_->length = newLength;
    data_->chars()[newLength] = 0;
    data_->refs.store(1);
    if (newLength == 0)
        Empty();
}

namespace {

// One conversion of a format, read at the '%'.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    int size = 0; // 0 int, 1 short, 2 64-bit
    char conversion = 0;
};

void AppendPadded(std::u16string& out, std::u16string_view text, const Spec& s)
{
    const bool left = s.flags.find('-') != std::string::npos;
    const size_t pad = s.width > static_cast<int>(text.size()) ? static_cast<size_t>(s.width) - text.size() : 0;
    if (!left)
        out.append(pad, u' ');
    out.append(text);
    if (left)
        out.append(pad, u' ');
}

// Formats a number with the C library into ASCII, then widens it.
template <typename T>
void AppendNumber(std::u16string& out, const Spec& s, const char* length, T value)
{
    std::string f = "%" + s.flags;
    if (s.width >= 0)
        f += std::to_string(s.width);
    if (s.precision >= 0)
        f += "." + std::to_string(s.precision);
    f += length;
    f += s.conversion;
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, f.c_str(), value);
    for (int i = 0; i < n && i < static_cast<int>(sizeof buffer) - 1; ++i)
        out.push_back(static_cast<WCHAR>(static_cast<unsigned char>(buffer[i])));
}

} // namespace

void CString::FormatV(LPCWSTR format, va_list args)
{
    std::u16string out;
    for (LPCWSTR p = format == nullptr ? u"" : format; *p != 0; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == u'%') {
            out.push_back(u'%');
            continue;
        }
        Spec s;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'0' || *p == u'#')
            s.flags.push_back(static_cast<char>(*p++));
        if (*p == u'*') {
            s.width = va_arg(args, int);
            if (s.width < 0) {
                s.flags.push_back('-');
                s.width = -s.width;
            }
            ++p;
        } else {
            for (s.width = *p >= u'0' && *p <= u'9' ? 0 : -1; *p >= u'0' && *p <= u'9'; ++p)
                s.width = s.width * 10 + (*p - u'0');
        }
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                s.precision = va_arg(args, int);
                ++p;
            } else {
                for (s.precision = 0; *p >= u'0' && *p <= u'9'; ++p)
                    s.precision = s.precision * 10 + (*p - u'0');
            }
        }
        if (*p == u'h') {
            s.size = 1;
            ++p;
        } else if (*p == u'l') {
            ++p;
            if (*p == u'l') {
                s.size = 2;
                ++p;
            }
        } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            s.size = 2;
            p += 3;
        }
        if (*p == 0)
            break;
        s.conversion = static_cast<char>(*p);
        switch (*p) {
        case u'd':
        case u'i':
            if (s.size == 2)
                AppendNumber(out, s, "ll", va_arg(args, long long));
            else
                AppendNumber(out, s, "", s.size == 1 ? static_cast<short>(va_arg(args, int)) : va_arg(args, int));
            break;
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            if (s.size == 2)
                AppendNumber(out, s, "ll", va_arg(args, unsigned long long));
            else
                AppendNumber(out, s, "",
                             s.size == 1 ? static_cast<unsigned short>(va_arg(args, unsigned int))
                                         : va_arg(args, unsigned int));
            break;
        case u'f':
        case u'g':
        case u'e':
        case u'G':
        case u'E':
            AppendNumber(out, s, "", va_arg(args, double));
            break;
        case u'p':
            AppendNumber(out, s, "", va_arg(args, void*));
            break;
        case u'c':
        case u'C': {
            const WCHAR ch = static_cast<WCHAR>(va_arg(args, int));
            AppendPadded(out, std::u16string_view(&ch, 1), s);
            break;
        }
        case u's': {
            const WCHAR* text = va_arg(args, const WCHAR*);
            std::u16string_view v = text == nullptr ? std::u16string_view(u"(null)") : std::u16string_view(text);
            if (s.precision >= 0 && static_cast<size_t>(s.precision) < v.size())
                v = v.substr(0, static_cast<size_t>(s.precision));
            AppendPadded(out, v, s);
            break;
        }
        case u'S': {
            const char* text = va_arg(args, const char*);
            std::u16string wide;
            for (const char* c = text == nullptr ? "(null)" : text; *c != 0; ++c)
                wide.push_back(static_cast<WCHAR>(static_cast<unsigned char>(*c)));
            if (s.precision >= 0 && static_cast<size_t>(s.precision) < wide.size())
                wide.resize(static_cast<size_t>(s.precision));
            AppendPadded(out, wide, s);
            break;
        }
        default:
            // An unknown conversion is copied as it stands.
            out.push_back(u'%');
            out.push_back(*p);
            break;
        }
    }
    *this = CString(std::u16string_view(out));
}

void CString::Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCWSTR format, ...)
{
    CString piece;
    va_list args;
    va_start(args, format);
    piece.FormatV(format, args);
    va_end(args);
    *this += piece;
}

BOOL CString::LoadString(UINT id)
{
    WCHAR buffer[1024];
    const INT_PTR n = LoadStringW(AfxGetResourceHandle(), id, buffer, 1024);
    if (n <= 0) {
        Empty();
        return FALSE;
    }
    Assign(buffer, static_cast<int>(n));
    return TRUE;
}
