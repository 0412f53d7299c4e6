// GFX Registry: the one table of named 2D graphics by id, loaded on demand, and its gfx.zkg file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "assets/sprite.h"
#include "raylib.h"

constexpr int kGfxSlotCount = 1024;
constexpr int kGfxMinId = 1;
constexpr int kGfxMaxId = 866;
constexpr int kGfxNameSize = 64;          // 63 characters and the terminator
constexpr int kGfxArchivePathSize = 999;  // as long as every other data path
constexpr int kGfxFileArchivePathSize = 256;  // the gfx.zkg field: 255 characters and the terminator
constexpr int kGfxEntryNameSize = 64;
constexpr int kGfxCategoryCount = 19;     // categories with a logged name

enum GfxState : uint8_t {
    GFX_FREE = 0,
    GFX_REGISTERED = 1,
    GFX_LOADED = 2,
    GFX_FAILED = 3,
};

enum GfxSource : uint8_t {
    GFX_SOURCE_NONE = 0,
    GFX_SOURCE_FILE = 1,
    GFX_SOURCE_ARCHIVE_NAME = 2,
    GFX_SOURCE_ARCHIVE_INDEX = 3,
};

enum GfxCategory : int32_t {
    GFX_CAT_CORE = 0,
    GFX_CAT_MENU = 1,
    GFX_CAT_GUI = 2,
    GFX_CAT_BATTLE = 3,
    GFX_CAT_NAVIGATION = 4,
    GFX_CAT_PORTRAITS = 5,
    GFX_CAT_ITEMS = 6,
    GFX_CAT_SPELLS = 7,
    GFX_CAT_WORLD = 8,
    GFX_CAT_ACTORS = 9,
    GFX_CAT_INTRO = 10,
    GFX_CAT_TITLE = 11,
    GFX_CAT_GAME_OVER = 12,
    GFX_CAT_OPTIONS = 13,
    GFX_CAT_CREATE_CHAR = 14,
    GFX_CAT_CREATE_PARTY = 15,
    GFX_CAT_CAMP = 16,
    GFX_CAT_LOCKPICK = 17,
    GFX_CAT_WEATHER = 18,
};

struct GfxEntry {
    uint16_t id;                           // equal to the slot for every registered entry
    char name[kGfxNameSize];
    int32_t category;                      // GfxCategory; other values are counted but never logged
    SpriteImage sprite;                    // valid only in GFX_LOADED
    uint8_t state;                         // GfxState
    uint8_t source;                        // GfxSource
    char archivePath[kGfxArchivePathSize];
    char entryName[kGfxEntryNameSize];     // archive entry name, or the image path for GFX_SOURCE_FILE
    uint8_t entryIndex;                    // archive position for GFX_SOURCE_ARCHIVE_INDEX
    uint8_t spriteKind;                    // SpriteKind given to the sprite at load
    uint8_t gridFlag;                      // 1: width and height are columns and rows until the first load
    int32_t width;
    int32_t height;
};

// Every operation taking an id does nothing (or returns false, 0, null, "") outside 1 to 866.

// Empties every slot; only the first call of a run does anything.
void ClearGfxRegistry();
// Empties every slot whenever called, without unloading textures; lets tests start from a clean table.
void ResetGfxRegistry();

// Describes an entry and sets it GFX_REGISTERED. Null name or archive path or entry name keeps the old
// field. An archive path that does not fit is never cut into another name: the path is emptied and an
// archive source becomes source none, so the entry fails when loaded. The sprite is not touched.
bool RegisterGfx(int id, const char* name, int32_t category, uint8_t source, const char* archivePath,
                 const char* entryName, uint8_t entryIndex, uint8_t spriteKind, int32_t width, int32_t height,
                 uint8_t gridFlag);
// Copies the record (sharing its texture) into the entry and sets GFX_LOADED.
bool SetGfxSprite(int id, const SpriteImage* sprite);
// Source none: the unload-if-sourced operations then leave a shared texture alone.
void ClearGfxSource(int id);
// The built-in description of the game's graphics; archive paths are formatted with archiveBase.
void RegisterBuiltinGfx(const char* archiveBase);

// gfx.zkg: false when missing, wrong magic or wrong version (registry untouched); a truncated file reads true.
bool LoadGfxRegistryFile(const char* path, const char* baseDirectory);
// The same reading from bytes already in memory.
bool ReadGfxRegistryBytes(const uint8_t* data, size_t size, const char* baseDirectory);
bool SaveGfxRegistryFile(const char* path, const char* baseDirectory);
void EncryptGfxRegistryBytes(uint8_t* buffer, uint32_t length);
void DecryptGfxRegistryBytes(uint8_t* buffer, uint32_t length);

// Loading and unloading. A failed load is not retried until the entry is registered again. Loading an entry
// of source none without an archive path fails with a WARNING naming it.
bool EnsureGfxLoaded(int id);
// UnloadGfx releases the entry's texture whatever its source. The category and whole-table unloads release
// only what the registry loaded itself (source file or archive): a texture a screen installed (SetGfxSprite,
// then ClearGfxSource) stays loaded for that screen to release, once.
void UnloadGfx(int id);
bool ReloadGfx(int id);
void UnloadGfxIfSourced(int id);
// The installing screen takes its texture back before releasing it: an entry of source none that still
// shows that texture returns to GFX_REGISTERED. Nothing is unloaded.
void TakeBackGfxSprite(int id, unsigned int textureId);
void LoadGfxCategory(int32_t category);
void UnloadGfxCategory(int32_t category);
void ReloadGfxCategory(int32_t category);
void LoadAllGfx();
void UnloadAllGfx();

// Queries.
GfxEntry* GetGfxEntry(int id);
GfxState GetGfxState(int id);
bool IsGfxLoaded(int id);
bool IsGfxRegistered(int id);
const char* GetGfxName(int id);
int32_t GetGfxCategory(int id);
// The entry's sprite when the id is valid and GFX_LOADED, else null. Never loads.
SpriteImage* GetLoadedGfxSprite(int id);
// Lowest registered id whose name matches exactly; 0 when none.
uint16_t FindGfxIdByName(const char* name);
// The sprite of the entry FindGfxIdByName finds, when it is loaded; null otherwise.
SpriteImage* GetGfxSpriteByName(const char* name);
int CountRegisteredGfx();
int CountLoadedGfx();
int CountGfxInCategory(int32_t category);
int CountLoadedGfxInCategory(int32_t category);
using GfxVisitFn = void (*)(uint16_t id, GfxEntry* entry, void* userData);
void ForEachGfx(GfxVisitFn callback, void* userData);
void ForEachGfxInCategory(int32_t category, GfxVisitFn callback, void* userData);
// Logged name of a category 0 to 18; null for any other value.
const char* GetGfxCategoryName(int32_t category);

// Drawing by id: draws only GFX_LOADED entries and never loads.
void DrawGfxFrame(int id, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column, int32_t row, float rotation,
                  float scale);
void DrawGfxFrameMirrored(int id, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column, int32_t row,
                          float rotation, float scale);
void DrawGfxCursorFrame(int id, int32_t x, int32_t y, Color tint, int32_t frame, int32_t column, int32_t row,
                        float rotation, float scale);

// INFO "GFX Registry Stats: %d registered, %d loaded", then "  [%s] %d/%d loaded" per filled category.
void LogGfxRegistryStats();
