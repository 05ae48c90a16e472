#pragma once
// The application's own controls keep a held pen a plain press: they answer the reflected
// long-press question (NM_TAPANDHOLD, code -50) with 1, so that the system's long-press
// gesture never turns their presses into context menus. A class maps it with
// ON_PLAIN_TAPS() and declares the handler with DECLARE_PLAIN_TAPS().
#include "platform/afx/AfxMessageMap.h"
#include "platform/user/Controls.h"

#define DECLARE_PLAIN_TAPS()                                                                                          \
protected:                                                                                                             \
    void OnNotifyReflect(NMHDR*, LRESULT* result) { *result = 1; }                                                    \
                                                                                                                       \
public:

#define ON_PLAIN_TAPS() ON_NOTIFY_REFLECT(NM_TAPANDHOLD, OnNotifyReflect)
