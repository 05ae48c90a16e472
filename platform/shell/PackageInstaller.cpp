#include "platform/shell/PackageInstaller.h"

#include "platform/shell/SetupHookProtocol.h"

#include "platform/com/Unknown.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/DeviceProfile.h"
#include "platform/kernel/DeviceRoot.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/SystemInfo.h"
#include "platform/kernel/WideString.h"
#include "platform/user/Controls.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Screen.h"
#include "platform/user/WinUser.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

constexpr WCHAR kAppMgrFolder[] = u"\\Windows\\AppMgr";
constexpr WCHAR kWindowClass[] = u"QxPackageInstaller";
// The message box's text item (the usual id of a static label).
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kBoxButtons[] = {IDOK, IDYES, IDNO, IDCANCEL, IDRETRY};


std::u16string HookPath(const std::u16string& name) { return std::u16string(kAppMgrFolder) + u"\\" + name + u".so"; }
std::u16string RecordPath(const std::u16string& name) { return std::u16string(kAppMgrFolder) + u"\\" + name + u".pkg"; }

bool WriteDeviceFile(const std::u16string& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                                nullptr) &&
                                      written == bytes.size());
    CloseHandle(file);
    return ok;
}

bool ReadDeviceFile(const std::u16string& path, std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(file, nullptr);
    bytes.assign(size == INVALID_FILE_SIZE ? 0 : size, '\0');
    DWORD read = 0;
    const bool ok = size != INVALID_FILE_SIZE && (size == 0 || ReadFile(file, bytes.data(), size, &read, nullptr));
    CloseHandle(file);
    return ok && read == bytes.size();
}

// Makes every folder above a handheld path; false when one cannot be made.
bool MakeFoldersAbove(const std::u16string& path)
{
    std::vector<std::u16string> names;
    if (!SplitDevicePath(path, names, false))
        return false;
    std::u16string folder;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        folder += u"\\" + names[i];
        if (!CreateDirectoryW(folder.c_str(), nullptr) &&
            (GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return false;
    }
    return true;
}

// Removes the folders above a handheld path while they are empty, up to the device root;
// "\Windows\" itself stays unless keepWindows is false.
void RemoveEmptyFoldersAbove(const std::u16string& path, bool keepWindows = true)
{
    ResolvedPath resolved;
    ResolvedPath windows;
    if (!ResolveDevicePath(path, resolved) || !ResolveDevicePath(u"\\Windows", windows))
        return;
    const std::filesystem::path root = DeviceRootPath();
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(resolved.linuxPath).parent_path();
    while (folder.string().size() > root.string().size() &&
           (!keepWindows || folder != std::filesystem::path(windows.linuxPath)) &&
           std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec) && !ec) {
        std::filesystem::remove(folder, ec);
        folder = folder.parent_path();
    }
}

// While an installation works in the application folder of the device profile, that
// folder stands in the device root; the previous setting comes back afterwards.
class ApplicationFolderScope {
public:
    explicit ApplicationFolderScope(const std::u16string& installFolder)
    {
        if (!DeviceNamesEqual(installFolder, LoadDeviceProfile().applicationFolder))
            return;
        const std::string root = DeviceRootPath();
        if (root.empty())
            return;
        std::string relative = Utf16ToUtf8(installFolder);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const std::string linux = root + relative;
        // The folders made here go again at the end when nothing was put into them.
        std::error_code ec;
        for (std::filesystem::path p = linux; p.string().size() > root.size() && !std::filesystem::exists(p, ec);
             p = p.parent_path())
            made_.push_back(p);
        std::filesystem::create_directories(linux, ec);
        if (const char* env = std::getenv("QX_APP_FOLDER"); env != nullptr)
            previous_ = env;
        ::setenv("QX_APP_FOLDER", linux.c_str(), 1);
        active_ = true;
    }
    ~ApplicationFolderScope()
    {
        if (!active_)
            return;
        std::error_code ec;
        for (const std::filesystem::path& p : made_) {
            if (std::filesystem::is_empty(p, ec) && !ec)
                std::filesystem::remove(p, ec);
        }
        if (previous_)
            ::setenv("QX_APP_FOLDER", previous_->c_str(), 1);
        else
            ::unsetenv("QX_APP_FOLDER");
    }
    ApplicationFolderScope(const ApplicationFolderScope&) = delete;
    ApplicationFolderScope& operator=(const ApplicationFolderScope&) = delete;

private:
    bool active_ = false;
    std::optional<std::string> previous_;
    std::vector<std::filesystem::path> made_; // deepest first
};

