// The automap screen: input, drawing and the frame function of SCREEN_AUTOMAP.
#include "exploration/automap_screen.h"

#include <cmath>
#include <cstdlib>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "exploration/auto_walk.h"
#include "exploration/exploration_screens.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/hud_rules.h"
#include "exploration/map_notes.h"
#include "journal/tutorial_triggers.h"
#include "journal/tutorial_window.h"
#include "party/party_queries.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "view/view2d.h"
#include "world/map_record.h"
#include "world/world_state.h"

// Runs the map screen one frame at a time: RunAutomapScreen takes the input first, then draws the
// world, the HUD and the map, and last decides whether to close. The view (mode, zoom, centre,
// press and preview) lives in gAutomap, the chosen walk target in gAutoWalk and the virtual
// pointer in gInput.cursor. Pixel positions come from a layout built from the current zoom and
// centre, so it is fetched again after steps that may change them. In walk mode a first click on a
// cell picks the target and a second click on the same cell starts the walk. Side buttons are both
// drawn and acted on during the draw pass, so a mode or zoom change made there comes after the
// cells are drawn.
AutomapViewState gAutomap = [] {
    AutomapViewState s{};
    s.previewX = s.previewY = -1;
    return s;
}();

namespace {

constexpr int kGfxCellSheet = 65;  // the 19-pixel cell sheet
constexpr int kGfxCellSheet10 = 70;
constexpr int kGfxCellSheet5 = 71;
constexpr int kGfxCellIcons = 62;  // "viewport-mmaptile.png", 10-pixel frames
constexpr int kGfxFootprints = 5;
constexpr int kGfxCursorSheet = 2;
constexpr int kChestFrame = 26;
// Indexed by zoom, for cells of 19, 10 and 5 pixels; gAutomap.zoom must stay within 0..2 for these
// lookups.
constexpr int kDotRadius[kAutomapZoomLevels] = {4, 2, 1};
constexpr int kCrossHalf[kAutomapZoomLevels] = {5, 3, 2};
constexpr Color kPathDotColour{127, 106, 79, 255};
constexpr int kPadMap = GAMEPAD_BUTTON_RIGHT_THUMB;
constexpr int kPadZoomIn = GAMEPAD_BUTTON_RIGHT_TRIGGER_2;
constexpr int kPadZoomOut = GAMEPAD_BUTTON_LEFT_TRIGGER_2;
constexpr int kPadMoveMode = GAMEPAD_BUTTON_RIGHT_FACE_LEFT;
// Doubles as the virtual pointer's secondary button in HandlePointerActions.
constexpr int kPadWalkMode = GAMEPAD_BUTTON_RIGHT_FACE_UP;
constexpr int kPadNoteMode = GAMEPAD_BUTTON_RIGHT_TRIGGER_1;
constexpr int kPadConfirm = GAMEPAD_BUTTON_RIGHT_FACE_DOWN;
constexpr int kPadCancel = GAMEPAD_BUTTON_RIGHT_FACE_RIGHT;
constexpr const char* kScrollEntry = "scroll1.png";

int32_t gKeyMapLatch = 0;  // W, A, S, D while the virtual pointer is on

// True for the devices that steer the virtual pointer; with INPUT_MOUSE_KEYBOARD the mouse does
// the pointing.
bool PointerDevice() { return gInput.device == INPUT_GAMEPAD || gInput.device == INPUT_KEYBOARD; }

bool IsPartyCell(int32_t x, int32_t y) { return x == gWorld.x && y == gWorld.y; }

// The grid check must come before the array lookup, because the view can show cells beyond the
// map's edge, with negative coordinates too.
bool IsExploredCell(int32_t x, int32_t y) {
    const MapRecord* map = gWorld.currentMap;
    return map && IsOnMapGrid(x, y) && map->explored[static_cast<size_t>(x)][static_cast<size_t>(y)] != 0;
}

// Forgets the hovered cell, so the next hover searches again. Cell (-1, -1) can itself be under
// the pointer near the map's corner, but it is off the map and has no path, so the count of 0 is
// right for it as well.
void ClearPreview() {
    gAutomap.previewX = gAutomap.previewY = -1;
    gAutomap.previewCount = 0;
}

// The cells in targetPath stay as they are; a count of 0 and a cleared targetChosen keep the code
// here from reading them.
void DropTarget() {
    AutoWalkState& w = gAutoWalk;
    w.targetChosen = 0;
    w.targetX = w.targetY = -1;
    w.targetCount = 0;
}

// Starts the pointer near the middle of the map area: (40 + 298) / 2 = 169 across. The speed is
// zeroed so that it does not drift on from its last use.
void TurnPointerOn(const AutomapLayout& l) {
    VirtualCursor& c = gInput.cursor;
    c.active = 1;
    c.x = static_cast<float>(l.x0 + 169);
    c.y = static_cast<float>(l.y0 + 116);
    c.velocityX = c.velocityY = 0.0f;
}

// Uses the same inclusive bounds as IsInAutomapArea, so a pointer pushed against the edge still
// counts as on the map.
void ClampPointerToArea(const AutomapLayout& l) {
    VirtualCursor& c = gInput.cursor;
    const float left = static_cast<float>(l.x0 + 40), right = static_cast<float>(l.x0 + 298);
    const float top = static_cast<float>(l.y0 + 46), bottom = static_cast<float>(l.y0 + 189);
    c.x = c.x < left ? left : c.x > right ? right : c.x;
    c.y = c.y < top ? top : c.y > bottom ? bottom : c.y;
}

// Each axis is clamped by itself, so a move blocked on one axis still goes through on the other.
void MoveCentre(int dx, int dy) {
    gAutomap.centreX = ClampAutomapCentre(gAutomap.centreX + dx);
    gAutomap.centreY = ClampAutomapCentre(gAutomap.centreY + dy);
}

// The right stick or the arrow keys move the virtual pointer inside the map area.
void MoveVirtualPointer(const AutomapLayout& l) {
    VirtualCursor& c = gInput.cursor;
    if (gInput.device == INPUT_GAMEPAD) {
        c.velocityX = StepStickVelocity(c.velocityX, GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_X));
        c.velocityY = StepStickVelocity(c.velocityY, GetGamepadAxisMovement(0, GAMEPAD_AXIS_RIGHT_Y));
    } else if (gInput.device == INPUT_KEYBOARD) {
        c.velocityX = StepKeyVelocity(c.velocityX, IsKeyDown(KEY_LEFT), IsKeyDown(KEY_RIGHT));
        c.velocityY = StepKeyVelocity(c.velocityY, IsKeyDown(KEY_UP), IsKeyDown(KEY_DOWN));
    }
    // The velocity is added once per frame without a time factor, so the pointer's speed follows
    // the frame rate.
    c.x += c.velocityX;
    c.y += c.velocityY;
    ClampPointerToArea(l);
    StepArmingCounter(c.primaryArming, IsKeyDown(KEY_COMMA) || IsGamepadButtonDown(0, kPadConfirm));
    StepArmingCounter(c.secondaryArming, IsKeyDown(KEY_PERIOD) || IsGamepadButtonDown(0, kPadWalkMode));
}

