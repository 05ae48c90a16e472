// The sample application built on the framework, run as a program of its own: it starts
// from its application object, plays its script and reports what it saw.

#include "../user/ProcessPeer.h"
#include "../user/UserTestSupport.h"

#include <map>

namespace {

// The "name=value" lines of a run, every value of a name in order.
using Report = std::multimap<std::string, std::string>;

Report ReadReport(ProcessPeer& app)
{
    Report r;
    for (std::string line = app.ReadLine(); !line.empty(); line = app.ReadLine()) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            r.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return r;
}

std::vector<std::string> ValuesOf(const Report& r, const std::string& name)
{
    std::vector<std::string> out;
    auto [from, to] = r.equal_range(name);
    for (auto it = from; it != to; ++it)
        out.push_back(it->second);
    return out;
}

std::string ValueOf(const Report& r, const std::string& name)
{
    const auto values = ValuesOf(r, name);
    return values.empty() ? "(missing)" : values.front();
}

class SampleAppTest : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        if (GetParam() == 2) {
            p.screenWidth = 480;
            p.screenHeight = 640;
        }
    }
};

TEST_P(SampleAppTest, RunsItsDialogsMapsAndThreadsAndExitsWithTheDialogsResult)
{
    const std::string pictures = std::string(QX_TEST_DIR) + "/afx-pictures";
    std::filesystem::create_directories(pictures);
    ProcessPeer app({pictures}, "afx_sample_app");
    const Report r = ReadReport(app);
    // 40 + IDCANCEL: Escape ended the main dialog, InitInstance returned FALSE.
    EXPECT_EQ(app.WaitFor(10000), 42);

    // The application object and its main dialog of the template.
    EXPECT_EQ(ValueOf(r, "app_title"), "Sample Application");
    EXPECT_EQ(ValueOf(r, "main_class"), "CSampleDlg");
    EXPECT_EQ(ValueOf(r, "main_is_dialog"), "1");
    EXPECT_EQ(ValueOf(r, "main_wnd"), "1");
    // Template items subclassed by data exchange, found again through the handle map.
    EXPECT_EQ(ValueOf(r, "list_is_permanent"), "1");
    EXPECT_EQ(ValueOf(r, "list_class"), "CTapList");
    // Reflected notifications: each typed character is one EN_CHANGE the edit took itself;
    // the list's selection change reached the list and never the dialog's own entry.
    EXPECT_EQ(ValueOf(r, "entry_changes"), "2");
    EXPECT_EQ(ValueOf(r, "list_taps"), "1");
    EXPECT_EQ(ValueOf(r, "list_row"), "1");
    EXPECT_EQ(ValueOf(r, "parent_selchange"), "0");
    // A command range.
    EXPECT_EQ(ValueOf(r, "mode"), "1011");
    // The nested modal dialog disables its owner; Enter ends it with IDOK, Escape with IDCANCEL.
    EXPECT_EQ(ValueOf(r, "main_enabled_under_inner"), "0");
    EXPECT_EQ(ValuesOf(r, "inner_result"), (std::vector<std::string>{"1", "2"}));
    // The worker thread posted back to the interface thread.
    EXPECT_EQ(ValueOf(r, "worker"), "42");
    EXPECT_EQ(ValueOf(r, "worker_other_thread"), "1");
    // The resource module switched: strings and templates come from the language module.
    EXPECT_EQ(ValueOf(r, "greeting"), "Guten Tag");
    EXPECT_EQ(ValuesOf(r, "inner_caption"), (std::vector<std::string>{"Inner", "Innen"}));
    EXPECT_EQ(ValueOf(r, "main_result"), "2");
    for (const std::string& picture : ValuesOf(r, "picture"))
        EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
    EXPECT_EQ(ValuesOf(r, "picture").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SampleAppTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

class SingleInstanceTest : public WindowTest {};

TEST_F(SingleInstanceTest, ASecondStartEndsBeforeInitInstanceWhileTheFirstRuns)
{
    ProcessPeer first({"hold"}, "afx_sample_app");
    EXPECT_EQ(first.ReadLine(), "init=1");
    EXPECT_EQ(first.ReadLine(), "ready=1");

    ProcessPeer second({"hold"}, "afx_sample_app");
    // It finds the first one's window, brings it forward and ends without a line of its own.
    EXPECT_EQ(second.ReadLine(), "");
    EXPECT_EQ(second.WaitFor(10000), 0);
}

TEST_F(SingleInstanceTest, AStartAfterTheFirstEndedRunsAsUsual)
{
    {
        ProcessPeer first({"hold"}, "afx_sample_app");
        EXPECT_EQ(first.ReadLine(), "init=1");
        EXPECT_EQ(first.ReadLine(), "ready=1");
    }
    ProcessPeer again({"hold"}, "afx_sample_app");
    EXPECT_EQ(again.ReadLine(), "init=1");
}

} // namespace
