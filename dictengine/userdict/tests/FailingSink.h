#pragma once
// Fault injection for the writers of user data that go through UserDictFileSink (user
// dictionaries, the pair state file): a sink that fails its n-th step and counts them, so
// that a test can run a save once to count its steps and then fail each step in turn.

#include "dictengine/userdict/UserDictFileSink.h"

// A sink that fails its n-th step (creating, each write, flushing, replacing) and counts them.
class FailingSink : public UserDictFileSink {
public:
    explicit FailingSink(int failAt) : failAt(failAt) {}
    std::FILE* Create(const WCHAR* path) override { return Step() ? UserDictFileSink::Create(path) : nullptr; }
    bool Write(std::FILE* file, const void* bytes, std::size_t size) override
    {
        if (!Step()) {
            // Half of the bytes reach the file, as when the storage fills up.
            UserDictFileSink::Write(file, bytes, size / 2);
            return false;
        }
        return UserDictFileSink::Write(file, bytes, size);
    }
    bool Finish(std::FILE* file) override
    {
        const bool ok = Step();
        return UserDictFileSink::Finish(file) && ok;
    }
    bool Replace(const WCHAR* finished, const WCHAR* target) override
    {
        return Step() && UserDictFileSink::Replace(finished, target);
    }
    int steps = 0;

private:
    bool Step() { return ++steps != failAt; }
    int failAt;
};
