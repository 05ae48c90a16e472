#pragma once
// The fonts the handheld loads when it starts: every font file (.ttf, .ttc, .otf) in the
// device's "\Windows\" and "\Windows\Fonts\" folders, where set-up programs install
// them. The program's start-up calls this once; fonts added later go through
// AddFontResource. Returns the number of faces added.

int AddDeviceFonts();
