#pragma once
// What the dialogs' tests share: the window system on a virtual clock with a fresh device
// root; a small German-Russian data set opened in an engine, and user dictionaries created
// on the device in "\My Documents\KZ Dictionary"; settings of that pair; the product's skin
// module (the framework's resource module, as while the skin serves) and the English
// interface-language module; an application object whose main window is a recording owner,
// so that every dialog run without a parent is owned by it; a script of steps that run one
// per idle of any modal loop (the owner's, and that of a dialog that forwards its idles with
// Scripted<>); message boxes recorded instead of shown; and pictures of the screen.
#include "appcore/helpers/ClipboardText.h"
#include "appcore/helpers/CoreMessages.h"
#include "appcore/modules/ModuleFolders.h"
#include "appcore/pictures/ImageDecoder.h"
#include "appcore/pictures/SkinPicture.h"
#include "appcore/settings/AppSettings.h"
#include "dialogs/common/FieldCommands.h"
#include "dialogs/userdict/UserDictEntryPaths.h"
#include "dictengine/engine/tests/EngineFiles.h"
#include "platform/afx/AfxApp.h"
#include "platform/afx/AfxDialog.h"
#include "platform/imaging/Screenshot.h"
#include "platform/kernel/Module.h"
#include "platform/shell/InputPanel.h"
#include "platform/user/CommonControls.h"
#include "platform/tests/user/UserTestSupport.h"
#include "resources/lang/LangBase.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The small pair every test opens: German (side 1) and Russian (side 2).
inline const char* const kSmallPair = "pos\tN\npos\tV\ngender\tM\ngender\tF\ngender\tN\n"
                                      "1\tHaus\thaʊs\tдом|N|M\n"
                                      "1\tlaufen\t\tбегать|V\n"
                                      "2\tкошка\t\tKatze|N|F\n";

struct RecordedMessage {
    std::u16string text;
    std::u16string caption;
};

class DialogsFixture : public WindowTest {
public:
    // A step runs at the next idle of a modal loop; the window that went idle is passed.
    void RunStep(HWND idle)
    {
        idleWindow_ = idle;
        if (steps_.empty()) {
            // The script is over but a modal loop still waits: end it, rather than wait
            // for ever, and say so.
            ADD_FAILURE() << "a modal loop is still running after the last step";
            PostMessageW(idle, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            return;
        }
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step(idle);
        // A step that queued nothing must still wake the loop for the next one.
        if (IsWindow(idle))
            PostMessageW(idle, WM_NULL, 0, 0);
    }
    static DialogsFixture*& Current()
    {
        static DialogsFixture* current = nullptr;
        return current;
    }

protected:
    void SetUp() override
    {
        data_ = std::make_unique<TempDir>();
        WriteEngineSet(*data_, "GerRus", kSmallPair, 7, 25);
        WindowTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(data_->path))
            std::filesystem::copy_file(entry.path(), Linux(entry.path().filename().string()));
        ::setenv("QX_APP_FOLDER", QX_APP_DIR, 1);
        ASSERT_NE(BindImageDecoder(), nullptr);
        skin_ = LoadLibraryW(u"qx_skin_blue_l_8.dll");
        ASSERT_NE(skin_, nullptr);
        lang_ = LoadLibraryW(u"qx_loc_eng_8.dll");
        ASSERT_NE(lang_, nullptr);
        auto getLang = reinterpret_cast<PFN_GetLangBase>(GetProcAddress(lang_, "GetLangBase"));
        ASSERT_NE(getLang, nullptr);
        strings = getLang();
        app_ = std::make_unique<CWinApp>(u"Talvarenix Dictionary");
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(skin_));
        picture.module = skin_;
        picture.scale = static_cast<DWORD>(Scale());
        PrepareSettings();
        ASSERT_EQ(OpenEngine(engine, EnginePaths(*data_, "GerRus"), 7, 25), 1);
        ASSERT_EQ(engine.SelectSource(0), 1);
        std::filesystem::create_directories(Linux("My Documents/KZ Dictionary"));

