// The request window of the running instance.

#include "mainwnd/windows/RequestWnd.h"

#include "mainwnd/dialog/MainWindowIds.h"
#include "platform/afx/AfxApp.h"

IMPLEMENT_DYNAMIC(CRequestWnd, CWnd)

BEGIN_MESSAGE_MAP(CRequestWnd, CWnd)
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_APP_REQUEST, OnRequest)
    ON_MESSAGE(WM_APP_RELATED_DONE, OnRelatedDone)
END_MESSAGE_MAP()

CRequestWnd::CRequestWnd(CWnd* /*parent*/, CAppSettings* s, RelatedSoftware* r) : settings(s), related(r)
{
    const std::u16string title = u"QX" + settings->GetLanguageCode(TRUE) + settings->GetLanguageCode(FALSE);
    CreateEx(0, u"STATIC", title.c_str(), 0, RECT{0, 0, 0, 0}, nullptr, 0);
    ShowWindow(SW_HIDE);
}

CRequestWnd::~CRequestWnd() { DestroyWindow(); }

BOOL CRequestWnd::OnCopyData(CWnd* from, COPYDATASTRUCT* data)
{
    if (data != nullptr && data->dwData == COPYDATA_REQUEST) {
        const WCHAR* text = static_cast<const WCHAR*>(data->lpData);
        int length = 0;
        const int most = static_cast<int>(data->cbData / sizeof(WCHAR));
        while (text != nullptr && length < most && text[length] != 0)
            ++length;
        requestText = text != nullptr ? CString(text, length) : CString();
        if (CWnd* main = AfxGetMainWnd(); main != nullptr)
            main->PostMessage(WM_APP_REQUEST, 0, 0);
    }
    Default();
    (void)from;
    return TRUE;
}

LRESULT CRequestWnd::OnRequest(WPARAM wParam, LPARAM lParam)
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->SendMessage(WM_APP_REQUEST, wParam, lParam) : 0;
}

LRESULT CRequestWnd::OnRelatedDone(WPARAM, LPARAM)
{
    if (related != nullptr && related->GetModule() != nullptr && related->EndRelated != nullptr)
        related->EndRelated();
    return 0;
}
