#pragma once
// The dialogs' saves of a user dictionary. The engine's save never leaves a half-written
// file (the old file stays as it was when a save fails); the dialogs tell the user when one
// fails, with the system's text for the failure.
//
// Threads: user-interface thread.

#include "platform/kernel/BaseTypes.h"

class CDictEngine;

// SaveUserDict(source); on failure the message box over owner. TRUE when it was saved.
BOOL SaveUserDictOrTell(CDictEngine* engine, LONG source, HWND owner);
