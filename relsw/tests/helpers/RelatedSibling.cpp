// Plays a sibling program of the dictionary for the tests. What it does is chosen by
// $QX_SIBLING_MODE; the block's exchange name is $QX_SIBLING_BLOCK ("KZMX" when unset).
// It reports into "helper-result.txt" in the device root and then says so through the
// pipe "helper-ready"; a holding sibling waits for the pipe "helper-release".
//
//   echo         reports its command line
//   read         reports its command line, then opens the block through relsw_8, reads
//                every word, reports them one line each, then the final status and the
//                results of SetEndOfRelated and EndRelated
//   read-data    the same with GetDataFromRelated, one line "tag length hex" per record
//   hold-writer  creates the block with the command line as header, writes the words
//                "eins" ... "drei" with tags 1 to 3, reports the status, holds it until released

#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/WideString.h"
#include "relsw/RelatedSoftware.h"
#include "relsw/tests/helpers/SiblingReport.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string RootFile(const char* name)
{
    return DeviceRootPath() + "/" + name;
}

void SignalReady()
{
    const int fd = ::open(RootFile("helper-ready").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        (void)!::write(fd, "r", 1);
        ::close(fd);
    }
}

void Report(const std::string& text)
{
    std::ofstream(RootFile("helper-result.txt"), std::ios::binary) << text;
    SignalReady();
}

// Reports, then waits (at most 20 s) for the test to let it go. The release pipe is
// opened before the report, so that the test's release cannot come too early.
void ReportAndHold(const std::string& text)
{
    const int release = ::open(RootFile("helper-release").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    Report(text);
    if (release < 0)
        return;
    pollfd p{release, POLLIN, 0};
    ::poll(&p, 1, 20000);
    ::close(release);
}

template <typename F>
F Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

struct Library {
    HMODULE module = LoadLibraryW(u"relsw_8.dll");
    decltype(&InitRelated) init = Bind<decltype(&InitRelated)>(module, "InitRelated");
    decltype(&OpenRelated) open = Bind<decltype(&OpenRelated)>(module, "OpenRelated");
    decltype(&AddWordInRelated) addWord = Bind<decltype(&AddWordInRelated)>(module, "AddWordInRelated");
    decltype(&GetWordInRelated) getWord = Bind<decltype(&GetWordInRelated)>(module, "GetWordInRelated");
    decltype(&GetDataFromRelated) getData = Bind<decltype(&GetDataFromRelated)>(module, "GetDataFromRelated");
    decltype(&FreeWordBuffer) freeWord = Bind<decltype(&FreeWordBuffer)>(module, "FreeWordBuffer");
    decltype(&SetEndOfRelated) setEnd = Bind<decltype(&SetEndOfRelated)>(module, "SetEndOfRelated");
    decltype(&EndRelated) end = Bind<decltype(&EndRelated)>(module, "EndRelated");
    bool Complete() const
    {
        return module != nullptr && init && open && addWord && getWord && getData && freeWord && setEnd && end;
    }
};

std::string Hex(const std::vector<BYTE>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

int Read(Library& lib, const std::u16string& block, const std::string& commandLine, bool words)
{
    std::string report = "cmdline\t" + commandLine + "\n";
    DWORD status = lib.open(block.c_str());
    report += "open\t" + std::to_string(status) + "\n";
    while (status == RELATED_OK) {
        DWORD tag = 0;
        if (words) {
            RelatedWord word{};
            status = lib.getWord(&word, &tag);
            if (status == RELATED_OK)
                report += WordReportLine(tag, word);
            if (status == RELATED_OK || status == RELATED_MALFORMED)
                lib.freeWord(&word);
        } else {
            DWORD length = 0;
            status = lib.getData(&tag, nullptr, &length);
            std::vector<BYTE> data(length);
            if (status == RELATED_OK)
                status = lib.getData(&tag, data.data(), &length);
            if (status == RELATED_OK)
                report += std::to_string(tag) + "\t" + std::to_string(length) + "\t" + Hex(data) + "\n";
        }
    }
    report += "status\t" + std::to_string(status) + "\n";
    report += "setend\t" + std::to_string(lib.setEnd()) + "\n";
    report += "end\t" + std::to_string(lib.end()) + "\n";
    Report(report);
    return 0;
}

int HoldWriter(Library& lib, const std::u16string& block, const std::u16string& header)
{
    DWORD status = lib.init(header.c_str(), block.c_str(), 4096);
    const char16_t* texts[] = {u"eins", u"zwei", u"drei"};
    for (DWORD i = 0; i < 3 && status == RELATED_OK; ++i) {
        RelatedWord word{7, const_cast<LPWSTR>(texts[i]), nullptr, nullptr, nullptr};
        status = lib.addWord(&word, i + 1);
    }
    ReportAndHold("hold\t" + std::to_string(status) + "\n");
    lib.end();
    return status == RELATED_OK ? 0 : 1;
}

} // namespace

int main()
{
    const char* modeText = std::getenv("QX_SIBLING_MODE");
    const std::string mode = modeText != nullptr ? modeText : "echo";
    const char* blockText = std::getenv("QX_SIBLING_BLOCK");
    const std::u16string block = Utf8ToUtf16(blockText != nullptr ? blockText : "KZMX");
    const std::u16string commandLine = GetCommandLineW();

    if (mode == "echo") {
        Report(Utf16ToUtf8(commandLine));
        return 0;
    }
    Library lib;
    if (!lib.Complete()) {
        Report("library missing\n");
        return 2;
    }
    if (mode == "read" || mode == "read-data")
        return Read(lib, block, Utf16ToUtf8(commandLine), mode == "read");
    if (mode == "hold-writer")
        return HoldWriter(lib, block, commandLine);
    Report("unknown mode\n");
    return 3;
}
