// The portrait column of the six party members.
#include "party/party_portraits.h"

#include <cmath>
#include <cstdio>

#include "assets/archive.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "party/party_queries.h"
#include "world/world_state.h"

// Draws the party's portraits with their hand items, bars and status marks, finds what lies under
// the pointer, and loads and selects the portrait pictures. Drawing and hit tests share the
// positions in kPlaces, so a change there moves both together. The hover functions copy the slot
// they find into gHoveredItem. Pictures come from the table given to SetPortraitTable while one is
// set, otherwise from the loaded graphics.
ItemSlot gHoveredItem;
SpriteImage* gLevelUpPicture = nullptr;

namespace {

// Even slots form the left column and odd ones the right, in rows 80 pixels apart. On the right,
// hands and bars start at 563, left of the portrait at 588.
constexpr PortraitSlotPlace kPlaces[kPartySize] = {
    {4, 78, 55, 4, 130},   {588, 78, 563, 563, 130}, {4, 158, 55, 4, 210},
    {588, 158, 563, 563, 210}, {4, 238, 55, 4, 290}, {588, 238, 563, 563, 290},
};

constexpr int kGfxHitPointBar = 45;
constexpr int kGfxManaBar = 46;
constexpr int kGfxStaminaBar = 47;
constexpr int kGfxItemIcons = 138;
constexpr int kGfxFirstPortrait = 603;
constexpr int kGfxDead = 737;
constexpr int kGfxStatus = 833;
constexpr int kStatusHidden = 6;
constexpr int kStatusProtected = 7;
constexpr Color kBarCover{1, 1, 1, 155};
constexpr Color kHiddenBack{255, 244, 182, 150};

// Borrowed, not copied: the table must outlive its use here, until SetPortraitTable replaces it or
// clears it with null.
const SpriteImage* gPortraitTable = nullptr;
int gPortraitTableCount = 0;

// Both edges count, so a size of 24 covers 25 pixels each way.
bool InSquare(int px, int py, int x, int y, int size) { return px >= x && px <= x + size && py >= y && py <= y + size; }

Color AfflictionTint(uint8_t strength) {
    // Stronger afflictions look more solid: strength 19 gives alpha 180, 20 gives 210 and 30 gives
    // 255.
    const uint8_t alpha = strength < 20 ? 180 : strength < 30 ? 210 : 255;
    return Color{255, 255, 255, alpha};
}

// Points to spend, or attribute picks that the sheet has still to apply.
bool HasLevelUp(const Character& c) {
    // Picks are queued from the front, so the first place alone tells whether one is waiting.
    if (c.spellPoints > 0 || c.bonusPicks > 0 || c.pendingPicks[0] != kFreePick) return true;
    for (uint8_t points : c.skillPoints) {
        if (points > 0) return true;
    }
    return false;
}

void DrawBar(int gfx, int x, int y, int32_t current, int32_t maximum) {
    DrawGfxFrame(gfx, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    const int u = BarFillWidth(current, maximum);
    // The bar picture is drawn whole and its missing part darkened from the right: at a fill of 24
    // the cover starts at x + 24.
    if (u < kBarWidth) DrawRectangle(x + u, y, kBarWidth - u, 4, kBarCover);
}

void DrawMarks(int slot, const Character& c) {
    const PortraitSlotPlace& at = kPlaces[slot];
    int shown = 0;
    for (int a = 0; a < kAfflictionCount; ++a) {
        if (c.afflictions[a] == 0) continue;
        int x = 0, y = 0;
        // Places are handed out by icons shown, not by affliction index, so the row has no gaps:
        // afflictions 1 and 4 take places 0 and 1.
        AfflictionIconPlace(slot, shown++, &x, &y);
        DrawGfxFrame(kGfxStatus, x, y, AfflictionTint(c.afflictions[a]), a, 0, 0, 0.0f, 1.0f);
    }
    if (c.hidden) {
        DrawRectangle(at.x + 32, at.y + 32, 15, 15, kHiddenBack);
        DrawGfxFrame(kGfxStatus, at.x + 32, at.y + 32, WHITE, kStatusHidden, 0, 0, 0.0f, 1.0f);
    }
    // Uses the same corner as the hidden mark and is drawn later, so it lands on top when both
    // apply.
    if (HasLevelUp(c) && gLevelUpPicture) DrawSpriteFrame(gLevelUpPicture, at.x + 32, at.y + 32, WHITE, 0, 0, 0, 0, 1);
    if (gWorld.inGameScreen == SCREEN_BATTLE && IsMemberProtected(&c)) {
        DrawGfxFrame(kGfxStatus, at.x, at.y + 32, WHITE, kStatusProtected, 0, 0, 0.0f, 1.0f);
    }
}

}  // namespace

// An index outside the party falls back to the first slot's place, which keeps the returned
// reference valid.
const PortraitSlotPlace& GetPortraitSlotPlace(int slot) { return kPlaces[slot < 0 || slot >= kPartySize ? 0 : slot]; }

bool IsMemberPresent(const Character* member) { return member && member->name[0] != '\0'; }

// Stricter than IsSlotEmpty: an item with id 0 counts as nothing too.
bool HasItem(const ItemSlot& slot) { return slot.item && slot.item->id != 0; }

uint8_t PortraitSlotAt(const Party& party, int px, int py) {
    for (int i = 0; i < kPartySize; ++i) {
        if (IsMemberPresent(party.members[i]) && InSquare(px, py, kPlaces[i].x, kPlaces[i].y, kPortraitSize)) {
            return static_cast<uint8_t>(i);
        }
    }
    return kNoPortraitSlot;
}

ItemSlot HandItemAt(const Party& party, int px, int py) {
    ItemSlot found;
    for (int i = 0; i < kPartySize; ++i) {
        const Character* m = party.members[i];
        if (!IsMemberPresent(m)) continue;
        const PortraitSlotPlace& at = kPlaces[i];
        const ItemSlot& weapon = m->equipment[EQUIP_WEAPON];
        const ItemSlot& shield = m->equipment[EQUIP_SHIELD];
        // The squares of different hands do not overlap, so at most one test succeeds. The result
        // is a copy; changing it leaves the equipment as it was.
        if (HasItem(weapon) && InSquare(px, py, at.handX, at.y, 24)) found = weapon;
        if (HasItem(shield) && InSquare(px, py, at.handX, at.y + 26, 24)) found = shield;
    }
    return found;
}

ItemSlot BackpackItemAt(const Party& party, int ox, int oy, int px, int py) {
    ItemSlot found;
    for (int s = 0; s < kBackpackSize; ++s) {
        const int c = s % 8, r = s / 8;
        // Eight cells to a row, 30 pixels apart: slot 13 is column 5, row 1, with its corner at ox
        // + 168, oy + 55. The 26 pixel hit size leaves a narrow gap between cells.
        if (HasItem(party.backpack[s]) && InSquare(px, py, ox + 18 + 30 * c, oy + 25 + 30 * r, 26)) {
            found = party.backpack[s];
        }
    }
    return found;
}

int BarFillWidth(int32_t current, int32_t maximum) {
    const uint32_t cur = static_cast<uint32_t>(current), max = static_cast<uint32_t>(maximum);
    // Also catches a maximum of 0, which would otherwise be divided by below; such a bar shows as
    // full.
    if (cur >= max) return kBarWidth;
    // Rounds to a whole percentage first, then to pixels: 10 of 30 gives 33 percent and 24 pixels,
    // while 1 of 300 gives 0 and an empty bar.
    const double p = std::round(static_cast<double>(cur) / max * 100.0);
    return static_cast<int>(std::round(p * 0.73));
}

void AfflictionIconPlace(int slot, int k, int* x, int* y) {
    // Three icons to a row, 15 pixels apart, rows 16 apart: icon 4 of slot 1 lands at x 604, y 95.
    const bool left = slot % 2 == 0;
    *x = (left ? 5 : 589) + 15 * (k % 3);
    *y = GetPortraitSlotPlace(slot).y + 1 + 16 * (k / 3);
}

// Over no member this is kNoPortraitSlot, not a negative number, so compare with that before
// indexing.
int GetPortraitIndexUnderCursor() { return PortraitSlotAt(gParty, GetPointerX(), GetPointerY()); }

Character* GetPortraitMemberUnderCursor() {
    const uint8_t slot = PortraitSlotAt(gParty, GetPointerX(), GetPointerY());
    return slot == kNoPortraitSlot ? nullptr : gParty.members[slot];
}

// Replaces gHoveredItem even when no hand is hit, so of several hover updates the last one
// decides.
void UpdateHandSlotHover() { gHoveredItem = HandItemAt(gParty, GetPointerX(), GetPointerY()); }

void UpdateBackpackHover(int ox, int oy) { gHoveredItem = BackpackItemAt(gParty, ox, oy, GetPointerX(), GetPointerY()); }

int LoadPortraitPictures(SpriteImage* table, int capacity) {
    char archive[kPathSize];
    if (!FormatPath(archive, sizeof archive, "%s/data/port.zkd", gArchiveBase)) return 0;
    int count = 0;
    char name[32];
    while (count < capacity) {
        std::snprintf(name, sizeof name, "port-%d.png", count + 1);
        // Numbering starts at 1 while the table starts at 0, so port-1.png fills entry 0. The
        // first missing number ends the load, and later ones are not tried.
        if (!ArchiveEntryExists(archive, name)) break;
        table[count] = SpriteImage{};
        LoadSpriteImageFromArchive(&table[count], SPRITE_SINGLE, archive, name, 0, 0);
        ++count;
    }
    return count;
}

void FreePortraitPictures(SpriteImage* table, int count) {
    for (int i = 0; i < count; ++i) {
        if (table[i].texture.id != 0) UnloadTexture(table[i].texture);
        // Clearing the entry keeps a second call from unloading the texture again and makes
        // GetPortraitPicture return null for it.
        table[i] = SpriteImage{};
    }
}

void SetPortraitTable(const SpriteImage* table, int count) {
    gPortraitTable = table;
    gPortraitTableCount = table ? count : 0;
}

const SpriteImage* GetPortraitPicture(int p) {
    if (p < 0) return nullptr;
    if (gPortraitTable) {
        // With a table set there is no fallback to the loaded graphics: an index past its end or
        // an unloaded entry gives null.
        if (p >= gPortraitTableCount || gPortraitTable[p].texture.id == 0) return nullptr;
        return &gPortraitTable[p];
    }
    if (p >= kMaxPortraitPictures) return nullptr;
    return GetLoadedGfxSprite(kGfxFirstPortrait + p);
}

void DrawPartyPortraits() {
    // During party selection the dead picture and the marks are left out, so a dead member shows
    // the ordinary portrait.
    const bool selecting = gGameState == STATE_PARTY_SELECT;
    for (int i = 0; i < kPartySize; ++i) {
        const Character* m = gParty.members[i];
        if (!IsMemberPresent(m) || m->attributes[ATTR_STRENGTH] == 0) continue;
        const PortraitSlotPlace& at = kPlaces[i];
        if (!selecting && m->deadMarker) {
            DrawGfxFrame(kGfxDead, at.x, at.y, WHITE, 0, 0, 0, 0.0f, 1.0f);
        } else if (const SpriteImage* picture = GetPortraitPicture(m->portrait)) {
            if (i % 2 == 0) {
                DrawSpriteFrame(picture, at.x, at.y, WHITE, 0, 0, 0, 0.0f, 1.0f);
            } else {
                DrawSpriteFrameMirrored(picture, at.x, at.y, WHITE, 0, 0, 0, 0.0f, 1.0f);
            }
        }
        if (!selecting) DrawMarks(i, *m);
        const ItemSlot& weapon = m->equipment[EQUIP_WEAPON];
        const ItemSlot& shield = m->equipment[EQUIP_SHIELD];
        // The HasItem test also guards the item pointer that is read for the icon frame.
        if (HasItem(weapon)) DrawGfxFrame(kGfxItemIcons, at.handX, at.y, WHITE, weapon.item->iconFrame, 0, 0, 0, 1);
        if (HasItem(shield)) DrawGfxFrame(kGfxItemIcons, at.handX, at.y + 26, WHITE, shield.item->iconFrame, 0, 0, 0, 1);
        DrawBar(kGfxHitPointBar, at.barX, at.barY, m->hitPoints, m->hitPointsMax);
        DrawBar(kGfxStaminaBar, at.barX, at.barY + 7, m->stamina, m->staminaMax);
        // Without the test, BarFillWidth would show a full mana bar for a member who has no mana
        // at all.
        if (m->manaMax != 0) DrawBar(kGfxManaBar, at.barX, at.barY + 14, m->mana, m->manaMax);
    }
}
