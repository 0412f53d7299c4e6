// The chest and loot screen: a container beside the party's backpack, gold and items taken or stored.
#include "exploration/chest_screen.h"

#include <algorithm>
#include <cstdio>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "audio/sound.h"
#include "content/item_accessors.h"
#include "content/item_defs.h"
#include "core/game_logs.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "exploration/exploration_state.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "exploration/held_item.h"
#include "exploration/loot_container.h"
#include "party/give_items.h"
#include "party/item_info_panel.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/window_frames.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "world/floor_items.h"
#include "world/locks_traps.h"
#include "world/world_state.h"

// Shows an open container above the backpack and moves items and gold between it and the party.
// OpenChest sets gOpenContainer and switches the screen; RunChestScreen then draws each frame,
// lets either the keys or the pointer choose a cell in gChestScreen, and takes or stores on the
// action button. CloseChestScreen clears gOpenContainer, which can happen in the middle of a
// frame, so later steps test the pointer again. Loot uses the same screen but accepts no items,
// and what is left of it drops to the floor on closing.
ChestScreenState gChestScreen{-1, -1, 0, 0};

namespace {

constexpr int kViewX = 110, kViewY = 49;
constexpr int kViewHalfWidth = 210, kViewHalfHeight = 130;
constexpr const char* kWindowEntry = "gfx-chestcnt.png";
constexpr int kGfxSelectionFrame = 49;
constexpr int kGfxItemSheet = 138;
constexpr int kGfxPointerSheet = 2;
constexpr int kSoundLockFail = 19;
constexpr int kSoundChestOpen = 20;
constexpr int kSoundTakeItem = 21;
constexpr int kSoundCannotTake = 22;
constexpr int kSoundTakeGold = 23;
constexpr LogKind kLogWorld = 0;
constexpr LogKind kLogLock = 3;
constexpr LogKind kLogItem = 5;
constexpr int kMaxStack = 99;
constexpr int kPadFaceLeftCell = 97;
constexpr int kPadFaceUpCell = 109;
constexpr Color kHintColour{255, 244, 182, 255};
constexpr int kCountFontSize = 6;

constexpr const char* kTriedLockedText[2] = {"Tried to open a chest, but it is locked.", ""};
constexpr const char* kOpenedText[2] = {"Opened a chest.", ""};
// Passed to the log as a format with one int argument, so a text here may hold one %d and no other
// placeholder.
constexpr const char* kTookGoldText[2] = {"Took %d gold.", ""};
constexpr const char* kTookText[2] = {"Took %s.", ""};
constexpr const char* kPutText[2] = {"Put %s in the chest.", ""};
constexpr const char* kTakeText[2] = {"Take", ""};
constexpr const char* kStoreText[2] = {"Store", ""};
constexpr const char* kInfoText[2] = {"Info", ""};

const char* InLanguage(const char* const (&pair)[2]) { return pair[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0]; }

void PlayChestSound(int id, bool restart) {
    if (gSettings.effectsOn) PlaySoundSlot(FindSoundSlot(id), restart);
}

// Chooses between the two ways of control: when true, UpdateChestScreenHover sets the cursors from
// the pointer; when false, HandleChestScreenKeys moves them.
bool PointerMode() { return gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active; }

bool IsLootOpen() { return gOpenContainer == &gLootContainer.record && gLootContainer.loot; }

struct Corner {
    int x, y;
};
// Cells run row by row. With 4 columns and a step of 30, cell 7 lies at w.a + 206, w.e + 70, the
// same corner the hover test uses for the gold.
Corner ChestCell(const ChestWindowPlace& w, int k) {
    return {w.a + 116 + kChestCellStep * (k % kChestColumns), w.e + 40 + kChestCellStep * (k / kChestColumns)};
}
Corner BackpackCell(const ChestWindowPlace& w, int s) {
    return {w.a + 18 + kChestCellStep * (s % kChestBackpackColumns),
            w.e + 119 + kChestCellStep * (s / kChestBackpackColumns)};
}

// A chest keeps only an id and a count per cell, so the slot built here is unidentified. An empty
// cell or an id without a definition gives an empty slot.
ItemSlot ChestCellItem(const ChestRecord& chest, int k) {
    ItemDef* def = chest.itemIds[k] > 0 ? FindItemDefById(chest.itemIds[k]) : nullptr;
    return def ? ItemSlot{def, chest.itemCounts[k], 0, 0} : ItemSlot{};
}

void DrawCount(int x, int y, int count) {
    const SpriteImage* tag = GetGameScreenPicture(GSP_QUANTITY_TAG);
    if (tag) DrawSpriteFrame(tag, x + 14, y - 3, WHITE, 0, 0, 0, 0.0f, 1.0f);
    char text[12];
    std::snprintf(text, sizeof text, "%d", count);
    DrawTextAligned(UsableFont(GetGameFont(FONT_KINDLY)), text, x + 21, y + 2, kCountFontSize, 1.0f, kChestCountColour, 1,
                    1, 0);
}

void DrawItemCell(const ItemDef* def, int count, int x, int y) {
    if (!def) return;
    DrawGfxFrame(kGfxItemSheet, x + 1, y + 1, WHITE, def->iconFrame, 0, 0, 0.0f, 1.0f);
    if (count >= 2) DrawCount(x, y, count);
}

// Moves on one frame every second call and then holds the last one; MoveChestCursor sets both
// counters back to replay it.
void AdvanceSelection(ChestScreenState& s) {
    if (s.selectionFrame >= kChestSelectionLastFrame) return;
    if (++s.selectionTicks >= 2) {
        s.selectionTicks = 0;
        ++s.selectionFrame;
    }
}

void DrawHints(const char* action) {
    PadHintList hints{};
    int n = 0;
    if (action) hints[n++] = PadHint{kPadFaceLeftCell, action, &kHintColour};
    hints[n] = PadHint{kPadFaceUpCell, InLanguage(kInfoText), &kHintColour};
    DrawPadHintBar(136, 320, 366, GetGameFont(FONT_5X7), hints);
}

// Besides drawing the frame this fills gHoveredItem, which ShowCursorInfo and the take action
// depend on without a pointer. It runs from DrawChestGrid, before the keys of the same frame are
// read.
void DrawCursorSelection(const ChestWindowPlace& w) {
    ChestScreenState& s = gChestScreen;
    AdvanceSelection(s);
    const bool pad = gInput.device == INPUT_GAMEPAD;
    if (s.backpackCursor >= 0 && s.backpackCursor < kBackpackSize) {
        const Corner c = BackpackCell(w, s.backpackCursor);
        DrawGfxFrame(kGfxSelectionFrame, c.x - 1, c.y - 1, WHITE, s.selectionFrame, 0, 0, 0.0f, 1.0f);
        gHoveredItem = gParty.backpack[s.backpackCursor];
        if (pad && HasItem(gHoveredItem) && !IsLootOpen()) DrawHints(InLanguage(kStoreText));
    } else if (s.chestCursor >= 0 && s.chestCursor < kChestScreenCells) {
        const Corner c = ChestCell(w, s.chestCursor);
        DrawGfxFrame(kGfxSelectionFrame, c.x - 1, c.y - 1, WHITE, s.selectionFrame, 0, 0, 0.0f, 1.0f);
        gHoveredItem = ChestCellItem(*gOpenContainer, s.chestCursor);
        if (pad && HasItem(gHoveredItem)) DrawHints(InLanguage(kTakeText));
    }
}

void ShowCursorInfo(const ChestWindowPlace& w) {
    const bool held = IsKeyDown(KEY_I) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_UP);
    if (!held || !HasItem(gHoveredItem)) return;
    if (!gHoveredItem.identified &&
        GetPartyBestKnowledgeSkill(SKILL_ARTIFACTS) >= GetSlotItemIdentifyLevel(gHoveredItem)) {
        // Marks only the copy in gHoveredItem, so the panel shows the identified item while the
        // slot it came from keeps its own flag.
        gHoveredItem.identified = 1;
    }
    const ChestScreenState& s = gChestScreen;
    if (s.chestCursor >= 0) {
        const int col = s.chestCursor % kChestColumns, row = s.chestCursor / kChestColumns;
        // Both panels open 24 right of and 10 below their cell's corner. The pitch is written as
        // 30 here, so a change of kChestCellStep needs the same change in both calls.
        DrawItemInfoPanel(w.a + 140 + 30 * col, w.e + 50 + 30 * row, &gHoveredItem, -1);
    } else if (s.backpackCursor >= 0) {
        const int col = s.backpackCursor % kChestBackpackColumns, row = s.backpackCursor / kChestBackpackColumns;
        DrawItemInfoPanel(w.a + 42 + 30 * col, w.e + 129 + 30 * row, &gHoveredItem, -1);
    }
}

