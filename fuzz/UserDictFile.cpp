// Arbitrary bytes as a user-dictionary file: loading either refuses the file or gives a
// dictionary whose words, pairs and deletions work without a crash or a read out of
// bounds, and which saves to a file that loads again with the same counts.
#include "dictengine/userdict/UserDict.h"
#include "fuzz/InputFile.h"
#include "platform/kernel/DeviceStdio.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The saved copy goes next to the input, in the same temporary device root.
    static const FuzzInputFile input;
    const char* path = input.Write(data, size);
    if (path == nullptr)
        return 0;
    CUserDict dict;
    dict.SetLanguages(ComparePlainBytes, ComparePlainBytes, 1252, 1251);
    if (dict.Load(DefaultCodePageToUtf16(path).c_str()) != 1)
        return 0;
    for (int side = 1; side <= 2; ++side) {
        for (LONG p = 0; p < dict.GetWordCount(side); ++p) {
            const WCHAR* text = nullptr;
            const WCHAR* comment = nullptr;
            DWORD length = 0;
            const BYTE* bytes = nullptr;
            DWORD bytesSize = 0;
            dict.GetWordText(side, p, &text);
            dict.GetComment(side, p, &comment, &length);
            dict.GetTranscription(side, p, &text);
            dict.GetData1(side, p, &bytes, &bytesSize);
            dict.GetData2(side, p, &bytes, &bytesSize);
            LONG count = 0;
            const LONG* partners = dict.GetTranslations(p, side, &count);
            for (LONG k = 0; k < count; ++k)
                if (partners[k] < 0 || partners[k] >= dict.GetWordCount(3 - side))
                    std::abort();
        }
    }
    // Deleting the first word of side 1 with its pairs keeps the rest consistent.
    if (dict.GetWordCount(1) > 0 && dict.DeleteWordCascade(1, 0) != 1)
        std::abort();
    const LONG words1 = dict.GetWordCount(1);
    const LONG words2 = dict.GetWordCount(2);
    if (dict.Save(u"\\saved.dic") != 1)
        std::abort();
    CUserDict again;
    again.SetLanguages(ComparePlainBytes, ComparePlainBytes, 1252, 1251);
    if (again.Load(u"\\saved.dic") != 1 || again.GetWordCount(1) != words1 || again.GetWordCount(2) != words2)
        std::abort();
    return 0;
}
