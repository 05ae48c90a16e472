// Encoding and checked decoding of the screen service's messages.

#include "platform/display/ScreenProtocol.h"

#include "platform/kernel/ByteOrder.h"

namespace {

class Writer {
public:
    explicit Writer(ScreenKind kind) { U8(static_cast<std::uint8_t>(kind)); }
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U32(std::uint32_t v)
    {
        size_t at = bytes_.size();
        bytes_.resize(at + 4);
        WriteLe32(bytes_.data() + at, v);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Rect(const RECT& r)
    {
        I32(r.left);
        I32(r.top);
        I32(r.right);
        I32(r.bottom);
    }
    void Text(const std::u16string& t)
    {
        U32(static_cast<std::uint32_t>(t.size()));
        for (char16_t c : t) {
            U8(static_cast<std::uint8_t>(c));
            U8(static_cast<std::uint8_t>(c >> 8));
        }
    }
    void Pixels(const std::vector<std::uint32_t>& pixels)
    {
        size_t at = bytes_.size();
        bytes_.resize(at + pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            WriteLe32(bytes_.data() + at + 4 * i, pixels[i]);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), end_(p + n) {}
    bool U8(std::uint8_t* v)
    {
        if (end_ - p_ < 1)
            return false;
        *v = *p_++;
        return true;
    }
    bool U32(std::uint32_t* v)
    {
        if (end_ - p_ < 4)
            return false;
        *v = ReadLe32(p_);
        p_ += 4;
        return true;
    }
    bool I32(std::int32_t* v)
    {
        std::uint32_t u = 0;
        if (!U32(&u))
            return false;
        *v = static_cast<std::int32_t>(u);
        return true;
    }
    bool Int(int* v)
    {
        std::int32_t i = 0;
        if (!I32(&i))
            return false;
        *v = i;
        return true;
    }
    bool Rect(RECT* r)
    {
        std::int32_t a, b, c, d;
        if (!I32(&a) || !I32(&b) || !I32(&c) || !I32(&d))
            return false;
        *r = RECT{a, b, c, d};
        return true;
    }
    bool Text(std::u16string* t, std::uint32_t limit)
    {
        std::uint32_t n = 0;
        if (!U32(&n) || n > limit || static_cast<std::size_t>(end_ - p_) < std::size_t{n} * 2)
            return false;
        t->resize(n);
        for (std::uint32_t i = 0; i < n; ++i)
            (*t)[i] = static_cast<char16_t>(p_[2 * i] | (p_[2 * i + 1] << 8));
        p_ += std::size_t{n} * 2;
        return true;
    }
    // A count of items that each take at least itemBytes, within limit.
    bool Count(std::uint32_t* n, std::uint32_t limit, std::size_t itemBytes)
    {
        return U32(n) && *n <= limit && static_cast<std::size_t>(end_ - p_) / itemBytes >= *n;
    }
    bool AtEnd() const { return p_ == end_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }
    const std::uint8_t* Here() const { return p_; }
    void Skip(std::size_t n) { p_ += n; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

bool SideOk(int v) { return v > 0 && v <= kScreenMaxSide; }

// Co-ordinates that no sum or difference of two of them can overflow.
bool RectOk(const RECT& r)
{
    auto ok = [](LONG v) { return v >= -kScreenMaxCoordinate && v <= kScreenMaxCoordinate; };
    return ok(r.left) && ok(r.top) && ok(r.right) && ok(r.bottom);
}

bool DecodeUpdate(Reader& r, ScreenUpdate* u)
{
    std::uint32_t windows = 0, damage = 0;
    if (!r.Int(&u->width) || !r.Int(&u->height) || !SideOk(u->width) || !SideOk(u->height) || !r.U32(&u->active) ||
        !r.U32(&u->capture) || !r.U32(&u->activations) || !r.Count(&windows, kScreenMaxWindows, 32))
        return false;
    u->windows.resize(windows);
    for (ScreenWindowState& w : u->windows) {
        std::uint32_t shape = 0;
        if (!r.U32(&w.id) || !r.Rect(&w.rect) || !RectOk(w.rect) || !r.U32(&w.flags) ||
            !r.Count(&shape, kScreenMaxShape, 16))
            return false;
        w.shape.resize(shape);
        for (RECT& s : w.shape)
            if (!r.Rect(&s) || !RectOk(s))
                return false;
        if (!r.Text(&w.title, kScreenMaxTitle) || !r.U32(&w.host))
            return false;
    }
    if (!r.Count(&damage, kScreenMaxDamage, 20))
        return false;
    u->damage.resize(damage);
    for (ScreenDamage& d : u->damage)
        if (!r.U32(&d.id) || !r.Rect(&d.rect) || !RectOk(d.rect))
            return false;
    return true;
}

void EncodeUpdate(Writer& w, const ScreenUpdate& u)
{
    w.I32(u.width);
    w.I32(u.height);
    w.U32(u.active);
    w.U32(u.capture);
    w.U32(u.activations);
    w.U32(static_cast<std::uint32_t>(u.windows.size()));
    for (const ScreenWindowState& s : u.windows) {
        w.U32(s.id);
        w.Rect(s.rect);
        w.U32(s.flags);
        w.U32(static_cast<std::uint32_t>(s.shape.size()));
        for (const RECT& r : s.shape)
            w.Rect(r);
        w.Text(s.title);
        w.U32(s.host);
    }
    w.U32(static_cast<std::uint32_t>(u.damage.size()));
    for (const ScreenDamage& d : u.damage) {
        w.U32(d.id);
        w.Rect(d.rect);
    }
}

} // namespace

std::vector<std::uint8_t> EncodeScreenMessage(const ScreenMessage& m)
{
    Writer w(m.kind);
    switch (m.kind) {
    case ScreenKind::Hello:
        w.I32(m.width);
        w.I32(m.height);
        w.I32(m.scale);
        break;
    case ScreenKind::Surface:
        w.U32(m.window);
        w.I32(m.width);
        w.I32(m.height);
        break;
    case ScreenKind::Update:
        EncodeUpdate(w, m.update);
        break;
    case ScreenKind::Pen:
        w.U8(static_cast<std::uint8_t>(m.pen));
        w.I32(m.point.x);
        w.I32(m.point.y);
        break;
    case ScreenKind::PenEvent:
        w.U8(static_cast<std::uint8_t>(m.pen));
        w.I32(m.point.x);
        w.I32(m.point.y);
        w.U32(m.window);
        break;
    case ScreenKind::Key:
    case ScreenKind::KeyEvent:
        w.U8(static_cast<std::uint8_t>(m.key));
        w.U32(m.code);
        break;
    case ScreenKind::Route:
        w.U8(static_cast<std::uint8_t>(m.route));
        w.I32(m.point.x);
        w.I32(m.point.y);
        w.U32(m.window);
        break;
    case ScreenKind::Shown:
        w.U8(m.shown ? 1 : 0);
        break;
    case ScreenKind::ActivateEvent:
        w.U8(m.shown ? 1 : 0);
        w.U32(m.window);
        break;
    case ScreenKind::Resize:
    case ScreenKind::ResizeEvent:
        w.I32(m.width);
        w.I32(m.height);
        break;
    case ScreenKind::Frame:
        w.I32(m.width);
        w.I32(m.height);
        w.Pixels(m.pixels);
        break;
    case ScreenKind::Capture:
    case ScreenKind::Sync:
    case ScreenKind::DisplayShown:
    case ScreenKind::Synced:
    case ScreenKind::CloseEvent:
        break;
    }
    return w.Take();
}

bool DecodeScreenMessage(const std::uint8_t* body, std::size_t size, ScreenMessage* m)
{
    Reader r(body, size);
    std::uint8_t kind = 0;
    if (!r.U8(&kind))
        return false;
    *m = ScreenMessage{};
    m->kind = static_cast<ScreenKind>(kind);
    std::uint8_t v = 0;
    switch (m->kind) {
    case ScreenKind::Hello:
        if (!r.Int(&m->width) || !r.Int(&m->height) || !r.Int(&m->scale) || !SideOk(m->width) ||
            !SideOk(m->height) || m->scale < 1 || m->scale > 8)
            return false;
        break;
    case ScreenKind::Surface:
        if (!r.U32(&m->window) || !r.Int(&m->width) || !r.Int(&m->height) || !SideOk(m->width) || !SideOk(m->height))
            return false;
        break;
    case ScreenKind::Update:
        if (!DecodeUpdate(r, &m->update))
            return false;
        break;
    case ScreenKind::Pen:
    case ScreenKind::PenEvent: {
        std::int32_t x = 0, y = 0;
        if (!r.U8(&v) || v > 2 || !r.I32(&x) || !r.I32(&y) || !RectOk(RECT{x, y, x, y}) ||
            (m->kind == ScreenKind::PenEvent && !r.U32(&m->window)))
            return false;
        m->pen = static_cast<PenAction>(v);
        m->point = POINT{x, y};
        break;
    }
    case ScreenKind::Key:
    case ScreenKind::KeyEvent:
        if (!r.U8(&v) || v > 2 || !r.U32(&m->code) || m->code > 0xFFFF)
            return false;
        m->key = static_cast<KeyAction>(v);
        break;
    case ScreenKind::Route: {
        std::int32_t x = 0, y = 0;
        if (!r.U8(&v) || v > 2 || !r.I32(&x) || !r.I32(&y) || !RectOk(RECT{x, y, x, y}) || !r.U32(&m->window))
            return false;
        m->route = static_cast<RouteTarget>(v);
        m->point = POINT{x, y};
        break;
    }
    case ScreenKind::Shown:
        if (!r.U8(&v) || v > 1)
            return false;
        m->shown = v != 0;
        break;
    case ScreenKind::ActivateEvent:
        if (!r.U8(&v) || v > 1 || !r.U32(&m->window))
            return false;
        m->shown = v != 0;
        break;
    case ScreenKind::Resize:
    case ScreenKind::ResizeEvent:
        if (!r.Int(&m->width) || !r.Int(&m->height) || !SideOk(m->width) || !SideOk(m->height))
            return false;
        break;
    case ScreenKind::Frame: {
        if (!r.Int(&m->width) || !r.Int(&m->height) || !SideOk(m->width) || !SideOk(m->height))
            return false;
        std::size_t n = static_cast<std::size_t>(m->width) * static_cast<std::size_t>(m->height);
        if (r.Left() != n * 4)
            return false;
        m->pixels.resize(n);
        const std::uint8_t* p = r.Here();
        for (std::size_t i = 0; i < n; ++i)
            m->pixels[i] = ReadLe32(p + 4 * i);
        r.Skip(n * 4);
        break;
    }
    case ScreenKind::Capture:
    case ScreenKind::Sync:
    case ScreenKind::DisplayShown:
    case ScreenKind::Synced:
    case ScreenKind::CloseEvent:
        break;
    default:
        return false;
    }
    return r.AtEnd();
}

std::vector<std::uint8_t> ScreenFrame(const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out(4 + body.size());
    WriteLe32(out.data(), static_cast<std::uint32_t>(body.size()));
    std::copy(body.begin(), body.end(), out.begin() + 4);
    return out;
}

std::uint32_t ScreenFrameLength(const std::uint8_t head[4], std::uint32_t limit)
{
    std::uint32_t n = ReadLe32(head);
    return n == 0 || n > limit ? 0 : n;
}
