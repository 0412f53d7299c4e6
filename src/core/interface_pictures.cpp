// Interface pictures in fixed GFX ids and the shared dialog widgets.
#include "core/interface_pictures.h"

#include "frontend/options_screen.h"

void LoadInterfacePictures() { LoadOptionsScreen(); }
void FreeInterfacePictures() {}
