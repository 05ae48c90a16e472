#include "platform/registry/RegHandles.h"

#include <mutex>
#include <unordered_map>

namespace {

constexpr ULONG_PTR kClassesRoot = 0x80000000u;
constexpr ULONG_PTR kLocalMachine = 0x80000002u;
// Opened handles count up from here in steps of 4, like the platform's handles, and
// skip the hives' values.
constexpr ULONG_PTR kFirstHandle = 0x1000;

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<ULONG_PTR, RegKeyRef> open;
    ULONG_PTR next = kFirstHandle;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

ULONG_PTR Value(HKEY handle)
{
    return reinterpret_cast<ULONG_PTR>(handle);
}

bool IsHive(ULONG_PTR value)
{
    return value >= kClassesRoot && value <= kLocalMachine;
}

}  // namespace

RegKeyRef RegResolveHandle(HKEY handle)
{
    const ULONG_PTR value = Value(handle);
    if (IsHive(value)) {
        static constexpr RegKeyId kHiveIds[] = {kRegClassesRootId, kRegCurrentUserId, kRegLocalMachineId};
        return RegKeyRef{RegDatabase::ForDeviceRoot(), kHiveIds[value - kClassesRoot]};
    }
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.open.find(value);
    if (found == table.open.end())
        throw RegFailure{ERROR_INVALID_HANDLE};
    return found->second;
}

HKEY RegAddHandle(RegKeyRef ref)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    ULONG_PTR value = table.next;
    if (IsHive(value))
        value += 4;
    table.next = value + 4;
    table.open.emplace(value, std::move(ref));
    return reinterpret_cast<HKEY>(value);
}

bool RegRemoveHandle(HKEY handle)
{
    const ULONG_PTR value = Value(handle);
    if (IsHive(value))
        return true;
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.open.erase(value) > 0;
}
