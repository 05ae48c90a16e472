// The speech data compiler's letter-to-sound rules: a rule set larger than its 16-bit
// offsets can address is a fault, not a silently wrapped table.

#include "tools/speechdata/SpeechData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace speechdata;

CompiledRules CompileLines(const std::string& lines, Faults& faults)
{
    char path[] = "/tmp/qx-rules-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << lines;
    CompiledRules r = CompileRules(Language::Russian(), path, faults);
    std::remove(path);
    return r;
}

TEST(RuleCompilerTest, PatternsBeyondSixteenBitOffsetsAreAFault)
{
    // Each rule's pattern holds about 60 bytes: 1,200 of them fit, 1,300 do not.
    const std::string context(56, 'a');
    auto rules = [&](int n) {
        std::string lines;
        for (int i = 0; i < n; ++i)
            lines += context + "[б]" + std::to_string(i) + " = b\n";
        return lines;
    };
    Faults fits;
    const CompiledRules small = CompileLines(rules(1000), fits);
    EXPECT_TRUE(fits.list.empty());
    EXPECT_LT(small.patterns.size(), 0x10000u);
    Faults over;
    const CompiledRules large = CompileLines(rules(1300), over);
    EXPECT_GT(large.patterns.size(), 0xFFFFu);
    ASSERT_EQ(over.list.size(), 1u);
    EXPECT_NE(over.list[0].find("16-bit offsets"), std::string::npos);
}

} // namespace
