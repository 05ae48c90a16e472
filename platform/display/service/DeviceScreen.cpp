// The device's screen in the service: z-order of clients and windows, routing of the pen,
// and composition of what changed.

#include "platform/display/service/DeviceScreen.h"

#include "platform/display/Composition.h"

#include <algorithm>
#include <cassert>
#include <sys/mman.h>

namespace {

constexpr size_t kMaxDirty = 16; // beyond this the dirty rectangles merge into their box

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool SameWindows(const std::vector<ScreenWindowState>& a, const std::vector<ScreenWindowState>& b)
{
    auto sameRect = [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].flags != b[i].flags || a[i].host != b[i].host || !sameRect(a[i].rect, b[i].rect) ||
            a[i].shape.size() != b[i].shape.size())
            return false;
        for (size_t k = 0; k < a[i].shape.size(); ++k)
            if (!sameRect(a[i].shape[k], b[i].shape[k]))
                return false;
    }
    return true;
}

} // namespace

MappedSurface::~MappedSurface()
{
    if (pixels != nullptr)
        ::munmap(const_cast<std::uint32_t*>(pixels), static_cast<size_t>(width) * height * 4);
}

DeviceScreen::DeviceScreen(int width, int height) : screen_(width, height, kDesktopPixel) {}

void DeviceScreen::SetSize(int width, int height)
{
    if (width == screen_.width && height == screen_.height)
        return;
    screen_ = Surface(width, height, kDesktopPixel);
    DirtyAll();
}

void DeviceScreen::DirtyAll()
{
    dirty_.assign(1, RECT{0, 0, screen_.width, screen_.height});
}

void DeviceScreen::AddClient(int client)
{
    if (clients_.count(client) != 0)
        return;
    clients_[client] = ClientWindows{};
    order_.insert(order_.begin(), client);
    CheckInvariants();
}

void DeviceScreen::RemoveClient(int client)
{
    auto it = clients_.find(client);
    if (it == clients_.end())
        return;
    for (auto o = owners_.begin(); o != owners_.end();)
        o = o->second == client ? owners_.erase(o) : std::next(o);
    clients_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), client), order_.end());
    if (penRoute_.client == client)
        penRoute_ = PenRoute{};
    if (front_ == client)
        front_ = -1;
    if (asked_ == client)
        asked_ = -1;
    DirtyAll();
    CheckInvariants();
}

bool DeviceScreen::AttachSurface(int client, std::uint32_t window, std::shared_ptr<MappedSurface> surface)
{
    auto it = clients_.find(client);
    if (it == clients_.end())
        return false;
    auto [owner, added] = owners_.emplace(window, client);
    if (!added && owner->second != client)
        return false;
    it->second.surfaces[window] = std::move(surface);
    for (const ScreenWindowState& w : it->second.windows)
        if (w.id == window)
            dirty_.push_back(w.rect);
    return true;
}

bool DeviceScreen::Apply(int client, const ScreenUpdate& update)
{
    auto it = clients_.find(client);
    if (it == clients_.end())
        return false;
    for (const ScreenWindowState& w : update.windows) {
        auto owner = owners_.find(w.id);
        if (owner != owners_.end() && owner->second != client)
            return false;
    }
    ClientWindows& c = it->second;
    // The size of the screen changes only by a rotation, told apart (SetSize): a client
    // that has not yet heard of one still sends the size before it.
    bool changed = !SameWindows(c.windows, update.windows) || c.active != update.active;
    if (!c.placed) {
        // A client joins in front; one with no active window (a program that was behind
        // when it came from a service that ended) goes behind the others.
        c.placed = true;
        if (update.active == 0 && order_.size() > 1) {
            order_.erase(std::find(order_.begin(), order_.end(), client));
            order_.push_back(client);
            changed = true;
        }
    } else if (update.activations != c.activations) {
        Raise(client);
    }
    c.windows = update.windows;
    c.active = update.active;
    c.capture = update.capture;
    c.activations = update.activations;
    // Ids the client no longer lists are free, and their surfaces go.
    for (auto o = owners_.begin(); o != owners_.end();)
        o = o->second == client ? owners_.erase(o) : std::next(o);
    for (const ScreenWindowState& w : c.windows)
        owners_[w.id] = client;
    for (auto s = c.surfaces.begin(); s != c.surfaces.end();)
        s = owners_.count(s->first) == 0 ? c.surfaces.erase(s) : std::next(s);
    if (changed)
        DirtyAll();
    for (const ScreenDamage& d : update.damage)
        for (const ScreenWindowState& w : c.windows)
            if (w.id == d.id) {
                RECT r{d.rect.left + w.rect.left, d.rect.top + w.rect.top, d.rect.right + w.rect.left,
                       d.rect.bottom + w.rect.top};
                if (r.left < r.right && r.top < r.bottom)
                    dirty_.push_back(r);
            }
    CheckInvariants();
    return true;
}

