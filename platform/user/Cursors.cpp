// The system cursors as shared handles, and the process's current cursor.

#include "platform/user/Cursors.h"

#include <atomic>

struct QxIcon {
    ULONG_PTR id;
};

namespace {

QxIcon arrow{32512};
QxIcon wait{32514};

std::atomic<HCURSOR>& Current()
{
    static std::atomic<HCURSOR> cursor{nullptr};
    return cursor;
}

} // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (instance != nullptr)
        return nullptr;
    if (name == IDC_ARROW)
        return &arrow;
    if (name == IDC_WAIT)
        return &wait;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) { return Current().exchange(cursor); }

HCURSOR GetCursor() { return Current().load(); }
