#pragma once
// Kernel objects behind HANDLE values: files, searches, threads, processes, mutexes and
// file mappings. Each handle is registered in one table, so that CloseHandle and the
// calls that take a handle can refuse a value that is not (or no longer) a live handle
// of the expected kind instead of following a stale pointer.

#include "platform/kernel/BaseTypes.h"

#include <memory>

enum class KernelObjectKind { File, FindSearch, FlashCardSearch, Thread, Process, Mutex, FileMapping };

struct QxKernelObject {
    explicit QxKernelObject(KernelObjectKind k) : kind(k) {}
    virtual ~QxKernelObject() = default;
    QxKernelObject(const QxKernelObject&) = delete;
    QxKernelObject& operator=(const QxKernelObject&) = delete;

    const KernelObjectKind kind;
};

// Registers a new object and returns its handle; the table owns it from then on.
HANDLE RegisterKernelObject(std::unique_ptr<QxKernelObject> object);

// The live object behind handle when it is of the given kind, else null with
// ERROR_INVALID_HANDLE set. The object stays alive while the returned pointer is held.
std::shared_ptr<QxKernelObject> LookUpKernelObject(HANDLE handle, KernelObjectKind kind);

template <typename T>
std::shared_ptr<T> LookUpKernelObjectAs(HANDLE handle, KernelObjectKind kind)
{
    return std::static_pointer_cast<T>(LookUpKernelObject(handle, kind));
}

// Removes the handle from the table; the object is destroyed when the last user lets go.
// FALSE with ERROR_INVALID_HANDLE when it is not a live handle (of that kind, when given).
BOOL ReleaseKernelObject(HANDLE handle);
BOOL ReleaseKernelObject(HANDLE handle, KernelObjectKind kind);

// Closes a handle of any kind (file, thread, process, mutex, file mapping).
BOOL CloseHandle(HANDLE handle);