LRESULT InstallerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* installer = reinterpret_cast<PackageInstaller*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
    switch (message) {
    case WM_ENTERIDLE:
        if (wParam == MSGF_MESSAGEBOX && installer != nullptr)
            installer->AnswerBox(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_PAINT: {
        // What the installer does, in the middle of its window at the screen's scale.
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        WCHAR title[128] = {};
        GetWindowTextW(hwnd, title, 128);
        const int scale = GetScreenLayout().scale;
        HFONT font = CreateFontW(-13 * scale, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT text{client.left + 8 * scale, client.top + 24 * scale, client.right - 8 * scale, client.bottom};
        DrawTextW(dc, title, -1, &text, DT_CENTER | DT_WORDBREAK);
        SelectObject(dc, oldFont);
        DeleteObject(font);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND CreateInstallerWindow(PackageInstaller* installer, const std::u16string& title)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = InstallerWindowProc;
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc); // already registered by an earlier installation of this process: fine
    const RECT area = GetScreenLayout().workArea;
    HWND window = CreateWindowExW(0, kWindowClass, title.c_str(), WS_POPUP | WS_VISIBLE, area.left, area.top,
                                  area.right - area.left, area.bottom - area.top, nullptr, nullptr, nullptr, nullptr);
    if (window != nullptr) {
        SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(installer));
        UpdateWindow(window);
    }
    return window;
}

// The self-registration export of a library of the installation.
void RunRegistration(const std::u16string& path, const char* exportName)
{
    HMODULE module = LoadLibraryW(ModuleNameOf(path).c_str());
    if (module == nullptr)
        return;
    if (auto proc = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddressA(module, exportName)))
        proc();
    FreeLibrary(module);
}

std::string SafePictureName(const std::u16string& name)
{
    std::string out;
    for (char16_t c : name)
        out += (c < 0x80 && (std::isalnum(static_cast<int>(c)) != 0)) ? static_cast<char>(c) : '-';
    return out;
}

// Marks an installer as running for one run.
class RunningScope {
public:
    explicit RunningScope(bool& running) : running_(running)
    {
        assert(!running_ && "an installer runs one installation at a time");
        running_ = true;
    }
    ~RunningScope() { running_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& running_;
};

} // namespace

// What an installation left: its folder and the handheld paths of its files.
struct PackageInstaller::Record {
    std::u16string installFolder;
    std::vector<std::u16string> files;
    std::vector<std::u16string> selfRegistered;

    std::string Text() const
    {
        std::string text = "InstallFolder=" + Utf16ToUtf8(installFolder) + "\n";
        for (const std::u16string& f : files)
            text += "File=" + Utf16ToUtf8(f) + "\n";
        for (const std::u16string& f : selfRegistered)
            text += "SelfRegister=" + Utf16ToUtf8(f) + "\n";
        return text;
    }

    static bool Read(const std::u16string& name, Record& record)
    {
        std::string bytes;
        if (!ReadDeviceFile(RecordPath(name), bytes))
            return false;
        std::istringstream in(bytes);
        std::string line;
        while (std::getline(in, line)) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = line.substr(0, equals);
            const std::u16string value = Utf8ToUtf16(line.substr(equals + 1));
            if (key == "InstallFolder")
                record.installFolder = value;
            else if (key == "File")
                record.files.push_back(value);
            else if (key == "SelfRegister")
                record.selfRegistered.push_back(value);
        }
        return !record.installFolder.empty();
    }
};

// The hook loaded and the installer's window up, for one run.
struct PackageInstaller::Session {
    HWND window = nullptr;
    HMODULE hook = nullptr;

