#pragma once
// The package's configuration file "config.ini" in the install folder: 8-bit lines of a
// key, "=" and a value (in the system's code page), of which the hook reads
// "ProductName", the name of the companion package that the uninstaller removes along.

#include <string>

enum class PackageConfigResult {
    Unreadable,  // no file, or it cannot be opened or read
    Damaged,     // its ProductName cannot be taken as a package name
    Read,        // productName holds the value (empty when the key is missing)
};

// Lines are read with a buffer of this many bytes; a longer line is damaged and skipped.
constexpr size_t kConfigLineBytes = 512;
// The product name's buffer in characters, its terminating zero included.
constexpr size_t kProductNameChars = 256;

// Reads "config.ini" of the install folder. A ProductName longer than the buffer, or
// holding control characters, makes the file Damaged: a cut or garbled name could name
// another package.
PackageConfigResult ReadPackageProductName(std::u16string_view installFolder, std::u16string& productName);

// The same for the file's bytes.
PackageConfigResult ParsePackageProductName(std::string_view bytes, std::u16string& productName);
