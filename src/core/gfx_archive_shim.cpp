// Weak stand-ins for the archive texture loaders: they find nothing. The archive module replaces them.
#include "core/gfx_archive_shim.h"

__attribute__((weak)) bool LoadTextureFromArchive(Texture2D*, const char*, const char*) { return false; }
__attribute__((weak)) bool LoadTextureFromArchiveIndex(Texture2D*, const char*, uint8_t) { return false; }
