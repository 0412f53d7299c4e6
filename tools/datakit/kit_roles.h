// What each picture stands for (its role), by entry-name pattern, and the drawing routine of each role. One
// file per role holds its routine (kit_draw_*.cpp).
#pragma once

#include <cstdint>

#include "assets/packer.h"
#include "kit_paint.h"

enum KitRole : uint8_t {
    ROLE_PANEL,         // a body with a border and a subtle texture
    ROLE_WINDOW_PIECE,  // a piece of a tiled window frame: border only on its outer sides
    ROLE_BACKDROP,      // a whole-screen or whole-view scene
    ROLE_BUTTON,        // a bevelled face per state (normal, hover, pressed, disabled) with the row's caption
    ROLE_SLICE_BUTTON,  // left, middle and right slices of three states
    ROLE_ARROW,         // an arrow per state
    ROLE_CLOSE_BOX,     // a cross in a box per state
    ROLE_CHECK_BOX,     // a box, empty or ticked
    ROLE_CURSOR,        // pointers: arrow, hand, busy ...
    ROLE_ICON,          // a symbol from the icon table
    ROLE_PORTRAIT,      // a head-and-shoulders silhouette
    ROLE_MONSTER,       // a monster silhouette by family
    ROLE_BAR,           // a gauge bar
    ROLE_TITLE_LAYER,   // one small shape of the title's stacked layers
    ROLE_FOCUS_MARK,    // a bright gem that marks the focused row
    ROLE_TEXTURE,       // a repeating surface (brick, flagstone, planks ...)
    ROLE_EFFECT,        // a burst of light
    ROLE_MAP_TILE,      // a flat map tile
    ROLE_LOGO,          // a splash logo: its own colour with an emblem
};

// Parameters of the panel, backdrop and texture roles.
enum KitMaterial : uint8_t { MAT_STONE, MAT_PARCHMENT, MAT_WOOD, MAT_METAL, MAT_BOOK, MAT_RADIAL };

// Parameters of the arrow role.
// ARROW_UP_DOWN: an up and a down arrow share the columns in pairs, one state a pair.
enum KitArrowWay : uint8_t {
    ARROW_LEFT,
    ARROW_RIGHT,
    ARROW_UP,
    ARROW_DOWN,
    ARROW_TURN_LEFT,
    ARROW_TURN_RIGHT,
    ARROW_UP_DOWN,
};

// How a button sheet lays out its states: along its columns (one row per button), along its rows, or one state
// per frame in order.
// STATES_PAIRED: two buttons share the columns, each state a pair of them (first, second, first, second ...).
enum KitStateLayout : uint8_t { STATES_BY_COLUMN, STATES_BY_ROW, STATES_NONE, STATES_PAIRED };

// The symbol sets of the icon role.
enum KitIconSet : uint8_t {
    ICONS_GENERAL,   // a symbol per frame from the general list
    ICONS_OPTIONS,   // one row per option row, one column per value
    ICONS_ITEMS,     // frame = item id, symbol by the kit item's category
    ICONS_STATUS,    // conditions
    ICONS_RESIST,    // one resistance by the name
    ICONS_NAMED,     // one symbol chosen by words in the name
    ICONS_ANIMATED,  // one symbol by the name, moving with the frame
    ICONS_PAD,       // pad button glyphs
};

struct KitRoleRule {
    uint8_t archive;  // PackArchiveId or KIT_ANY_ARCHIVE
    const char* pattern;
    uint8_t role;
    uint8_t param;
};

// The role of an entry; false when no rule names it (the picture keeps its plain box).
bool FindKitRole(const PackEntry& entry, KitRoleRule* out);
// Draws every frame of the picture in its role. The image holds columns x rows frames.
void DrawKitRolePicture(Image* image, const KitRoleRule& role, const PackEntry& entry, int frameWidth,
                        int frameHeight, int columns, int rows, Color tint, const char* rowCaptions);
// The body colour of a picture: its material's colour made darker or lighter just enough for every text
// colour the contrast table draws on it (column 0 or more: only those it draws on the frames of that column).
Color ChooseKitBodyColour(const char* entryName, Color base, int column = -1);

// The routines, one file each.
void DrawKitPanel(const KitFrame& f);
void DrawKitWindowPiece(const KitFrame& f);
void DrawKitBackdrop(const KitFrame& f);
void DrawKitButton(const KitFrame& f);
void DrawKitSliceButton(const KitFrame& f);
void DrawKitArrow(const KitFrame& f);
void DrawKitCloseBox(const KitFrame& f);
void DrawKitCheckBox(const KitFrame& f);
void DrawKitCursor(const KitFrame& f);
void DrawKitIcon(const KitFrame& f);
void DrawKitPortrait(const KitFrame& f);
void DrawKitMonster(const KitFrame& f);
void DrawKitBar(const KitFrame& f);
void DrawKitTitleLayer(const KitFrame& f);
void DrawKitFocusMark(const KitFrame& f);
void DrawKitTexture(const KitFrame& f);
void DrawKitEffect(const KitFrame& f);
void DrawKitMapTile(const KitFrame& f);
void DrawKitLogo(const KitFrame& f);
// The in-game frame: opaque, with the view's place (110, 49, 420 x 261) left clear.
void DrawKitViewFrame(Image* image);

// The state a button frame shows (0 normal, 1 hover, 2 pressed, 3 disabled).
int KitButtonState(const KitFrame& f);
// A material's base colour.
Color KitMaterialColour(uint8_t material);
// The category (ItemCategory) of the kit's item with this id; 0 when the kit has none.
uint8_t FindKitItemCategory(int32_t id);
