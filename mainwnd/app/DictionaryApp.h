#pragma once
// The application object: constructed during the program's static start-up, before the
// framework's entry runs. Its constructor loads the settings, binds the related-software
// library and makes the single-instance test of the language pair: a running instance
// is found by its request window's title ("QX" + the codes of side 1 and side 2), gets
// this start's whole command line in WM_COPYDATA (COPYDATA_REQUEST), and this process
// then starts nothing (InitInstance returns at once; the framework's own guard brings
// the running instance to the front). The first instance runs the main dialog modally;
// the program ends when that dialog ends.
//
// Threads: the user-interface thread only.

#include "appcore/related/RelatedSoftware.h"
#include "appcore/settings/AppSettings.h"
#include "platform/afx/AfxApp.h"

#include <string>

class CDictionaryApp : public CWinApp {
public:
    CDictionaryApp();
    ~CDictionaryApp() override;

    // TRUE when no running instance of the pair was found; otherwise the command line has
    // been handed to it.
    BOOL CheckSingleInstance();
    BOOL InitInstance() override;
    // The process's exit status: 3 when the program could not start (no product file, no
    // skin, no data set), else 0.
    int ExitInstance() override;

    // The request window's title of the pair.
    static std::u16string RequestWindowTitle(const CAppSettings& settings);
    // Sends text to a running instance's request window as a request (the text with its
    // terminating zero).
    static void SendRequest(HWND requestWindow, const std::u16string& text);

    CAppSettings settings;
    RelatedSoftware related;
    BYTE firstInstance = 0;
    // The main dialog's result of the last run (for the process's exit status).
    INT_PTR dialogResult = 0;
};
