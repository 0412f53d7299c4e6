// Music tracks and their fades.
#pragma once

void UpdateMusic();
