#pragma once
// The request window: a hidden top-level window of the system class "STATIC" titled "QX"
// + the language codes of side 1 and side 2, by which a second start of the program and
// other programs find the running instance. WM_COPYDATA of kind COPYDATA_REQUEST stores
// the text (up to its first zero unit, at most cbData / 2 units) and posts WM_APP_REQUEST
// to the application's main window; WM_APP_REQUEST reaching it is sent on to the main
// window; WM_APP_RELATED_DONE ends the related-software exchange this program opened.
//
// Threads: user-interface thread only. WM_COPYDATA arrives synchronously from another
// process; the handler only copies and posts, so the sender is not held up.

#include "appcore/related/RelatedSoftware.h"
#include "appcore/settings/AppSettings.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxWnd.h"

class CRequestWnd : public CWnd {
    DECLARE_DYNAMIC(CRequestWnd)
    DECLARE_MESSAGE_MAP()
public:
    // Creates the window at once (the parent is not used) and hides it.
    CRequestWnd(CWnd* parent, CAppSettings* settings, RelatedSoftware* related);
    ~CRequestWnd() override;
    CRequestWnd(const CRequestWnd&) = delete;
    CRequestWnd& operator=(const CRequestWnd&) = delete;

    CString requestText;
    CAppSettings* settings = nullptr;
    RelatedSoftware* related = nullptr;

protected:
    BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
    LRESULT OnRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelatedDone(WPARAM wParam, LPARAM lParam);
};
