#include "dialogs/userdict/UserDictSaving.h"

#include "appcore/helpers/ClipboardText.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/kernel/LastError.h"

BOOL SaveUserDictOrTell(CDictEngine* engine, LONG source, HWND owner)
{
    SetLastError(ERROR_SUCCESS);
    if (engine->SaveUserDict(source) == 1)
        return TRUE;
    // A failure the engine gave no reason for still gets a message that says so.
    if (GetLastError() == ERROR_SUCCESS)
        SetLastError(ERROR_WRITE_FAULT);
    ShowLastError(owner);
    return FALSE;
}
