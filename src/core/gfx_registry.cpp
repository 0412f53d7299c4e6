// The GFX Registry.
#include "core/gfx_registry.h"

// Each load reports false; clearing, registering and logging leave everything as it was.
void ClearGfxRegistry() {}
bool LoadGfxRegistryFile(const char*, const char*) { return false; }
void RegisterBuiltinGfx(const char*) {}
bool EnsureGfxLoaded(int) { return false; }
void LogGfxRegistryStats() {}