    Session(PackageInstaller* installer, const std::u16string& title, const std::u16string& hookPath)
    {
        window = CreateInstallerWindow(installer, title);
        if (!hookPath.empty())
            hook = LoadLibraryW(ModuleNameOf(hookPath).c_str());
    }
    ~Session()
    {
        if (hook != nullptr)
            FreeLibrary(hook);
        if (window != nullptr)
            DestroyWindow(window);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    template <typename Proc>
    Proc Export(const char* name) const
    {
        return hook != nullptr ? reinterpret_cast<Proc>(GetProcAddressA(hook, name)) : nullptr;
    }
};

void PackageInstaller::SetAnswers(std::vector<int> answers, int whenNoneLeft)
{
    answers_ = std::move(answers);
    nextAnswer_ = 0;
    whenNoneLeft_ = whenNoneLeft;
}

void PackageInstaller::SetPictureFolder(std::string folder) { pictureFolder_ = std::move(folder); }

bool PackageInstaller::IsInstalled(const std::u16string& packageName)
{
    Record record;
    return Record::Read(packageName, record);
}

PackageInstaller::Result PackageInstaller::Fail(std::string error)
{
    error_ = std::move(error);
    return Result::Failed;
}

void PackageInstaller::AnswerBox(HWND box)
{
    if (box == nullptr || std::find(answered_.begin(), answered_.end(), box) != answered_.end())
        return;
    Question question;
    WCHAR text[1024] = {};
    GetWindowTextW(box, text, 1024);
    question.caption = text;
    text[0] = 0;
    GetDlgItemTextW(box, kMessageBoxTextId, text, 1024);
    question.text = text;
    for (int id : kBoxButtons) {
        if (GetDlgItem(box, id) != nullptr)
            question.buttons.push_back(id);
    }
    if (question.buttons.empty())
        return;
    int answer = question.buttons.front();
    if (question.buttons.size() > 1) {
        answer = nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : whenNoneLeft_;
        if (answer == 0)
            return; // the person at the screen answers
        // An answer the box does not offer declines: Cancel, else No.
        auto offers = [&](int id) {
            return std::find(question.buttons.begin(), question.buttons.end(), id) != question.buttons.end();
        };
        if (!offers(answer))
            answer = offers(IDCANCEL) ? IDCANCEL : offers(IDNO) ? IDNO : question.buttons.front();
    }
    answered_.push_back(box);
    if (!pictureFolder_.empty()) {
        UpdateWindow(box);
        question.picture = pictureFolder_ + "/" + SafePictureName(packageName_) + "-" +
                           std::to_string(++pictures_) + ".png";
        if (!SaveSurfaceAsPng(CaptureScreen(), question.picture))
            question.picture.clear();
    }
    question.answer = answer;
    questions_.push_back(question);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(answer), BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
}

bool PackageInstaller::CopyFiles(const std::string& packageFolder, const PackageManifest& manifest,
                                 WORD& failedFolders, WORD& failedFiles)
{
    for (const PackageFile& file : manifest.files) {
        const std::string source = packageFolder + "/" + file.source;
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            ++failedFiles;
            failedFiles_.push_back(file.target);
            continue;
        }
        if (!MakeFoldersAbove(file.target)) {
            ++failedFolders;
            failedFiles_.push_back(file.target);
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!WriteDeviceFile(file.target, bytes.str())) {
            ++failedFiles;
            failedFiles_.push_back(file.target);
            continue;
        }
        // A program keeps its right to run.
        struct stat st {};
        ResolvedPath resolved;
        if (::stat(source.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) != 0 &&
            ResolveDevicePath(file.target, resolved))
            ::chmod(resolved.linuxPath.c_str(), 0700);
    }
    return failedFiles == 0 && failedFolders == 0;
}

