#include "platform/resources/ResourceDialogTemplate.h"

#include "platform/resources/ResourceBytes.h"

namespace {

bool ReadNameOrOrdinal(ResourceBytes& bytes, TemplateNameOrOrdinal& field)
{
    field = {};
    WORD first;
    if (!bytes.ReadWord(first))
        return false;
    if (first == 0)
        return true;
    if (first == kTemplateOrdinalMarker) {
        field.kind = TemplateNameOrOrdinal::Kind::Ordinal;
        return bytes.ReadWord(field.ordinal);
    }
    field.kind = TemplateNameOrOrdinal::Kind::Name;
    std::u16string rest;
    if (!bytes.ReadZeroTerminated(rest))
        return false;
    field.name.push_back(static_cast<char16_t>(first));
    field.name += rest;
    return true;
}

bool ReadRectangle(ResourceBytes& bytes, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy)
{
    return bytes.ReadShort(x) && bytes.ReadShort(y) && bytes.ReadShort(cx) && bytes.ReadShort(cy);
}

bool ReadHeader(ResourceBytes& bytes, DialogTemplate& dialog, WORD& itemCount)
{
    if (dialog.extended) {
        WORD version, signature;
        if (!bytes.ReadWord(version) || !bytes.ReadWord(signature) || !bytes.ReadDword(dialog.helpId)
            || !bytes.ReadDword(dialog.exStyle) || !bytes.ReadDword(dialog.style))
            return false;
    } else if (!bytes.ReadDword(dialog.style) || !bytes.ReadDword(dialog.exStyle)) {
        return false;
    }
    if (!bytes.ReadWord(itemCount) || !ReadRectangle(bytes, dialog.x, dialog.y, dialog.cx, dialog.cy)
        || !ReadNameOrOrdinal(bytes, dialog.menu) || !ReadNameOrOrdinal(bytes, dialog.windowClass)
        || !bytes.ReadZeroTerminated(dialog.title))
        return false;
    dialog.hasFont = (dialog.style & kDialogStyleSetFont) != 0;
    if (!dialog.hasFont)
        return true;
    if (!bytes.ReadWord(dialog.pointSize))
        return false;
    if (dialog.extended
        && (!bytes.ReadWord(dialog.weight) || !bytes.ReadByte(dialog.italic) || !bytes.ReadByte(dialog.charSet)))
        return false;
    return bytes.ReadZeroTerminated(dialog.faceName);
}

bool ReadItem(ResourceBytes& bytes, bool extended, DialogItemTemplate& item)
{
    if (!bytes.AlignTo(4))
        return false;
    if (extended) {
        if (!bytes.ReadDword(item.helpId) || !bytes.ReadDword(item.exStyle) || !bytes.ReadDword(item.style)
            || !ReadRectangle(bytes, item.x, item.y, item.cx, item.cy) || !bytes.ReadDword(item.id))
            return false;
    } else {
        WORD id;
        if (!bytes.ReadDword(item.style) || !bytes.ReadDword(item.exStyle)
            || !ReadRectangle(bytes, item.x, item.y, item.cx, item.cy) || !bytes.ReadWord(id))
            return false;
        item.id = id;
    }
    WORD dataSize;
    if (!ReadNameOrOrdinal(bytes, item.windowClass) || !ReadNameOrOrdinal(bytes, item.text)
        || !bytes.ReadWord(dataSize) || bytes.remaining() < dataSize)
        return false;
    item.creationData.assign(bytes.here(), bytes.here() + dataSize);
    return bytes.Skip(dataSize);
}

} // namespace

bool ParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& dialog)
{
    dialog = {};
    if (size >= 4) {
        ResourceBytes probe(data, size);
        WORD version = 0, signature = 0;
        probe.ReadWord(version);
        probe.ReadWord(signature);
        dialog.extended = version == kDialogExVersion && signature == kDialogExSignature;
    }
    ResourceBytes bytes(data, size);
    WORD itemCount;
    bool whole = ReadHeader(bytes, dialog, itemCount);
    // Each item takes at least 18 bytes, which bounds what a bad count can allocate.
    if (whole && itemCount > bytes.remaining() / 18)
        whole = false;
    for (WORD i = 0; whole && i < itemCount; ++i) {
        dialog.items.emplace_back();
        whole = ReadItem(bytes, dialog.extended, dialog.items.back());
    }
    if (!whole)
        dialog = {};
    return whole;
}

std::u16string DialogItemClassName(const TemplateNameOrOrdinal& windowClass)
{
    if (windowClass.IsName())
        return windowClass.name;
    if (!windowClass.IsOrdinal())
        return {};
    switch (windowClass.ordinal) {
    case kDialogClassButton: return u"Button";
    case kDialogClassEdit: return u"Edit";
    case kDialogClassStatic: return u"Static";
    case kDialogClassListBox: return u"ListBox";
    case kDialogClassScrollBar: return u"ScrollBar";
    case kDialogClassComboBox: return u"ComboBox";
    default: return {};
    }
}
