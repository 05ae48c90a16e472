#include "platform/shell/SystemPrograms.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/WideString.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

struct KnownProgram {
    const char16_t* name; // base name
    bool bareNameAllowed; // found without a folder, as the help viewer is
};

const KnownProgram kPrograms[] = {
    {u"iexplore.exe", true},
    {u"peghelp.exe", true},
    {u"tmail.exe", true},
    {u"unload.exe", true},
};

// The base name of a program of the table, lower-case; empty when it is none. A program
// with a folder counts only in "\Windows\".
std::u16string KnownBaseName(const std::u16string& program)
{
    const std::u16string base = DeviceBaseName(program);
    for (const KnownProgram& known : kPrograms) {
        if (!DeviceNamesEqual(base, known.name))
            continue;
        if (base.size() == program.size())
            return known.bareNameAllowed ? known.name : std::u16string();
        std::u16string folder = program.substr(0, program.size() - base.size());
        while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
            folder.pop_back();
        if (DeviceNamesEqual(folder, u"\\Windows") || DeviceNamesEqual(folder, u"/Windows"))
            return known.name;
    }
    return {};
}

bool StartsWithNoCase(const std::u16string& s, std::u16string_view prefix)
{
    return s.size() >= prefix.size() && DeviceNamesEqual(std::u16string_view(s).substr(0, prefix.size()), prefix);
}

bool HasForbiddenCharacters(const std::u16string& s)
{
    for (char16_t c : s)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// Starts the desktop's opener with one argument; the argument always begins with a scheme
// or "/", never with "-".
BOOL RunOpener(const std::string& argument)
{
    const char* opener = "xdg-open";
    std::vector<char*> argv{const_cast<char*>(opener), const_cast<char*>(argument.c_str()), nullptr};
    // The opener and what it starts get no descriptor of this process but the standard three.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, opener, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return TRUE;
}

// "file:///<linux path>" of an existing handheld file, with an optional "#section".
std::string LocalFileAddress(const std::u16string& devicePath, const std::u16string& section)
{
    ResolvedPath r;
    if (!ResolveDevicePath(devicePath, r))
        return {};   // the path is refused; the last error says why
    if (!r.exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return {};
    }
    std::string address = "file://" + PercentEncoded(r.linuxPath);
    if (!section.empty())
        address += "#" + PercentEncoded(Utf16ToUtf8(section));
    return address;
}

BOOL OpenAddress(const std::u16string& address)
{
    if (HasForbiddenCharacters(address)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (StartsWithNoCase(address, u"http://") || StartsWithNoCase(address, u"https://") ||
        StartsWithNoCase(address, u"mailto:"))
        return RunOpener(Utf16ToUtf8(address));
    if (StartsWithNoCase(address, u"file://")) {
        const std::u16string rest = address.substr(7);
        const size_t hash = rest.find(u'#');
        const std::string local = LocalFileAddress(rest.substr(0, hash), hash == std::u16string::npos ? u"" : rest.substr(hash + 1));
        return local.empty() ? FALSE : RunOpener(local);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

struct TableSlot {
    std::mutex lock;
    std::shared_ptr<SystemPrograms> table;
};

TableSlot& Slot()
{
    static auto* slot = new TableSlot;
    return *slot;
}

std::shared_ptr<SystemPrograms> DefaultTable()
{
    const char* mode = std::getenv("QX_SYSTEM_PROGRAMS");
    if (mode != nullptr && std::string(mode) == "record") {
        const std::string root = DeviceRootPath();
        return std::make_shared<RecordingSystemPrograms>(root.empty() ? root : root + "/system-programs.log");
    }
    return std::make_shared<DesktopSystemPrograms>();
}

} // namespace

std::string PercentEncoded(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}


BOOL DesktopSystemPrograms::Start(const std::u16string& program, const std::u16string& commandLine)
{
    const std::u16string name = KnownBaseName(program);
    if (name == u"unload.exe")
        return TRUE;
    if (name == u"iexplore.exe" || name == u"tmail.exe") {
        if (name == u"tmail.exe" && !StartsWithNoCase(commandLine, u"mailto:")) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        return OpenAddress(commandLine);
    }
    if (name == u"peghelp.exe") {
        // "file:<page>#<section>": a help page in "\Windows\", or a file of the device
        // named by its path ("file:\windows\kzderu.htm"); the device's paths never
        // leave its root.
        if (!StartsWithNoCase(commandLine, u"file:") || HasForbiddenCharacters(commandLine)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const std::u16string rest = commandLine.substr(5);
        const size_t hash = rest.find(u'#');
        const std::u16string page = rest.substr(0, hash);
        const std::u16string path = page.find_first_of(u"\\/") != std::u16string::npos ? page : u"\\Windows\\" + page;
        const std::string local = LocalFileAddress(path, hash == std::u16string::npos ? u"" : rest.substr(hash + 1));
        return local.empty() ? FALSE : RunOpener(local);
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
}

BOOL DesktopSystemPrograms::Open(const std::u16string& target, const std::u16string&)
{
    if (target.find(u"://") != std::u16string::npos || StartsWithNoCase(target, u"mailto:"))
        return OpenAddress(target);
    const std::string local = LocalFileAddress(target, u"");
    return local.empty() ? FALSE : RunOpener(local);
}

RecordingSystemPrograms::RecordingSystemPrograms(std::string logFile) : logFile_(std::move(logFile)) {}

void RecordingSystemPrograms::Record(Request request)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!logFile_.empty()) {
        std::ofstream log(logFile_, std::ios::app);
        log << (request.open ? "open" : "start") << '\t' << Utf16ToUtf8(request.program) << '\t'
            << Utf16ToUtf8(request.text) << '\n';
    }
    requests_.push_back(std::move(request));
}

BOOL RecordingSystemPrograms::Start(const std::u16string& program, const std::u16string& commandLine)
{
    Record({false, program, commandLine});
    return TRUE;
}

BOOL RecordingSystemPrograms::Open(const std::u16string& target, const std::u16string& parameters)
{
    Record({true, target, parameters});
    return TRUE;
}

std::vector<RecordingSystemPrograms::Request> RecordingSystemPrograms::Requests()
{
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

std::shared_ptr<SystemPrograms> CurrentSystemPrograms()
{
    TableSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    if (!slot.table)
        slot.table = DefaultTable();
    return slot.table;
}

std::shared_ptr<SystemPrograms> InstallSystemPrograms(std::shared_ptr<SystemPrograms> table)
{
    TableSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    std::swap(slot.table, table);
    return table;
}

bool IsSystemProgram(const std::u16string& program)
{
    return !KnownBaseName(program).empty();
}

BOOL StartSystemProgram(const std::u16string& program, const std::u16string& commandLine)
{
    return CurrentSystemPrograms()->Start(program, commandLine);
}
