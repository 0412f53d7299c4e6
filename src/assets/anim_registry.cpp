// Animation Registry: filling, queries, one-frame drawing and instantiation into players.
#include "assets/anim_registry.h"

#include <cstring>

#include "assets/gfx_registry.h"
#include "assets/sprite.h"

namespace {

// The id is the index. Slots 0 and 395 to 1023 are never handed out, and static storage starts as
// zeros, so each entry reads as free before any clearing.
std::array<AnimEntry, kAnimSlotCount> gAnims;
// Set by ResetAnimRegistry too, so a ClearAnimRegistry after a reset does nothing.
bool gAnimRegistryCleared = false;

// Indexed by category, so the order must follow AnimCategory.
constexpr const char* kAnimCategoryNames[kAnimCategoryCount] = {"Core", "Spells", "Physical",
                                                                "Actors", "World", "UI"};

bool IsValidAnimId(int id) { return id >= kAnimMinId && id <= kAnimMaxId; }

// The range check comes first because it guards the array index. The pointer leads into the table
// itself, so later changes to the entry show through it.
AnimEntry* RegisteredEntry(int id) {
    if (!IsValidAnimId(id) || gAnims[id].state == 0) return nullptr;
    return &gAnims[id];
}

// These defaults match those InitCommonFields gives a player; keep the two in step.
void ClearEntry(AnimEntry& e) {
    e.id = 0;
    e.name[0] = '\0';
    e.category = 0;
    e.state = 0;
    e.frameGfxId.fill(0);
    e.frameSheetCell.fill(-1);
    e.frameStart.fill(0);
    e.frameScale.fill(1.0f);
    e.frameRotation.fill(0.0f);
    e.frameMarker.fill(1);
    e.frameCount = 0;
    e.length = 0;
    e.loop = 0;
    e.randomFrameFlag = 0;
    e.randomFrameChance = 200;
    e.randomFrameMinimum = 20;
    e.autoStartFlag = 0;
    e.autoStartChance = 200;
    e.autoStartDelay = 200;
}

}  // namespace

void ResetAnimRegistry() {
    for (AnimEntry& e : gAnims) ClearEntry(e);
    gAnimRegistryCleared = true;
}

void ClearAnimRegistry() {
    if (gAnimRegistryCleared) return;
    ResetAnimRegistry();
}

bool RegisterAnim(int id, const char* name, int32_t category) {
    if (!IsValidAnimId(id)) return false;
    AnimEntry& e = gAnims[id];
    e.id = static_cast<uint16_t>(id);
    // At most 63 characters are kept, so a 70-character name loses its last 7. A null name is
    // stored as "", and the length check keeps memcpy from being given a null pointer.
    size_t n = name ? strnlen(name, kAnimNameSize - 1) : 0;
    if (n > 0) memcpy(e.name, name, n);
    e.name[n] = '\0';
    e.category = category;
    e.state = 1;
    // Old frame data stays in the arrays, but a count of 0 hides it and new frames overwrite it
    // from slot 0.
    e.frameCount = 0;
    e.length = 0;
    return true;
}

bool AddAnimFrame(int id, uint16_t gfxId, int32_t start, int32_t sheetCell, float scale, float rotation,
                  uint8_t marker) {
    AnimEntry* e = RegisteredEntry(id);
    if (!e || e->frameCount >= kAnimMaxFrames) return false;
    // Frames go in without sorting, and the player searches them from the back, so callers must
    // add them in rising order of start.
    int slot = e->frameCount;
    e->frameGfxId[slot] = gfxId;
    e->frameStart[slot] = start;
    e->frameSheetCell[slot] = sheetCell;
    e->frameScale[slot] = scale;
    e->frameRotation[slot] = rotation;
    e->frameMarker[slot] = marker;
    // Unlike a player's own frames, a start equal to the length raises it: a lone frame gives 1.
    if (start >= e->length && start < INT32_MAX) e->length = start + 1;
    e->frameCount++;
    return true;
}

// RegisterAnim zeroes the length, so a value set before registering is lost, while the loop,
// random and auto-start settings survive it. Frames added after this call can still raise the
// length.
void SetAnimLength(int id, int32_t length) {
    if (IsValidAnimId(id)) gAnims[id].length = length;
}

void SetAnimLoop(int id, uint8_t flag) {
    if (IsValidAnimId(id)) gAnims[id].loop = flag;
}

void SetAnimRandomFrames(int id, uint8_t flag, uint8_t chance, uint8_t minimum) {
    if (!IsValidAnimId(id)) return;
    gAnims[id].randomFrameFlag = flag;
    gAnims[id].randomFrameChance = chance;
    gAnims[id].randomFrameMinimum = minimum;
}

void SetAnimAutoTrigger(int id, uint8_t flag, int32_t chance, int32_t delay) {
    if (!IsValidAnimId(id)) return;
    gAnims[id].autoStartFlag = flag;
    gAnims[id].autoStartChance = chance;
    gAnims[id].autoStartDelay = delay;
}

const AnimEntry* GetAnimEntry(int id) { return RegisteredEntry(id); }

bool IsAnimRegistered(int id) { return RegisteredEntry(id) != nullptr; }

uint16_t FindAnimIdByName(const char* name) {
    if (!name) return 0;
    for (int id = kAnimMinId; id <= kAnimMaxId; ++id) {
        // Ids are tried in rising order, which makes the lowest match win. A name longer than 63
        // characters never matches, because the stored one was cut. The scan may compare hundreds
        // of names, so keep the id if it is needed often.
        if (gAnims[id].state != 0 && strcmp(gAnims[id].name, name) == 0) return static_cast<uint16_t>(id);
    }
    return 0;
}

