// Resources found through the handle of a module while it is being loaded, and through
// the program's own handle.

#include "platform/resources/ResourceLoader.h"
#include "platform/tests/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResourceModule, ModuleReadsItsResourcesDuringStaticInitialisation)
{
    TestModule module("resource_static_init_module.so");
    auto text = module.Export<const WCHAR*()>("StaticInitText");
    auto length = module.Export<INT_PTR()>("StaticInitLength");
    auto dataSize = module.Export<DWORD()>("StaticInitDataSize");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(length, nullptr);
    ASSERT_NE(dataSize, nullptr);
    EXPECT_EQ(std::u16string(text()), u"read during static initialisation");
    EXPECT_EQ(length(), 33);
    EXPECT_EQ(dataSize(), 12u);
}

TEST(ResourceModule, ProgramFindsItsOwnResourcesWithTheNullModuleAndItsHandle)
{
    ProgramResult result = RunProgram(std::string(QX_TEST_DIR) + "/resource_program", {});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "null: 22 \"the program's own text\" 4 \"JFIF\"\n"
                             "handle: 22 \"the program's own text\" 4 \"JFIF\"\n");
}

TEST(ResourceModule, ProgramAndModuleResourcesStayApart)
{
    // The test module has neither the program's string 7 nor its picture.
    ProgramResult result = RunProgram(std::string(QX_TEST_DIR) + "/resource_program",
                                      {std::string(QX_TEST_DIR) + "/resource_test_module.so"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "null: 22 \"the program's own text\" 4 \"JFIF\"\n"
                             "handle: 22 \"the program's own text\" 4 \"JFIF\"\n"
                             "module: 0 \"\" 0 \"\"\n"
                             "null: 22 \"the program's own text\" 4 \"JFIF\"\n");
}

} // namespace