// The keys push the map, not the view: right lowers centreX, so the cells slide right, and down
// raises centreY, because +y is up. The arrow keys steer the virtual pointer while it is on, which
// leaves W, A, S and D to move the map. The pad's navigation input works either way.
void MoveMapByInput(bool virtualPointer) {
    if (virtualPointer) {
        const bool right = IsKeyDown(KEY_D), left = IsKeyDown(KEY_A), down = IsKeyDown(KEY_S), up = IsKeyDown(KEY_W);
        // One latch serves all four keys, so a second key pressed during a hold shares its repeat
        // timing, and two keys together move the map diagonally.
        if (FireLatchRepeat(gKeyMapLatch, right || left || down || up)) {
            if (right) MoveCentre(-1, 0);
            if (left) MoveCentre(1, 0);
            if (down) MoveCentre(0, 1);
            if (up) MoveCentre(0, -1);
        }
        if (gKeyMapLatch > 0) --gKeyMapLatch;
    } else {
        if (IsKeyNavRightRepeat()) MoveCentre(-1, 0);
        if (IsKeyNavLeftRepeat()) MoveCentre(1, 0);
        if (IsKeyNavDownRepeat()) MoveCentre(0, 1);
        if (IsKeyNavUpRepeat()) MoveCentre(0, -1);
    }
    if (IsPadNavRightRepeat()) MoveCentre(-1, 0);
    if (IsPadNavLeftRepeat()) MoveCentre(1, 0);
    if (IsPadNavDownRepeat()) MoveCentre(0, 1);
    if (IsPadNavUpRepeat()) MoveCentre(0, -1);
}

