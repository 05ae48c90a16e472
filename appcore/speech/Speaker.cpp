#include "appcore/speech/Speaker.h"

#include "appcore/settings/AppSettings.h"
#include "dictengine/engine/DictEngine.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Thread.h"
#include "platform/user/WinUser.h"

#include <cassert>
#include <cstring>
#include <vector>

namespace {

constexpr int kSpeechBufferBytes = 256; // 255 bytes of text and the terminating zero

using InitTtsProc = int (*)();
using SayTtsProc = int (*)(char* text); // the module may rewrite the text in place
using DeInitTtsProc = int (*)();

bool IsJapaneseScriptForm(LanguageId id)
{
    return id == 234 || id == 235 || id == 236 || id == 237 || id == 248 || id == 250;
}

void CutBefore(std::u16string& text, const char16_t* marker)
{
    size_t at = text.find(marker);
    if (at != std::u16string::npos)
        text.erase(at);
}

} // namespace

CSpeaker::CSpeaker(CAppSettings* settings_, CDictEngine* engine_)
    : settings(settings_), engine(engine_), interfaceThread(GetCurrentThreadId())
{
}

void CSpeaker::CheckInterfaceThread() const
{
    assert(GetCurrentThreadId() == interfaceThread && "CSpeaker belongs to the user-interface thread");
}

CSpeaker::~CSpeaker() { FreeSpeechModules(); }

std::u16string CSpeaker::SpeechModuleName(const CAppSettings& settings, BOOL side1)
{
    if (IsJapaneseScriptForm(settings.GetLanguageId(side1)))
        return CAppSettings::GetAppDirectory() + u"Vox_JPN.dll";
    return CAppSettings::GetAppDirectory() + u"Vox_" + settings.GetLanguageCode3(side1) + u".dll";
}

void CSpeaker::LoadSpeechModules()
{
    CheckInterfaceThread();
    speechModule[0] = LoadLibraryW(SpeechModuleName(*settings, TRUE).c_str());
    speechModule[1] = LoadLibraryW(SpeechModuleName(*settings, FALSE).c_str());
}

void CSpeaker::FreeSpeechModules()
{
    CheckInterfaceThread();
    WaitForSpeakingThread();
    for (HMODULE& module : speechModule) {
        if (module != nullptr)
            FreeLibrary(module);
        module = nullptr;
    }
}

void CSpeaker::WaitForSpeakingThread()
{
    if (thread == nullptr)
        return;
    // The thread's last act is a message sent to the tool bar of this thread: handle what
    // is sent while waiting, or the two would wait for each other.
    while (WaitForSingleObject(thread, 10) == WAIT_TIMEOUT) {
        MSG msg{};
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    CloseHandle(thread);
    thread = nullptr;
}

void CSpeaker::StartSpeaking()
{
    CheckInterfaceThread();
    if (speaking)
        return;
    speaking = TRUE;
    // The previous thread has cleared speaking and may still be telling the tool bar to
    // enable the button: that is handled first, or it would come after the disabling
    // below and leave the button enabled while the new thread speaks.
    WaitForSpeakingThread();
    if (toolBar != nullptr)
        SendMessageW(toolBar, kToolBarEnableButton, ID_TB_SAY, FALSE);
    thread = CreateThread(nullptr, 0, &CSpeaker::SpeakThreadProc, this, 0, nullptr);
    if (thread == nullptr) {
        speaking = FALSE;
        if (toolBar != nullptr)
            SendMessageW(toolBar, kToolBarEnableButton, ID_TB_SAY, TRUE);
        return;
    }
    SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
}

std::u16string CSpeaker::PrepareSpokenText(std::u16string text)
{
    CutBefore(text, u"<transcript>");
    size_t open = text.find(u'[');
    size_t close = text.find(u']');
    if (open != std::u16string::npos && close != std::u16string::npos && close >= open)
        text.erase(open, close - open + 1);
    CutBefore(text, u"<comment>");
    CutBefore(text, u"<transcript>");
    for (size_t at = text.find(u"..."); at != std::u16string::npos; at = text.find(u"...", at + 1))
        text.replace(at, 3, u" ");
    return text;
}

void CSpeaker::SpaceDigits(char* buffer)
{
    char spaced[kSpeechBufferBytes] = {};
    int out = 0;
    for (int in = 0; buffer[in] != 0 && out < kSpeechBufferBytes - 1; ++in) {
        spaced[out++] = buffer[in];
        if (buffer[in] >= '0' && buffer[in] <= '9' && out < kSpeechBufferBytes - 1)
            spaced[out++] = ' ';
    }
    std::memcpy(buffer, spaced, kSpeechBufferBytes);
}

void CSpeaker::Speak(const std::u16string& copied, BOOL side2)
{
    HMODULE module = speechModule[side2 ? 1 : 0];
    if (module == nullptr)
        return;
    auto init = reinterpret_cast<InitTtsProc>(GetProcAddressA(module, "Init_TTS"));
    auto deinit = reinterpret_cast<DeInitTtsProc>(GetProcAddressA(module, "DeInit_TTS"));
    auto say = reinterpret_cast<SayTtsProc>(GetProcAddressA(module, "Say_TTS"));
    if (init == nullptr || deinit == nullptr || say == nullptr)
        return;

    std::u16string text = PrepareSpokenText(copied);
    std::vector<char> buffer(kSpeechBufferBytes, 0);
    const int side = side2 ? 2 : 1;
    if (engine != nullptr && !text.empty()) {
        std::vector<WCHAR> lower(text.begin(), text.end());
        lower.push_back(0);
        engine->MakeLower(lower.data(), side);
        engine->WideToSide(side, lower.data(), static_cast<int>(lower.size() - 1), buffer.data(), kSpeechBufferBytes - 1);
    }
    buffer[kSpeechBufferBytes - 1] = 0;
    if (settings->GetLanguageId(side2 ? FALSE : TRUE) == 21)
        SpaceDigits(buffer.data());
    init();
    say(buffer.data());
    deinit();
}

DWORD CSpeaker::SpeakThreadProc(LPVOID parameter)
{
    CSpeaker* speaker = static_cast<CSpeaker*>(parameter);
    std::u16string text = speaker->speechText;
    BOOL side2 = speaker->speechSide2;
    speaker->Speak(text, side2);
    speaker->speaking = FALSE;
    if (speaker->toolBar != nullptr)
        SendMessageW(speaker->toolBar, kToolBarEnableButton, ID_TB_SAY, TRUE);
    return 0;
}
