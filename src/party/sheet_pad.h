// The character sheets' reads of pad 0.
#pragma once

#include "party/sheet_navigation.h"

// True while the button of pad 0 is down; false without a pad.
bool SheetPadButton(int button);
// True while any button of pad 0 is down or its left stick leans past half way.
bool SheetPadUsed();
// The pad's repeated navigation direction of this frame; false when there is none.
bool SheetPadDirection(NavDirection& out);
