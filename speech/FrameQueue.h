#pragma once
// The frame queue: every frame put is rendered at once into the output, then kept in a
// 64-slot ring until it is retired. Retiring is book-keeping only, so waiting for room or
// for an empty queue always ends at once.

#include "speech/LpcSynthesiser.h"
#include "speech/OutputDescriptor.h"
#include "speech/SynthFrame.h"

#include <array>
#include <cstdint>

class FrameQueue {
public:
    static constexpr int kSlots = 64;
    static constexpr int kRingBytes = kSlots * static_cast<int>(kSynthFrameBytes);
    static constexpr std::uint8_t kDefaultThreshold = 32;

    FrameQueue(LpcSynthesiser& synthesiser, OutputDescriptor& output) : synthesiser_(synthesiser), output_(output) {}

    void Reset();
    void Put(const SynthFrame& frame);
    void Service();
    void Flush();
    void RetireAll();

    std::uint8_t Count() const { return count_; }
    std::uint8_t Threshold() const { return threshold_; }
    std::int16_t WritePos() const { return writePos_; }
    std::int16_t ReadPos() const { return readPos_; }

private:
    bool MakeRoom();
    void Store(const SynthFrame& frame);
    static std::int16_t Advance(std::int16_t pos);

    LpcSynthesiser& synthesiser_;
    OutputDescriptor& output_;
    std::uint8_t count_ = 0;
    std::uint8_t threshold_ = kDefaultThreshold;
    std::int16_t writePos_ = 0;
    std::int16_t readPos_ = 0;
    std::array<BYTE, kRingBytes> ring_{};
};