// Pointer actions: right click, drag and the release that acts on a cell.
void HandlePointerActions(const AutomapLayout& l, bool virtualPointer) {
    AutomapViewState& a = gAutomap;
    const int px = GetPointerX();
    const int py = GetPointerY();
    const bool onMap = IsInAutomapArea(l, px, py);
    const bool secondary = virtualPointer
                               ? IsGamepadButtonReleased(0, kPadWalkMode) || IsKeyReleased(KEY_PERIOD)
                               : IsMouseButtonReleased(MOUSE_BUTTON_RIGHT);
    if (secondary) {
        // The secondary button first takes back a chosen target; with none, or in another mode, it
        // recentres the map on the party.
        if (a.mode == AUTOMAP_MODE_WALK && gAutoWalk.targetChosen) {
            DropTarget();
        } else {
            CentreAutomapOnParty();
        }
    }
    // A press has to begin on the map, but the drag that follows may leave the area, since
    // DragAutomap is not tied to onMap.
    if (IsActionButtonPressed(ACTION_PRIMARY) && onMap) PressAutomap(px, py);
    if (a.pressed && IsActionButtonDown(ACTION_PRIMARY)) DragAutomap(px, py);
    // Requires a press that began on the map, so a button pushed down elsewhere and let go over a
    // cell does nothing.
    bool released = IsActionButtonReleased(ACTION_PRIMARY) && a.pressed;
    // With the virtual pointer in walk or note mode, these releases act without an earlier
    // PressAutomap, so a.pressed is not asked for.
    if (virtualPointer && a.mode != AUTOMAP_MODE_MOVE) {
        released = released || (gInput.device == INPUT_GAMEPAD && IsGamepadButtonReleased(0, kPadConfirm)) ||
                   (gInput.device == INPUT_KEYBOARD && (IsKeyReleased(KEY_ENTER) || IsKeyReleased(KEY_SPACE)));
    }
    if (!released) {
        // Ends a press whose release was not seen here, for instance because the note editor had
        // the input on that frame.
        if (!IsActionButtonDown(ACTION_PRIMARY)) a.pressed = a.dragging = 0;
        return;
    }
    // Read before the flags are cleared, because the end of a drag must not also act as a click on
    // the cell below.
    const bool wasDrag = a.dragging != 0;
    a.pressed = a.dragging = 0;
    if (!onMap || wasDrag) return;
    // A note is placed by pixel and not by cell, so this branch comes before the grid lookup.
    if (a.mode == AUTOMAP_MODE_NOTE) {
        BeginNoteEdit(gWorld.currentMap, l, px, py, gInput.device == INPUT_GAMEPAD);
        return;
    }
    int32_t x = 0, y = 0;
    // The map area and the grid have different bounds, so a point on the map can still miss the
    // grid.
    if (AutomapCellAtPoint(l, px, py, &x, &y)) ActOnAutomapCell(x, y);
}

// While one of these is down, RunAutomapScreen keeps an inputHold that is already set.
bool AnyHoldKeyDown() {
    return IsKeyDown(KEY_ESCAPE) || IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER) || IsKeyDown(KEY_SPACE) ||
           IsGamepadButtonDown(0, kPadConfirm) || IsGamepadButtonDown(0, kPadCancel) ||
           IsActionButtonDown(ACTION_PRIMARY);
}

// "scroll1.png"'s size, or its nominal size while it is missing.
void ScrollSize(int* width, int* height) {
    // A sprite without a texture or with an empty size counts as missing, so the layout is not
    // centred on a zero-sized scroll.
    const SpriteImage* s = GetLoadedGfxSprite(kGfxAutomapScroll);
    if (s && s->texture.id != 0 && s->texture.width > 0 && s->texture.height > 0) {
        *width = s->texture.width;
        *height = s->texture.height;
        return;
    }
    *width = NominalPictureWidth(kScrollEntry);
    *height = NominalPictureHeight(kScrollEntry);
}

// A sheet and the scale that brings its frames to about the cell size of the zoom level.
struct CellSheet {
    int id;
    float scale;
};
// Zooms 1 and 2 have sheets of their own; until one is loaded the 19-pixel sheet is shrunk
// instead, to 19 * 0.5 = 9.5 pixels for a 10-pixel cell and 19 * 0.25 = 4.75 for a 5-pixel cell.
CellSheet ChooseCellSheet(int zoom) {
    if (zoom == 1) return IsGfxLoaded(kGfxCellSheet10) ? CellSheet{kGfxCellSheet10, 1.0f} : CellSheet{kGfxCellSheet, 0.5f};
    if (zoom == 2) return IsGfxLoaded(kGfxCellSheet5) ? CellSheet{kGfxCellSheet5, 1.0f} : CellSheet{kGfxCellSheet, 0.25f};
    return CellSheet{kGfxCellSheet, 1.0f};
}

