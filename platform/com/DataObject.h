#pragma once
// IDataObject: data a host hands an extension in a chosen format, and the dropped-file
// list (CF_HDROP) the file explorer offers: a DROPFILES header followed by the file
// names, each a terminated UTF-16 text, and one more zero after the last.
//
// HGLOBAL blocks are fixed local memory blocks (LocalAlloc), as on the handheld.

#include "platform/com/Unknown.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/LocalMemory.h"
#include "platform/resources/ResourceTypes.h"

#include <string>
#include <vector>

using CLIPFORMAT = WORD;
constexpr CLIPFORMAT CF_HDROP = 15;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;

struct DVTARGETDEVICE;
struct IStorage;
struct IStream;
struct IEnumFORMATETC;
struct IEnumSTATDATA;
struct IAdviseSink;

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

struct STGMEDIUM {
    DWORD tymed;
    union {
        HGLOBAL hGlobal;
        IStream* pstm;
        IStorage* pstg;
    };
    IUnknown* pUnkForRelease;
};

// The header of a dropped-file list. pFiles is the byte offset of the first name from
// the start of the block; fWide is nonzero for UTF-16 names.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
static_assert(sizeof(DROPFILES) == 20);

constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
    virtual HRESULT DAdvise(FORMATETC* format, DWORD advf, IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT DUnadvise(DWORD connection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** advises) = 0;

protected:
    ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

// Frees a medium's data: the block of an HGLOBAL medium, or, when pUnkForRelease is set,
// only releases that object (which owns the data). The medium is left empty.
void ReleaseStgMedium(STGMEDIUM* medium);

// A dropped-file list block holding the names in order; null when there is no memory.
HGLOBAL MakeDropFileList(const std::vector<std::u16string>& names);

// The names of a dropped-file list block, reading no further than the block's size;
// empty for a block that is not such a list.
std::vector<std::u16string> ReadDropFileList(HGLOBAL block);
