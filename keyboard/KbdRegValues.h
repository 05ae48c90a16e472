#pragma once
// The registry-backed values of the keyboard settings. Each holds the open settings key
// (not owned) and its value name (an owned copy). Read takes the registry data when the
// value exists with the expected type and keeps the starting value otherwise; Assign
// stores a value and writes it at once.

#include "platform/registry/Registry.h"

#include <memory>

// A heap copy of a UTF-16 text; a null source gives an empty text; a copy that cannot be
// allocated leaves the holder null.
class COwnedString {
public:
    COwnedString(const WCHAR* text = nullptr);
    COwnedString(const COwnedString& other);
    COwnedString& operator=(const COwnedString& other);
    COwnedString& operator=(const WCHAR* text);

    const WCHAR* Get() const { return text_.get(); }
    // Equal by characters; a null holder equals only a null or empty text.
    bool Equals(const WCHAR* text) const;

private:
    void CopyFrom(const WCHAR* text);
    std::unique_ptr<WCHAR[]> text_;
};

class CRegBool {
public:
    CRegBool(HKEY key, const WCHAR* name, bool defaultValue);
    bool Value() const { return value_ != 0; }
    // Reads the value (REG_DWORD, on when not 0); true when it differs from the held one.
    bool Read();
    void Assign(bool value);

private:
    BYTE value_;
    BYTE default_;
    COwnedString name_;
    HKEY key_;
};

class CRegRangedInt {
public:
    CRegRangedInt(HKEY key, const WCHAR* name, int defaultValue, int minimum, int maximum);
    int Value() const { return value_; }
    // Reads and clamps the value; true when the number read (before clamping) differs
    // from the held one.
    bool Read();
    void Assign(int value);

private:
    int Clamp(int value) const;

    int value_;
    int default_;
    int minimum_;
    int maximum_;
    COwnedString name_;
    HKEY key_;
};

class CRegInt {
public:
    CRegInt(HKEY key, const WCHAR* name, int defaultValue);
    int Value() const { return value_; }
    bool Read();
    void Assign(int value);

private:
    int value_;
    int default_;
    COwnedString name_;
    HKEY key_;
};

class CRegString {
public:
    CRegString(HKEY key, const WCHAR* name, const WCHAR* defaultValue);
    // The held text; null only when its copy could not be allocated.
    const WCHAR* Value() const { return value_.Get(); }
    // Reads a REG_SZ value: its size first, then the text.
    bool Read();
    void Assign(const WCHAR* value);

private:
    COwnedString value_;
    COwnedString default_;
    COwnedString name_;
    HKEY key_;
};

// The number of a REG_DWORD value; false when the value is missing or of another type.
bool ReadRegDword(HKEY key, const WCHAR* name, DWORD& out);