void DrawCells(const AutomapLayout& l, int mapping) {
    const MapRecord* map = gWorld.currentMap;
    if (!map) return;
    const CellSheet sheet = ChooseCellSheet(gAutomap.zoom);
    // The icon frames are 10 pixels wide, so the scale is 1.9, 1.0 or 0.5 for cells of 19, 10 or 5
    // pixels.
    const float iconScale = static_cast<float>(l.d) / 10.0f;
    for (int row = 0; row < l.rows; ++row) {
        for (int column = 0; column < l.cols; ++column) {
            int32_t x = 0, y = 0;
            AutomapGridCell(l, column, row, &x, &y);
            const MinimapTile tile = GetMinimapTile(map, x, y, mapping, gParty);
            // A negative floor means nothing is shown here, and that skips the edges, symbol,
            // chest and party marker too.
            if (tile.floor < 0) continue;
            const Vector2 p = AutomapGridPosition(l, column, row);
            const int sx = static_cast<int>(p.x), sy = static_cast<int>(p.y);
            DrawGfxFrame(sheet.id, sx, sy, WHITE, tile.floor, 0, 0, 0.0f, sheet.scale);
            // The layers of a cell overlap, so their order matters: floor, edges, symbol, chest
            // and then the party marker on top.
            for (int8_t edge : tile.edges) {
                if (edge >= 0) DrawGfxFrame(sheet.id, sx, sy, WHITE, edge, 0, 0, 0.0f, sheet.scale);
            }
            const MapCell* cell = CellAt(map, x, y);
            if (tile.symbol >= 0) {
                // A cell's own icon comes from the icon sheet; the boat and objects from the cell sheet.
                if (mapping >= 30 && cell && cell->mapSymbol != 0) {
                    DrawGfxFrame(kGfxCellIcons, sx, sy, WHITE, tile.symbol, 0, 0, 0.0f, iconScale);
                } else {
                    DrawGfxFrame(sheet.id, sx, sy, WHITE, tile.symbol, 0, 0, 0.0f, sheet.scale);
                }
            }
            if (tile.chest) DrawGfxFrame(sheet.id, sx, sy, WHITE, kChestFrame, 0, 0, 0.0f, sheet.scale);
            if (IsPartyCell(x, y)) {
                DrawGfxFrame(sheet.id, sx, sy, WHITE, PartyTileFrame(gWorld.facing), 0, 0, 0.0f, sheet.scale);
            }
        }
    }
}

// Takes half of d as a float, so a 19-pixel cell has its centre 9.5 pixels in.
Vector2 CellCentre(const AutomapLayout& l, const AutomapCell& c) {
    const Vector2 p = AutomapCellCorner(l, c.x, c.y);
    const float half = static_cast<float>(l.d) / 2.0f;
    return Vector2{p.x + half, p.y + half};
}

// Undoes AutomapGridCell and tests the result. A path may run far outside the view, and without
// this test its marks would be drawn beyond the grid.
bool IsCellOnGrid(const AutomapLayout& l, const AutomapCell& c) {
    const int column = c.x - l.centreX + l.cols / 2;
    const int row = l.centreY + l.rows / 2 - c.y;
    return column >= 0 && column < l.cols && row >= 0 && row < l.rows;
}

// Step 4: the dotted path to the cell under the pointer.
void UpdateAndDrawPreview(const AutomapLayout& l) {
    AutomapViewState& a = gAutomap;
    if (a.mode != AUTOMAP_MODE_WALK || !IsPointerLive()) return;
    const int px = GetPointerX(), py = GetPointerY();
    int32_t x = 0, y = 0;
    // Leaving the map or the grid forgets the preview, so coming back to the same cell searches
    // again.
    if (!IsInAutomapArea(l, px, py) || !AutomapCellAtPoint(l, px, py, &x, &y)) {
        ClearPreview();
        return;
    }
    // A chosen target hides the preview; DrawChosenPath shows that path instead.
    if (gAutoWalk.targetChosen) return;
    // The search can cover a window of up to 257 x 257 cells, so it runs only when the hovered
    // cell changes; the stored path is redrawn on the frames between.
    if (x != a.previewX || y != a.previewY) {
        a.previewX = x;
        a.previewY = y;
        a.previewCount = IsExploredCell(x, y) && !IsPartyCell(x, y)
                             ? FindAutomapPath(gWorld.x, gWorld.y, x, y, a.previewPath, kAutomapPathCapacity)
                             : 0;
    }
    const int z = a.zoom;
    // Entry 0 is the party's own cell and gets no mark. The last entry is the target, which gets a
    // cross instead of a dot.
    for (int i = 1; i < a.previewCount; ++i) {
        const AutomapCell& c = a.previewPath[i];
        if (!IsCellOnGrid(l, c)) continue;
        const Vector2 m = CellCentre(l, c);
        if (i < a.previewCount - 1) {
            DrawCircleV(m, static_cast<float>(kDotRadius[z]), BLACK);
        } else {
            const float h = static_cast<float>(kCrossHalf[z]);
            DrawLineEx(Vector2{m.x - h, m.y - h}, Vector2{m.x + h, m.y + h}, 2.0f, BLACK);
            DrawLineEx(Vector2{m.x - h, m.y + h}, Vector2{m.x + h, m.y - h}, 2.0f, BLACK);
        }
    }
}

// Picks the frame from the cells on both sides of a step, with x tested first, so a corner takes
// the sideways frame: from (4, 4) to (5, 5) gives 2. Frames 0 and 2 stand for -x and +x, 1 and 3
// for -y and +y.
int FootprintFrame(const AutomapCell& before, const AutomapCell& after) {
    if (after.x > before.x) return 2;
    if (after.x < before.x) return 0;
    return after.y < before.y ? 1 : 3;
}

