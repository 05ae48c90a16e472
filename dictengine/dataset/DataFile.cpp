#include "dictengine/dataset/DataFile.h"

#include "platform/kernel/DeviceStdio.h"

std::FILE* OpenDataFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    return DeviceFopen(path, "rb");
}
