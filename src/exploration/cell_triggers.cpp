// Cell-trigger stand-ins: nothing triggers and a search finds nothing.
#include "exploration/cell_triggers.h"

void CheckCellTriggers() {}
void SearchArea() {}
void RunEventPanel() {}
