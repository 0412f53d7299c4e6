// The log window: the Adventure Log, the Battle Log and the notes page.
#pragma once

// True while the log window is open.
bool IsLogWindowOpen();
// Opens the log window on its key, pad hold or the HUD's log button; fromBattle 1 on the battle screen.
void UpdateLogWindowHotkey(int fromBattle);
// True while the log window is open and took the frame.
bool RunLogWindowOverlay();
// True while the held pad button 13 has opened the log window, so its release opens nothing else.
bool IsLogHotkeyLongHold();
