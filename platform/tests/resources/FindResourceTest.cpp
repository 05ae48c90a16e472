#include "platform/kernel/ByteOrder.h"
#include "platform/kernel/LastError.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/tests/resources/ResourceTestSupport.h"
#include "platform/tests/resources/TestResourceIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

struct NameCase {
    const char* name;
    LPCWSTR type;
    LPCWSTR resource;
    Bytes expected;
};

class FindResourceNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindResourceNameTest, FindsByNumberOrNameInAnyCase)
{
    TestModule module("resource_test_module.so");
    EXPECT_EQ(ResourceBytesOf(module.handle(), GetParam().type, GetParam().resource), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindResourceNameTest,
    ::testing::Values(
        NameCase{"CustomTypeByName", u"CEUX", u"HI_RES_AWARE", {0x01, 0x00}},
        NameCase{"NamesIgnoreCase", u"ceux", u"Hi_Res_Aware", {0x01, 0x00}},
        NameCase{"StringTypeAndNumberedName", u"TEXTTYPE", MAKEINTRESOURCEW(3), {'x'}},
        NameCase{"NumberedCustomType", MAKEINTRESOURCEW(300), MAKEINTRESOURCEW(7), {0x05, 0x00}},
        NameCase{"NumberWrittenAsText", u"#300", u"#7", {0x05, 0x00}},
        // 16-bit and 32-bit numbers, narrow and wide text without terminators.
        NameCase{"InlineData",
                 RT_RCDATA,
                 MAKEINTRESOURCEW(IDR_INLINE_DATA),
                 {0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0x00, 'd', 0x00, 0xFF, 0xFF}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct LanguageCase {
    const char* name;
    UINT id;
    WORD language; // 0: FindResource's own choice
    WORD expectedValue;
};

class FindResourceLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(FindResourceLanguageTest, ChoosesTheLanguage)
{
    TestModule module("resource_test_module.so");
    const LanguageCase& c = GetParam();
    Bytes data = ResourceBytesOf(module.handle(), RT_RCDATA, MAKEINTRESOURCEW(c.id), c.language);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(ReadLe16(data.data()), c.expectedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindResourceLanguageTest,
    ::testing::Values(LanguageCase{"NeutralFirst", IDR_BY_LANGUAGE, 0, 0},
                      LanguageCase{"EnglishUs", IDR_BY_LANGUAGE, 1033, 1033},
                      LanguageCase{"Russian", IDR_BY_LANGUAGE, 1049, 1049},
                      LanguageCase{"OnlyLanguage", IDR_ENGLISH_ONLY, 0, 9},
                      LanguageCase{"PrimaryLanguageOfEnglishUs", IDR_ENGLISH_ONLY, 1033, 9},
                      LanguageCase{"PrimaryLanguageOfEnglishUk", IDR_ENGLISH_ONLY, 2057, 9}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST(FindResource, TellsWhatIsMissing)
{
    TestModule module("resource_test_module.so");
    SetLastError(0);
    EXPECT_EQ(FindResourceW(module.handle(), MAKEINTRESOURCEW(1), u"NOSUCHTYPE"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(FindResourceW(module.handle(), MAKEINTRESOURCEW(9999), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResourceW(module.handle(), u"HI_RES_AWAR", u"CEUX"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResourceExW(module.handle(), RT_RCDATA, MAKEINTRESOURCEW(IDR_BY_LANGUAGE), 1031), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_LANG_NOT_FOUND);
}

TEST(FindResource, ProgramWithoutResourcesHasNoneEvenWithAModuleInTheGlobalScope)
{
    // The test program has no resources of its own; a module loaded for every lookup to
    // see must not lend it its resources.
    TestModule module("resource_test_module.so", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(FindResourceW(module.handle(), MAKEINTRESOURCEW(IDR_INLINE_DATA), RT_RCDATA), nullptr);
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_INLINE_DATA), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
    WCHAR buffer[8] = u"old";
    EXPECT_EQ(LoadStringW(nullptr, IDS_WARNING, buffer, 8), 0);
    EXPECT_EQ(buffer[0], u'\0');
}

TEST(FindResource, HandleOfAnotherModuleIsRefused)
{
    TestModule module("resource_test_module.so");
    TestModule other("resource_static_init_module.so");
    HRSRC resource = FindResourceW(module.handle(), MAKEINTRESOURCEW(IDR_INLINE_DATA), RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(SizeofResource(module.handle(), resource), 14u);
    SetLastError(0);
    EXPECT_EQ(SizeofResource(other.handle(), resource), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(LoadResource(other.handle(), resource), nullptr);
    EXPECT_EQ(SizeofResource(module.handle(), nullptr), 0u);
    EXPECT_EQ(LoadResource(module.handle(), nullptr), nullptr);
}

TEST(FindResource, DataIsAlignedForItsFields)
{
    TestModule module("resource_test_module.so");
    for (UINT id : {IDB_ENTRY_BACKGROUND, IDB_SCROLL_UP}) {
        HRSRC resource = FindResourceW(module.handle(), MAKEINTRESOURCEW(id), RT_BITMAP);
        ASSERT_NE(resource, nullptr);
        auto address = reinterpret_cast<UINT_PTR>(LockResource(LoadResource(module.handle(), resource)));
        EXPECT_EQ(address % 8, 0u);
    }
}

} // namespace
