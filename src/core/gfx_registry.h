// The GFX Registry.
#pragma once

// Loads report success as a bool; the other calls return nothing.
void ClearGfxRegistry();
bool LoadGfxRegistryFile(const char* path, const char* archiveBase);
void RegisterBuiltinGfx(const char* archiveBase);
bool EnsureGfxLoaded(int id);
void LogGfxRegistryStats();
