#include "platform/kernel/KernelObject.h"

#include "platform/kernel/LastError.h"

#include <mutex>
#include <unordered_map>

namespace {

struct HandleTable {
    std::mutex lock;
    std::unordered_map<HANDLE, std::shared_ptr<QxKernelObject>> objects;
};

HandleTable& Table()
{
    // Never destroyed: detached threads may still close handles while the process ends.
    static auto* table = new HandleTable;
    return *table;
}

} // namespace

HANDLE RegisterKernelObject(std::unique_ptr<QxKernelObject> object)
{
    std::shared_ptr<QxKernelObject> shared(std::move(object));
    HANDLE handle = shared.get();
    HandleTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.objects.emplace(handle, std::move(shared));
    return handle;
}

std::shared_ptr<QxKernelObject> LookUpKernelObject(HANDLE handle, KernelObjectKind kind)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.objects.find(handle);
    if (it == table.objects.end() || it->second->kind != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

namespace {

BOOL Release(HANDLE handle, const KernelObjectKind* kind)
{
    std::shared_ptr<QxKernelObject> object;
    {
        HandleTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.objects.find(handle);
        if (it == table.objects.end() || (kind != nullptr && it->second->kind != *kind)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(it->second);
        table.objects.erase(it);
    }
    // The object's destructor may take other locks; it runs outside the table's lock.
    object.reset();
    return TRUE;
}

} // namespace

BOOL ReleaseKernelObject(HANDLE handle)
{
    return Release(handle, nullptr);
}

BOOL ReleaseKernelObject(HANDLE handle, KernelObjectKind kind)
{
    return Release(handle, &kind);
}

BOOL CloseHandle(HANDLE handle)
{
    // A search is closed with FindClose, never with CloseHandle.
    {
        HandleTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto it = table.objects.find(handle);
        if (it != table.objects.end() &&
            (it->second->kind == KernelObjectKind::FindSearch || it->second->kind == KernelObjectKind::FlashCardSearch)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    return ReleaseKernelObject(handle);
}