void DeviceScreen::Raise(int client)
{
    auto at = std::find(order_.begin(), order_.end(), client);
    if (at == order_.end() || at == order_.begin())
        return;
    order_.erase(at);
    order_.insert(order_.begin(), client);
    DirtyAll();
}

int DeviceScreen::ForegroundClient() const
{
    for (int client : order_)
        if (HasVisibleActive(client))
            return client;
    return -1;
}

std::uint32_t DeviceScreen::ActiveOf(int client) const
{
    auto it = clients_.find(client);
    return it == clients_.end() ? 0 : it->second.active;
}

bool DeviceScreen::HasVisibleActive(int client) const
{
    const ClientWindows& c = clients_.at(client);
    for (const ScreenWindowState& w : c.windows)
        if (w.id == c.active && (w.flags & kScreenVisible) != 0)
            return true;
    return false;
}

// The frontmost client with a visible window of its own that activates (-1: none).
int DeviceScreen::FirstClientThatActivates() const
{
    for (int client : order_)
        for (const ScreenWindowState& w : clients_.at(client).windows)
            if ((w.flags & (kScreenVisible | kScreenNoActivate | kScreenTaskBar)) == kScreenVisible && w.host == 0)
                return client;
    return -1;
}

std::vector<DeviceScreen::FrontChange> DeviceScreen::TakeFrontChanges(int from)
{
    std::vector<FrontChange> out;
    int now = ForegroundClient();
    if (now >= 0 && now == front_) {
        frontWindow_ = ActiveOf(now);
        asked_ = -1;
    } else if (now >= 0 && (now == from || now == asked_)) {
        // The client in front took the front itself, or as it was asked: the one before
        // loses it.
        std::uint32_t window = ActiveOf(now);
        if (front_ >= 0)
            out.push_back(FrontChange{front_, false, window});
        front_ = now;
        frontWindow_ = window;
        asked_ = -1;
    } else if (frontWindow_ != 0) {
        // The front was lost: nobody holds it, or one holds it that never took it (its
        // window was active when the one in front went); it is asked to, once. Before any
        // client ever had the front nobody is asked to take it. A client that came
        // in front by a pen-down on its window while the one before still shows its
        // active window is left to tell of it itself.
        int next = now >= 0 ? (front_ < 0 || !HasVisibleActive(front_) ? now : -1) : FirstClientThatActivates();
        if (next >= 0 && next != asked_) {
            out.push_back(FrontChange{next, true, frontWindow_});
            asked_ = next;
        }
    }
    CheckInvariants();
    return out;
}

// The client whose task bar shows whole: the program in front's, else the frontmost
// client that has a task bar.
int DeviceScreen::TaskBarClient() const
{
    int front = ForegroundClient();
    int first = -1;
    for (int client : order_)
        for (const ScreenWindowState& w : clients_.at(client).windows)
            if ((w.flags & (kScreenTaskBar | kScreenVisible)) == (kScreenTaskBar | kScreenVisible)) {
                if (client == front)
                    return client;
                if (first < 0)
                    first = client;
            }
    return first;
}

