#pragma once
// The platform's package installer: installs a package folder (PackageManifest.h) into
// the device and removes an installed package again, calling the package's set-up hook
// around the work as the handheld's installer does:
//
//   install:   Install_Init(window, TRUE, previously installed, folder)  (1 cancels)
//              copy the files, run DllRegisterServer of the self-registering ones
//              Install_Exit(window, folder, failed folders, failed files, 0, 0, 0)
//   uninstall: Uninstall_Init(window, folder)
//              DllUnregisterServer of the self-registering files, delete the files
//              Uninstall_Exit(window)
//
// The hook is kept as "\Windows\AppMgr\<name>.so" and the installation's record (install
// folder and files) as "\Windows\AppMgr\<name>.pkg", so that a later installation is
// known as a reinstallation and the uninstaller finds what to remove. A cancelled first
// installation leaves neither.
//
// The installer shows a window of its own, which it hands to the hook as the parent of
// its message boxes. While one of them is up, the window answers it from a list of
// answers (a box with more than one button takes the next answer; a box with OK alone is
// acknowledged), or leaves it to the person at the screen when the list is used up and
// no default is set. Each question and answer is recorded, with a picture of the screen
// when a picture folder is set. A restart the hook asks for (KernelIoControl
// IOCTL_HAL_REBOOT) is recorded by the platform and reported in the result.
//
// An install folder that is the device profile's application folder is made in the
// device root, and while the installer works that folder stands for the application
// folder in this process (QX_APP_FOLDER), so that the hook and the files see the
// installation and not the installer's own program folder.
//
// Threading: one installation at a time, on the calling thread, which must be free to
// run the hook's message boxes (it owns the installer's window). A run started from
// inside another (a hook calling back into its installer) is a fault that the Debug
// build stops at.

#include "platform/kernel/BaseTypes.h"
#include "platform/shell/PackageManifest.h"

#include <string>
#include <vector>

class PackageInstaller {
public:
    enum class Result {
        Installed,
        Cancelled,    // the hook's Install_Init said no; nothing was changed
        Uninstalled,
        NotInstalled, // no record of a package of that name
        Failed,       // the manifest or the hook could not be used; see Error()
    };

    struct Question {
        std::u16string caption;
        std::u16string text;
        std::vector<int> buttons; // IDOK, IDYES, IDNO, IDCANCEL ... as the box has them
        int answer = 0;
        std::string picture;      // the PNG of the screen with the box, when taken
    };

    // answers: for the boxes with more than one button, in order (one the box does not
    // offer declines: Cancel, else No). whenNoneLeft: the answer once the list is used up
    // (0: the person at the screen answers).
    void SetAnswers(std::vector<int> answers, int whenNoneLeft = 0);
    // A folder for a PNG of the screen with each box, named "<package>-<n>.png" with n
    // counting the boxes of this installer.
    void SetPictureFolder(std::string folder);

    Result Install(const std::string& packageFolder);
    Result Uninstall(const std::u16string& packageName);

    const std::vector<Question>& Questions() const { return questions_; }
    // Whether the hook asked for a restart during the last run.
    bool RestartRequested() const { return restartRequested_; }
    // Files that could not be copied or deleted in the last run (handheld paths).
    const std::vector<std::u16string>& FailedFiles() const { return failedFiles_; }
    const std::string& Error() const { return error_; }

    // The record of an installed package: false when there is none.
    static bool IsInstalled(const std::u16string& packageName);

    // Answers the message box on the screen; called by the installer's window.
    void AnswerBox(HWND box);

private:
    struct Record;
    struct Session;

    Result Fail(std::string error);
    bool CopyFiles(const std::string& packageFolder, const PackageManifest& manifest, WORD& failedFolders,
                   WORD& failedFiles);
    void RemoveFiles(const Record& record);

    // Set while Install or Uninstall runs.
    bool running_ = false;
    std::vector<int> answers_;
    size_t nextAnswer_ = 0;
    int whenNoneLeft_ = 0;
    std::string pictureFolder_;
    int pictures_ = 0;
    std::u16string packageName_;
    std::vector<Question> questions_;
    std::vector<HWND> answered_;
    std::vector<std::u16string> failedFiles_;
    bool restartRequested_ = false;
    std::string error_;
};
