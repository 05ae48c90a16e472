#pragma once
// CArray and CStringArray: growable arrays of values, indexed from 0. An index outside
// the array given to GetAt, SetAt, ElementAt, operator[], InsertAt beyond the end or
// RemoveAt throws std::out_of_range.
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

#include <stdexcept>
#include <vector>

template <typename Type, typename ArgType = const Type&>
class CArray : public CObject {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return items_.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    void SetSize(INT_PTR size) { items_.resize(static_cast<size_t>(Checked(size, size))); }
    const Type& GetAt(INT_PTR i) const { return items_[Index(i)]; }
    void SetAt(INT_PTR i, ArgType v) { items_[Index(i)] = v; }
    Type& ElementAt(INT_PTR i) { return items_[Index(i)]; }
    Type& operator[](INT_PTR i) { return ElementAt(i); }
    const Type& operator[](INT_PTR i) const { return GetAt(i); }
    INT_PTR Add(ArgType v)
    {
        items_.push_back(v);
        return GetSize() - 1;
    }
    void InsertAt(INT_PTR i, ArgType v, INT_PTR count = 1)
    {
        items_.insert(items_.begin() + Checked(i, GetSize()), static_cast<size_t>(count), v);
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        Index(i);
        const INT_PTR last = i + count > GetSize() ? GetSize() : i + count;
        items_.erase(items_.begin() + i, items_.begin() + last);
    }
    void RemoveAll() { items_.clear(); }
    Type* GetData() { return items_.data(); }

private:
    std::vector<Type> items_;
    size_t Index(INT_PTR i) const
    {
        if (i < 0 || i >= GetSize())
            throw std::out_of_range("CArray: index outside the array");
        return static_cast<size_t>(i);
    }
    static INT_PTR Checked(INT_PTR i, INT_PTR limit)
    {
        if (i < 0 || i > limit)
            throw std::out_of_range("CArray: position outside the array");
        return i;
    }
};

class CStringArray : public CArray<CString, LPCWSTR> {};
