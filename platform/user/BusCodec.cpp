// Encoding and checked decoding of the device bus's requests and answers, field by field.

#include "platform/user/BusCodec.h"

#include "platform/kernel/ByteOrder.h"

namespace {

class Writer {
public:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U32(std::uint32_t v)
    {
        out_.resize(out_.size() + 4);
        WriteLe32(out_.data() + out_.size() - 4, v);
    }
    void U64(std::uint64_t v)
    {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void Text(const std::u16string& s)
    {
        std::size_t n = s.size() < kBusMaxText ? s.size() : kBusMaxText;
        U32(static_cast<std::uint32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            out_.resize(out_.size() + 2);
            WriteLe16(out_.data() + out_.size() - 2, s[i]);
        }
    }
    void Bytes(const std::vector<std::uint8_t>& b)
    {
        U32(static_cast<std::uint32_t>(b.size()));
        out_.insert(out_.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    bool U8(std::uint8_t* v)
    {
        if (n_ - at_ < 1)
            return false;
        *v = p_[at_++];
        return true;
    }
    bool Flag(bool* v)
    {
        std::uint8_t b;
        if (!U8(&b) || b > 1)
            return false;
        *v = b == 1;
        return true;
    }
    bool U32(std::uint32_t* v)
    {
        if (n_ - at_ < 4)
            return false;
        *v = ReadLe32(p_ + at_);
        at_ += 4;
        return true;
    }
    bool U64(std::uint64_t* v)
    {
        if (n_ - at_ < 8)
            return false;
        *v = ReadLe32(p_ + at_) | (static_cast<std::uint64_t>(ReadLe32(p_ + at_ + 4)) << 32);
        at_ += 8;
        return true;
    }
    bool Text(std::u16string* s)
    {
        std::uint32_t n;
        if (!U32(&n) || n > kBusMaxText || (n_ - at_) / 2 < n)
            return false;
        s->resize(n);
        for (std::uint32_t i = 0; i < n; ++i)
            (*s)[i] = ReadLe16(p_ + at_ + 2 * i);
        at_ += 2 * static_cast<std::size_t>(n);
        return true;
    }
    bool Bytes(std::vector<std::uint8_t>* b, std::uint32_t limit)
    {
        std::uint32_t n;
        if (!U32(&n) || n > limit || n_ - at_ < n)
            return false;
        b->assign(p_ + at_, p_ + at_ + n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == n_; }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t at_ = 0;
};

bool KnownKind(std::uint8_t k) { return k >= 1 && k <= 7; }

} // namespace

std::vector<std::uint8_t> EncodeRequest(const BusRequest& r)
{
    Writer w;
    w.U8(static_cast<std::uint8_t>(r.kind));
    switch (r.kind) {
    case BusKind::Find:
        w.U8(r.hasClass ? 1 : 0);
        w.U8(r.hasTitle ? 1 : 0);
        w.U8(r.firstOnly ? 1 : 0);
        if (r.hasClass)
            w.Text(r.className);
        if (r.hasTitle)
            w.Text(r.title);
        break;
    case BusKind::Owner:
    case BusKind::Foreground:
        w.U32(r.window);
        break;
    case BusKind::Send:
    case BusKind::Post:
        w.U32(r.window);
        w.U32(r.message);
        w.U64(r.wParam);
        w.U64(r.lParam);
        w.U8(r.hasData ? 1 : 0);
        if (r.hasData) {
            w.U64(r.dataTag);
            w.Bytes(r.data);
        }
        break;
    case BusKind::Broadcast:
        w.U32(r.message);
        w.U64(r.wParam);
        w.U64(r.lParam);
        break;
    case BusKind::Key:
        w.U8(r.virtualKey);
        w.U8(r.keyUp ? 1 : 0);
        break;
    }
    return w.Take();
}

bool DecodeRequest(const std::uint8_t* body, std::size_t size, BusRequest* r)
{
    if (body == nullptr || size > kBusMaxFrame)
        return false;
    Reader in(body, size);
    std::uint8_t kind;
    if (!in.U8(&kind) || !KnownKind(kind))
        return false;
    *r = BusRequest{};
    r->kind = static_cast<BusKind>(kind);
    bool ok = true;
    switch (r->kind) {
    case BusKind::Find:
        ok = in.Flag(&r->hasClass) && in.Flag(&r->hasTitle) && in.Flag(&r->firstOnly) &&
             (!r->hasClass || in.Text(&r->className)) && (!r->hasTitle || in.Text(&r->title));
        break;
    case BusKind::Owner:
    case BusKind::Foreground:
        ok = in.U32(&r->window);
        break;
    case BusKind::Send:
    case BusKind::Post:
        ok = in.U32(&r->window) && in.U32(&r->message) && in.U64(&r->wParam) && in.U64(&r->lParam) &&
             in.Flag(&r->hasData) && (!r->hasData || (in.U64(&r->dataTag) && in.Bytes(&r->data, kBusMaxCopyData)));
        break;
    case BusKind::Broadcast:
        ok = in.U32(&r->message) && in.U64(&r->wParam) && in.U64(&r->lParam);
        break;
    case BusKind::Key:
        ok = in.U8(&r->virtualKey) && in.Flag(&r->keyUp);
        break;
    }
    return ok && in.AtEnd();
}

std::vector<std::uint8_t> EncodeReply(BusKind kind, const BusReply& r)
{
    Writer w;
    w.U8(r.ok ? 1 : 0);
    if (kind == BusKind::Send)
        w.U64(static_cast<std::uint64_t>(r.result));
    if (kind == BusKind::Owner) {
        w.U32(r.processId);
        w.U32(r.threadId);
    }
    if (kind == BusKind::Find) {
        std::size_t n = r.windows.size() < kBusMaxWindows ? r.windows.size() : kBusMaxWindows;
        w.U32(static_cast<std::uint32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            const BusWindowInfo& info = r.windows[i];
            w.U32(info.id);
            w.U32(info.processId);
            w.U32(info.threadId);
            w.U32(info.style);
            w.Text(info.className);
            w.Text(info.title);
        }
    }
    return w.Take();
}

bool DecodeReply(BusKind kind, const std::uint8_t* body, std::size_t size, BusReply* r)
{
    if (body == nullptr || size > kBusMaxFrame)
        return false;
    Reader in(body, size);
    *r = BusReply{};
    if (!in.Flag(&r->ok))
        return false;
    if (kind == BusKind::Send) {
        std::uint64_t v;
        if (!in.U64(&v))
            return false;
        r->result = static_cast<std::int64_t>(v);
    }
    if (kind == BusKind::Owner && !(in.U32(&r->processId) && in.U32(&r->threadId)))
        return false;
    if (kind == BusKind::Find) {
        std::uint32_t n;
        if (!in.U32(&n) || n > kBusMaxWindows)
            return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            BusWindowInfo info;
            if (!(in.U32(&info.id) && in.U32(&info.processId) && in.U32(&info.threadId) && in.U32(&info.style) &&
                  in.Text(&info.className) && in.Text(&info.title)))
                return false;
            r->windows.push_back(std::move(info));
        }
    }
    return in.AtEnd();
}

std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out(4);
    out.reserve(body.size() + 4);
    WriteLe32(out.data(), static_cast<DWORD>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
