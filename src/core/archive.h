// Resource archives.
#pragma once

#include "raylib.h"

// Declares the font lookup by archive path, entry name and size.
bool LoadFontFromArchive(Font* font, const char* archivePath, const char* entryName, int fontSize);
