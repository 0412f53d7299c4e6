// Interface pictures in fixed GFX ids and the shared dialog widgets.
#pragma once

void LoadInterfacePictures();
// Releases the resistance icons and the info-window tiles at shutdown.
void FreeInterfacePictures();
