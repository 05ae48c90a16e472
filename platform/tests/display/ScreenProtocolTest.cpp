// The screen service's messages: each kind survives encoding and decoding, and a body that
// is cut short, runs on, or holds a count, size or co-ordinate beyond its limit is refused.

#include "platform/display/ScreenProtocol.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

ScreenMessage SampleUpdate()
{
    ScreenMessage m;
    m.kind = ScreenKind::Update;
    m.update.width = 480;
    m.update.height = 640;
    m.update.active = 0x10001;
    m.update.capture = 0x10002;
    m.update.activations = 7;
    ScreenWindowState w;
    w.id = 0x10001;
    w.rect = RECT{-10, 26, 470, 640};
    w.flags = kScreenVisible | kScreenTopmost;
    w.shape = {RECT{0, 0, 10, 10}, RECT{20, 0, 30, 5}};
    w.title = u"Словарь";
    w.host = 0x20005;
    m.update.windows.push_back(w);
    m.update.damage.push_back(ScreenDamage{0x10001, RECT{1, 2, 3, 4}});
    return m;
}

ScreenMessage Decoded(const std::vector<std::uint8_t>& body)
{
    ScreenMessage m;
    EXPECT_TRUE(DecodeScreenMessage(body.data(), body.size(), &m));
    return m;
}

TEST(ScreenProtocolTest, EveryKindSurvivesTheTrip)
{
    ScreenMessage u = Decoded(EncodeScreenMessage(SampleUpdate()));
    ASSERT_EQ(u.kind, ScreenKind::Update);
    ASSERT_EQ(u.update.windows.size(), 1u);
    const ScreenWindowState& w = u.update.windows[0];
    EXPECT_EQ(w.id, 0x10001u);
    EXPECT_EQ(w.rect.left, -10);
    EXPECT_EQ(w.rect.bottom, 640);
    EXPECT_EQ(w.flags, kScreenVisible | kScreenTopmost);
    ASSERT_EQ(w.shape.size(), 2u);
    EXPECT_EQ(w.shape[1].right, 30);
    EXPECT_EQ(w.title, u"Словарь");
    EXPECT_EQ(w.host, 0x20005u);
    EXPECT_EQ(u.update.activations, 7u);
    EXPECT_EQ(u.update.capture, 0x10002u);
    ASSERT_EQ(u.update.damage.size(), 1u);
    EXPECT_EQ(u.update.damage[0].rect.bottom, 4);

    ScreenMessage frame;
    frame.kind = ScreenKind::Frame;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = {0x00123456, 0x00ABCDEF};
    EXPECT_EQ(Decoded(EncodeScreenMessage(frame)).pixels, frame.pixels);

    ScreenMessage route;
    route.kind = ScreenKind::Route;
    route.route = RouteTarget::Other;
    route.point = POINT{-5, 7};
    route.window = 0x30000;
    ScreenMessage r = Decoded(EncodeScreenMessage(route));
    EXPECT_EQ(r.route, RouteTarget::Other);
    EXPECT_EQ(r.point.x, -5);
    EXPECT_EQ(r.window, 0x30000u);

    ScreenMessage key;
    key.kind = ScreenKind::KeyEvent;
    key.key = KeyAction::Char;
    key.code = 0x0436;
    ScreenMessage k = Decoded(EncodeScreenMessage(key));
    EXPECT_EQ(k.key, KeyAction::Char);
    EXPECT_EQ(k.code, 0x0436u);

    ScreenMessage activate;
    activate.kind = ScreenKind::ActivateEvent;
    activate.shown = true;
    activate.window = 0x40007;
    ScreenMessage a = Decoded(EncodeScreenMessage(activate));
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(a.window, 0x40007u);

    for (ScreenKind kind : {ScreenKind::Resize, ScreenKind::ResizeEvent}) {
        ScreenMessage size;
        size.kind = kind;
        size.width = 320;
        size.height = 240;
        ScreenMessage s = Decoded(EncodeScreenMessage(size));
        EXPECT_EQ(s.kind, kind);
        EXPECT_EQ(s.width, 320);
        EXPECT_EQ(s.height, 240);
    }
}

TEST(ScreenProtocolTest, ABodyCutShortOrRunningOnIsRefused)
{
    std::vector<std::uint8_t> body = EncodeScreenMessage(SampleUpdate());
    ScreenMessage m;
    for (size_t n = 0; n < body.size(); ++n)
        EXPECT_FALSE(DecodeScreenMessage(body.data(), n, &m)) << "cut at " << n;
    body.push_back(0);
    EXPECT_FALSE(DecodeScreenMessage(body.data(), body.size(), &m));
}

TEST(ScreenProtocolTest, ValuesBeyondTheirLimitsAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(ScreenMessage&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a screen wider than the limit", [](ScreenMessage& m) { m.update.width = kScreenMaxSide + 1; }},
        {"a screen of no height", [](ScreenMessage& m) { m.update.height = 0; }},
        {"a rectangle far off the screen",
         [](ScreenMessage& m) { m.update.windows[0].rect.left = -kScreenMaxCoordinate - 1; }},
        {"a shape rectangle far off", [](ScreenMessage& m) { m.update.windows[0].shape[0].right = 0x7FFFFFFF; }},
        {"damage far off", [](ScreenMessage& m) { m.update.damage[0].rect.top = -0x7FFFFFFF; }},
        {"a title longer than the limit",
         [](ScreenMessage& m) { m.update.windows[0].title.assign(kScreenMaxTitle + 1, u'x'); }},
        {"more windows than the limit",
         [](ScreenMessage& m) { m.update.windows.resize(kScreenMaxWindows + 1, m.update.windows[0]); }},
        {"more shape rectangles than the limit",
         [](ScreenMessage& m) { m.update.windows[0].shape.resize(kScreenMaxShape + 1, RECT{0, 0, 1, 1}); }},
    };
    for (const Case& c : cases) {
        ScreenMessage m = SampleUpdate();
        c.spoil(m);
        std::vector<std::uint8_t> body = EncodeScreenMessage(m);
        ScreenMessage out;
        EXPECT_FALSE(DecodeScreenMessage(body.data(), body.size(), &out)) << c.what;
    }
    // A count that claims more items than the body holds.
    std::vector<std::uint8_t> body = EncodeScreenMessage(SampleUpdate());
    body[21] = 0xFF; // the low byte of the count of windows
    ScreenMessage out;
    EXPECT_FALSE(DecodeScreenMessage(body.data(), body.size(), &out));
    // A frame whose pixels do not fill its size; an unknown kind.
    ScreenMessage frame;
    frame.kind = ScreenKind::Frame;
    frame.width = 2;
    frame.height = 2;
    frame.pixels = {1, 2, 3};
    body = EncodeScreenMessage(frame);
    EXPECT_FALSE(DecodeScreenMessage(body.data(), body.size(), &out));
    const std::uint8_t unknown[] = {99};
    EXPECT_FALSE(DecodeScreenMessage(unknown, 1, &out));
    // A frame's head beyond the limit.
    const std::uint8_t head[4] = {1, 0, 0x10, 0}; // one byte more than a request may have
    EXPECT_EQ(ScreenFrameLength(head, kScreenMaxRequest), 0u);
    EXPECT_EQ(ScreenFrameLength(head, kScreenMaxAnswer), 0x100001u);
}

} // namespace
