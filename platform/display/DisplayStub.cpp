#include "platform/display/Display.h"
void StartDisplay() {}
void StopDisplay() {}
void ResizeDisplay() {}
bool DisplayIsShown() { return false; }
