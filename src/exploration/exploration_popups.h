// The exploration popups: item use, spell casting and the fountain choice (stand-ins until they exist).
#pragma once

void OpenUseItemPopup();
void OpenCastPopup();
// The open popups, in the order use item, fountain choice, cast.
void RunExplorationPopups();
// The information panel of the item chosen in the use-item popup, while asked for.
void DrawPopupItemInfo();
