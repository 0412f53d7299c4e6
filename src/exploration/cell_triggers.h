// Cell triggers, searching and the event panel (stand-ins until they exist).
#pragma once

void CheckCellTriggers();
// Runs a search of the party's cell at once.
void SearchArea();
void RunEventPanel();