        owner_ = MakeTop(u"Owner", GetScreenLayout().workArea);
        ASSERT_TRUE(ownerObject_.Attach(owner_));
        app_->m_pMainWnd = &ownerObject_;
        Current() = this;
        MessageLog::Get().handler = [this](HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
            if (h == owner_ && msg == WM_ENTERIDLE)
                RunStep(reinterpret_cast<HWND>(lp));
            return false;
        };
        previousMessageBox_ = SetCoreMessageBox(&RecordMessage);
    }
    void TearDown() override
    {
        SetCoreMessageBox(previousMessageBox_);
        steps_.clear();
        Current() = nullptr;
        engine.Close();
        if (app_)
            app_->m_pMainWnd = nullptr;
        ownerObject_.Detach();
        AfxSetResourceHandle(nullptr);
        // A panel a test showed is the process's: the next test starts without one.
        ResetInputPanel();
        WindowTest::TearDown();
        app_.reset();
        if (lang_ != nullptr)
            FreeLibrary(lang_);
        if (skin_ != nullptr)
            FreeLibrary(skin_);
        ::unsetenv("QX_APP_FOLDER");
    }

    virtual int Scale() const { return 1; }

    void PrepareSettings()
    {
        settings.lang[0].id = 7;
        settings.lang[1].id = 25;
        settings.lang[0].code = u"DE";
        settings.lang[1].code = u"RU";
        settings.scale = static_cast<DWORD>(Scale());
        settings.direct_save = TRUE;
        settings.DefaultDictName = u"Standard";
        settings.SetDefaultFonts();
        settings.CreateFonts();
    }

    // ---- The script ----
    void Then(std::function<void()> step) { steps_.push_back([step](HWND) { step(); }); }
    void ThenIn(std::function<void(HWND idle)> step) { steps_.push_back(std::move(step)); }

    // ---- Message boxes ----
    static int RecordMessage(HWND, const WCHAR* text, const WCHAR* caption, UINT)
    {
        if (Current() != nullptr)
            Current()->messages.push_back({text, caption});
        return IDOK;
    }

    // ---- User dictionaries on the device ----
    // The handheld path of a dictionary file in "\My Documents\KZ Dictionary".
    static std::u16string DictPath(const std::u16string& name)
    {
        return u"\\My Documents\\KZ Dictionary\\" + name + u".dic";
    }
    // Creates a user dictionary as the next source, enabled, with its record appended.
    LONG CreateDict(const std::u16string& name)
    {
        const LONG source = engine.GetSourceCount();
        const std::u16string path = DictPath(name);
        EXPECT_EQ(engine.CreateUserDict(path.c_str(), name.c_str()), 1);
        UserDictEntry e;
        EXPECT_TRUE(MakeUserDictEntry(path, 1, &e));
        records.push_back(e);
        return source;
    }
    // Adds a word pair to the user dictionary source (left current).
    void AddPair(LONG source, const std::u16string& word, const std::u16string& translation, BYTE pos = NoTag,
                 BYTE gender = NoTag, BYTE headwordGender = NoTag, const std::u16string& transcription = u"")
    {
        ASSERT_EQ(engine.SelectSource(source), 1);
        WCHAR w[256] = {};
        WCHAR t[256] = {};
        WCHAR tr[256] = {};
        std::copy(word.begin(), word.end(), w);
        std::copy(translation.begin(), translation.end(), t);
        std::copy(transcription.begin(), transcription.end(), tr);
        WordDetails wd;
        wd.text = w;
        wd.transcription = tr;
        WordDetails td;
        td.text = t;
        WCHAR none[1] = {};
        td.transcription = none;
        ASSERT_EQ(engine.AddWordPair(&wd, &td, headwordGender, gender, pos), 1);
        ASSERT_EQ(engine.SaveUserDict(source), 1);
    }

    // ---- Input ----
    static RECT ScreenRect(HWND hwnd)
    {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static void TapOn(HWND hwnd)
    {
        RECT r = ScreenRect(hwnd);
        InjectTap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    static void TapItem(HWND dialog, int id) { TapOn(GetDlgItem(dialog, id)); }
    static void TypeInto(HWND dialog, int id, const std::u16string& text)
    {
        TapItem(dialog, id);
        InjectText(text);
    }
    static std::u16string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }
    // The first child of the class (the dialog's tool bar: TOOLBARCLASSNAME).
    static HWND ChildOfClass(HWND parent, const WCHAR* className)
    {
        for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
            WCHAR name[64] = {};
            GetClassNameW(c, name, 64);
            if (std::u16string(name) == className)
                return c;
        }
        return nullptr;
    }
    // The tool-bar buttons' states, "1" enabled and "0" disabled, in the order of the ids.
    static std::string ButtonStates(HWND dialog, std::initializer_list<UINT> ids)
    {
        HWND bar = ChildOfClass(dialog, TOOLBARCLASSNAME);
        std::string s;
        for (UINT id : ids)
            s += SendMessageW(bar, TB_ISBUTTONENABLED, id, 0) != 0 ? "1" : "0";
        return s;
    }
    static void Command(HWND dialog, UINT id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    static bool InputPanelShown()
    {
        SIPINFO info{};
        info.cbSize = kSipInfoSize;
        return SipGetInfo(&info) && (info.fdwFlags & SIPF_ON) != 0;
    }

    // ---- Pictures ----
    std::string SaveScreen(const std::string& name)
    {
        const std::string dir = std::string(QX_TEST_DIR) + "/dialogs-pictures";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(SaveSurfaceAsPng(CaptureScreen(), path)) << path;
        return path;
    }

    std::unique_ptr<TempDir> data_;
    HMODULE skin_ = nullptr;
    HMODULE lang_ = nullptr;
    LangBase* strings = nullptr;
    std::unique_ptr<CWinApp> app_;
    CAppSettings settings;
    CDictEngine engine;
    CSkinPicture picture;
    std::vector<UserDictEntry> records;
    std::vector<RecordedMessage> messages;
    HWND owner_ = nullptr;
    HWND idleWindow_ = nullptr;
    CWnd ownerObject_;
    std::deque<std::function<void(HWND)>> steps_;
    CoreMessageBoxProc previousMessageBox_ = nullptr;
};

class DialogsFixtureAtScale2 : public DialogsFixture {
protected:
    void ConfigureProfile(DeviceProfile& p) override
    {
        p.screenWidth = 480;
        p.screenHeight = 640;
    }
    int Scale() const override { return 2; }
};

// A dialog that hands its own modal loop's idles (those of the message boxes and
// confirmations it runs over itself) to the script.
template <typename Dialog>
class Scripted : public Dialog {
public:
    using Dialog::Dialog;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && DialogsFixture::Current() != nullptr)
            DialogsFixture::Current()->RunStep(reinterpret_cast<HWND>(lParam));
        return Dialog::WindowProc(message, wParam, lParam);
    }
};
