// Placeholder frame for screens that are not built yet: the screen's name on black.
#pragma once

void RunPlaceholderScreen(const char* name);