bool PointerIn(int px, int py, int x0, int y0, int x1, int y1) { return px >= x0 && px <= x1 && py >= y0 && py <= y1; }

}  // namespace

ChestWindowPlace PlaceChestWindow(int width, int height) {
    // Centres the window on x = 110 + 210 = 320 and y = 49 + 130 = 179. A 300 by 200 window gets
    // its corner at 170, 79.
    return {kViewX + kViewHalfWidth - width / 2, kViewY + kViewHalfHeight - height / 2};
}

// Falls back to the nominal size while the picture is not loaded. Drawing and hit tests both start
// from this place, so they stay aligned.
ChestWindowPlace CurrentChestWindow() {
    const SpriteImage* window = GetGameScreenPicture(GSP_CHEST_WINDOW);
    if (window && window->texture.id != 0 && window->texture.width > 0 && window->texture.height > 0) {
        return PlaceChestWindow(window->texture.width, window->texture.height);
    }
    return PlaceChestWindow(NominalPictureWidth(kWindowEntry), NominalPictureHeight(kWindowEntry));
}

void OpenChest(ChestRecord* chest) {
    if (!chest) return;
    // A lock id that names no lock record leaves the chest unlocked.
    if (FindClosedLock(chest->lock)) {
        // While a toast is still showing, another try at the lock adds no second message, log line
        // or sound.
        if (gStatusToast.frames > 0) return;
        ShowStatusToast(kStatusDefaultFrames, "%s", GetText(gLanguage, "lockedTXT"));
        AddAdventureLogLine(kLogLock, "%s", InLanguage(kTriedLockedText));
        PlayChestSound(kSoundLockFail, true);
        return;
    }
    // Starts as if the action button were down, so a press still held from opening the chest takes
    // nothing; RunChestScreen clears this after the release.
    gChestScreenStart = 1;
    gOpenContainer = chest;
    gChestScreen = ChestScreenState{-1, -1, 0, 0};
    gWorld.inGameScreen = SCREEN_CHEST;
    chest->opened = 1;
    AddAdventureLogLine(kLogWorld, "%s", InLanguage(kOpenedText));
    RollChestGold(chest);
    PlayChestSound(kSoundChestOpen, true);
}

