#pragma once
// The sample buffer of a voice instance as the synthesiser fills it.

#include "platform/kernel/BaseTypes.h"

struct OutputDescriptor;

// Called when fewer than 1024 samples are free; a non-zero result drops the frame.
using BufferFullHandler = LONG (*)(OutputDescriptor* output);

struct OutputDescriptor {
    SHORT* samples = nullptr;
    DWORD capacity = 0;
    DWORD sampleCount = 0;
    DWORD reserved = 0;
    BufferFullHandler onBufferFull = nullptr;
    DWORD key = 0;
};

// The object Init_TTS hands out: the output descriptor is all it holds.
struct VoiceInstance {
    OutputDescriptor output;
};

// Samples in a voice instance's buffer (0x80000 bytes).
constexpr DWORD kSampleBufferCapacity = 0x40000;
// Samples that must be free before a frame is rendered.
constexpr DWORD kFrameRoomSamples = 1024;
