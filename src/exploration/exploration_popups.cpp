// Exploration popup stand-ins: nothing opens, so no flag stays set.
#include "exploration/exploration_popups.h"

void OpenUseItemPopup() {}
void OpenCastPopup() {}
void RunExplorationPopups() {}
void DrawPopupItemInfo() {}