// Step 5: footprints along the chosen path.
void DrawChosenPath(const AutomapLayout& l) {
    const AutoWalkState& w = gAutoWalk;
    if (!w.targetChosen) return;
    const bool prints = IsGfxLoaded(kGfxFootprints);
    const float scale = static_cast<float>(l.d) / 21.0f;
    for (int i = 1; i < w.targetCount; ++i) {
        const AutomapCell& c = w.targetPath[i];
        if (!IsCellOnGrid(l, c)) continue;
        if (prints) {
            // The last cell has no successor and stands in for it, so its print follows the final
            // step alone.
            const AutomapCell& after = i + 1 < w.targetCount ? w.targetPath[i + 1] : c;
            const Vector2 p = AutomapCellCorner(l, c.x, c.y);
            DrawGfxFrame(kGfxFootprints, static_cast<int>(p.x), static_cast<int>(p.y), WHITE,
                         FootprintFrame(w.targetPath[i - 1], after), 0, 0, 0.0f, scale);
        } else {
            DrawCircleV(CellCentre(l, c), static_cast<float>(kDotRadius[gAutomap.zoom]), kPathDotColour);
        }
    }
}

// A side button: the top rows of its frame within the 31-row slot, or a flat button while the sheet is missing.
void DrawSideButton(const UiButton* b, uint8_t shownState) {
    int8_t frame = b->normalFrame;
    if (shownState == BUTTON_HOVER || shownState == BUTTON_CLICKED) frame = b->hoverFrame;
    // Tested last, so a pressed state passed in by the caller decides the frame even when the
    // button's own state is hover or clicked.
    if (shownState == BUTTON_PRESSED) frame = b->pressedFrame;
    if (!b->sprite || b->sprite->texture.id == 0) {
        DrawFallbackButton(b->x, b->y, b->width, b->height, shownState, false, nullptr, FONT_3X6);
        return;
    }
    Rectangle source = SpriteFrameSource(*b->sprite, frame, 0, 0);
    // Cuts the frame to the button's height from the top; the target rectangle copies the size, so
    // nothing is stretched.
    source.height = static_cast<float>(b->height);
    const Rectangle dest{static_cast<float>(b->x), static_cast<float>(b->y), source.width, source.height};
    DrawSpriteTexturePro(*b->sprite, source, dest, Vector2{0, 0}, 0.0f, WHITE);
}

// The frame height, but at most one slot. A missing sprite or a frame height of zero or less gives
// the full slot.
int SlotHeight(const UiButton* b) {
    const int frame = b->sprite ? b->sprite->frameHeight : kMapUiSlotHeight;
    return frame > 0 && frame < kMapUiSlotHeight ? frame : kMapUiSlotHeight;
}

bool KeyOrPadReleased(int keyA, int keyB, int pad) {
    return IsKeyReleased(keyA) || IsKeyReleased(keyB) || IsGamepadButtonReleased(0, pad);
}

