#include "platform/shell/ExplorerHost.h"

#include "platform/com/ComActivation.h"
#include "platform/com/DataObject.h"
#include "platform/kernel/DevicePath.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/KernelObject.h"
#include "platform/shell/ContextMenuExtensions.h"
#include "platform/user/Dialogs.h"
#include "platform/user/Menus.h"
#include "platform/user/Screen.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kListId = 100;

// The file handed to the handlers: a dropped-file list of its one path.
class FileDropData final : public IDataObject {
public:
    explicit FileDropData(std::u16string path) : path_(std::move(path)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (!(iid == IID_IUnknown || iid == IID_IDataObject)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG Release() override
    {
        const LONG n = --references_;
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }

    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (format == nullptr || medium == nullptr)
            return E_INVALIDARG;
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        HGLOBAL block = MakeDropFileList({path_});
        if (block == nullptr)
            return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override
    {
        if (format == nullptr)
            return E_INVALIDARG;
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 &&
                       format->dwAspect == DVASPECT_CONTENT
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    ~FileDropData() = default;
    LONG references_ = 1;
    std::u16string path_;
};

struct ExplorerState {
    HWND list = nullptr;
    std::u16string folder;
    int menuIdles = 0; // idles of the menu standing open now
};

ExplorerState* StateOf(HWND explorer)
{
    return reinterpret_cast<ExplorerState*>(GetWindowLongPtrW(explorer, GWL_USERDATA));
}

void FillList(ExplorerState* s)
{
    SendMessageW(s->list, LB_RESETCONTENT, 0, 0);
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found{};
    const std::u16string pattern = s->folder + u"\\*.*";
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.emplace_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    for (const std::u16string& n : names)
        SendMessageW(s->list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
}

LRESULT ExplorerProc(HWND explorer, UINT message, WPARAM wParam, LPARAM lParam)
{
    ExplorerState* s = StateOf(explorer);
    switch (message) {
    case WM_SIZE:
        if (s != nullptr && s->list != nullptr) {
            RECT client{};
            GetClientRect(explorer, &client);
            MoveWindow(s->list, 0, 0, client.right, client.bottom, TRUE);
        }
        return 0;
    case WM_CONTEXTMENU:
        if (s != nullptr) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            POINT client = p;
            ScreenToClient(s->list, &client);
            const LRESULT hit = SendMessageW(s->list, LB_ITEMFROMPOINT, 0,
                                             MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
            if (HIWORD(static_cast<DWORD>(hit)) != 0)
                return 0; // not on a file
            WCHAR name[MAX_PATH] = {};
            const int row = LOWORD(static_cast<DWORD>(hit));
            if (SendMessageW(s->list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= MAX_PATH)
                return 0;
            SendMessageW(s->list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
            SendMessageW(s->list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            ShowFileContextMenu(explorer, s->folder + u"\\" + name, p.x, p.y);
            return 0;
        }
        break;
    case WM_ENTERIDLE:
        if (s != nullptr && wParam == MSGF_MENU)
            NoteContextMenuIdle(reinterpret_cast<HWND>(lParam), ++s->menuIdles);
        return 0;
    case WM_DESTROY:
        if (s != nullptr) {
            SetWindowLongPtrW(explorer, GWL_USERDATA, 0);
            delete s;
            CoFreeUnusedLibraries();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(explorer, message, wParam, lParam);
}

void RegisterExplorerClass()
{
    WNDCLASSW wc{};
    if (GetClassInfoW(nullptr, kExplorerClass, &wc))
        return;
    wc.lpfnWndProc = ExplorerProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kExplorerClass;
    RegisterClassW(&wc);
}

} // namespace

std::u16string FileTypeOf(const std::u16string& path)
{
    constexpr std::u16string_view txt = u".txt";
    if (path.size() > txt.size() && DeviceNamesEqual(std::u16string_view(path).substr(path.size() - txt.size()), txt))
        return kTextFileType;
    return {};
}

HWND CreateExplorerHost(const std::u16string& folder)
{
    RegisterExplorerClass();
    const RECT work = GetScreenLayout().workArea;
    HWND explorer = CreateWindowExW(0, kExplorerClass, kExplorerTitle, WS_POPUP | WS_VISIBLE, work.left, work.top,
                                    work.right - work.left, work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
    if (explorer == nullptr)
        return nullptr;
    auto* s = new ExplorerState;
    s->folder = folder;
    SetWindowLongPtrW(explorer, GWL_USERDATA, reinterpret_cast<LONG_PTR>(s));
    RECT client{};
    GetClientRect(explorer, &client);
    s->list = CreateWindowExW(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, client.right,
                              client.bottom, explorer, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)),
                              nullptr, nullptr);
    FillList(s);
    SetActiveWindow(explorer);
    SetForegroundWindow(explorer);
    SetFocus(s->list);
    return explorer;
}

HWND ExplorerList(HWND explorer)
{
    ExplorerState* s = StateOf(explorer);
    return s != nullptr ? s->list : nullptr;
}

UINT ShowFileContextMenu(HWND explorer, const std::u16string& path, int x, int y)
{
    const std::u16string type = FileTypeOf(path);
    if (type.empty())
        return 0;
    auto* data = new FileDropData(path);
    ContextMenuExtensions handlers;
    handlers.Load(HKEY_CLASSES_ROOT, type + u"\\Shellex\\ContextMenuHandlers", data);
    data->Release(); // the handlers hold it now
    HMENU menu = CreatePopupMenu();
    handlers.AddTo(menu, CMF_NORMAL);
    UINT chosen = 0;
    if (ExplorerState* s = StateOf(explorer))
        s->menuIdles = 0;
    if (GetMenuItemCount(menu) > 0)
        chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, x, y, 0, explorer, nullptr));
    ContextMenuExtensions::RemoveExtensionPopups(menu);
    DestroyMenu(menu);
    if (chosen != 0)
        handlers.Invoke(chosen, explorer);
    handlers.ReleaseAll();
    return chosen;
}
