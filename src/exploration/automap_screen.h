// The automap screen: the explored map on a scroll, its notes and the choice of an Auto-Walk target.
#pragma once

#include <cstdint>

#include "exploration/automap_layout.h"
#include "exploration/automap_path.h"

enum AutomapMode : int32_t {
    AUTOMAP_MODE_MOVE = 0,
    AUTOMAP_MODE_WALK = 1,
    AUTOMAP_MODE_NOTE = 2,
};

enum AutomapSideButton : uint8_t {
    AUTOMAP_ZOOM_IN,
    AUTOMAP_ZOOM_OUT,
    AUTOMAP_MOVE_MODE,
    AUTOMAP_WALK_MODE,
    AUTOMAP_NOTE_MODE,
};
inline constexpr int kAutomapSideOffsets[5] = {35, 68, 101, 134, 167};
inline constexpr int kAutomapSideX = 303;
inline constexpr int kAutomapCloseX = 458;
inline constexpr int kAutomapCloseY = 274;
inline constexpr int kGfxAutomapScroll = 50;

struct AutomapViewState {
    int32_t mode;  // AutomapMode
    int32_t zoom;  // 0..2, kept between visits
    int32_t centreX, centreY;
    uint8_t pressed, dragging;
    int32_t pressX, pressY, pressCentreX, pressCentreY;
    int32_t previewX, previewY;  // -1 none
    AutomapCell previewPath[kAutomapPathCapacity];
    int32_t previewCount;
    uint8_t inputHold;
    uint8_t inputConsumed;  // the note editor ended this frame
};
extern AutomapViewState gAutomap;

// The layout of this frame: the scroll's size (its nominal size while missing), the zoom and the centre.
AutomapLayout CurrentAutomapLayout();
// The map key and the small map's click: the automap opens in move mode centred on the party's cell.
void OpenAutomapCentred();
void CentreAutomapOnParty();
// Mode changes with their side effects: the editor closes, targets drop, the virtual pointer turns on
// (pad or keyboard alone, walk and note mode) or off (move mode).
void SetAutomapMode(int32_t mode);
// Zoom in lowers the level, zoom out raises it, within 0..2.
void ZoomAutomap(int step);
// A release on the map that was not a drag, on cell (x, y): the mode's action.
void ActOnAutomapCell(int32_t x, int32_t y);
// A press at (px, py) inside the map starts a drag record; moves while held drag once past one cell size.
void PressAutomap(int px, int py);
void DragAutomap(int px, int py);
// Back to the start of a run: zoom 0, move mode, no target.
void ResetAutomapView();

void UpdateAutomapInput();
void DrawAutomap();
void RunAutomapScreen();
