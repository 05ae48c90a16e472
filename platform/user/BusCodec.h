#pragma once
// The bytes of the device bus. A frame is a 32-bit little-endian length followed by that
// many bytes of body; a body starts with its kind and carries its fields little-endian,
// texts as a 32-bit count of UTF-16 units and the units. Everything that arrives from
// another process is decoded here with every size checked; nothing in it is a pointer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t kBusMaxFrame = 1u << 20;      // bytes of one body
constexpr std::uint32_t kBusMaxText = 4096;           // UTF-16 units of a class name or title
constexpr std::uint32_t kBusMaxCopyData = 512u << 10; // bytes of WM_COPYDATA carried
constexpr std::uint32_t kBusMaxWindows = 4096;        // windows in one answer

enum class BusKind : std::uint8_t {
    Find = 1,       // top-level windows by class and/or title
    Owner = 2,      // the process and thread of a window
    Send = 3,       // a message sent to a window; the answer carries its result
    Post = 4,       // a message posted to a window
    Foreground = 5, // activate a window
    Broadcast = 6,  // post to every top-level window
    Key = 7,        // a key stroke for the process's focus window
};

struct BusRequest {
    BusKind kind = BusKind::Find;
    // Find
    bool hasClass = false;
    bool hasTitle = false;
    bool firstOnly = false;
    std::u16string className;
    std::u16string title;
    // Owner, Send, Post, Foreground
    std::uint32_t window = 0;
    // Send, Post, Broadcast
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::uint64_t lParam = 0;
    // Key: the virtual key, and whether it goes up
    std::uint8_t virtualKey = 0;
    bool keyUp = false;
    // Send of WM_COPYDATA
    bool hasData = false;
    std::uint64_t dataTag = 0;
    std::vector<std::uint8_t> data;
};

struct BusWindowInfo {
    std::uint32_t id = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    std::uint32_t style = 0;
    std::u16string className;
    std::u16string title;
};

struct BusReply {
    bool ok = false;          // delivered, owned, done
    std::int64_t result = 0;  // Send
    std::uint32_t processId = 0; // Owner
    std::uint32_t threadId = 0;  // Owner
    std::vector<BusWindowInfo> windows; // Find
};

std::vector<std::uint8_t> EncodeRequest(const BusRequest& request);
// False for a body that is not a whole, well-formed request.
bool DecodeRequest(const std::uint8_t* body, std::size_t size, BusRequest* request);

// The answer to a request of the given kind.
std::vector<std::uint8_t> EncodeReply(BusKind kind, const BusReply& reply);
bool DecodeReply(BusKind kind, const std::uint8_t* body, std::size_t size, BusReply* reply);

// The frame around a body.
std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& body);