int FindFreeChestSlot(const ChestRecord& chest) {
    for (int k = 0; k < kLootItems; ++k) {
        if (chest.itemIds[k] < 1) return k;
    }
    // The gold cell comes last and only counts as free without gold, because gold is drawn in
    // place of an item there. Stacks are not merged: each stored item needs a free cell.
    if (chest.itemIds[kChestGoldCell] < 1 && chest.gold < 1) return kChestGoldCell;
    return -1;
}

bool TakeChestGold() {
    ChestRecord* chest = gOpenContainer;
    if (!chest || chest->gold <= 0) return false;
    PlayChestSound(kSoundTakeGold, false);
    gParty.gold += chest->gold;
    AddAdventureLogLine(kLogItem, InLanguage(kTookGoldText), static_cast<int>(chest->gold));
    // Cleared last, since the log line above still reads the amount. The cell can then hold an
    // item.
    chest->gold = 0;
    return true;
}

// An empty backpack slot takes the whole cell; only without one does a stackable item top up
// existing stacks to 99. With 20 in the cell and stacks of 90 and 95, 9 and then 4 are moved, 7
// stay in the chest and the log names 13.
bool TakeChestItem(int cell) {
    ChestRecord* chest = gOpenContainer;
    if (!chest || cell < 0 || cell >= kChestScreenCells) return false;
    const ItemSlot item = ChestCellItem(*chest, cell);
    if (!HasItem(item)) return false;
    const bool known = GetPartyBestKnowledgeSkill(SKILL_ARTIFACTS) >= GetSlotItemIdentifyLevel(item);
    int moved = 0;
    uint8_t identified = 0;
    if (ItemSlot* slot = FindFreeBackpackSlot(&gParty)) {
        *slot = item;
        slot->identified = known ? 1 : item.identified;
        identified = slot->identified;
        moved = item.count;
        chest->itemIds[cell] = 0;
        chest->itemCounts[cell] = 0;
    } else if (item.item->stackable) {
        int left = item.count;
        for (ItemSlot& slot : gParty.backpack) {
            if (left <= 0) break;
            if (slot.item != item.item || slot.count > kMaxStack - 1) continue;
            const int n = std::min(left, kMaxStack - slot.count);
            // The moved pieces take on the flag of the stack they join; the log name follows the
            // first stack that took any.
            if (moved == 0) identified = slot.identified;
            slot.count += n;
            left -= n;
            moved += n;
        }
        chest->itemCounts[cell] = static_cast<uint8_t>(left);
        if (left <= 0) chest->itemIds[cell] = 0;
    }
    // Reached with 0 when the backpack has no free slot and the item cannot stack or its stacks
    // are full.
    if (moved == 0) {
        PlayChestSound(kSoundCannotTake, false);
        return false;
    }
    // Once the cell is empty the hovered copy must go too, or it would still pass for an item
    // under the cursor.
    if (chest->itemIds[cell] == 0) gHoveredItem = ItemSlot{};
    AddAdventureLogLine(kLogItem, InLanguage(kTookText), GetItemDisplayName(item.item, identified != 0, moved));
    PlayChestSound(kSoundTakeItem, false);
    return true;
}

