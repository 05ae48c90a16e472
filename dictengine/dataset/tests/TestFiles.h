#pragma once
// Helpers of the data-set tests: a temporary device root for built files, and bytes written
// by hand from a string of bits so that fixtures do not go through the builder.

#include "platform/kernel/BaseTypes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder that stands for the handheld's file system while it lives: the engine
// opens its files by handheld paths (File), the builder writes them by Linux paths (Linux).
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx-dictXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path = pattern;
        setenv("QX_DEVICE_ROOT", path.c_str(), 1);
        unsetenv("QX_APP_FOLDER");
    }
    ~TempDir()
    {
        std::filesystem::remove_all(path);
        unsetenv("QX_DEVICE_ROOT");
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The handheld path of a file in the folder.
    std::string File(const std::string& name) const { return "\\" + name; }
    std::string Linux(const std::string& name) const { return path + "/" + name; }
    // Writes the file and returns its handheld path.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        const std::string file = Linux(name);
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr)
            throw std::runtime_error("cannot write " + file);
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return File(name);
    }

    std::string path;
};

// Bytes from a string of '0' and '1' (most significant bit first; anything else is
// ignored, so fields can be spaced out), with named marks "<name>" whose bit positions are
// kept for addresses. The last byte is padded with zero bits.
struct BitFixture {
    std::vector<BYTE> bytes;
    std::map<std::string, std::uint64_t> marks;

    explicit BitFixture(const std::string& bits)
    {
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const char c = bits[i];
            if (c == '<') {
                const std::size_t end = bits.find('>', i);
                marks[bits.substr(i + 1, end - i - 1)] = n;
                i = end;
                continue;
            }
            if (c != '0' && c != '1')
                continue;
            if (n % 8 == 0)
                bytes.push_back(0);
            if (c == '1')
                bytes.back() = static_cast<BYTE>(bytes.back() | (0x80 >> (n % 8)));
            ++n;
        }
    }

    // A normal-form bit address of a mark: byte offset, bit part in bits 21-23.
    DWORD Address(const std::string& mark) const
    {
        const std::uint64_t bit = marks.at(mark);
        return static_cast<DWORD>(bit / 8) | static_cast<DWORD>((bit % 8) << 21);
    }
    void Put24(std::size_t offset, DWORD value)
    {
        bytes[offset] = static_cast<BYTE>(value >> 16);
        bytes[offset + 1] = static_cast<BYTE>(value >> 8);
        bytes[offset + 2] = static_cast<BYTE>(value);
    }
};

// The bits of a byte value as a string, for writing fixtures.
inline std::string Bits(std::uint64_t value, unsigned width)
{
    std::string s;
    for (unsigned i = width; i-- > 0;)
        s += ((value >> i) & 1) ? '1' : '0';
    return s + " ";
}

// A tree child: leaf symbol or inner node k, as the 9-bit field.
inline std::string Leaf(unsigned symbol) { return Bits(symbol, 9); }
inline std::string Node(unsigned k) { return Bits(256 + k, 9); }
