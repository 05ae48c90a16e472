// A speech module for the core's tests: records its calls, one a line, in the file that
// QX_TEST_VOX_LOG names ("init", "say" with the text's bytes in hexadecimal, "deinit").

#include <cstdio>
#include <cstdlib>

namespace {

void Record(const char* call, const char* text)
{
    const char* path = std::getenv("QX_TEST_VOX_LOG");
    if (path == nullptr)
        return;
    FILE* log = std::fopen(path, "a");
    if (log == nullptr)
        return;
    std::fputs(call, log);
    if (text != nullptr) {
        std::fputc(' ', log);
        for (const char* p = text; *p != 0; ++p)
            std::fprintf(log, "%02x", static_cast<unsigned char>(*p));
    }
    std::fputc('\n', log);
    std::fclose(log);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int Init_TTS()
{
    Record("init", nullptr);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int Say_TTS(char* text)
{
    Record("say", text);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int DeInit_TTS()
{
    Record("deinit", nullptr);
    return 1;
}