bool StoreBackpackItem(int slot) {
    ChestRecord* chest = gOpenContainer;
    if (!chest || IsLootOpen() || slot < 0 || slot >= kBackpackSize || !HasItem(gParty.backpack[slot])) {
        return false;
    }
    const int k = FindFreeChestSlot(*chest);
    if (k < 0) {
        PlayChestSound(kSoundCannotTake, false);
        return false;
    }
    ItemSlot& item = gParty.backpack[slot];
    chest->itemIds[k] = item.item->id;
    // The chest's count is one byte; the clamp keeps a large count from wrapping, so 300 becomes
    // 255 and not 44.
    chest->itemCounts[k] = static_cast<uint8_t>(std::clamp(item.count, 0, 255));
    AddAdventureLogLine(kLogItem, InLanguage(kPutText), GetItemDisplayName(item.item, item.identified != 0, item.count));
    // item refers to the slot itself, so it is emptied only after the id, the count and the log
    // text have been read.
    item = ItemSlot{};
    PlayChestSound(kSoundTakeItem, false);
    return true;
}

void CloseChestScreen() {
    gInput.keyboardLatch = kChestCloseLatchFrames;
    gWorld.inGameScreen = SCREEN_EXPLORATION;
    // From here on callers must not use the container; RunChestScreen and DrawChestGrid read this
    // pointer again for that reason. The loot below is reached through gLootContainer instead.
    gOpenContainer = nullptr;
    if (gLootContainer.loot) {
        ChestRecord& loot = gLootContainer.record;
        for (int k = 0; k < kLootItems; ++k) {
            if (loot.itemIds[k] < 1 || loot.itemCounts[k] == 0) continue;
            // An item that finds no free floor slot is lost.
            AddFloorItem(loot.itemIds[k], CurrentMapId(), gWorld.x, gWorld.y, loot.itemCounts[k], 1, 1);
        }
        // Cleared after the drop, so closing another container later does not put the same items
        // on the floor again.
        gLootContainer.loot = 0;
    }
}

