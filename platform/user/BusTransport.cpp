#include "platform/user/BusTransport.h"

#include "platform/kernel/ByteOrder.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Milliseconds left until the deadline, rounded up; 0 once it has passed.
int MillisecondsLeft(BusClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - BusClock::now()).count();
    return left <= 0 ? 0 : (left > 1000000 ? 1000000 : static_cast<int>(left));
}

// One step of a call that is not finished yet.
void StepCall(PeerCall& call)
{
    if (call.sent < call.frame.size()) {
        const BusProgress sending = SendSome(call.fd, call.frame, &call.sent);
        if (sending == BusProgress::Failed)
            call.progress = BusProgress::Failed;
        if (sending != BusProgress::Done)
            return;
        if (!call.awaitReply) {
            call.progress = BusProgress::Done;
            return;
        }
    }
    call.progress = call.answer.ReadFrom(call.fd);
}

} // namespace

BusProgress FrameReader::ReadFrom(int fd)
{
    for (;;) {
        std::uint8_t* at = got_ < 4 ? head_ + got_ : body_.data() + (got_ - 4);
        const std::size_t wanted = got_ < 4 ? 4 - got_ : body_.size() - (got_ - 4);
        const ssize_t n = ::recv(fd, at, wanted, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return BusProgress::More;
        if (n <= 0)
            return BusProgress::Failed;
        const bool hadHead = got_ >= 4;
        got_ += static_cast<std::size_t>(n);
        if (!hadHead && got_ == 4) {
            const DWORD size = ReadLe32(head_);
            if (size == 0 || size > kBusMaxFrame)
                return BusProgress::Failed;
            body_.resize(size);
        }
        if (got_ >= 4 && got_ == 4 + body_.size())
            return BusProgress::Done;
    }
}

BusProgress SendSome(int fd, const std::vector<std::uint8_t>& bytes, std::size_t* sent)
{
    while (*sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + *sent, bytes.size() - *sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return BusProgress::More;
        if (n <= 0)
            return BusProgress::Failed;
        *sent += static_cast<std::size_t>(n);
    }
    return BusProgress::Done;
}

bool SendAllBy(int fd, const std::vector<std::uint8_t>& bytes, BusClock::time_point deadline)
{
    std::size_t sent = 0;
    for (;;) {
        const BusProgress progress = SendSome(fd, bytes, &sent);
        if (progress != BusProgress::More)
            return progress == BusProgress::Done;
        pollfd p{fd, POLLOUT, 0};
        const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
    }
}

bool SocketPeerUser(int fd, std::uint32_t* uid)
{
    ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred)
        return false;
    *uid = cred.uid;
    return true;
}

int ConnectToBusSocket(const std::string& path, std::uint32_t acceptedUser, bool* refused)
{
    *refused = false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A Unix socket connects at once or not at all: EAGAIN when the peer's queue of
    // connections is full (a peer that is stopped or flooded), and then it is not waited for.
    int rc;
    while ((rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address)) != 0 && errno == EINTR) {
    }
    std::uint32_t uid = 0;
    if (rc != 0 || !SocketPeerUser(fd, &uid) || uid != acceptedUser) {
        *refused = rc != 0 && errno == ECONNREFUSED;
        ::close(fd);
        return -1;
    }
    return fd;
}

void RunPeerCalls(std::vector<PeerCall>& calls, BusClock::time_point deadline, int wakeFd,
                  const std::function<void()>& onWake, const std::function<bool(const PeerCall&)>& enough)
{
    for (PeerCall& call : calls)
        if (call.fd >= 0) {
            call.progress = BusProgress::More;
            StepCall(call);
        }
    std::vector<pollfd> fds;
    std::vector<PeerCall*> polled;
    for (;;) {
        fds.clear();
        polled.clear();
        bool finished = false;
        for (PeerCall& call : calls) {
            if (call.progress == BusProgress::Done && enough && enough(call))
                finished = true;
            if (call.progress != BusProgress::More)
                continue;
            fds.push_back({call.fd, static_cast<short>(call.sent < call.frame.size() ? POLLOUT : POLLIN), 0});
            polled.push_back(&call);
        }
        const int left = MillisecondsLeft(deadline);
        if (finished || fds.empty() || left == 0)
            break;
        if (wakeFd >= 0)
            fds.push_back({wakeFd, POLLIN, 0});
        const int n = ::poll(fds.data(), fds.size(), left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        for (std::size_t i = 0; i < polled.size(); ++i)
            if (fds[i].revents != 0)
                StepCall(*polled[i]);
        if (wakeFd >= 0 && fds.back().revents != 0 && onWake)
            onWake();
    }
    for (PeerCall& call : calls) {
        if (call.progress == BusProgress::More)
            call.progress = BusProgress::Failed;
        if (call.fd >= 0)
            ::close(call.fd);
        call.fd = -1;
    }
}
