#include "tools/qx-rc/DialogCompiler.h"

#include "platform/resources/ResourceDialogTemplate.h"
#include "platform/kernel/WideString.h"
#include "tools/qx-rc/ByteWriter.h"

#include <strings.h>

namespace {

constexpr DWORD kChildVisible = 0x40000000 | 0x10000000; // WS_CHILD | WS_VISIBLE
constexpr DWORD kTabStop = 0x00010000;                   // WS_TABSTOP
constexpr DWORD kGroup = 0x00020000;                     // WS_GROUP
constexpr DWORD kBorder = 0x00800000;                    // WS_BORDER
constexpr DWORD kCaption = 0x00C00000;                   // WS_CAPTION
constexpr DWORD kDefaultDialogStyle = 0x80000000 | 0x00800000 | 0x00080000; // WS_POPUP | WS_BORDER | WS_SYSMENU
constexpr BYTE kDefaultCharSet = 1;                      // DEFAULT_CHARSET

// A control statement: its class, whether it takes a text, and its default style bits,
// which the style a script writes adds to and only NOT takes away.
struct ControlKind {
    const char* keyword;
    WORD windowClass;
    bool hasText;
    DWORD style;
};

constexpr ControlKind kControlKinds[] = {
    {"LTEXT", kDialogClassStatic, true, kChildVisible | kGroup | 0x0000},             // SS_LEFT
    {"CTEXT", kDialogClassStatic, true, kChildVisible | kGroup | 0x0001},             // SS_CENTER
    {"RTEXT", kDialogClassStatic, true, kChildVisible | kGroup | 0x0002},             // SS_RIGHT
    {"PUSHBUTTON", kDialogClassButton, true, kChildVisible | kTabStop | 0x0000},       // BS_PUSHBUTTON
    {"DEFPUSHBUTTON", kDialogClassButton, true, kChildVisible | kTabStop | 0x0001},    // BS_DEFPUSHBUTTON
    {"CHECKBOX", kDialogClassButton, true, kChildVisible | kTabStop | 0x0002},         // BS_CHECKBOX
    {"AUTOCHECKBOX", kDialogClassButton, true, kChildVisible | kTabStop | 0x0003},     // BS_AUTOCHECKBOX
    {"AUTORADIOBUTTON", kDialogClassButton, true, kChildVisible | kTabStop | 0x0009},   // BS_AUTORADIOBUTTON
    {"GROUPBOX", kDialogClassButton, true, kChildVisible | 0x0007},                   // BS_GROUPBOX
    {"EDITTEXT", kDialogClassEdit, false, kChildVisible | kTabStop | kBorder | 0x0000},   // ES_LEFT
    {"LISTBOX", kDialogClassListBox, false, kChildVisible | kBorder | 0x0001},         // LBS_NOTIFY
    {"COMBOBOX", kDialogClassComboBox, false, kChildVisible | kTabStop | 0x0001},      // CBS_SIMPLE
    {"SCROLLBAR", kDialogClassScrollBar, false, kChildVisible | 0x0000},               // SBS_HORZ
};

using NameOrOrdinal = TemplateNameOrOrdinal;

NameOrOrdinal Ordinal(WORD value)
{
    return NameOrOrdinal{NameOrOrdinal::Kind::Ordinal, value, {}};
}

NameOrOrdinal Name(std::u16string text)
{
    return NameOrOrdinal{NameOrOrdinal::Kind::Name, 0, std::move(text)};
}

// A class written by name: the six predefined ones become their ordinals.
NameOrOrdinal ClassByName(const std::u16string& name)
{
    static const struct {
        const char* name;
        WORD ordinal;
    } kPredefined[] = {{"BUTTON", kDialogClassButton},       {"EDIT", kDialogClassEdit},
                       {"STATIC", kDialogClassStatic},       {"LISTBOX", kDialogClassListBox},
                       {"SCROLLBAR", kDialogClassScrollBar}, {"COMBOBOX", kDialogClassComboBox}};
    std::string utf8 = Utf16ToUtf8(name);
    for (const auto& predefined : kPredefined) {
        if (strcasecmp(utf8.c_str(), predefined.name) == 0)
            return Ordinal(predefined.ordinal);
    }
    return Name(name);
}

void Write(ByteWriter& bytes, const NameOrOrdinal& field)
{
    if (field.IsNone()) {
        bytes.Word(0);
    } else if (field.IsOrdinal()) {
        bytes.Word(kTemplateOrdinalMarker);
        bytes.Word(field.ordinal);
    } else {
        bytes.Text(field.name);
    }
}

// A text, or a number standing for a resource (an icon or a bitmap of a static).
NameOrOrdinal ReadControlText(ScriptReader& reader)
{
    if (reader.AtString())
        return Name(reader.ReadString("control text"));
    return Ordinal(reader.ReadWord("control text"));
}

NameOrOrdinal ReadControlClass(ScriptReader& reader)
{
    if (reader.AtString())
        return ClassByName(reader.ReadString("window class"));
    const Token* token = reader.Peek();
    if (token != nullptr && token->kind == TokenKind::Identifier) {
        NameOrOrdinal predefined = ClassByName(Utf8ToUtf16(token->text));
        if (!predefined.IsOrdinal())
            reader.Fail("the window class '" + token->text + "' must be written in quotes");
        reader.Next();
        return predefined;
    }
    return Ordinal(reader.ReadWord("window class"));
}

DWORD ReadId(ScriptReader& reader, bool extended)
{
    return extended ? reader.ReadDword("control id") : reader.ReadWord("control id");
}

void ReadRectangle(ScriptReader& reader, SHORT& x, SHORT& y, SHORT& cx, SHORT& cy)
{
    x = reader.ReadShort("x position");
    reader.ExpectComma("y position");
    y = reader.ReadShort("y position");
    reader.ExpectComma("width");
    cx = reader.ReadShort("width");
    reader.ExpectComma("height");
    cy = reader.ReadShort("height");
}

// ", extended style [, help id]" after a control's rectangle or style.
void ReadControlTail(ScriptReader& reader, bool extended, DialogItemTemplate& item)
{
    if (!reader.AcceptComma())
        return;
    item.exStyle = reader.ReadStyle(0, "extended style");
    if (!reader.AcceptComma())
        return;
    if (!extended)
        reader.Fail("a control's help id needs DIALOGEX");
    item.helpId = reader.ReadDword("help id");
}

DialogItemTemplate ReadGenericControl(ScriptReader& reader, bool extended)
{
    DialogItemTemplate item;
    item.text = ReadControlText(reader);
    reader.ExpectComma("control id");
    item.id = ReadId(reader, extended);
    reader.ExpectComma("window class");
    item.windowClass = ReadControlClass(reader);
    reader.ExpectComma("style");
    item.style = reader.ReadStyle(kChildVisible, "style");
    reader.ExpectComma("x position");
    ReadRectangle(reader, item.x, item.y, item.cx, item.cy);
    ReadControlTail(reader, extended, item);
    return item;
}

DialogItemTemplate ReadKindControl(ScriptReader& reader, bool extended, const ControlKind& kind)
{
    DialogItemTemplate item;
    item.windowClass = Ordinal(kind.windowClass);
    if (kind.hasText) {
        item.text = ReadControlText(reader);
        reader.ExpectComma("control id");
    }
    item.id = ReadId(reader, extended);
    reader.ExpectComma("x position");
    ReadRectangle(reader, item.x, item.y, item.cx, item.cy);
    item.style = kind.style;
    if (reader.AcceptComma()) {
        item.style = reader.ReadStyle(kind.style, "style");
        ReadControlTail(reader, extended, item);
    }
    return item;
}

void ReadControls(ScriptReader& reader, DialogTemplate& dialog)
{
    reader.ExpectBegin();
    while (!reader.AcceptEnd()) {
        if (reader.AcceptKeyword("CONTROL")) {
            dialog.items.push_back(ReadGenericControl(reader, dialog.extended));
            continue;
        }
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControlKinds) {
            if (reader.AtKeyword(k.keyword))
                kind = &k;
        }
        if (kind == nullptr)
            reader.Fail("expected a control statement, found " + Describe(*reader.Peek()));
        reader.Next();
        dialog.items.push_back(ReadKindControl(reader, dialog.extended, *kind));
    }
    if (dialog.items.size() > 0xFFFF)
        reader.Fail("a dialog holds at most 65535 controls");
}