void MoveChestCursor(ChestScreenState& s, ChestMove move) {
    int32_t& chest = s.chestCursor;
    int32_t& pack = s.backpackCursor;
    switch (move) {
        case CHEST_MOVE_DOWN:
            if (pack >= 0) {
                // With rows of 8, slot 31 moves to 39; from 32 on there is no row below and the
                // cursor stays.
                if (pack <= 31) pack += kChestBackpackColumns;
            } else if (chest >= 4) {
                // The lower chest row, cells 4..7, leads to backpack slots 3..6, which lie roughly
                // beneath it. Setting the other cursor to -1 keeps just one active.
                pack = chest - 1;
                chest = -1;
            } else if (chest >= 0) {
                chest += kChestColumns;
            }
            break;
        case CHEST_MOVE_UP:
            if (pack >= 0 && pack < kChestBackpackColumns) {
                // The way back from the top backpack row: slots 3..6 return to cells 4..7, and
                // slots further out go to the nearer end, 0..2 to cell 4 and 7 to cell 7.
                static constexpr int kUpInto[kChestBackpackColumns] = {4, 4, 4, 4, 5, 6, 7, 7};
                chest = kUpInto[pack];
                pack = -1;
            } else if (pack >= kChestBackpackColumns) {
                pack -= kChestBackpackColumns;
            } else if (chest >= 4) {
                chest -= kChestColumns;
            }
            break;
        case CHEST_MOVE_LEFT:
            if (pack >= 0) {
                // Left and right follow the slot numbers, so they cross from one row to the next
                // and stop only at the first and last cell.
                pack = std::max(0, pack - 1);
            } else if (chest >= 0) {
                chest = std::max(0, chest - 1);
            }
            break;
        case CHEST_MOVE_RIGHT:
            if (pack >= 0) {
                pack = std::min(kBackpackSize - 1, pack + 1);
            } else if (chest >= 0) {
                chest = std::min(kChestScreenCells - 1, chest + 1);
            }
            break;
    }
    s.selectionFrame = 0;
    s.selectionTicks = 0;
}

void HandleChestScreenKeys() {
    ChestScreenState& s = gChestScreen;
    // Without a selection, as after opening or after the pointer left every cell, the keys start
    // at the first chest cell.
    if (s.chestCursor < 0 && s.backpackCursor < 0) s.chestCursor = 0;
    UiButton* close = gGameButtons.chestClose;
    const bool leaveHeld = IsKeyDown(KEY_ESCAPE) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    static uint8_t leavePressed = 0;  // stands in for the close button's pressed look when it is missing
    // Closing waits for the release: holding the key only records it, and the first frame with it
    // up leaves. The early return skips cursor moves once the container is gone.
    if (leaveHeld) {
        if (close && close->state == BUTTON_NORMAL) close->state = BUTTON_PRESSED;
        leavePressed = 1;
    } else if (leavePressed) {
        leavePressed = 0;
        if (close) close->state = BUTTON_NORMAL;
        CloseChestScreen();
        return;
    }
    const bool down = IsKeyNavDownRepeat() || IsPadNavDownRepeat();
    // Each direction excludes those after it, so one frame makes at most one move: down, then up,
    // left, right.
    const bool up = !down && (IsKeyNavUpRepeat() || IsPadNavUpRepeat());
    const bool left = !down && !up && (IsKeyNavLeftRepeat() || IsPadNavLeftRepeat());
    const bool right = !down && !up && !left && (IsKeyNavRightRepeat() || IsPadNavRightRepeat());
    if (down) MoveChestCursor(s, CHEST_MOVE_DOWN);
    if (up) MoveChestCursor(s, CHEST_MOVE_UP);
    if (left) MoveChestCursor(s, CHEST_MOVE_LEFT);
    if (right) MoveChestCursor(s, CHEST_MOVE_RIGHT);
}

