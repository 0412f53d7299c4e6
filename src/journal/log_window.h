// The log window: the Adventure Log, the Battle Log and the notes page.
#pragma once

// True while the log window is open.
bool IsLogWindowOpen();
