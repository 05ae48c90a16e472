#include "dictengine/DataFile.h"

std::FILE* OpenDataFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    return std::fopen(path, "rb");
}
