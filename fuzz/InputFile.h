#pragma once
// For fuzz targets whose readers take a path: each input is written to one file in a
// temporary device root of the process, removed when the process ends, and opened from
// there by its handheld path.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class FuzzInputFile {
public:
    FuzzInputFile()
    {
        char name[] = "/tmp/qx-fuzz-XXXXXX";
        if (mkdtemp(name) == nullptr)
            std::abort();
        root = name;
        path = root + "/input";
        setenv("QX_DEVICE_ROOT", root.c_str(), 1);
    }
    ~FuzzInputFile() { std::filesystem::remove_all(root); }

    // Writes the input; the path to open, or null when it could not be written.
    const char* Write(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            return nullptr;
        const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && ok ? "\\input" : nullptr;
    }

private:
    std::string root;
    std::string path;
};

// Writes the input and opens it with the reader; false when either fails.
template <typename Reader>
bool OpenAsFile(Reader& reader, const std::uint8_t* data, std::size_t size)
{
    static const FuzzInputFile input;
    const char* path = input.Write(data, size);
    return path != nullptr && reader.Open(path) == 0;
}