// Steps 7 to 9: the side buttons, mode changes and zoom.
void RunSideButtons(const AutomapLayout& l) {
    AutomapViewState& a = gAutomap;
    const bool editing = gNoteEditor.open != 0;
    // Shortcuts are off while a note is edited, so typing an N or a minus does not change the mode
    // or zoom.
    const bool keys = !a.inputHold && !editing;
    bool clicked[kAutomapSideButtons] = {};
    for (int k = 0; k < kAutomapSideButtons; ++k) {
        UiButton* b = gGameButtons.automapSide[k];
        if (!b) continue;
        // Placed before UpdateUiButton, so that the hit test uses this frame's position; the
        // layout shifts if the scroll's size changes.
        b->x = l.x0 + kAutomapSideX;
        b->y = l.y0 + kAutomapSideOffsets[k];
        b->height = SlotHeight(b);
        if (!a.inputHold) UpdateUiButton(b);
        clicked[k] = b->state == BUTTON_CLICKED;
    }
    const bool keyboardOnly = gInput.device == INPUT_KEYBOARD;
    // The entries follow the order of the side buttons: zoom in, zoom out, move, walk, note. A new
    // button needs its entry at the same index.
    const bool held[kAutomapSideButtons] = {
        keys && (IsKeyDown(KEY_EQUAL) || IsKeyDown(KEY_KP_ADD) || IsGamepadButtonDown(0, kPadZoomIn)),
        keys && (IsKeyDown(KEY_MINUS) || IsKeyDown(KEY_KP_SUBTRACT) || IsGamepadButtonDown(0, kPadZoomOut)),
        keys && IsGamepadButtonDown(0, kPadMoveMode),
        keys && IsGamepadButtonDown(0, kPadWalkMode),
        keys && IsGamepadButtonDown(0, kPadNoteMode),
    };
    for (int k = 0; k < kAutomapSideButtons; ++k) {
        UiButton* b = gGameButtons.automapSide[k];
        if (!b) continue;
        // Buttons ahead of the move button give a negative number, which matches no mode, so the
        // zoom buttons do not show as current.
        const bool current = k - AUTOMAP_MOVE_MODE == a.mode;
        DrawSideButton(b, current || held[k] ? uint8_t{BUTTON_PRESSED} : b->state);
    }
    if (gInput.device == INPUT_GAMEPAD) {
        const int gx = l.x0 + kAutomapSideX + 3;
        DrawPadGlyphRightTrigger(gx, l.y0 + kAutomapSideOffsets[0] + 18, held[0]);
        DrawPadGlyphLeftTrigger(gx, l.y0 + kAutomapSideOffsets[1] + 18, held[1]);
        DrawPadGlyphFaceLeft(gx, l.y0 + kAutomapSideOffsets[2] + 18, held[2]);
        DrawPadGlyphFaceUp(gx, l.y0 + kAutomapSideOffsets[3] + 18, held[3]);
        DrawPadGlyphRightBumper(gx, l.y0 + kAutomapSideOffsets[4] + 18, held[4]);
    }
    if (a.inputHold) return;
    // Tab swaps move and walk mode and does nothing in note mode. The else-if chain below allows
    // one mode change per frame, so a single Tab cannot swap there and back.
    const bool tab = keys && keyboardOnly && IsKeyReleased(KEY_TAB);
    if (clicked[AUTOMAP_MOVE_MODE] || (keys && IsGamepadButtonReleased(0, kPadMoveMode)) ||
        (tab && a.mode == AUTOMAP_MODE_WALK)) {
        SetAutomapMode(AUTOMAP_MODE_MOVE);
    } else if (clicked[AUTOMAP_WALK_MODE] || (keys && IsGamepadButtonReleased(0, kPadWalkMode)) ||
               (tab && a.mode == AUTOMAP_MODE_MOVE)) {
        SetAutomapMode(AUTOMAP_MODE_WALK);
    } else if (clicked[AUTOMAP_NOTE_MODE] || (keys && IsGamepadButtonReleased(0, kPadNoteMode)) ||
               (keys && keyboardOnly && IsKeyReleased(KEY_N))) {
        SetAutomapMode(AUTOMAP_MODE_NOTE);
    }
    // Zooming in lowers the index, because zoom 0 has the largest cells.
    if (clicked[AUTOMAP_ZOOM_IN] || (keys && KeyOrPadReleased(KEY_EQUAL, KEY_KP_ADD, kPadZoomIn))) ZoomAutomap(-1);
    if (clicked[AUTOMAP_ZOOM_OUT] || (keys && KeyOrPadReleased(KEY_MINUS, KEY_KP_SUBTRACT, kPadZoomOut))) ZoomAutomap(1);
    for (UiButton* b : gGameButtons.automapSide) {
        // Takes back the clicked state once it has been handled, so one click does not act again.
        if (b && b->state == BUTTON_CLICKED) b->state = BUTTON_HOVER;
    }
}

// Whether the close button was clicked this frame.
bool RunCloseButton() {
    UiButton* b = gGameButtons.automapClose;
    if (!b) return false;
    b->x = kAutomapCloseX;
    b->y = kAutomapCloseY;
    if (!gAutomap.inputHold) UpdateUiButton(b);
    const bool clicked = b->state == BUTTON_CLICKED;
    DrawUiButtonOrFallback(b, "X", FONT_3X6);
    // Reset after drawing, so the clicked look is still shown for this frame. The result is also
    // returned during an inputHold; the caller does that check.
    if (clicked) b->state = BUTTON_NORMAL;
    return clicked;
}

// Sets the mode directly instead of through SetAutomapMode, so the zoom and a chosen target in
// gAutoWalk are left as they are.
void LeaveAutomap() {
    gAutomap.mode = AUTOMAP_MODE_MOVE;
    gAutomap.pressed = gAutomap.dragging = 0;
    gInput.cursor.active = 0;
    ClearPreview();
    gWorld.inGameScreen = SCREEN_EXPLORATION;
}

void DrawAutomapPointer(const AutomapLayout& l) {
    if (!IsPointerLive() || gPointerSuppressed) return;
    const int px = GetPointerX(), py = GetPointerY();
    // Off the map area, or without the cursor sheet, the game's normal pointer is drawn.
    if (!IsInAutomapArea(l, px, py) || !IsGfxLoaded(kGfxCursorSheet)) {
        DrawGamePointer();
        return;
    }
    static constexpr int kFrame[3] = {5, 6, 7};
    // The offsets put the picture's active spot on the pointer: in mode 0 a pointer at (320, 180)
    // draws frame 5 at (311, 168).
    static constexpr int kDx[3] = {-9, 0, -5};
    static constexpr int kDy[3] = {-12, 0, -17};
    const int m = gAutomap.mode >= 0 && gAutomap.mode < 3 ? gAutomap.mode : 0;
    DrawGfxCursorFrame(kGfxCursorSheet, px + kDx[m], py + kDy[m], WHITE, kFrame[m], 0, 0, 0.0f, 1.0f);
}

}  // namespace

