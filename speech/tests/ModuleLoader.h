#pragma once
// Loads a speech module from the application folder by its file name and binds its calls
// by export name, as the dictionary application does: LoadLibrary("Vox_Rus.dll") and
// GetProcAddress.

#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"

#include <cstdlib>
#include <string>

class LoadedModule {
public:
    explicit LoadedModule(const std::string& name)
    {
        // The tests run from their own folder; the modules sit in the application folder.
        setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        handle_ = LoadLibrary(Utf8ToUtf16(name + ".dll").c_str());
    }
    ~LoadedModule()
    {
        if (handle_)
            FreeLibrary(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool Loaded() const { return handle_ != nullptr; }

    template <typename Function>
    Function* Bind(const char* exportName) const
    {
        return handle_ ? reinterpret_cast<Function*>(GetProcAddress(handle_, exportName)) : nullptr;
    }

private:
    HMODULE handle_ = nullptr;
};
