// Screen transitions.
#pragma once

void ResetScreenFade(int width, int height);