void ReadFont(ScriptReader& reader, DialogTemplate& dialog)
{
    dialog.hasFont = true;
    dialog.pointSize = reader.ReadWord("point size");
    reader.ExpectComma("face name");
    dialog.faceName = reader.ReadString("face name");
    if (!reader.AtComma())
        return;
    if (!dialog.extended)
        reader.Fail("a font's weight, italic and character set need DIALOGEX");
    reader.AcceptComma();
    dialog.weight = reader.ReadWord("font weight");
    if (!reader.AcceptComma())
        return;
    dialog.italic = static_cast<BYTE>(reader.ReadWord("italic flag") != 0);
    if (!reader.AcceptComma())
        return;
    WORD charSet = reader.ReadWord("character set");
    if (charSet > 0xFF)
        reader.Fail("the character set must fit in 8 bits");
    dialog.charSet = static_cast<BYTE>(charSet);
}

// The statements between the rectangle and BEGIN.
void ReadOptions(ScriptReader& reader, DialogTemplate& dialog, WORD& language)
{
    bool captionGiven = false;
    for (;;) {
        if (reader.AcceptCommonOption(language))
            continue;
        if (reader.AcceptKeyword("STYLE")) {
            dialog.style = reader.ReadStyle(0, "style");
        } else if (reader.AcceptKeyword("EXSTYLE")) {
            dialog.exStyle = reader.ReadStyle(0, "extended style");
        } else if (reader.AcceptKeyword("CAPTION")) {
            dialog.title = reader.ReadString("caption");
            captionGiven = true;
        } else if (reader.AcceptKeyword("FONT")) {
            ReadFont(reader, dialog);
        } else if (reader.AcceptKeyword("MENU")) {
            ResourceKey menu = reader.ReadKey("menu name");
            dialog.menu = menu.isName ? Name(menu.name) : Ordinal(menu.number);
        } else if (reader.AcceptKeyword("CLASS")) {
            dialog.windowClass = reader.AtString() ? Name(reader.ReadString("window class"))
                                                   : Ordinal(reader.ReadWord("window class"));
        } else {
            break;
        }
    }
    if (captionGiven)
        dialog.style |= kCaption;
    if (dialog.hasFont)
        dialog.style |= kDialogStyleSetFont;
}

