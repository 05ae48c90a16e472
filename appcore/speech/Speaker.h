#pragma once
// The speech modules of the pair's two sides ("Vox_<code3>.dll" in the application folder,
// "Vox_JPN.dll" for the Japanese script forms) and the speaking thread: one utterance per
// thread, Init_TTS, Say_TTS and DeInit_TTS bound by name on every utterance, the Say
// button of the main tool bar disabled while a thread runs and enabled again by the
// thread when it is done. The main dialog holds one speaker; its Say commands set
// speechText and speechSide2 and call StartSpeaking.
//
// Threads: everything but the speaking thread's own work runs on the user-interface
// thread. The speaking thread copies speechText and speechSide2 when it starts, reads
// speechModule, the settings' language ids and the engine's lower-casing and code-page
// conversion (which the engine lets any thread call), and ends by sending TB_ENABLEBUTTON
// to the tool bar, which the user-interface thread handles. One thread runs at a time,
// guarded by speaking: set on the user-interface thread before the thread starts, cleared
// by the thread as it ends. FreeSpeechModules and the destructor wait for a running
// thread (handling what it sends meanwhile), so no module is freed under it.

#include "platform/kernel/BaseTypes.h"

#include <atomic>
#include <string>

class CAppSettings;
class CDictEngine;

// The main tool bar's Say button and the tool-bar message that enables or disables a
// button (wParam the command, lParam TRUE or FALSE).
constexpr UINT ID_TB_SAY = 601;
constexpr UINT kToolBarEnableButton = 0x0401; // TB_ENABLEBUTTON

class CSpeaker {
public:
    CSpeaker(CAppSettings* settings, CDictEngine* engine);
    ~CSpeaker();
    CSpeaker(const CSpeaker&) = delete;
    CSpeaker& operator=(const CSpeaker&) = delete;

    // The module file of a side: the application folder + "Vox_" + code3 + ".dll".
    static std::u16string SpeechModuleName(const CAppSettings& settings, BOOL side1);
    // Side 1's module, then side 2's; a module that does not load stays null.
    void LoadSpeechModules();
    void FreeSpeechModules();

    // The tool bar whose Say button the speaking follows (null: none yet).
    void SetToolBar(HWND toolBar) { this->toolBar = toolBar; }
    // Starts a speaking thread for speechText and speechSide2 unless one is running.
    void StartSpeaking();
    static DWORD SpeakThreadProc(LPVOID speaker);

    // The text the module is handed, before lower-casing and conversion: the part before
    // "<transcript>", without its first bracketed note and list markup, "..." as a blank.
    static std::u16string PrepareSpokenText(std::u16string text);
    // After conversion, on a Polish side: a blank after every digit, within 255 bytes.
    static void SpaceDigits(char* buffer);

    HMODULE speechModule[2] = {nullptr, nullptr};
    std::u16string speechText;
    BOOL speechSide2 = FALSE;
    std::atomic<BOOL> speaking{FALSE};

private:
    void Speak(const std::u16string& text, BOOL side2);
    void WaitForSpeakingThread();

    // Checks in the Debug build that the caller is the thread that made the speaker.
    void CheckInterfaceThread() const;

    CAppSettings* settings;
    CDictEngine* engine;
    HWND toolBar = nullptr;
    HANDLE thread = nullptr;
    DWORD interfaceThread = 0;
};
