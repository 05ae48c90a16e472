#pragma once
// Loads a speech module from the application folder by its file name and binds its calls
// by export name, as the dictionary application does.

#include <dlfcn.h>

#include <string>

class LoadedModule {
public:
    explicit LoadedModule(const std::string& name)
        : handle_(dlopen((std::string(QX_APP_DIR) + "/" + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~LoadedModule()
    {
        if (handle_)
            dlclose(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool Loaded() const { return handle_ != nullptr; }

    template <typename Function>
    Function* Bind(const char* exportName) const
    {
        return handle_ ? reinterpret_cast<Function*>(dlsym(handle_, exportName)) : nullptr;
    }

private:
    void* handle_;
};