// Does nothing in key mode, so the cursor set by the keys survives. Otherwise the selection is
// rebuilt from scratch each frame.
void UpdateChestScreenHover() {
    if (!PointerMode() || !gOpenContainer) return;
    ChestScreenState& s = gChestScreen;
    gHoveredItem = ItemSlot{};
    const int px = GetPointerX(), py = GetPointerY();
    const ItemSlot hand = HandItemAt(gParty, px, py);
    // An item in a party member's hand wins over the window. Both cursors go to -1, so the action
    // button neither takes nor stores.
    if (HasItem(hand)) {
        gHoveredItem = hand;
        s.chestCursor = -1;
        s.backpackCursor = -1;
        return;
    }
    const ChestWindowPlace w = CurrentChestWindow();
    s.backpackCursor = -1;
    for (int slot = 0; slot < kBackpackSize; ++slot) {
        const Corner c = BackpackCell(w, slot);
        // Covers 27 by 27 pixels like a chest cell, but shifted by one: c.x + 1 to c.x + 27 here,
        // against c.x to c.x + 26 there.
        if (HasItem(gParty.backpack[slot]) && px > c.x && px <= c.x + 27 && py > c.y && py <= c.y + 27) {
            gHoveredItem = gParty.backpack[slot];
            s.backpackCursor = slot;
        }
    }
    s.chestCursor = -1;
    const ChestRecord& chest = *gOpenContainer;
    if (!HasItem(gHoveredItem)) {
        for (int k = 0; k < kChestScreenCells; ++k) {
            const Corner c = ChestCell(w, k);
            if (chest.itemIds[k] > 0 && PointerIn(px, py, c.x, c.y, c.x + 26, c.y + 26)) {
                gHoveredItem = ChestCellItem(chest, k);
                s.chestCursor = k;
            }
        }
    }
    // Gold sets only the cursor and leaves gHoveredItem empty, as it is no item; RunChestScreen
    // recognises it by the cell number.
    if (!HasItem(gHoveredItem) && s.chestCursor < 0 && chest.gold >= 1 &&
        PointerIn(px, py, w.a + 206, w.e + 70, w.a + 232, w.e + 96)) {
        s.chestCursor = kChestGoldCell;
    }
}

void DrawChestGrid() {
    const ChestRecord* chest = gOpenContainer;
    if (!chest) return;
    const ChestWindowPlace w = CurrentChestWindow();
    DrawSpriteFrame(GetGameScreenPicture(GSP_CHEST_WINDOW), w.a, w.e, WHITE, 0, 0, 0, 0.0f, 1.0f);
    for (int slot = 0; slot < kBackpackSize; ++slot) {
        const ItemSlot& item = gParty.backpack[slot];
        const Corner c = BackpackCell(w, slot);
        if (HasItem(item)) DrawItemCell(item.item, item.count, c.x, c.y);
    }
    for (int k = 0; k < kChestScreenCells; ++k) {
        if (k == kChestGoldCell && chest->gold > 0) continue;
        const Corner c = ChestCell(w, k);
        const ItemDef* def = chest->itemIds[k] > 0 ? FindItemDefById(chest->itemIds[k]) : nullptr;
        DrawItemCell(def, chest->itemCounts[k], c.x, c.y);
    }
    if (chest->gold > 0) {
        const SpriteImage* gold = GetGameScreenPicture(GSP_CHEST_GOLD);
        if (gold) DrawSpriteFrame(gold, w.a + 207, w.e + 71, WHITE, 0, 0, 0, 0.0f, 1.0f);
        const SpriteImage* tag = GetGameScreenPicture(GSP_QUANTITY_TAG);
        if (tag) DrawSpriteFrame(tag, w.a + 220, w.e + 67, WHITE, 0, 0, 0, 0.0f, 1.0f);
        char text[12];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(chest->gold));
        DrawTextAligned(UsableFont(GetGameFont(FONT_KINDLY)), text, w.a + 227, w.e + 72, kCountFontSize, 1.0f,
                        kChestCountColour, 1, 1, 0);
    }
    if (!PointerMode()) DrawCursorSelection(w);
    UiButton* close = gGameButtons.chestClose;
    if (!close) return;
    // The window's place depends on its picture, so the button is moved before UpdateUiButton
    // tests the pointer against it.
    close->x = w.a + 235;
    close->y = w.e + 7;
    if (PointerMode()) UpdateUiButton(close);
    DrawUiButton(close, 255, 0);
    if (close->state == BUTTON_CLICKED) {
        // The button outlives this visit, so its click is used up here; left as it is, it would
        // close the next chest at once.
        close->state = BUTTON_NORMAL;
        CloseChestScreen();
    }
}

