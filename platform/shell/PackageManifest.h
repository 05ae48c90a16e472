#pragma once
// A package as the platform's installer takes it: a Linux folder with the package's files
// and "package.ini", its manifest (UTF-8 "Key=Value" lines, "#" starts a comment):
//
//   Name=Talvarenix Dictionary 2008          the package's name, as the uninstaller knows it
//   InstallFolder=\Program Files\Talvarenix  the handheld folder its files go to
//   SetupHook=DictSetupHook.so               the set-up hook among the package's files
//   File=Data/DERU_def.dat                   a file that goes into the install folder
//   WindowsFile=sildunir.tt_                 a file that goes into "\Windows\"
//   SelfRegister=WJ_KbdDe.so                 a library among those files that registers itself
//
// Every file name is relative to the package folder, with "/" between folder names; a
// name that could leave the package folder or the folder it goes to ("..", an absolute
// path, characters the handheld forbids) makes the manifest invalid.

#include "platform/kernel/BaseTypes.h"

#include <string>
#include <vector>

struct PackageFile {
    std::string source;        // relative to the package folder
    std::u16string target;     // handheld path
    bool selfRegister = false; // its DllRegisterServer runs after copying
};

struct PackageManifest {
    std::u16string name;
    std::u16string installFolder; // without a trailing "\"
    std::string setupHook;        // relative to the package folder; empty: none
    std::vector<PackageFile> files;
};

constexpr char kPackageManifestName[] = "package.ini";

// Reads the manifest of a package folder; false with a reason in error.
bool ReadPackageManifest(const std::string& packageFolder, PackageManifest& manifest, std::string& error);

// The handheld name under which a library file is loaded (".so" shown as ".dll").
std::u16string ModuleNameOf(const std::u16string& path);
