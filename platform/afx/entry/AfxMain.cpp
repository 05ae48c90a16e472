// The entry of a program built on the framework: its application object exists already
// (a global constructed during static initialisation); the framework runs it.

#include "platform/afx/AfxApp.h"

int main() { return AfxWinMain(); }
