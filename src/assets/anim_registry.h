// Animation Registry: the table of named sprite animations by id, instantiated into GfxAnimPlayers.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"
#include "raylib.h"

constexpr int kAnimSlotCount = 1024;
constexpr int kAnimMinId = 1;
constexpr int kAnimMaxId = 394;
constexpr int kAnimNameSize = 64;  // 63 characters and the terminator
constexpr int kAnimMaxFrames = kAnimPlayerMaxFrames;
constexpr int kAnimCategoryCount = 6;

enum AnimCategory : int32_t {
    ANIM_CAT_CORE = 0,
    ANIM_CAT_SPELLS = 1,
    ANIM_CAT_PHYSICAL = 2,
    ANIM_CAT_ACTORS = 3,
    ANIM_CAT_WORLD = 4,
    ANIM_CAT_UI = 5,
};

// Ids of the built-in animations that code names.
enum AnimId : uint16_t {
    ANI_ID_SWOOSH = 1,
    ANI_ID_SHURIKEN = 2,
    ANI_ID_ARROW = 3,
    ANI_ID_STONE = 4,
    ANI_ID_KNIFE = 5,
    ANI_ID_MAGIC_MISSILE = 15,
    ANI_ID_ELECTRO_BLAST = 16,
    ANI_ID_MAGIC_KNIVES = 17,
    ANI_ID_FREEZING_TOUCH = 18,
    ANI_ID_FIREBALL = 19,
    ANI_ID_ELARROW = 20,
    ANI_ID_TERROR = 21,
    ANI_ID_ENERGY_STRIKE = 22,
    ANI_ID_HEAL = 23,
    ANI_ID_MAKE_WOUNDS = 24,
    ANI_ID_BLESS = 25,
    ANI_ID_PARALYZE = 26,
    ANI_ID_LIGHTNING_STRIKE = 27,
    ANI_ID_ACID_ATTACK = 28,
    ANI_ID_MIND_CRUSH = 29,
    ANI_ID_POISON_DARTS = 30,
    ANI_ID_CALL_SKELETON = 31,
    ANI_ID_CONFUSION = 32,
    ANI_ID_ACID_BOMB = 33,
    ANI_ID_BLINDING_FLASH = 34,
    ANI_ID_MONSTER_FREEZING_TOUCH = 35,
    ANI_ID_MUSIC = 36,
    ANI_ID_WARDANCE = 37,
    ANI_ID_HEAL_POTION = 38,
    ANI_ID_DOOR_DUNGEON = 139,
    ANI_ID_DOOR_CITY = 140,
    ANI_ID_FALLS = 147,
    ANI_ID_LAVA_FLOOR = 148,
    ANI_ID_TITLE_STAR = 173,
    ANI_ID_CAMP_FIRE = 174,
    ANI_ID_SNOW = 175,
};

struct AnimEntry {
    uint16_t id;                 // equal to the slot once registered
    char name[kAnimNameSize];
    int32_t category;            // AnimCategory
    uint8_t state;               // 0 free, 1 registered
    std::array<uint16_t, kAnimMaxFrames> frameGfxId;
    std::array<int32_t, kAnimMaxFrames> frameSheetCell;
    std::array<int32_t, kAnimMaxFrames> frameStart;
    std::array<float, kAnimMaxFrames> frameScale;
    std::array<float, kAnimMaxFrames> frameRotation;
    std::array<uint8_t, kAnimMaxFrames> frameMarker;
    uint8_t frameCount;
    int32_t length;
    uint8_t loop;
    uint8_t randomFrameFlag;
    uint8_t randomFrameChance;
    uint8_t randomFrameMinimum;
    uint8_t autoStartFlag;
    int32_t autoStartChance;
    int32_t autoStartDelay;
};

// Every operation taking an id rejects one outside 1 to 394 (false, 0, null or "").

// Empties every record; only the first call of a run does anything.
void ClearAnimRegistry();
// Empties every record whenever called; lets tests start from a clean table.
void ResetAnimRegistry();
// The built-in animations (ids 1-5, 15-38, 139-266).
void RegisterBuiltinAnims();

// Names and registers an entry with no frames and length 0; loop, random and auto-start settings stay.
bool RegisterAnim(int id, const char* name, int32_t category);
// Appends a frame to a registered entry; a start at or past the length makes the length start + 1.
bool AddAnimFrame(int id, uint16_t gfxId, int32_t start, int32_t sheetCell, float scale, float rotation,
                  uint8_t marker);
// The setters store their values for any id in range, registered or not.
void SetAnimLength(int id, int32_t length);
void SetAnimLoop(int id, uint8_t flag);
void SetAnimRandomFrames(int id, uint8_t flag, uint8_t chance, uint8_t minimum);
void SetAnimAutoTrigger(int id, uint8_t flag, int32_t chance, int32_t delay);

const AnimEntry* GetAnimEntry(int id);
bool IsAnimRegistered(int id);
// Lowest registered id with exactly this name; 0 for none or a null name.
uint16_t FindAnimIdByName(const char* name);
const AnimEntry* FindAnimByName(const char* name);
// Never null: "" for an id out of range or never registered.
const char* GetAnimName(int id);
int32_t GetAnimCategory(int id);
int GetAnimFrameCount(int id);
int CountRegisteredAnims();
int CountAnimsInCategory(int32_t category);
using AnimVisitFn = void (*)(uint16_t id, const AnimEntry* entry, void* userData);
void ForEachAnim(AnimVisitFn callback, void* userData);
void ForEachAnimInCategory(int32_t category, AnimVisitFn callback, void* userData);
// INFO "Animation Registry Stats: %d registered", then "  [%s] %d animations" per filled category.
void LogAnimRegistryStats();

// Draws one frame without a player. A cell of 0 or more, a scale other than 1.0 and a rotation other
// than 0.0 override the frame's own; only a loaded GFX entry is drawn.
void DrawAnimFrame(int id, int frameIndex, int32_t x, int32_t y, Color tint, int32_t sheetCell, float rotation,
                   float scale);
// Resets the player and copies the entry into it, frame 0 current and the player idle. An unknown id
// or a null player changes nothing.
void InitGfxAnimPlayerFromAnim(int id, GfxAnimPlayer* player);
