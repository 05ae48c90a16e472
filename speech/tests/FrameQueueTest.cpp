#include "speech/FrameQueue.h"
#include "speech/tests/SynthTestFrames.h"

#include <gtest/gtest.h>

namespace {

using namespace synth_test;

const std::array<int, 10> kSome = {100, -50, 20, 0, 0, 0, 0, 0, 0, 0};

class FrameQueueTest : public ::testing::Test {
protected:
    FrameQueueTest() : buffer_(kSampleBufferCapacity), queue_(synth_, buffer_.output)
    {
        synth_.Reset(buffer_.output);
        queue_.Reset();
    }

    Buffer buffer_;
    LpcSynthesiser synth_;
    FrameQueue queue_;
};

TEST_F(FrameQueueTest, ResetLeavesAnEmptyQueueOneSlotIn)
{
    EXPECT_EQ(queue_.Count(), 0);
    EXPECT_EQ(queue_.Threshold(), 32);
    EXPECT_EQ(queue_.WritePos(), 14);
    EXPECT_EQ(queue_.ReadPos(), 14);
    // The stop frame of the reset is stored, not rendered.
    EXPECT_EQ(buffer_.output.sampleCount, 0u);
}

TEST_F(FrameQueueTest, PutRendersAtOnceAndRetiresTheRingPastTheThreshold)
{
    const SynthFrame frame = MakeFrame(kPulse, 1, 10 * 16, 100, kSome);
    for (int i = 1; i <= 32; ++i) {
        queue_.Put(frame);
        EXPECT_EQ(queue_.Count(), i);
        EXPECT_EQ(buffer_.output.sampleCount, 10u * i);
    }
    EXPECT_EQ(queue_.Threshold(), 32);
    // The 33rd frame retires the whole ring and leaves the threshold at 0 ...
    queue_.Put(frame);
    EXPECT_EQ(queue_.Count(), 0);
    EXPECT_EQ(queue_.Threshold(), 0);
    EXPECT_EQ(queue_.ReadPos(), queue_.WritePos());
    EXPECT_EQ(queue_.WritePos(), (14 + 33 * 14) % 896);
    // ... so that every later frame retires itself, until a flush restores 32.
    for (int i = 0; i < 100; ++i) {
        queue_.Put(frame);
        EXPECT_EQ(queue_.Count(), 0);
    }
    EXPECT_EQ(buffer_.output.sampleCount, 10u * 133);
    queue_.Flush();
    EXPECT_EQ(queue_.Threshold(), 32);
    queue_.Put(frame);
    EXPECT_EQ(queue_.Count(), 1);
}

TEST_F(FrameQueueTest, EndFrameResetsTheSynthesiserAndEmptiesTheQueue)
{
    queue_.Put(MakeFrame(kPulse, 3, 50 * 16, 120, kSome));
    queue_.Put(SynthFrame{0xFF, 0x65, 0, 4});
    EXPECT_EQ(queue_.Count(), 2);
    EXPECT_EQ(synth_.Waveform(), 4);
    const std::int16_t writePos = queue_.WritePos();
    queue_.Put(MakeEndFrame());
    EXPECT_EQ(queue_.Count(), 0);
    EXPECT_EQ(queue_.Threshold(), 32);
    EXPECT_EQ(queue_.WritePos(), writePos) << "the end frame is not stored";
    EXPECT_EQ(buffer_.output.sampleCount, 0u);
    EXPECT_EQ(synth_.Waveform(), 3);
}

TEST_F(FrameQueueTest, RoomCheckCallsTheBufferFullHandler)
{
    struct Case {
        const char* name;
        DWORD countBefore;
        BufferFullHandler handler;
        DWORD countAfter; // samples in the buffer after one 10-sample frame
    };
    static DWORD calls;
    const BufferFullHandler restart = [](OutputDescriptor* o) -> LONG {
        ++calls;
        o->sampleCount = 0;
        return 0;
    };
    const BufferFullHandler refuse = [](OutputDescriptor*) -> LONG {
        ++calls;
        return 1;
    };
    const BufferFullHandler doNothing = [](OutputDescriptor*) -> LONG {
        ++calls;
        return 0;
    };
    const DWORD edge = kSampleBufferCapacity - 1024;
    const Case cases[] = {
        {"exactly 1024 free: rendered", edge, restart, edge + 10},
        {"one less: the handler restarts the buffer", edge + 1, restart, 10},
        {"the handler refuses: dropped", edge + 1, refuse, edge + 1},
        {"still no room: dropped", edge + 1, doNothing, edge + 1},
        {"no handler: dropped", edge + 1, nullptr, edge + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        buffer_.output.sampleCount = c.countBefore;
        buffer_.output.onBufferFull = c.handler;
        queue_.Put(MakeFrame(kPulse, 1, 10 * 16, 100, kSome));
        EXPECT_EQ(buffer_.output.sampleCount, c.countAfter);
        EXPECT_EQ(calls, c.countBefore == edge || !c.handler ? 0u : 1u);
    }
}

TEST_F(FrameQueueTest, RingWrapsAndNeverHoldsMoreThan33)
{
    const SynthFrame frame = MakeFrame(kNoise, 1, 13 * 16, 100, kSome);
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 40; ++i) {
            queue_.Put(frame);
            EXPECT_LE(queue_.Count(), 33);
            EXPECT_EQ(queue_.WritePos() % 14, 0);
            EXPECT_LT(queue_.WritePos(), 896);
        }
        queue_.Flush();
        EXPECT_EQ(queue_.Count(), 0);
        EXPECT_EQ(queue_.ReadPos(), queue_.WritePos());
    }
    EXPECT_EQ(queue_.WritePos(), (14 + 200 * 14) % 896);
}

} // namespace
