// The look the role table and the drawing routines share: the roles' parameters, the body colour that keeps
// text readable, a material's colour and a button frame's state.
#pragma once

#include <cstdint>

#include "kit_paint.h"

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

// The body colour of a picture: its material's colour made darker or lighter just enough for every text
// colour the contrast table draws on it (column 0 or more: only those it draws on the frames of that column).
Color ChooseKitBodyColour(const char* entryName, Color base, int column = -1);

// The state a button frame shows (0 normal, 1 hover, 2 pressed, 3 disabled).
int KitButtonState(const KitFrame& f);
// A material's base colour.
Color KitMaterialColour(uint8_t material);
