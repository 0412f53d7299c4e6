// The battle screen.
#pragma once

void RunBattleScreen();
