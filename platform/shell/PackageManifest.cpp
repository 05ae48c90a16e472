#include "platform/shell/PackageManifest.h"

#include "platform/kernel/DevicePath.h"
#include "platform/kernel/WideString.h"

#include <fstream>

namespace {

std::string Trimmed(std::string text)
{
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A relative name below the package folder, and its handheld form below a folder.
bool RelativeTarget(const std::string& source, const std::u16string& folder, std::u16string& target)
{
    if (source.empty() || source.front() == '/' || source.find('\\') != std::string::npos)
        return false;
    std::u16string relative = Utf8ToUtf16(source);
    for (char16_t& c : relative) {
        if (c == u'/')
            c = u'\\';
    }
    std::vector<std::u16string> names;
    if (!SplitDevicePath(relative, names, false) || names.empty())
        return false;
    for (const std::u16string& name : names) {
        if (name == u"..")
            return false;
    }
    // A component "." or an empty one would be dropped silently; the name must be exact.
    std::u16string joined;
    for (const std::u16string& name : names)
        joined += (joined.empty() ? u"" : u"\\") + name;
    if (joined != relative)
        return false;
    target = folder + u"\\" + joined;
    return true;
}

bool IsPlainName(const std::u16string& name)
{
    std::vector<std::u16string> names;
    return !name.empty() && SplitDevicePath(name, names, false) && names.size() == 1 && names[0] == name;
}

} // namespace

bool ReadPackageManifest(const std::string& packageFolder, PackageManifest& manifest, std::string& error)
{
    manifest = PackageManifest{};
    std::ifstream in(packageFolder + "/" + kPackageManifestName);
    if (!in) {
        error = "no " + std::string(kPackageManifestName) + " in " + packageFolder;
        return false;
    }
    struct Pending {
        std::string key, value;
    };
    std::vector<Pending> entries;
    std::string line;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            error = "a line without \"=\": " + line;
            return false;
        }
        entries.push_back(Pending{Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
    }
    for (const Pending& e : entries) {
        if (e.key == "Name")
            manifest.name = Utf8ToUtf16(e.value);
        else if (e.key == "InstallFolder")
            manifest.installFolder = Utf8ToUtf16(e.value);
        else if (e.key == "SetupHook")
            manifest.setupHook = e.value;
    }
    while (!manifest.installFolder.empty() && manifest.installFolder.back() == u'\\')
        manifest.installFolder.pop_back();
    std::vector<std::u16string> folderNames;
    if (!IsPlainName(manifest.name)) {
        error = "the package's Name is missing or cannot be a file name";
        return false;
    }
    if (manifest.installFolder.empty() || manifest.installFolder.front() != u'\\' ||
        !SplitDevicePath(manifest.installFolder, folderNames, false) || folderNames.empty()) {
        error = "the InstallFolder is missing or not a handheld folder";
        return false;
    }
    for (const Pending& e : entries) {
        PackageFile file;
        file.source = e.value;
        bool known = true;
        bool ok = false;
        if (e.key == "File") {
            ok = RelativeTarget(e.value, manifest.installFolder, file.target);
        } else if (e.key == "WindowsFile") {
            ok = RelativeTarget(e.value, u"\\Windows", file.target);
        } else {
            known = e.key == "Name" || e.key == "InstallFolder" || e.key == "SetupHook" || e.key == "SelfRegister";
            ok = true;
        }
        if (!known) {
            error = "an unknown key: " + e.key;
            return false;
        }
        if (!ok) {
            error = "a file name that could leave its folder: " + e.value;
            return false;
        }
        if (e.key == "File" || e.key == "WindowsFile")
            manifest.files.push_back(file);
    }
    for (const Pending& e : entries) {
        if (e.key != "SelfRegister")
            continue;
        bool listed = false;
        for (PackageFile& file : manifest.files) {
            if (file.source == e.value) {
                file.selfRegister = true;
                listed = true;
            }
        }
        if (!listed) {
            error = "a self-registering file that the package does not list: " + e.value;
            return false;
        }
    }
    std::u16string hookTarget;
    if (!manifest.setupHook.empty() && !RelativeTarget(manifest.setupHook, u"\\Windows", hookTarget)) {
        error = "a set-up hook name that could leave the package folder: " + manifest.setupHook;
        return false;
    }
    return true;
}

std::u16string ModuleNameOf(const std::u16string& path)
{
    if (path.size() > 3 && DeviceNamesEqual(std::u16string_view(path).substr(path.size() - 3), u".so"))
        return path.substr(0, path.size() - 3) + u".dll";
    return path;
}
