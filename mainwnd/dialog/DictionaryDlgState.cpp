// The pair state file and the user dictionaries at start-up and at exit: the list read
// and attached to the engine, the pair's default user dictionary found or created in
// "\My Documents\KZ Dictionary\", and what OnDestroy and the destructor save and free.

#include "mainwnd/dialog/DictionaryDlg.h"

#include "mainwnd/windows/RequestWnd.h"

#include "appcore/helpers/ClipboardText.h"
#include "dialogs/promo/PromoPages.h"
#include "appcore/modules/ModuleFolders.h"
#include "platform/afx/AfxApp.h"
#include "platform/kernel/Files.h"

namespace {

constexpr WCHAR kDefaultDictTitle[] = u"My dictionary";
constexpr WCHAR kDefaultDictComment[] = u"This dictionary was created automatically by Talvarenix application DA2008";
constexpr WCHAR kDefaultDictAuthor[] = u"Talvarenix";

std::u16string MyDocuments()
{
    WCHAR folder[MAX_PATH] = {};
    GetMyDocumentsFolder(folder);
    return folder;
}

template <size_t N>
void CopyField(WCHAR (&field)[N], const WCHAR* text)
{
    size_t i = 0;
    for (; text[i] != 0 && i + 1 < N; ++i)
        field[i] = text[i];
    for (; i < N; ++i)
        field[i] = 0;
}

} // namespace

static std::u16string StateFilePath(const CAppSettings& settings)
{
    return PairStateFilePath(CAppSettings::GetAppDirectory(), settings.GetLanguageCode(TRUE),
                             settings.GetLanguageCode(FALSE));
}

void CDictionaryDlg::ReadPairStateFile() { userDicts = ReadPairState(StateFilePath(*settings)); }

void CDictionaryDlg::WritePairStateFile()
{
    // A file that cannot be written leaves the previous one; nothing is reported.
    WritePairState(StateFilePath(*settings), userDicts);
}

BOOL CDictionaryDlg::AttachUserDictionaries()
{
    const std::u16string defaultName = settings->GetPairCode() + u"_def_dict";
    BOOL defaultEnabled = FALSE;
    for (size_t k = 0; k < userDicts.size();) {
        UserDictEntry& entry = userDicts[k];
        if (engine.AttachUserDict(entry.path) != 0) {
            // The next entries move up, so that entry k stays source k + 2.
            userDicts.erase(userDicts.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        if (entry.enabled == 1) {
            engine.EnableUserDict(static_cast<LONG>(k) + 2);
            if (!defaultEnabled && std::u16string(entry.path).find(defaultName) != std::u16string::npos)
                defaultEnabled = TRUE;
        }
        ++k;
    }
    return defaultEnabled;
}

BOOL CDictionaryDlg::FindUserDictionaryFile(const CString& name)
{
    const std::u16string built = MyDocuments() + u"\\KZ Dictionary" + u"\\" + std::u16string(name) + u".dic";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(built.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return FALSE;
    const std::u16string foundName = found.cFileName;
    FindClose(search);
    // A name with wildcards that matched another file does not count.
    if (foundName.size() > built.size())
        return FALSE;
    const CString tail(built.c_str() + (built.size() - foundName.size()));
    return tail.CompareNoCase(foundName.c_str()) == 0;
}

void CDictionaryDlg::CreateDefaultUserDictionary(BOOL present)
{
    const std::u16string defaultName = settings->GetPairCode() + u"_def_dict";
    const std::u16string folder = MyDocuments() + u"\\KZ Dictionary";
    // A fresh device may lack My Documents itself: it is made first (no error when it
    // exists), so that the dictionary's folder can be made inside it.
    CreateDirectoryW(MyDocuments().c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::u16string path = folder + u"\\" + defaultName + u".dic";
    const LONG n = engine.GetSourceCount();

    if (FindUserDictionaryFile(defaultName.c_str())) {
        if (present)
            return;
        engine.AttachUserDict(path.c_str());
        engine.EnableUserDict(n);
        UserDictInfo info;
        if (engine.GetUserDictInfo(n, &info) == 1) {
            settings->DefaultDictName = info.name;
            userDicts.push_back(MakeUserDictEntry(path, 1));
        }
        return;
    }
    if (engine.CreateUserDict(path.c_str(), kDefaultDictTitle) != 1) {
        ShowLastError(m_hWnd);
        return;
    }
    UserDictInfo info;
    if (engine.GetUserDictInfo(n, &info) == 1) {
        CopyField(info.comment, kDefaultDictComment);
        CopyField(info.author, kDefaultDictAuthor);
        CopyField(info.name, kDefaultDictTitle);
        info.readOnly = 0;
        engine.SetUserDictInfo(n, &info);
    }
    settings->DefaultDictName = kDefaultDictTitle;
    engine.SaveUserDict(n);
    engine.EnableUserDict(n);
    userDicts.push_back(MakeUserDictEntry(path, 1));
}

void CDictionaryDlg::OnDestroy()
{
    CheckInDebug();
    wordGrabber.Hide();
    wordGrabber.Destroy();
    engine.SaveAllUserDicts();
    WritePairStateFile();
    modules.FreeLangModule();
    speaker.FreeSpeechModules();
    for (MenuItemRecord* record : menuItems) {
        delete[] record->text;
        delete record;
    }
    menuItems.clear();
    Default();
}

CDictionaryDlg::~CDictionaryDlg()
{
    settings->Save();
    if (modules.previousResourceModule != nullptr)
        AfxSetResourceHandle(modules.previousResourceModule);
    delete promoPages;
    promoPages = nullptr;
    delete requestWnd;
    requestWnd = nullptr;
    if (splashWindow != nullptr)
        ::DestroyWindow(splashWindow);
    if (menuIcons.band != nullptr)
        DeleteObject(menuIcons.band);
}