PackageInstaller::Result PackageInstaller::Install(const std::string& packageFolder)
{
    RunningScope running(running_);
    questions_.clear();
    answered_.clear();
    failedFiles_.clear();
    error_.clear();
    restartRequested_ = false;
    PackageManifest manifest;
    std::string error;
    if (!ReadPackageManifest(packageFolder, manifest, error))
        return Fail(error);
    packageName_ = manifest.name;
    ApplicationFolderScope appFolder(manifest.installFolder);
    Record previous;
    const bool previouslyInstalled = Record::Read(manifest.name, previous);
    const DWORD restartsBefore = RebootRequests();

    // The hook is kept for the uninstaller; a new one replaces an earlier installation's.
    const std::u16string hookPath = manifest.setupHook.empty() ? std::u16string() : HookPath(manifest.name);
    const bool windowsExisted = GetFileAttributesW(u"\\Windows") != INVALID_FILE_ATTRIBUTES;
    if (!hookPath.empty()) {
        std::ifstream in(packageFolder + "/" + manifest.setupHook, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in || !MakeFoldersAbove(hookPath) || !WriteDeviceFile(hookPath, bytes.str()))
            return Fail("the set-up hook cannot be kept in " + Utf16ToUtf8(kAppMgrFolder));
    }
    Session session(this, u"Installing " + manifest.name, hookPath);
    auto init = session.Export<InstallInitProc>("Install_Init");
    auto exit = session.Export<InstallExitProc>("Install_Exit");
    if (!hookPath.empty() && (init == nullptr || exit == nullptr))
        return Fail("the set-up hook lacks Install_Init or Install_Exit");

    if (init != nullptr &&
        init(session.window, TRUE, previouslyInstalled ? TRUE : FALSE, manifest.installFolder.c_str()) ==
            kHookCancel) {
        if (!previouslyInstalled && !hookPath.empty()) {
            if (session.hook != nullptr)
                FreeLibrary(session.hook);
            session.hook = nullptr;
            DeleteFileW(hookPath.c_str());
            RemoveEmptyFoldersAbove(hookPath, windowsExisted);
        }
        return Result::Cancelled;
    }

    WORD failedFolders = 0, failedFiles = 0;
    CopyFiles(packageFolder, manifest, failedFolders, failedFiles);
    Record record;
    record.installFolder = manifest.installFolder;
    for (const PackageFile& file : manifest.files) {
        record.files.push_back(file.target);
        if (file.selfRegister) {
            RunRegistration(file.target, "DllRegisterServer");
            record.selfRegistered.push_back(file.target);
        }
    }
    // Files of an earlier installation that this one no longer has are kept in the record.
    for (const std::u16string& old : previous.files) {
        if (std::none_of(record.files.begin(), record.files.end(),
                         [&](const std::u16string& f) { return DeviceNamesEqual(f, old); }))
            record.files.push_back(old);
    }
    const bool recorded =
        MakeFoldersAbove(RecordPath(manifest.name)) && WriteDeviceFile(RecordPath(manifest.name), record.Text());
    if (exit != nullptr)
        exit(session.window, manifest.installFolder.c_str(), failedFolders, failedFiles, 0, 0, 0);
    restartRequested_ = RebootRequests() != restartsBefore;
    // Without its record the installation could not be removed again.
    return recorded ? Result::Installed : Fail("the installation's record cannot be written");
}

void PackageInstaller::RemoveFiles(const Record& record)
{
    for (const std::u16string& file : record.files) {
        if (!DeleteFileW(file.c_str()) && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES)
            failedFiles_.push_back(file);
        else
            RemoveEmptyFoldersAbove(file);
    }
}

PackageInstaller::Result PackageInstaller::Uninstall(const std::u16string& packageName)
{
    RunningScope running(running_);
    questions_.clear();
    answered_.clear();
    failedFiles_.clear();
    error_.clear();
    restartRequested_ = false;
    packageName_ = packageName;
    Record record;
    if (!Record::Read(packageName, record))
        return Result::NotInstalled;
    ApplicationFolderScope appFolder(record.installFolder);
    const DWORD restartsBefore = RebootRequests();
    const std::u16string hookPath = HookPath(packageName);
    const bool hasHook = GetFileAttributesW(hookPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    {
        Session session(this, u"Removing " + packageName, hasHook ? hookPath : std::u16string());
        auto init = session.Export<UninstallInitProc>("Uninstall_Init");
        auto exit = session.Export<UninstallExitProc>("Uninstall_Exit");
        if (init != nullptr)
            init(session.window, record.installFolder.c_str());
        for (const std::u16string& library : record.selfRegistered)
            RunRegistration(library, "DllUnregisterServer");
        RemoveFiles(record);
        if (exit != nullptr)
            exit(session.window);
    }
    // What the hook removed itself is no failure.
    failedFiles_.erase(std::remove_if(failedFiles_.begin(), failedFiles_.end(),
                                      [](const std::u16string& f) {
                                          return GetFileAttributesW(f.c_str()) == INVALID_FILE_ATTRIBUTES;
                                      }),
                       failedFiles_.end());
    DeleteFileW(hookPath.c_str());
    DeleteFileW(RecordPath(packageName).c_str());
    RemoveEmptyFoldersAbove(hookPath);
    restartRequested_ = RebootRequests() != restartsBefore;
    return Result::Uninstalled;
}
