// Exploration popups: the fountain choice runs; the item-use and cast stand-ins open nothing.
#include "exploration/exploration_popups.h"

#include "exploration/front_square.h"

void OpenUseItemPopup() {}
void OpenCastPopup() {}
void RunExplorationPopups() { RunFountainChoice(); }
void DrawPopupItemInfo() {}
