// The system parameters that belong to the window system: SPI_GETWORKAREA answers from the
// screen's layout (below the task bar, so it follows a turned screen). Other actions go on
// to the handler that was there before, else fail as unknown ones do.

#include "platform/user/Screen.h"

#include "platform/kernel/LastError.h"
#include "platform/kernel/SystemInfo.h"

#include <atomic>

namespace {

std::atomic<SystemParametersHandler> gPreviousHandler{nullptr};

BOOL WindowSystemParameters(UINT action, UINT uiParam, PVOID param, UINT winIni)
{
    if (action == SPI_GETWORKAREA) {
        if (param == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *static_cast<RECT*>(param) = GetScreenLayout().workArea;
        return TRUE;
    }
    if (SystemParametersHandler previous = gPreviousHandler.load())
        return previous(action, uiParam, param, winIni);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

} // namespace

void ServeSystemParameters()
{
    SystemParametersHandler previous = SetSystemParametersHandler(WindowSystemParameters);
    if (previous != &WindowSystemParameters)
        gPreviousHandler = previous;
}
