#pragma once
// The handheld's own programs that the system starts (the browser "\Windows\iexplore.exe",
// the help viewer "peghelp.exe", the mail program "\Windows\tmail.exe", the uninstaller's
// "\Windows\unload.exe") and the shell's "open" of a document or address. Both go through
// one table. The desktop table hands addresses and files to the desktop's opener
// (xdg-open, started without a shell); tests install a recorder instead.

#include "platform/kernel/BaseTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SystemPrograms {
public:
    virtual ~SystemPrograms() = default;
    // program: the handheld path or bare name as the caller gave it.
    virtual BOOL Start(const std::u16string& program, const std::u16string& commandLine) = 0;
    // target: an address ("http://...", "mailto:...") or a handheld file path.
    virtual BOOL Open(const std::u16string& target, const std::u16string& parameters) = 0;
};

// Opens through the desktop: the browser's URL ("file://" + a handheld path for a local
// page), the help viewer's "file:<name>.htm#<section>" (a page in "\Windows\"), the mail
// program's "mailto:" address; the uninstaller has nothing to do on a desktop and succeeds.
// Anything else is refused (ERROR_INVALID_PARAMETER), so that no outside text reaches the
// opener as an option or an unexpected kind of address.
// A Linux path (or a section name) as it goes into a "file://" address: every byte but the
// unreserved characters and "/" percent-encoded, so that "#", "?" and "%" in a name stay
// part of it and the opener decodes exactly the name on disk.
std::string PercentEncoded(const std::string& text);

class DesktopSystemPrograms final : public SystemPrograms {
public:
    BOOL Start(const std::u16string& program, const std::u16string& commandLine) override;
    BOOL Open(const std::u16string& target, const std::u16string& parameters) override;
};

// Records every request and starts nothing. With a log file, each request is also
// appended to it as a line "start|open <tab> program-or-target <tab> text" (UTF-8), so
// that a test can read what another process of the device asked for.
class RecordingSystemPrograms final : public SystemPrograms {
public:
    struct Request {
        bool open;                // Open rather than Start
        std::u16string program;   // the program, or the target of an open
        std::u16string text;      // the command line, or the open's parameters
    };

    explicit RecordingSystemPrograms(std::string logFile = {});
    BOOL Start(const std::u16string& program, const std::u16string& commandLine) override;
    BOOL Open(const std::u16string& target, const std::u16string& parameters) override;
    std::vector<Request> Requests();

private:
    void Record(Request request);

    std::mutex lock_;
    std::vector<Request> requests_;
    std::string logFile_;
};

// The table in use. Unless one was installed, it is the desktop table, or a recorder
// logging to "system-programs.log" in the device root when $QX_SYSTEM_PROGRAMS is "record"
// (so that test programs started by a test record too).
std::shared_ptr<SystemPrograms> CurrentSystemPrograms();
// Installs a table and returns the one it replaces; null goes back to the default.
std::shared_ptr<SystemPrograms> InstallSystemPrograms(std::shared_ptr<SystemPrograms> table);

// Whether a program path or name is one of the handheld's own programs of the table.
bool IsSystemProgram(const std::u16string& program);
// Starts it through the current table.
BOOL StartSystemProgram(const std::u16string& program, const std::u16string& commandLine);
