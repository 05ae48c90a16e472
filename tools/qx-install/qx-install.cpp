// qx-install: installs a package folder into the device ($QX_DEVICE_ROOT, or the user's
// device) or removes an installed package, through the platform's package installer.
//
//   qx-install [--yes | --no] [--answers y,n,...] [--pictures DIR] PACKAGE-FOLDER
//   qx-install [--yes | --no] [--answers y,n,...] [--pictures DIR] --uninstall NAME
//
// The set-up hook's questions are answered from --answers in order, then by --yes or
// --no; without them they wait for the person at the device's screen. Each question, the
// answer and a requested restart are printed. Exit status: 0 done, 1 cancelled by the
// hook, 2 failed or not installed, 64 wrong arguments.

#include "platform/kernel/WideString.h"
#include "platform/shell/PackageInstaller.h"
#include "platform/user/Dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: qx-install [--yes|--no] [--answers y,n,...] [--pictures DIR] PACKAGE-FOLDER\n"
                         "       qx-install [--yes|--no] [--answers y,n,...] [--pictures DIR] --uninstall NAME\n");
    return 64;
}

bool ParseAnswers(const std::string& text, std::vector<int>& answers)
{
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string a = text.substr(start, comma - start);
        if (a == "y" || a == "yes")
            answers.push_back(IDYES);
        else if (a == "n" || a == "no")
            answers.push_back(IDNO);
        else
            return false;
        start = comma + 1;
    }
    return true;
}

const char* AnswerName(int id)
{
    switch (id) {
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    default: return "?";
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> answers;
    int whenNoneLeft = 0;
    std::string pictures, target;
    bool uninstall = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--yes")
            whenNoneLeft = IDYES;
        else if (arg == "--no")
            whenNoneLeft = IDNO;
        else if (arg == "--answers" && i + 1 < argc) {
            if (!ParseAnswers(argv[++i], answers))
                return Usage();
        } else if (arg == "--pictures" && i + 1 < argc)
            pictures = argv[++i];
        else if (arg == "--uninstall")
            uninstall = true;
        else if (!arg.empty() && arg[0] != '-' && target.empty())
            target = arg;
        else
            return Usage();
    }
    if (target.empty())
        return Usage();

    PackageInstaller installer;
    installer.SetAnswers(answers, whenNoneLeft);
    if (!pictures.empty())
        installer.SetPictureFolder(pictures);
    const PackageInstaller::Result result =
        uninstall ? installer.Uninstall(Utf8ToUtf16(target)) : installer.Install(target);
    for (const PackageInstaller::Question& q : installer.Questions())
        std::printf("%s: %s -> %s\n", Utf16ToUtf8(q.caption).c_str(), Utf16ToUtf8(q.text).c_str(),
                    AnswerName(q.answer));
    for (const std::u16string& f : installer.FailedFiles())
        std::printf("not done: %s\n", Utf16ToUtf8(f).c_str());
    if (installer.RestartRequested())
        std::printf("the device is to restart\n");
    switch (result) {
    case PackageInstaller::Result::Installed: std::printf("installed\n"); return 0;
    case PackageInstaller::Result::Uninstalled: std::printf("removed\n"); return 0;
    case PackageInstaller::Result::Cancelled: std::printf("cancelled\n"); return 1;
    case PackageInstaller::Result::NotInstalled: std::fprintf(stderr, "not installed: %s\n", target.c_str()); return 2;
    case PackageInstaller::Result::Failed: std::fprintf(stderr, "failed: %s\n", installer.Error().c_str()); return 2;
    }
    return 2;
}
