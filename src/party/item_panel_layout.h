// The item information panel laid out as a list of draw items: identification, box and lines.
#pragma once

#include <cstdint>

#include "content/item_defs.h"
#include "raylib.h"

constexpr int kPanelScreenWidth = 640;
constexpr int kPanelScreenHeight = 360;
constexpr int kPanelWidth = 140;
constexpr int kUnidentifiedWidth = 130;
constexpr int kUnidentifiedHeight = 70;
constexpr int kPanelTextWidth = 114;       // the description column
constexpr int kPanelDrawItemMax = 64;
constexpr int kPanelTextSize = 160;
constexpr int kPanelPageSize = 256;        // a book's first page: at most 255 characters

constexpr Color kPanelTextColour{255, 244, 182, 255};
constexpr Color kPanelDimColour{255, 209, 119, 125};

// GFX ids of the resistance icons, in Element order.
constexpr int kResistanceIconGfx[5] = {43, 41, 40, 44, 42};

enum PanelDrawKind : uint8_t {
    PANEL_TEXT,         // text at (x, y)
    PANEL_ICON,         // first frame of GFX gfxId at (x, y), when loaded
    PANEL_DESCRIPTION,  // `description` word-wrapped into the column from (x, y)
};

struct PanelDrawItem {
    uint8_t kind = PANEL_TEXT;
    int x = 0;
    int y = 0;
    Color colour = kPanelTextColour;
    int gfxId = 0;
    const char* description = nullptr;  // not owned
    char text[kPanelTextSize] = {};
};

struct ItemPanelLayout {
    bool identify = false;   // the slot's identified byte is to be set
    bool detailed = false;   // the category's panel rather than the unidentified box
    bool visible = false;    // false: nothing to draw (an identified item of an unknown category)
    int x = 0, y = 0, width = 0, height = 0;
    int count = 0;
    PanelDrawItem items[kPanelDrawItemMax];
    char page[kPanelPageSize] = {};  // a book's first page, which a description item may point at
};

// Lays out the panel of the slot's item asked for at (x, y). shieldSkill is the holder's Shield skill or
// -1; bestArtifacts the party's best living Artifacts skill. Measures with font at its base size and
// spacing 1. Uses the shared word table to count description lines.
void LayoutItemInfoPanel(int x, int y, const ItemSlot& slot, int shieldSkill, int bestArtifacts, const Font& font,
                         ItemPanelLayout* out);

// English-only name tables; an index outside a table gives the empty text ("" ) or, for the unidentified
// category, "?? Unknown ??".
const char* WeaponTypeName(int weaponType);
const char* WeaponRangeName(int range);
const char* ArmorSlotName(int armorSlot);
const char* ElementName(int element);
const char* InflictKindName(int kind);
const char* ItemBonusName(int kind);
const char* UnidentifiedItemName(int category);
