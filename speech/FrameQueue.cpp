#include "speech/FrameQueue.h"

#include <algorithm>

std::int16_t FrameQueue::Advance(std::int16_t pos)
{
    pos = static_cast<std::int16_t>(pos + kSynthFrameBytes);
    return pos >= kRingBytes ? static_cast<std::int16_t>(pos - kRingBytes) : pos;
}

void FrameQueue::Store(const SynthFrame& frame)
{
    std::copy(frame.begin(), frame.end(), ring_.begin() + writePos_);
    writePos_ = Advance(writePos_);
    ++count_;
}

// The queue starts out with a retired stop frame, so both positions stand at one slot.
void FrameQueue::Reset()
{
    count_ = 0;
    threshold_ = kDefaultThreshold;
    writePos_ = 0;
    readPos_ = 0;
    Store(MakeStopFrame(16));
    RetireAll();
}

// At least 1024 samples must be free before a frame is rendered; the buffer-full handler
// may make room. False: the frame is dropped.
bool FrameQueue::MakeRoom()
{
    if (output_.sampleCount + kFrameRoomSamples <= output_.capacity)
        return true;
    if (output_.onBufferFull && output_.onBufferFull(&output_) != 0)
        return false;
    return output_.sampleCount + kFrameRoomSamples <= output_.capacity;
}

void FrameQueue::Put(const SynthFrame& frame)
{
    const SynthFrame copy = frame;
    if (!MakeRoom())
        return;
    synthesiser_.RenderFrame(copy, output_);
    if (copy[0] == kControlFrame && copy[1] == kResetCommand) {
        Flush();
        return;
    }
    while (count_ == kSlots)
        Service();
    Store(copy);
    Service();
}

void FrameQueue::Service()
{
    if (count_ > threshold_) {
        threshold_ = 0;
        RetireAll();
    }
}

void FrameQueue::Flush()
{
    threshold_ = 0;
    while (count_ > 0)
        Service();
    threshold_ = kDefaultThreshold;
}

void FrameQueue::RetireAll()
{
    while (count_ > 0) {
        readPos_ = Advance(readPos_);
        --count_;
    }
}
