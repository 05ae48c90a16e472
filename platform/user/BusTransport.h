#pragma once
// How the device bus moves frames over its sockets. Every socket is non-blocking and
// every exchange has a deadline for the whole of it, not for each piece: a peer that
// sends one byte at a time, stops reading or is stopped itself costs the other side at
// most the time it allowed. One reader gathers frames for both sides, and one send step
// writes them.

#include "platform/user/BusCodec.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

using BusClock = std::chrono::steady_clock;

// Where a frame or a send stands after what the socket allowed so far.
enum class BusProgress { More, Done, Failed };

// Gathers one frame (the 32-bit length, then the body) from a non-blocking socket.
class FrameReader {
public:
    // Reads what the socket has now. Done when the whole frame is in; Failed at the end of
    // the stream, on an error, or for a length of 0 or beyond kBusMaxFrame.
    BusProgress ReadFrom(int fd);
    const std::vector<std::uint8_t>& Body() const { return body_; }

private:
    std::uint8_t head_[4] = {};
    std::vector<std::uint8_t> body_;
    std::size_t got_ = 0; // bytes of head and body taken
};

// Writes what the socket takes now of bytes from *sent on; Done when all are written.
BusProgress SendSome(int fd, const std::vector<std::uint8_t>& bytes, std::size_t* sent);

// Writes all of bytes by the deadline; false when the peer does not take them in time.
bool SendAllBy(int fd, const std::vector<std::uint8_t>& bytes, BusClock::time_point deadline);

// A non-blocking connection to the socket at path, checked to be served by the user id
// given; -1 when the peer cannot be reached now (no socket, refused, its queue full).
// *refused tells a socket that nobody listens on.
int ConnectToBusSocket(const std::string& path, std::uint32_t acceptedUser, bool* refused);

// The user id of the process at the other end of a Unix socket; false when unknown.
bool SocketPeerUser(int fd, std::uint32_t* uid);

// One request to one peer: the connection, the frame to send and, unless only the
// sending matters, the answer.
struct PeerCall {
    std::uint32_t processId = 0;
    int fd = -1;
    bool awaitReply = true;
    std::vector<std::uint8_t> frame;
    std::size_t sent = 0;
    FrameReader answer;
    BusProgress progress = BusProgress::Failed;
};

// Runs the calls at once until each is done or failed, or until the deadline; with a
// wake descriptor (>= 0) the thread's sent messages are handled meanwhile by onWake.
// enough, when given, ends the wait as soon as it is true for a finished call. Calls that
// have not finished by then count as failed. The descriptors are closed at the end.
void RunPeerCalls(std::vector<PeerCall>& calls, BusClock::time_point deadline, int wakeFd,
                  const std::function<void()>& onWake, const std::function<bool(const PeerCall&)>& enough);
