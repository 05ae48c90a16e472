// The promotional pages' scheduler on the virtual clock: the moments written at the first
// run, the dated pages' 30-day windows and their once-a-year rule, the periodic page's
// strict period, and the browser's command line online and offline.
#include "dialogs/promo/PromoPages.h"

#include "platform/shell/SystemPrograms.h"
#include "platform/tests/user/UserTestSupport.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

constexpr const char16_t* kKey = u"Software\\Talvarenix\\QXDERU";

SYSTEMTIME Day(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

std::uint64_t Moment(const SYSTEMTIME& t)
{
    FILETIME f{};
    EXPECT_TRUE(SystemTimeToFileTime(&t, &f));
    return (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
}

class PromoPagesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        recorder = std::make_shared<RecordingSystemPrograms>();
        previous = InstallSystemPrograms(recorder);
    }
    void TearDown() override
    {
        InstallSystemPrograms(previous);
        WindowTest::TearDown();
    }
    void SetNow(const SYSTEMTIME& t) { clock_->SetUtcFileTime(static_cast<std::int64_t>(Moment(t))); }
    // The scheduler as the main dialog fills it.
    std::unique_ptr<CPromoPages> Scheduler(const char16_t* suffix = u".htm")
    {
        auto p = std::make_unique<CPromoPages>(kKey);
        p->AddPeriodicPage(u"http://www.talvarenix.example/inline-advert/dictionary-related-software/", u"qx_period", 8);
        p->AddDatedPage(u"http://www.talvarenix.example/inline-advert/dictionary-christmas-special/", u"qx_christmas",
                        Day(2000, 12, 1));
        p->AddDatedPage(u"http://www.talvarenix.example/inline-advert/dictionary-back2school-special/",
                        u"qx_back2school", Day(2000, 8, 15));
        p->AddDatedPage(u"http://www.talvarenix.example/inline-advert/dictionary-valentine-special/", u"qx_valentine",
                        Day(2000, 2, 1));
        p->SetPageSuffix(suffix);
        return p;
    }
    // The browser command lines asked for since the last call.
    std::vector<std::u16string> Opened()
    {
        std::vector<std::u16string> lines;
        const auto requests = recorder->Requests();
        for (size_t i = seen; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].program, u"\\Windows\\iexplore.exe");
            lines.push_back(requests[i].text);
        }
        seen = requests.size();
        return lines;
    }

    std::shared_ptr<RecordingSystemPrograms> recorder;
    std::shared_ptr<SystemPrograms> previous;
    size_t seen = 0;
};

class PromoPagesOnlineTest : public PromoPagesTest {
protected:
    void ConfigureProfile(DeviceProfile& p) override { p.online = true; }
};

TEST_F(PromoPagesTest, TheFirstRunStoresTodayAtMidnightInBothMoments)
{
    SetNow(Day(2026, 11, 3, 14, 30));
    auto p = Scheduler();
    EXPECT_EQ(p->LastShown(), Moment(Day(2026, 11, 3)));
    EXPECT_EQ(p->LastChecked(), Moment(Day(2026, 11, 3)));
    p.reset();
    SetNow(Day(2026, 11, 5));
    auto again = Scheduler();
    EXPECT_EQ(again->LastShown(), Moment(Day(2026, 11, 3))) << "read back, not written again";
    again->ShowDuePage();
    EXPECT_TRUE(Opened().empty());
}

TEST_F(PromoPagesOnlineTest, ADatedPageOpensOnceInItsWindow)
{
    SetNow(Day(2026, 11, 10));
    Scheduler();
    SetNow(Day(2026, 12, 10, 9));
    auto p = Scheduler();
    p->ShowDuePage();
    EXPECT_THAT(Opened(), ::testing::ElementsAre(u"http://www.talvarenix.example/inline-advert/dictionary-christmas-special/"));
    p->ShowDuePage();
    EXPECT_TRUE(Opened().empty()) << "lastChecked is past 1 December and the period restarted";
    EXPECT_EQ(p->LastChecked(), Moment(Day(2026, 12, 10, 9)));
}

TEST_F(PromoPagesOnlineTest, TheDatedWindowEndsThirtyDaysAfterItsDay)
{
    SetNow(Day(2026, 11, 29));
    Scheduler();
    SetNow(Day(2026, 12, 31));
    auto p = Scheduler();
    p->ShowDuePage();
    // Not Christmas any more; the periodic page is due instead.
    EXPECT_THAT(Opened(), ::testing::ElementsAre(u"http://www.talvarenix.example/inline-advert/dictionary-related-software/"));
}

TEST_F(PromoPagesOnlineTest, ThePeriodicPageIsDueOnlyAfterItsFullPeriod)
{
    SetNow(Day(2026, 3, 1));
    Scheduler();
    SetNow(Day(2026, 3, 9));
    auto p = Scheduler();
    p->ShowDuePage();
    EXPECT_TRUE(Opened().empty()) << "exactly 8 days";
    SetNow(Day(2026, 3, 9, 0, 0, 1));
    p->ShowDuePage();
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(p->LastChecked(), Moment(Day(2026, 3, 1))) << "a periodic page leaves LFTCHK";
}

TEST_F(PromoPagesTest, OfflineTheLocalCopyInTheInterfaceLanguageOpens)
{
    struct Case {
        const char16_t* suffix;
        const char16_t* line;
    };
    const Case cases[] = {{u".htm", u"file://\\Windows\\qx_period.htm"},
                          {u"_ger.htm", u"file://\\Windows\\qx_period_ger.htm"}};
    WORD day = 1;
    for (const Case& c : cases) {
        RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
        SetNow(Day(2026, 4, day));
        Scheduler(c.suffix);
        SetNow(Day(2026, 4, day + 9));
        Scheduler(c.suffix)->ShowDuePage();
        EXPECT_THAT(Opened(), ::testing::ElementsAre(c.line));
        day += 10;
    }
}

} // namespace
