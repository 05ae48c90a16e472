// The steps the two menus share: the caption rule, splitting a command value, the verb,
// and the module's type library description.

#include "xlink/MenuTree.h"
#include "xlink/TypeLibrary.h"
#include "xlink/XlinkIds.h"

#include "platform/kernel/WideString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(XlinkMenuTree, CaptionRule)
{
    struct Case {
        std::u16string name;
        std::u16string caption;
    } cases[] = {
        {u"German-Russian", u"German->Russian"},
        {u"German->Russian", u"German->Russian"},
        {u"a--b", u"a->->b"},
        {u"end-", u"end->"},
        {u"", u""},
        {std::u16string(40, u'x'), std::u16string(31, u'x')},
        {std::u16string(30, u'x') + u"-y", std::u16string(30, u'x')}, // the arrow does not fit whole
        {std::u16string(29, u'x') + u"-y", std::u16string(29, u'x') + u"->"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(MakeCaption(c.name)), Utf16ToUtf8(c.caption)) << Utf16ToUtf8(c.name);
}

TEST(XlinkMenuTree, CommandValueSplit)
{
    struct Case {
        std::u16string value, program, argument;
    } cases[] = {
        {u"\\P\\qx_2008.exe_0", u"\\P\\qx_2008.exe", u"0"},
        {u"\\P\\qx_2008.exe_1", u"\\P\\qx_2008.exe", u"1"},
        {u"\\P\\qx_2008.exe", u"\\P\\qx_2008.exe", u""},
        {u"\\P\\my_tool.exe", u"\\P\\my_tool.exe", u""},
        {u"_x", u"", u"x"},
        {u"x", u"x", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        const CommandParts parts = SplitCommandValue(c.value);
        EXPECT_EQ(Utf16ToUtf8(parts.program), Utf16ToUtf8(c.program)) << Utf16ToUtf8(c.value);
        EXPECT_EQ(Utf16ToUtf8(parts.argument), Utf16ToUtf8(c.argument)) << Utf16ToUtf8(c.value);
    }
}

TEST(XlinkMenuTree, VerbsAndOffsets)
{
    char verb[4];
    WriteVerb(0xA1B2C3D4, verb);
    UINT id = 0;
    EXPECT_TRUE(CommandIdFromVerb(verb, &id));
    EXPECT_EQ(id, 0xA1B2C3D4u);
    EXPECT_FALSE(CommandIdFromVerb(reinterpret_cast<const char*>(static_cast<UINT_PTR>(0xFFFF)), &id));
    EXPECT_EQ(id, 0xFFFFu);
    EXPECT_FALSE(CommandIdFromVerb(nullptr, &id));
    EXPECT_EQ(id, 0u);
}

TEST(XlinkTypeLibrary, TheModulesDescription)
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/xlink/PCTXMHelper.typelib", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TypeLibraryDescription d;
    ASSERT_TRUE(ParseTypeLibrary(Utf8ToUtf16(text), d));
    EXPECT_EQ(Utf16ToUtf8(d.name), "PCTXMHELPERLib");
    EXPECT_TRUE(d.libid == LIBID_PCTXMHELPERLib);
    EXPECT_EQ(Utf16ToUtf8(d.version), "1.0");
    EXPECT_EQ(Utf16ToUtf8(d.help), "PCTXMHelper 1.0 Type Library");
    ASSERT_EQ(d.entries.size(), 4u);
    EXPECT_TRUE(d.entries[0].id == IID_IIEMenuExtent);
    EXPECT_EQ(Utf16ToUtf8(d.entries[0].help), "IIEMenuExtent Interface");
    EXPECT_TRUE(d.entries[1].id == IID_IPExplHelper);
    EXPECT_TRUE(d.entries[2].id == CLSID_IEMenuExtent);
    EXPECT_EQ(Utf16ToUtf8(d.entries[2].help), "IEMenuExtent Class");
    EXPECT_TRUE(d.entries[3].id == CLSID_PExplHelper);
    EXPECT_EQ(Utf16ToUtf8(d.entries[3].help), "PExplHelper Class");
}

TEST(XlinkTypeLibrary, DescriptionsOutOfForm)
{
    const char* bad[] = {
        "",
        "interface I {BB58BDE6-8F88-4755-B77D-6D1E26E4EA11} dual IDispatch 'no library'",
        "library L {805175F7-C687-44E4-82C4-F2E2E501DC1A} 1.0 'unterminated",
        "library L not-a-guid 1.0 'x'",
        "library L {805175F7-C687-44E4-82C4-F2E2E501DC1A} 1.0 'x'\nmodule M {805175F7-C687-44E4-82C4-F2E2E501DC1A} 'y'",
        "library L {805175F7-C687-44E4-82C4-F2E2E501DC1A} 1.0 'x'\nlibrary L {805175F7-C687-44E4-82C4-F2E2E501DC1A} 1.0 'x'",
    };
    for (const char* text : bad) {
        TypeLibraryDescription d;
        EXPECT_FALSE(ParseTypeLibrary(Utf8ToUtf16(text), d)) << text;
    }
    TypeLibraryDescription d;
    EXPECT_TRUE(ParseTypeLibrary(u"library L {805175F7-C687-44E4-82C4-F2E2E501DC1A} 2.1 'It''s 100%'\n", d));
    EXPECT_EQ(Utf16ToUtf8(d.help), "It's 100%");
}

} // namespace