// When no name matches, the id is 0, which is out of range, so the result is null.
const AnimEntry* FindAnimByName(const char* name) { return RegisteredEntry(FindAnimIdByName(name)); }

const char* GetAnimName(int id) { return IsValidAnimId(id) ? gAnims[id].name : ""; }

// 0 is also ANIM_CAT_CORE, so this cannot tell a Core entry from an unknown id; IsAnimRegistered
// can.
int32_t GetAnimCategory(int id) { return IsValidAnimId(id) ? gAnims[id].category : 0; }

int GetAnimFrameCount(int id) { return IsValidAnimId(id) ? gAnims[id].frameCount : 0; }

int CountRegisteredAnims() {
    int count = 0;
    for (int id = kAnimMinId; id <= kAnimMaxId; ++id) count += gAnims[id].state != 0;
    return count;
}

int CountAnimsInCategory(int32_t category) {
    int count = 0;
    for (int id = kAnimMinId; id <= kAnimMaxId; ++id) {
        count += gAnims[id].state != 0 && gAnims[id].category == category;
    }
    return count;
}

// Each slot is checked as the scan reaches it, so an entry the callback registers is visited too
// if its id is higher than the current one.
void ForEachAnim(AnimVisitFn callback, void* userData) {
    if (!callback) return;
    for (int id = kAnimMinId; id <= kAnimMaxId; ++id) {
        if (gAnims[id].state != 0) callback(static_cast<uint16_t>(id), &gAnims[id], userData);
    }
}

void ForEachAnimInCategory(int32_t category, AnimVisitFn callback, void* userData) {
    if (!callback) return;
    for (int id = kAnimMinId; id <= kAnimMaxId; ++id) {
        if (gAnims[id].state != 0 && gAnims[id].category == category) {
            callback(static_cast<uint16_t>(id), &gAnims[id], userData);
        }
    }
}

void LogAnimRegistryStats() {
    TraceLog(LOG_INFO, "Animation Registry Stats: %d registered", CountRegisteredAnims());
    // RegisterAnim does not check the category, so an entry with one outside 0 to 5 counts in the
    // total but in none of these lines.
    for (int32_t category = 0; category < kAnimCategoryCount; ++category) {
        int count = CountAnimsInCategory(category);
        if (count > 0) TraceLog(LOG_INFO, "  [%s] %d animations", kAnimCategoryNames[category], count);
    }
}

void DrawAnimFrame(int id, int frameIndex, int32_t x, int32_t y, Color tint, int32_t sheetCell, float rotation,
                   float scale) {
    const AnimEntry* e = RegisteredEntry(id);
    if (!e || frameIndex < 0 || frameIndex >= e->frameCount) return;
    const SpriteImage* sprite = GetLoadedGfxSprite(e->frameGfxId[frameIndex]);
    if (!sprite) return;
    // Passing -1, 1.0 and 0.0 for cell, scale and rotation draws the frame as registered. A frame
    // with its own scale of 2.0 cannot be drawn at 1.0 this way, since 1.0 selects the 2.0.
    int32_t cell = sheetCell >= 0 ? sheetCell : e->frameSheetCell[frameIndex];
    float drawScale = scale == 1.0f ? e->frameScale[frameIndex] : scale;
    float drawRotation = rotation == 0.0f ? e->frameRotation[frameIndex] : rotation;
    DrawSpriteFrame(sprite, x, y, tint, cell, 0, 0, drawRotation, drawScale);
}

void InitGfxAnimPlayerFromAnim(int id, GfxAnimPlayer* player) {
    const AnimEntry* e = RegisteredEntry(id);
    if (!e || !player) return;
    // Init has to come before the copying because it refills the arrays. It also drops the
    // callback and stops the player, so the caller must start it, unless the entry starts itself.
    InitGfxAnimPlayer(player);
    for (int k = 0; k < e->frameCount; ++k) {
        player->frameGfxId[k] = e->frameGfxId[k];
        player->frameSheetCell[k] = e->frameSheetCell[k];
        player->frameStart[k] = e->frameStart[k];
        player->frameScale[k] = e->frameScale[k];
        player->frameRotation[k] = e->frameRotation[k];
        player->frameMarker[k] = e->frameMarker[k];
    }
    player->frameCount = e->frameCount;
    // The length is copied, not worked out by AddGfxAnimFrame, which would give ANI_ID_SWOOSH 13
    // instead of its registered 15.
    player->length = e->length;
    player->loop = e->loop;
    player->randomFrameFlag = e->randomFrameFlag;
    player->randomFrameChance = e->randomFrameChance;
    player->randomFrameMinimum = e->randomFrameMinimum;
    player->autoStartFlag = e->autoStartFlag;
    player->autoStartChance = e->autoStartChance;
    player->autoStartDelay = e->autoStartDelay;
    player->sourceAnimId = static_cast<uint16_t>(id);
    // With frame 0 current, the player can be drawn before its first update. An entry without
    // frames keeps the null sprite from Init.
    if (e->frameCount > 0) {
        player->currentGfxId = e->frameGfxId[0];
        player->currentSprite = GetLoadedGfxSprite(e->frameGfxId[0]);
        player->currentSheetCell = e->frameSheetCell[0];
        player->currentScale = e->frameScale[0];
        player->currentRotation = e->frameRotation[0];
        player->currentMarker = e->frameMarker[0];
    }
}
