// The log window (never open until it is built).
#include "journal/log_window.h"

bool IsLogWindowOpen() { return false; }
void UpdateLogWindowHotkey(int) {}
bool RunLogWindowOverlay() { return false; }
bool IsLogHotkeyLongHold() { return false; }