// Bottom-up: the ordinary windows of every client from the back, each followed by the
// windows other clients placed inside it, then the topmost ones, then the task bar in
// front's whole, then the children other clients placed on their bars.
std::vector<DeviceScreen::Layer> DeviceScreen::LayersBottomUp() const
{
    std::vector<Layer> layers;
    int bar = TaskBarClient();
    auto add = [&](int client, const ScreenWindowState& w, bool whole, const RECT* inside) {
        const ClientWindows& c = clients_.at(client);
        auto s = c.surfaces.find(w.id);
        if (s == c.surfaces.end())
            return;
        Layer layer;
        layer.client = client;
        layer.window = w.id;
        layer.activates = (w.flags & (kScreenNoActivate | kScreenTaskBar)) == 0 && inside == nullptr;
        POINT at{w.rect.left, w.rect.top};
        if (inside != nullptr) {
            layer.hostOrigin = POINT{inside->left, inside->top};
            at = POINT{at.x + inside->left, at.y + inside->top};
        }
        layer.pixels.pixels = s->second->pixels;
        layer.pixels.width = std::min<int>(s->second->width, w.rect.right - w.rect.left);
        layer.pixels.height = std::min<int>(s->second->height, w.rect.bottom - w.rect.top);
        layer.pixels.origin = at;
        if (inside != nullptr) {
            layer.pixels.shaped = true;
            layer.pixels.shape.push_back(*inside);
        } else if (!whole && (!w.shape.empty() || (w.flags & kScreenTaskBar) != 0)) {
            layer.pixels.shaped = true;
            for (RECT r : w.shape)
                layer.pixels.shape.push_back(
                    RECT{r.left + w.rect.left, r.top + w.rect.top, r.right + w.rect.left, r.bottom + w.rect.top});
        }
        if (layer.pixels.width > 0 && layer.pixels.height > 0)
            layers.push_back(std::move(layer));
    };
    // The windows of other clients inside host (one level: a hosted window hosts none).
    auto addGuests = [&](int hostClient, const ScreenWindowState& host) {
        for (auto client = order_.rbegin(); client != order_.rend(); ++client) {
            if (*client == hostClient)
                continue;
            const auto& windows = clients_.at(*client).windows;
            for (auto w = windows.rbegin(); w != windows.rend(); ++w)
                if (w->host == host.id && (w->flags & kScreenVisible) != 0)
                    add(*client, *w, false, &host.rect);
        }
    };
    for (std::uint32_t band : {0u, kScreenTopmost})
        for (auto client = order_.rbegin(); client != order_.rend(); ++client) {
            const auto& windows = clients_.at(*client).windows;
            for (auto w = windows.rbegin(); w != windows.rend(); ++w)
                if ((w->flags & kScreenVisible) != 0 && (w->flags & kScreenTaskBar) == 0 &&
                    (w->flags & kScreenTopmost) == band && w->host == 0) {
                    add(*client, *w, false, nullptr);
                    addGuests(*client, *w);
                }
        }
    for (int pass = 0; pass < 2; ++pass)
        for (auto client = order_.rbegin(); client != order_.rend(); ++client) {
            if ((pass == 0) != (*client == bar))
                continue;
            for (const ScreenWindowState& w : clients_.at(*client).windows)
                if ((w.flags & (kScreenTaskBar | kScreenVisible)) == (kScreenTaskBar | kScreenVisible))
                    add(*client, w, pass == 0, nullptr);
        }
    return layers;
}

DeviceScreen::PenRoute DeviceScreen::RoutePen(PenAction action, POINT point)
{
    int holder = -1;
    for (int client : order_)
        if (clients_.at(client).capture != 0) {
            holder = client;
            break;
        }
    PenRoute route;
    route.point = point;
    if (action != PenAction::Down) {
        if (!penDown_)
            return route;
        if (holder >= 0 && holder != penRoute_.client) {
            route.client = holder;
        } else {
            route = penRoute_;
            POINT offset = penOffset_;
            route.point = POINT{point.x - offset.x, point.y - offset.y};
        }
        if (action == PenAction::Up) {
            penDown_ = false;
            penRoute_ = PenRoute{};
        }
        return route;
    }
    penDown_ = true;
    penOffset_ = POINT{0, 0};
    if (holder >= 0) {
        route.client = holder;
        penRoute_ = route;
        return route;
    }
    std::vector<Layer> layers = LayersBottomUp();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const ScreenLayer& l = layer->pixels;
        RECT bounds{l.origin.x, l.origin.y, l.origin.x + l.width, l.origin.y + l.height};
        if (!Contains(bounds, point))
            continue;
        if (l.shaped && std::none_of(l.shape.begin(), l.shape.end(), [&](const RECT& r) { return Contains(r, point); }))
            continue;
        // The window is named, so that its process looks for the pen in it alone.
        route.client = layer->client;
        route.window = layer->window;
        penOffset_ = layer->hostOrigin;
        route.point = POINT{point.x - penOffset_.x, point.y - penOffset_.y};
        penRoute_ = route;
        if (layer->activates)
            Raise(layer->client);
        return route;
    }
    penRoute_ = PenRoute{};
    return route;
}

const Surface& DeviceScreen::Compose()
{
    if (dirty_.empty())
        return screen_;
    if (dirty_.size() > kMaxDirty) {
        RECT box = dirty_.front();
        for (const RECT& r : dirty_) {
            box.left = std::min(box.left, r.left);
            box.top = std::min(box.top, r.top);
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
        dirty_.assign(1, box);
    }
    std::vector<Layer> layers = LayersBottomUp();
    std::vector<ScreenLayer> pixels;
    pixels.reserve(layers.size());
    for (Layer& l : layers)
        pixels.push_back(std::move(l.pixels));
    for (const RECT& r : dirty_)
        ComposeLayers(screen_, pixels, r);
    dirty_.clear();
    return screen_;
}

void DeviceScreen::CheckInvariants() const
{
#ifndef NDEBUG
    assert(order_.size() == clients_.size());
    for (int client : order_)
        assert(clients_.count(client) == 1);
    for (const auto& [id, client] : owners_)
        assert(clients_.count(client) == 1);
    assert(front_ < 0 || clients_.count(front_) == 1);
    assert(asked_ < 0 || clients_.count(asked_) == 1);
    for (const auto& [client, c] : clients_)
        for (const ScreenWindowState& w : c.windows) {
            auto o = owners_.find(w.id);
            assert(o != owners_.end() && o->second == client);
        }
#endif
}