// Built anew on each call. A copy kept across a zoom or centre change is stale and would map
// pixels to the wrong cells.
AutomapLayout CurrentAutomapLayout() {
    int width = 0, height = 0;
    ScrollSize(&width, &height);
    return GetAutomapLayout(width, height, gAutomap.zoom, gAutomap.centreX, gAutomap.centreY);
}

// The clamp can leave the party off the middle: at x = 290 the centre stops at 283.
void CentreAutomapOnParty() {
    gAutomap.centreX = ClampAutomapCentre(gWorld.x);
    gAutomap.centreY = ClampAutomapCentre(gWorld.y);
}

// Resets the mode, press and preview but keeps the zoom of the last visit.
void OpenAutomapCentred() {
    AutomapViewState& a = gAutomap;
    a.mode = AUTOMAP_MODE_MOVE;
    a.pressed = a.dragging = 0;
    a.inputConsumed = 0;
    ClearPreview();
    CentreAutomapOnParty();
    gWorld.inGameScreen = SCREEN_AUTOMAP;
}

void SetAutomapMode(int32_t mode) {
    AutomapViewState& a = gAutomap;
    if (mode < AUTOMAP_MODE_MOVE || mode > AUTOMAP_MODE_NOTE) return;
    if (mode != AUTOMAP_MODE_NOTE && gNoteEditor.open) CloseNoteEditor();
    // Choosing walk mode again keeps the target and preview; the other two modes drop both.
    if (mode != AUTOMAP_MODE_WALK) {
        ClearPreview();
        DropTarget();
    }
    if (mode == AUTOMAP_MODE_MOVE) {
        gInput.cursor.active = 0;
    } else if (a.mode != mode && PointerDevice()) {
        TurnPointerOn(CurrentAutomapLayout());
    }
    a.mode = mode;
}

void ZoomAutomap(int step) {
    const int32_t zoom = gAutomap.zoom + step;
    gAutomap.zoom = zoom < 0 ? 0 : zoom >= kAutomapZoomLevels ? int32_t{kAutomapZoomLevels - 1} : zoom;
    // The same pixel lies over another cell at the new zoom, so the preview is looked up afresh. A
    // chosen target is kept in map cells and needs no change.
    ClearPreview();
}

