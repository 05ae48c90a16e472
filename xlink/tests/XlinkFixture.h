#pragma once
// What the integration module's tests share: a fresh device whose application folder is
// the build's (where xlink_8 lies), the module loaded, its objects made through its class
// factories, the integration menu tree written item by item, programs put where the
// tree's values point (a recorder that notes how it was started), and the menus' texts.

#include "xlink/XlinkIds.h"

#include "platform/com/ComActivation.h"
#include "platform/com/DataObject.h"
#include "platform/com/ShellExtension.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/WideString.h"
#include "platform/registry/Registry.h"
#include "platform/tests/user/UserTestSupport.h"
#include "platform/user/Menus.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

inline constexpr char16_t kDictionaryFolder[] = u"\\Program Files\\KZ Dictionary";
inline const std::u16string kDictionaryProgram = std::u16string(kDictionaryFolder) + u"\\qx_2008.exe";

class XlinkTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        module_ = LoadLibraryW(u"xlink_8.dll");
        ASSERT_NE(module_, nullptr);
        getClassObject_ = reinterpret_cast<PFN_DllGetClassObject>(GetProcAddressA(module_, "DllGetClassObject"));
        ASSERT_NE(getClassObject_, nullptr);
    }
    void TearDown() override
    {
        for (IUnknown* o : made_)
            o->Release();
        made_.clear();
        if (module_ != nullptr) {
            EXPECT_EQ(Export("DllCanUnloadNow"), S_OK) << "every object and lock is gone";
            FreeLibrary(module_);
        }
        CoFreeUnusedLibraries();
        WindowTest::TearDown();
    }

    HRESULT Export(const char* name)
    {
        auto fn = reinterpret_cast<HRESULT (*)()>(GetProcAddressA(module_, name));
        return fn != nullptr ? fn() : E_FAIL;
    }

    // A new object of the class as its IContextMenu, released at the test's end.
    IContextMenu* Make(REFCLSID clsid)
    {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(getClassObject_(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        if (factory == nullptr)
            return nullptr;
        IContextMenu* menu = nullptr;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IContextMenu, reinterpret_cast<void**>(&menu)), S_OK);
        factory->Release();
        if (menu != nullptr)
            made_.push_back(menu);
        return menu;
    }
    void Drop(IContextMenu* menu)
    {
        made_.erase(std::find(made_.begin(), made_.end(), menu));
        menu->Release();
    }

    // Writes the item's command value (as REG_SZ) into the tree, making its keys.
    static void WriteItem(const std::u16string& group, const std::u16string& item, const std::u16string& value)
    {
        const std::u16string key = u"Software\\Morvel\\Konnektal\\Explorer\\" + group + u"\\" + item;
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * 2));
        RegCloseKey(k);
    }
    static void MakeKey(HKEY root, const std::u16string& key)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(k);
    }
    // The dictionary package's two entries.
    static void WriteDictionaryItems()
    {
        WriteItem(u"Show Word translation", u"German-Russian", kDictionaryProgram + u"_0");
        WriteItem(u"Show Word translation", u"Russian-German", kDictionaryProgram + u"_1");
    }

    // Puts the recording program at a handheld path (its Linux name without ".exe").
    void InstallProgram(const std::u16string& path)
    {
        std::string linux = Utf16ToUtf8(path);
        for (char& c : linux)
            if (c == '\\')
                c = '/';
        if (linux.size() > 4 && linux.substr(linux.size() - 4) == ".exe")
            linux.resize(linux.size() - 4);
        const std::filesystem::path target = root_ + linux;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::string(QX_TEST_DIR) + "/xlink_started_program", target,
                                   std::filesystem::copy_options::overwrite_existing);
        ::chmod(target.c_str(), 0755);
    }

    // The lines the started programs wrote ("name|command line"), waiting up to 20 s for
    // at least `count` of them.
    std::vector<std::string> Started(size_t count = 0)
    {
        std::vector<std::string> lines;
        for (int waited = 0;; waited += 10) {
            lines.clear();
            std::ifstream in(root_ + "/started.txt", std::ios::binary);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            if (lines.size() >= count || waited >= 20000)
                return lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // The texts of a menu's entries, a pop-up entry as "text>" and a separator as "-".
    static std::vector<std::u16string> Entries(HMENU menu)
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0) {
                out.push_back(u"-");
                continue;
            }
            WCHAR text[300] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 300, MF_BYPOSITION);
            out.push_back(std::u16string(text) + (GetSubMenu(menu, i) != nullptr ? u">" : u""));
        }
        return out;
    }
    static std::vector<UINT> Ids(HMENU menu)
    {
        std::vector<UINT> out;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            out.push_back(GetMenuItemID(menu, i));
        return out;
    }

    // The verb GetCommandString gives for the id, and InvokeCommand with it.
    static HRESULT InvokeById(IContextMenu* menu, UINT id)
    {
        char verb[8] = {};
        EXPECT_EQ(menu->GetCommandString(id, GCS_VERBA, nullptr, verb, sizeof(verb)), S_OK);
        CMINVOKECOMMANDINFO info{};
        info.cbSize = kCmInvokeCommandInfoSize;
        info.lpVerb = verb;
        return menu->InvokeCommand(&info);
    }

    HMODULE module_ = nullptr;
    PFN_DllGetClassObject getClassObject_ = nullptr;
    std::vector<IContextMenu*> made_;
};

// A site that hands out a data object with a dropped-file list of the given names, or no
// data object at all (null names), or one without the list (empty names).
class FileSite final : public IDataObject {
public:
    enum class Offer { Nothing, NoFileList, Files };
    FileSite(Offer offer, std::vector<std::u16string> names) : offer_(offer), names_(std::move(names)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown) {
            *object = static_cast<IDataObject*>(this);
        } else if (iid == IID_IDataObject && offer_ != Offer::Nothing) {
            *object = static_cast<IDataObject*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        ++references;
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++references); }
    ULONG Release() override { return static_cast<ULONG>(--references); }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        ++dataAsked;
        if (offer_ != Offer::Files || format->cfFormat != CF_HDROP || format->tymed != TYMED_HGLOBAL ||
            format->lindex != -1 || format->dwAspect != DVASPECT_CONTENT || format->ptd != nullptr)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = MakeDropFileList(names_);
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    int references = 0; // what the objects under test hold
    int dataAsked = 0;

private:
    Offer offer_;
    std::vector<std::u16string> names_;
};

inline void GiveSite(IContextMenu* menu, IUnknown* site)
{
    IObjectWithSite* withSite = nullptr;
    ASSERT_EQ(menu->QueryInterface(IID_IObjectWithSite, reinterpret_cast<void**>(&withSite)), S_OK);
    withSite->SetSite(site);
    withSite->Release();
}
