#pragma once
// A fresh device for the main window's benchmarks: its own device root and an
// application folder of hard links to the built one (with the product file, without pair
// state files), both named in the environment, headless, with the given screen.

#include "platform/kernel/DeviceProfile.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A device root and an application folder of hard links to the built one.
struct Device {
    std::string root, app;
    explicit Device(const DeviceProfile& profile = DeviceProfile{})
    {
        char r[] = "/tmp/qx-bench-device-XXXXXX";
        if (::mkdtemp(r) == nullptr)
            return;
        root = r;
        app = root + "-app";
        Link(QX_APP_DIR, app);
        ::setenv("QX_DEVICE_ROOT", root.c_str(), 1);
        ::setenv("QX_APP_FOLDER", app.c_str(), 1);
        ::unsetenv("DISPLAY");
        SaveDeviceProfile(profile);
    }
    ~Device()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        std::filesystem::remove_all(app, ec);
    }
    static void Link(const std::string& from, const std::string& to)
    {
        std::filesystem::create_directories(to);
        for (const auto& e : std::filesystem::directory_iterator(from)) {
            const std::string target = to + "/" + e.path().filename().string();
            std::error_code ec;
            if (e.is_directory())
                Link(e.path().string(), target);
            else if (e.path().extension() != ".ini" || e.path().filename() == "product.ini")
                std::filesystem::create_hard_link(e.path(), target, ec);
        }
    }
};

