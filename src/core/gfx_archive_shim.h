// Stand-in declarations of the archive texture loaders until the archive module lands.
#pragma once

#include <cstdint>

#include "raylib.h"

bool LoadTextureFromArchive(Texture2D* texture, const char* archivePath, const char* entryName);
bool LoadTextureFromArchiveIndex(Texture2D* texture, const char* archivePath, uint8_t index);