void RunChestScreen() {
    if (!gOpenContainer) {
        gWorld.inGameScreen = SCREEN_EXPLORATION;
        return;
    }
    // A missing pad counts as a button that is up.
    if (!IsMouseButtonDown(MOUSE_BUTTON_LEFT) && !IsKeyDown(KEY_SPACE) &&
        !IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_LEFT)) {
        // Once all three action buttons are up, the next press may act.
        gChestScreenStart = 0;
    }
    if (gViewCamera.is3D) {
        // The 3D view is rendered before the screen target begins; inside the target only its
        // finished picture is drawn.
        AimViewCamera(0.0f, 0.0f);
        RenderDungeonView3D();
    }
    BeginScreenTarget();
    ClearBackground(BLACK);
    if (gViewCamera.is3D) {
        DrawDungeonView3DTargets(WHITE);
    } else {
        DrawDungeonView2D();
    }
    DrawGameHud();
    DrawPartyPanel();
    DrawChestGrid();
    const ChestWindowPlace w = CurrentChestWindow();
    // Tested again because a click on the close button inside DrawChestGrid may have ended the
    // visit.
    if (gOpenContainer && !PointerMode()) {
        HandleChestScreenKeys();
        ShowCursorInfo(w);
    }
    UpdateChestScreenHover();
    UpdateHeldItem(false);
    const ChestScreenState& s = gChestScreen;
    // Read after the keys and the hover, so a chest closed earlier in this frame gives null here
    // and neither take nor store is set.
    const ChestRecord* chest = gOpenContainer;
    bool take = false, store = false;
    if (chest && s.chestCursor >= 0 && s.chestCursor < kChestScreenCells) {
        // The gold cell counts as a take whatever it holds; the action below then picks gold or an
        // item, or does nothing if it is empty.
        take = s.chestCursor == kChestGoldCell || chest->itemIds[s.chestCursor] != 0;
    }
    if (chest && !take && s.backpackCursor >= 0 && s.backpackCursor < kBackpackSize) {
        store = HasItem(gParty.backpack[s.backpackCursor]) && !IsLootOpen();
    }
    if (PointerMode()) {
        if (take || store) {
            DrawGfxCursorFrame(kGfxPointerSheet, GetPointerX() - 4, GetPointerY() - 2, WHITE, 1, 0, 0, 0.0f, 1.0f);
        } else if (!gPointerSuppressed) {
            DrawGamePointer();
        }
    }
    const bool actionHeld = IsMouseButtonDown(MOUSE_BUTTON_LEFT) || IsKeyDown(KEY_SPACE) ||
                            IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    if ((take || store) && actionHeld && gChestScreenStart == 0) {
        // One press does one action, however long the button is held.
        gChestScreenStart = 1;
        // Gold goes first; an item in the same cell needs another press.
        if (take && s.chestCursor == kChestGoldCell && chest->gold > 0) {
            TakeChestGold();
        } else if (take) {
            if (HasItem(gHoveredItem)) TakeChestItem(s.chestCursor);
        } else {
            StoreBackpackItem(s.backpackCursor);
        }
    }
    // Also reached when the chest was closed during this frame, so the target begun above is still
    // finished and shown.
    PresentScreenFrame();
}