void ActOnAutomapCell(int32_t x, int32_t y) {
    AutomapViewState& a = gAutomap;
    AutoWalkState& w = gAutoWalk;
    if (a.mode == AUTOMAP_MODE_MOVE) {
        a.centreX = ClampAutomapCentre(x);
        a.centreY = ClampAutomapCentre(y);
        return;
    }
    if (a.mode != AUTOMAP_MODE_WALK) return;
    // Must come before the search below, which would otherwise pick the same target again instead
    // of starting the walk.
    if (w.targetChosen && x == w.targetX && y == w.targetY) {
        // If the walk does not start, the map stays open with the target still chosen.
        if (!StartAutoWalk()) return;
        // Set directly, because SetAutomapMode would call DropTarget and clear the target fields
        // of gAutoWalk just after the walk has begun.
        a.mode = AUTOMAP_MODE_MOVE;
        gInput.cursor.active = 0;
        ClearPreview();
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    int count = 0;
    if (IsExploredCell(x, y) && !IsPartyCell(x, y)) {
        count = FindAutomapPath(gWorld.x, gWorld.y, x, y, w.targetPath, kAutomapPathCapacity);
    }
    // A click on an unexplored cell, the party's cell or one without a path also drops the target
    // chosen before.
    if (count <= 0) {
        DropTarget();
        return;
    }
    w.targetChosen = 1;
    w.targetX = x;
    w.targetY = y;
    w.targetCount = count;
}

// Keeps the centre along with the pixel, because DragAutomap works from the start of the press and
// not from the previous frame.
void PressAutomap(int px, int py) {
    AutomapViewState& a = gAutomap;
    a.pressed = 1;
    a.dragging = 0;
    a.pressX = px;
    a.pressY = py;
    a.pressCentreX = a.centreX;
    a.pressCentreY = a.centreY;
}

void DragAutomap(int px, int py) {
    AutomapViewState& a = gAutomap;
    if (!a.pressed) return;
    const int d = kAutomapCellSizes[a.zoom >= 0 && a.zoom < kAutomapZoomLevels ? a.zoom : 0];
    const int dx = px - a.pressX;
    const int dy = py - a.pressY;
    // Moves of less than one cell still count as a click: at zoom 0, 18 pixels do not start a drag
    // but 19 do. Once set, the flag stays on for the rest of the press, even if the pointer
    // returns.
    if (std::abs(dx) >= d || std::abs(dy) >= d) a.dragging = 1;
    // Measured from the press, so rounding does not add up over frames. At zoom 0 a pull of 40
    // pixels to the right lowers centreX by 40 / 19 = 2.
    if (a.dragging) DragAutomapCentre(a.pressCentreX, a.pressCentreY, dx, dy, d, &a.centreX, &a.centreY);
}

void ResetAutomapView() {
    gAutomap = AutomapViewState{};
    // The plain reset leaves 0, which would make (0, 0) look like the cell already searched.
    gAutomap.previewX = gAutomap.previewY = -1;
    gKeyMapLatch = 0;
    CloseNoteEditor();
}

void UpdateAutomapInput() {
    AutomapViewState& a = gAutomap;
    a.inputConsumed = 0;
    if (gNoteEditor.open) {
        // An open editor gets the input first and the map takes none. inputConsumed stops
        // RunAutomapScreen from also closing the map on this frame.
        if (UpdateNoteEditor(gWorld.currentMap, gInput.cursor.active != 0)) a.inputConsumed = 1;
        return;
    }
    const AutomapLayout l = CurrentAutomapLayout();
    if (a.mode == AUTOMAP_MODE_NOTE) {
        // Covers a change to the pad or keyboard while note mode is already on: the virtual
        // pointer takes over from the current pointer position, clamped to the map.
        if (PointerDevice() && !gInput.cursor.active) {
            const int px = GetPointerX();  // the mouse on the virtual screen while the pointer is off
            const int py = GetPointerY();
            gInput.cursor.active = 1;
            gInput.cursor.x = static_cast<float>(px);
            gInput.cursor.y = static_cast<float>(py);
            gInput.cursor.velocityX = gInput.cursor.velocityY = 0.0f;
            ClampPointerToArea(l);
        } else if (gInput.device == INPUT_MOUSE_KEYBOARD) {
            gInput.cursor.active = 0;
        }
    }
    const bool virtualPointer = gInput.cursor.active != 0;
    if (virtualPointer && a.mode != AUTOMAP_MODE_MOVE) MoveVirtualPointer(l);
    MoveMapByInput(virtualPointer);
    // Comes after the map movement, so recentring wins when both happen in one frame.
    if (IsKeyReleased(KEY_C) || IsGamepadButtonPressed(0, kPadMap)) CentreAutomapOnParty();
    // Needs a new layout, since the steps above may have moved the centre and l still holds the
    // old one.
    HandlePointerActions(CurrentAutomapLayout(), virtualPointer);
}

void DrawAutomap() {
    const int mapping = GetBestKnowledgeSkill(SKILL_MAPPING);
    const AutomapLayout l = CurrentAutomapLayout();
    DrawGfxFrame(kGfxAutomapScroll, l.x0, l.y0, WHITE, -1, 0, 0, 0.0f, 1.0f);
    DrawCells(l, mapping);
    UpdateAndDrawPreview(l);
    DrawChosenPath(l);
    if (const MapRecord* map = gWorld.currentMap) {
        DrawTextAligned(UsableFont(GetGameFont(FONT_5X7)), map->name, l.x0 + 164, l.y0 + 210, GameFontSize(FONT_5X7),
                        1.0f, BLACK, 1, 0, 0);
    }
    RunSideButtons(l);
    // Mode and zoom are read again here, because RunSideButtons may just have changed them.
    DrawMapNotes(gWorld.currentMap, CurrentAutomapLayout(), gAutomap.mode == AUTOMAP_MODE_NOTE, GetPointerX(),
                 GetPointerY());
}

void RunAutomapScreen() {
    AutomapViewState& a = gAutomap;
    TriggerMappingTutorial();
    if (RunTutorialWindow()) {
        // Set on each frame the tutorial window takes, so the map starts out on hold afterwards
        // and waits until the keys in AnyHoldKeyDown are up.
        a.inputHold = 1;
        return;
    }
    if (a.inputHold && !AnyHoldKeyDown()) a.inputHold = 0;
    if (a.inputHold) {
        a.inputConsumed = 0;
    } else {
        UpdateAutomapInput();
    }
    // Returning before BeginScreenTarget matters: once begun, a frame has to reach
    // PresentScreenFrame.
    if (gWorld.inGameScreen != SCREEN_AUTOMAP) return;  // the walk started: exploration draws the next frame
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawDungeonView2D();
    DrawGameHud();
    DrawPartyPanel();
    DrawAutomap();
    // In move mode the virtual cursor is updated here; in the other modes MoveVirtualPointer has
    // already moved it.
    if (a.mode == AUTOMAP_MODE_MOVE && gInput.cursor.active) UpdateVirtualCursor();
    // Called on every frame, since it also draws the button; whether the click counts is decided
    // below.
    const bool closeClicked = RunCloseButton();
    if (!gNoteEditor.open && !a.inputConsumed && !a.inputHold) {
        if (closeClicked || IsKeyReleased(KEY_ESCAPE) || IsKeyReleased(KEY_M) ||
            IsGamepadButtonPressed(0, kPadCancel)) {
            LeaveAutomap();
        }
    }
    // Drawn last to lie over everything else, with a new layout because the buttons may have
    // changed the view.
    DrawAutomapPointer(CurrentAutomapLayout());
    PresentScreenFrame();
}