void WriteRectangle(ByteWriter& bytes, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    for (SHORT v : {x, y, cx, cy})
        bytes.Word(static_cast<WORD>(v));
}

// The three leading fields, in the order of the layout.
void WriteStyles(ByteWriter& bytes, bool extended, DWORD helpId, DWORD style, DWORD exStyle)
{
    if (extended) {
        bytes.Dword(helpId);
        bytes.Dword(exStyle);
        bytes.Dword(style);
    } else {
        bytes.Dword(style);
        bytes.Dword(exStyle);
    }
}

std::vector<BYTE> Encode(const DialogTemplate& dialog)
{
    ByteWriter bytes;
    if (dialog.extended) {
        bytes.Word(kDialogExVersion);
        bytes.Word(kDialogExSignature);
    }
    WriteStyles(bytes, dialog.extended, dialog.helpId, dialog.style, dialog.exStyle);
    bytes.Word(static_cast<WORD>(dialog.items.size()));
    WriteRectangle(bytes, dialog.x, dialog.y, dialog.cx, dialog.cy);
    Write(bytes, dialog.menu);
    Write(bytes, dialog.windowClass);
    bytes.Text(dialog.title);
    if (dialog.hasFont) {
        bytes.Word(dialog.pointSize);
        if (dialog.extended) {
            bytes.Word(dialog.weight);
            bytes.Byte(dialog.italic);
            bytes.Byte(dialog.charSet);
        }
        bytes.Text(dialog.faceName);
    }
    for (const DialogItemTemplate& item : dialog.items) {
        bytes.Align(4);
        WriteStyles(bytes, dialog.extended, item.helpId, item.style, item.exStyle);
        WriteRectangle(bytes, item.x, item.y, item.cx, item.cy);
        if (dialog.extended)
            bytes.Dword(item.id);
        else
            bytes.Word(static_cast<WORD>(item.id));
        Write(bytes, item.windowClass);
        Write(bytes, item.text);
        bytes.Word(0); // no creation data
    }
    return std::move(bytes.bytes());
}

} // namespace

std::vector<BYTE> CompileDialog(ScriptReader& reader, bool extended, WORD& language)
{
    DialogTemplate dialog;
    dialog.extended = extended;
    dialog.style = kDefaultDialogStyle;
    dialog.charSet = kDefaultCharSet;
    reader.SkipMemoryOptions();
    ReadRectangle(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    if (reader.AcceptComma()) {
        if (!extended)
            reader.Fail("a dialog's help id needs DIALOGEX");
        dialog.helpId = reader.ReadDword("help id");
    }
    ReadOptions(reader, dialog, language);
    ReadControls(reader, dialog);
    return Encode(dialog);
}
