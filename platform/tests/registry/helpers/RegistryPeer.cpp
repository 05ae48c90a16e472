// A second process for the registry tests. It waits for a line on its standard input,
// so that the test can start several peers at once, then does one job on
// HKEY_CURRENT_USER and reports on its standard output:
//
//   registry_test_peer write <key> <prefix> <count>   sets <prefix>0 ... as REG_DWORD 0 ...,
//                                                     printing each index once it is written
//                                                     (count 0: until killed)
//   registry_test_peer create <key>                   prints the disposition of RegCreateKeyEx
//   registry_test_peer delete <key>                   prints the result of RegDeleteKey
//   registry_test_peer churn <key> <depth>            until killed: creates a chain of <depth>
//                                                     keys below <key> and deletes it again,
//                                                     printing the number of rounds done
//
// The exit status is 0 when every registry call succeeded.

#include "platform/kernel/WideString.h"
#include "platform/registry/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

int Write(const std::u16string& keyPath, const std::string& prefix, unsigned long count)
{
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr);
    if (rc != ERROR_SUCCESS) {
        std::printf("create failed %ld\n", static_cast<long>(rc));
        return 1;
    }
    for (unsigned long i = 0; count == 0 || i < count; ++i) {
        const std::u16string name = Utf8ToUtf16(prefix + std::to_string(i));
        const DWORD data = static_cast<DWORD>(i);
        rc = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
        if (rc != ERROR_SUCCESS) {
            std::printf("set failed %ld\n", static_cast<long>(rc));
            return 1;
        }
        std::printf("%lu\n", i);
        std::fflush(stdout);
    }
    RegCloseKey(key);
    return 0;
}

int Create(const std::u16string& keyPath)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &key, &disposition);
    if (rc != ERROR_SUCCESS) {
        std::printf("create failed %ld\n", static_cast<long>(rc));
        return 1;
    }
    std::printf("%lu\n", static_cast<unsigned long>(disposition));
    RegCloseKey(key);
    return 0;
}

int Delete(const std::u16string& keyPath)
{
    const LONG rc = RegDeleteKeyW(HKEY_CURRENT_USER, keyPath.c_str());
    std::printf("%ld\n", static_cast<long>(rc));
    return rc == ERROR_SUCCESS ? 0 : 1;
}

int Churn(const std::u16string& keyPath, unsigned long depth)
{
    std::u16string chain;
    for (unsigned long i = 0; i < depth; ++i)
        chain += (i != 0 ? u"\\level" : u"level") + Utf8ToUtf16(std::to_string(i));
    HKEY base = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, 0, nullptr, &base, nullptr) !=
        ERROR_SUCCESS)
        return 1;
    for (unsigned long round = 1;; ++round) {
        HKEY leaf = nullptr;
        if (RegCreateKeyExW(base, chain.c_str(), 0, nullptr, 0, 0, nullptr, &leaf, nullptr) != ERROR_SUCCESS)
            return 1;
        RegCloseKey(leaf);
        if (RegDeleteKeyW(base, u"level0") != ERROR_SUCCESS)
            return 1;
        std::printf("%lu\n", round);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    std::string go;
    std::getline(std::cin, go);
    const std::string job = argv[1];
    const std::u16string keyPath = Utf8ToUtf16(argv[2]);
    int status = 2;
    if (job == "write" && argc == 5)
        status = Write(keyPath, argv[3], std::strtoul(argv[4], nullptr, 10));
    else if (job == "create")
        status = Create(keyPath);
    else if (job == "delete")
        status = Delete(keyPath);
    else if (job == "churn" && argc == 4)
        status = Churn(keyPath, std::strtoul(argv[3], nullptr, 10));
    std::fflush(stdout);
    return status;
}
