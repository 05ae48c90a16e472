// A second process of the device: loads the settings of the pair that "product.ini" in
// its application folder names and prints a few of them, for the settings tests.

#include "appcore/settings/AppSettings.h"
#include "platform/kernel/WideString.h"

#include <cstdio>

int main()
{
    CAppSettings settings;
    settings.Load();
    std::printf("direct_save=%d progress_pos=%u tab1_lang=%u tab3_combo_0=%u font1=%s size2=%u ctype3=%d dict=%s\n",
                settings.direct_save, settings.progress_pos, settings.tab1_lang, settings.tab3_combo_0,
                Utf16ToUtf8(settings.GetFontName(1)).c_str(), settings.GetFontSize(2), settings.GetFontClearType(3),
                Utf16ToUtf8(settings.GetDefaultDictName()).c_str());
    return 0;
}
