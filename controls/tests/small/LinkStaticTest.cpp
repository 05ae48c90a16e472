// The link label: its colours while pressed and at rest, the press that ends when the pen
// leaves it, and the shell's open of its file with the parameters on a pen-up inside.
#include "controls/small/LinkStatic.h"
#include "controls/tests/ControlsFixture.h"
#include "platform/shell/SystemPrograms.h"

namespace {

template <typename Fixture>
class LinkStaticTestOf : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        recorder_ = std::make_shared<RecordingSystemPrograms>();
        previous_ = InstallSystemPrograms(recorder_);
    }
    void TearDown() override
    {
        if (link.m_hWnd != nullptr)
            link.DestroyWindow();
        InstallSystemPrograms(previous_);
        Fixture::TearDown();
    }
    void MakeLink(UINT style, const WCHAR* file)
    {
        const int s = this->Scale();
        ASSERT_TRUE(link.Create(u"www.example.invalid", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                                RECT{20 * s, 100 * s, 220 * s, 130 * s}, this->Parent(), 60));
        link.SetStyle(style);
        link.SetFile(file);
        link.SetParameters(u"http://www.example.invalid/?mobile=yes");
        UpdateWindow(link.m_hWnd);
        this->Pump();
    }
    // The pixels of the colour inside the link on the screen.
    int PixelsOf(COLORREF colour)
    {
        RECT r{};
        GetWindowRect(link.m_hWnd, &r);
        Surface s = CaptureScreen();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::uint32_t p = s.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)];
                n += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == colour ? 1 : 0;
            }
        return n;
    }

    CLinkStatic link;
    std::shared_ptr<RecordingSystemPrograms> recorder_;
    std::shared_ptr<SystemPrograms> previous_;
};
using LinkStaticTest = LinkStaticTestOf<ControlsFixture>;
using LinkStaticTestAtScale2 = LinkStaticTestOf<ControlsFixtureAtScale2>;

TEST_F(LinkStaticTest, APressTurnsTheLinkRedAndReleasingInsideOpensTheFileOnce)
{
    MakeLink(CLinkStatic::kLink | CLinkStatic::kUnderline, u"\\Windows\\iexplore.exe");
    EXPECT_GT(PixelsOf(CLinkStatic::kLinkColour), 0);
    EXPECT_EQ(PixelsOf(CLinkStatic::kPressedColour), 0);
    SaveScreen("link-scale1");
    POINT c = ScreenCentre(link.m_hWnd);
    ASSERT_TRUE(InjectPenDown(c.x, c.y));
    Pump();
    EXPECT_EQ(link.m_pressed, 1u);
    EXPECT_GT(PixelsOf(CLinkStatic::kPressedColour), 0);
    SaveScreen("link-pressed-scale1");
    // The timer sees the pen still inside: the press goes on.
    clock_->Advance(100);
    Pump();
    EXPECT_EQ(link.m_pressed, 1u);
    ASSERT_TRUE(InjectPenUp(c.x, c.y));
    Pump();
    EXPECT_EQ(link.m_pressed, 0u);
    EXPECT_GT(PixelsOf(CLinkStatic::kLinkColour), 0);
    const auto requests = recorder_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, u"\\Windows\\iexplore.exe");
    EXPECT_EQ(requests[0].text, u"http://www.example.invalid/?mobile=yes");
}

TEST_F(LinkStaticTest, DraggingOutEndsThePressWithoutOpeningAnything)
{
    MakeLink(CLinkStatic::kLink, u"\\Windows\\iexplore.exe");
    POINT c = ScreenCentre(link.m_hWnd);
    ASSERT_TRUE(InjectPenDown(c.x, c.y));
    Pump();
    ASSERT_TRUE(InjectPenMove(c.x, c.y + 120));
    Pump();
    clock_->Advance(100);
    Pump();
    EXPECT_EQ(link.m_pressed, 0u);
    EXPECT_EQ(PixelsOf(CLinkStatic::kPressedColour), 0);
    EXPECT_GT(PixelsOf(CLinkStatic::kLinkColour), 0);
    ASSERT_TRUE(InjectPenUp(c.x, c.y + 120));
    Pump();
    EXPECT_TRUE(recorder_->Requests().empty());
}

TEST_F(LinkStaticTest, WithoutAFileOrWithoutTheLinkBitNothingOpens)
{
    struct Case {
        const char* name;
        UINT style;
        const WCHAR* file;
        UINT pressedWhileDown;
    };
    for (const Case& k : {Case{"link with no file", CLinkStatic::kLink, u"", 1},
                          Case{"bold label", CLinkStatic::kBold, u"\\Windows\\iexplore.exe", 0}}) {
        MakeLink(k.style, k.file);
        POINT c = ScreenCentre(link.m_hWnd);
        ASSERT_TRUE(InjectPenDown(c.x, c.y));
        Pump();
        EXPECT_EQ(link.m_pressed, k.pressedWhileDown) << k.name;
        ASSERT_TRUE(InjectPenUp(c.x, c.y));
        Pump();
        EXPECT_EQ(link.m_pressed, 0u) << k.name;
        EXPECT_TRUE(recorder_->Requests().empty()) << k.name;
        link.DestroyWindow();
    }
}

TEST_F(LinkStaticTestAtScale2, TheLinkIsDrawnInItsColourAtScale2)
{
    MakeLink(CLinkStatic::kLink | CLinkStatic::kBold | CLinkStatic::kItalic, u"peghelp.exe");
    EXPECT_GT(PixelsOf(CLinkStatic::kLinkColour), 0);
    SaveScreen("link-scale2");
}

} // namespace
