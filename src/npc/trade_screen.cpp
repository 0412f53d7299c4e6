// The trade screen: the trader's wares and the party's backpack in one panel over the view, bought with a
// click and sold through a confirmation box.
#include "npc/trade_screen.h"

#include <cstdio>
#include <cstring>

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
#include "exploration/exploration_frame.h"
#include "exploration/exploration_view.h"
#include "exploration/game_hud.h"
#include "exploration/game_screen_assets.h"
#include "npc/npc_encounter.h"
#include "npc/npc_encounter_state.h"
#include "npc/trade_prices.h"
#include "party/give_items.h"
#include "party/item_info_panel.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/ui_button.h"
#include "ui/window_frames.h"
#include "world/dialogue.h"
#include "world/npc_table.h"

// Runs the trade window frame by frame on the shared gTrade state. OpenTrade must come first, as
// it places the panel, clears the state and creates the close button; RunTradeScreen then fades
// the panel in and afterwards draws it and hands input either to the grid or, while a sale waits
// for an answer, to the confirmation box. Buying happens at once, whereas selling stores a slot
// and a price that ConfirmSell settles later. Actions fire on release, found by comparing the
// inputs with last frame's latches, so each path that changes mode has to leave the latches in a
// fitting state.
TradeState gTrade;

namespace {

constexpr int kGfxTradePanel = 602;
constexpr int kGfxNavigationCategory = 4;
constexpr int kGfxCloseButton = 159;
constexpr int kGfxSelectSlot = 49;
constexpr int kGfxItemIcons = 138;
constexpr int kGfxPointerSheet = 2;
constexpr int kLastGfx = 866;
constexpr int kSoundBought = 21;
constexpr int kSoundRefused = 22;
constexpr int kSoundSold = 23;
constexpr int kRefusalFrames = 60;
constexpr int kArtifactsSkill = 8;
constexpr LogKind kLogTrade = 5;

// The buttons are created once on first use and then reused; OK and Cancel stay null until
// ConfirmSell first runs.
UiButton* gCloseButton = nullptr;
SpriteButton* gOkButton = nullptr;
SpriteButton* gCancelButton = nullptr;

bool PadPresent() { return IsGamepadAvailable(0); }
bool PadDown(int button) { return PadPresent() && IsGamepadButtonDown(0, button); }

void PlayTradeSound(int id) {
    if (!gSettings.effectsOn) return;
    // A sound id without a slot is skipped silently.
    if (SoundSlot* slot = FindSoundSlot(id)) PlaySoundSlot(slot, true);
}

void Refuse(const char* text) {
    // The toast's frames are counted down in RunTradeScreen, which also draws it over the panel.
    ShowStatusToast(kRefusalFrames, "%s", text);
    PlayTradeSound(kSoundRefused);
}

// The order of the entries has to match the TRADE_GRID_ indices, because the latches and the
// current inputs are both read through them.
std::array<uint8_t, 5> ReadGridInputs() {
    return {static_cast<uint8_t>(IsKeyDown(KEY_SPACE)), static_cast<uint8_t>(PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)),
            static_cast<uint8_t>(IsMouseButtonDown(MOUSE_BUTTON_LEFT)), static_cast<uint8_t>(IsKeyDown(KEY_ESCAPE)),
            static_cast<uint8_t>(PadDown(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT))};
}

// The order has to match the TRADE_BOX_ indices. Both Enter keys share one entry, so letting go of
// one while the other is held is not a release.
std::array<uint8_t, 4> ReadBoxInputs() {
    return {static_cast<uint8_t>(IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_KP_ENTER)),
            static_cast<uint8_t>(IsKeyDown(KEY_ESCAPE)), static_cast<uint8_t>(PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN)),
            static_cast<uint8_t>(PadDown(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT))};
}

// The code that prices an item tests gCurrentNpc first, so the 1 returned without a trader does
// not enter a price.
int32_t Adjust() { return gCurrentNpc != nullptr ? gCurrentNpc->priceAdjustPercent : 1; }

void DrawCentred(const char* text, int x, int y, GameFontId id, Color colour) {
    DrawTextAligned(UsableFont(GetGameFont(id)), text, x, y, GameFontSize(id), 1.0f, colour, 1, 1, 0);
}

void DrawTag(int value, int x, int y) {
    DrawSpriteFrame(GetGameScreenPicture(GSP_QUANTITY_TAG), x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    DrawTextAligned(UsableFont(gFonts[FONT_KINDLY]), text, x + 7, y + 5, 6, 1.0f, kTradeTagColour, 1, 1, 0);
}

void DrawIcon(const ItemDef* def, int x, int y) {
    if (def != nullptr) DrawGfxFrame(kGfxItemIcons, x, y, WHITE, def->iconFrame, 0, 0, 0.0f, 1.0f);
}

// The cell's top-left corner of its 28 x 28 area.
void CellCorner(const TradeCell& cell, int* x, int* y) {
    // The same offsets as in HitTradeCell, so the frame lies on the area that reacts to the
    // pointer. Ware 10 is column 2, row 1, at 113, 45 from the panel's corner; backpack slot 10 is
    // at 113, 124. One index must be set, as -1 in both would give a negative column.
    const int index = cell.ware >= 0 ? cell.ware : cell.backpack;
    *x = gTrade.panelX + 53 + kTradePitch * (index % kTradeColumns);
    *y = gTrade.panelY + (cell.ware >= 0 ? 15 : 94) + kTradePitch * (index / kTradeColumns);
}

// The slot a cell shows: a ware as identified with its stock as count, or the backpack slot.
bool CellSlot(const TradeCell& cell, ItemSlot* out) {
    *out = ItemSlot{};
    if (cell.ware >= 0 && gCurrentNpc != nullptr) {
        ItemDef* def = GetWareItem(*gCurrentNpc, cell.ware);
        if (def == nullptr) return false;
        out->item = def;
        // The stock is copied as it is, so an unlimited ware shows up here with a count of 255.
        out->count = gCurrentNpc->goodsCounts[cell.ware];
        out->identified = 1;
        return true;
    }
    if (cell.backpack >= 0 && cell.backpack < kBackpackSize) {
        *out = gParty.backpack[cell.backpack];
        return out->item != nullptr;
    }
    return false;
}

// Called when the selection changes, so that the frame's animation plays from its start on the new
// cell.
void RestartSelectionFrame() {
    gTrade.selectionFrame = 0;
    gTrade.selectionTick = 0;
}

void StepAndDrawSelectionFrame(const TradeCell& cell) {
    if (cell.ware < 0 && cell.backpack < 0) return;
    ++gTrade.selectionTick;
    // The picture advances on every second call and rests on frame 5, which it reaches at tick 10.
    if (gTrade.selectionTick % 2 == 0 && gTrade.selectionFrame < 5) ++gTrade.selectionFrame;
    int x = 0, y = 0;
    CellCorner(cell, &x, &y);
    DrawGfxFrame(kGfxSelectSlot, x, y, WHITE, gTrade.selectionFrame, 0, 0, 0.0f, 1.0f);
}

// The price tooltip of a cell holding an item.
void DrawPriceTooltip(const TradeCell& cell, const ItemSlot& slot, int x, int y) {
    if (!gTooltipSwitch || gCurrentNpc == nullptr) return;
    static char text[160];
    if (cell.ware >= 0) {
        // The price comes from the same call that BuyTradeWare uses, so the tooltip shows what a
        // click would charge; the sale text below matches RequestTradeSale in the same way.
        std::snprintf(text, sizeof text, "%s wants %d gold for %s", GetTraderName(), GetBuyPrice(slot.item, Adjust()),
                      slot.item->name);
    } else {
        std::snprintf(text, sizeof text, "%s will pay you %d gold for %s", GetTraderName(),
                      GetSellPrice(slot.item, Adjust()), GetUnidentifiedKindLabel(slot));
    }
    DrawTooltip(text, UsableFont(GetGameFont(FONT_5X7)), x, y);
}

void ActOnCell(const TradeCell& cell) {
    // A ware is bought straight away, while a backpack item only opens the confirmation box.
    if (cell.ware >= 0) {
        BuyTradeWare(cell.ware);
    } else if (cell.backpack >= 0 && gParty.backpack[cell.backpack].item != nullptr) {
        RequestTradeSale(cell.backpack);
    }
}

void RunPointerGrid(const std::array<uint8_t, 5>& now) {
    TradeState& t = gTrade;
    const int px = GetPointerX();
    const int py = GetPointerY();
    const TradeCell hovered = HitTradeCell(t.panelX, t.panelY, px, py);
    if (!(hovered == t.selection)) RestartSelectionFrame();
    // The selection follows the pointer even off the grid, where it becomes empty; RunKeyGrid
    // picks a new starting cell when the keys take over.
    t.selection = hovered;
    StepAndDrawSelectionFrame(hovered);
    const bool info = IsMouseButtonDown(MOUSE_BUTTON_RIGHT) ||
                      (gInput.cursor.active && (IsKeyDown(KEY_PERIOD) || PadDown(GAMEPAD_BUTTON_RIGHT_FACE_UP)));
    ItemSlot slot;
    if (CellSlot(hovered, &slot)) {
        gHoveredItem = slot;
        DrawGfxCursorFrame(kGfxPointerSheet, px - 4, py - 2, WHITE, 1, 0, 0, 0.0f, 1.0f);
        // Tells RunTradeScreen that a cursor is already drawn this frame, so it leaves out the
        // usual pointer.
        t.handDrawn = 1;
        if (info) {
            ItemSlot copy = slot;  // the panel may identify its copy, never the slot
            DrawItemInfoPanel(px + 2, py + 22, &copy, -1);
        } else {
            DrawPriceTooltip(hovered, slot, px, py + 32);
        }
    }
    // The cell under the pointer at release counts, not the one where the button went down, so
    // moving off the grid before letting go cancels the click.
    if (t.gridLatches[TRADE_GRID_MOUSE] && !now[TRADE_GRID_MOUSE]) ActOnCell(hovered);
}

void RunKeyGrid(const std::array<uint8_t, 5>& now) {
    TradeState& t = gTrade;
    // Nothing is selected after opening or after the pointer has left the grid, and the keys need
    // a cell to start from.
    if (t.selection.ware < 0 && t.selection.backpack < 0) {
        t.selection = TradeCell{0, -1};
        RestartSelectionFrame();
    }
    const struct {
        bool fired;
        TradeMove move;
    } moves[4] = {{IsKeyNavDownRepeat() || IsPadNavDownRepeat(), TRADE_MOVE_DOWN},
                  {IsKeyNavUpRepeat() || IsPadNavUpRepeat(), TRADE_MOVE_UP},
                  {IsKeyNavLeftRepeat() || IsPadNavLeftRepeat(), TRADE_MOVE_LEFT},
                  {IsKeyNavRightRepeat() || IsPadNavRightRepeat(), TRADE_MOVE_RIGHT}};
    // Each direction that fired is applied in turn, so down and right in the same frame move the
    // selection diagonally.
    for (const auto& m : moves) {
        if (!m.fired) continue;
        t.selection = MoveTradeSelection(t.selection, m.move);
        RestartSelectionFrame();
    }
    if ((t.gridLatches[TRADE_GRID_SPACE] && !now[TRADE_GRID_SPACE]) ||
        (t.gridLatches[TRADE_GRID_PAD_DOWN] && !now[TRADE_GRID_PAD_DOWN])) {
        ActOnCell(t.selection);
        // The box has just opened, so no tooltip or info panel is drawn; ConfirmSell takes over
        // from the next frame.
        if (t.confirmOpen) return;
    }
    ItemSlot slot;
    // Read again after the action, because buying the last copy may have emptied the selected
    // cell.
    if (!CellSlot(t.selection, &slot)) return;
    int x = 0, y = 0;
    CellCorner(t.selection, &x, &y);
    if (IsKeyDown(KEY_I) || PadDown(GAMEPAD_BUTTON_RIGHT_FACE_UP)) {
        if (t.selection.ware >= 0) {
            DrawItemInfoPanel(x + 24, y + 10, &slot, -1);
        } else {
            DrawItemInfoPanel(x + 24, y + 10, &gParty.backpack[t.selection.backpack], -1);  // as the slot has it
        }
    } else {
        DrawPriceTooltip(t.selection, slot, x + 14, y + 40);
    }
}

}  // namespace

const char* GetTraderName() {
    const Dialogue* dialogue = gCurrentNpc != nullptr ? gCurrentNpc->dialogue : nullptr;
    return dialogue != nullptr ? dialogue->name : "Trader";
}

void EnsureTradeCloseButton() {
    if (gCloseButton == nullptr) gCloseButton = NewUiButton(0, 0, 11, 12, nullptr, 0, 1, 2, nullptr, 0, -1);
    // Fetched on each call and not just at creation, so the button follows the graphic as it is
    // loaded now.
    gCloseButton->sprite = GetLoadedGfxSprite(kGfxCloseButton);
}

// Called by ConfirmSell on each frame: the buttons are made once, and their slices are set again
// each time.
void EnsureSellConfirmButtons() {
    const SpriteImage* slices = GetGameScreenPicture(GSP_BUTTON_SLICES);
    if (gOkButton == nullptr) gOkButton = NewSliceCaptionButton(slices, 30, 13, "OK", kGameCaptionBrown, kGameCaptionLight);
    if (gCancelButton == nullptr) {
        gCancelButton = NewSliceCaptionButton(slices, 45, 13, "Cancel", kGameCaptionBrown, kGameCaptionLight);
    }
    gOkButton->sprite = slices;
    gCancelButton->sprite = slices;
}

void OpenTrade() {
    TradeState& t = gTrade;
    // Loads the graphics of the navigation category that are registered but not yet loaded. This
    // comes before the panel is measured, since its size is taken from the loaded texture.
    for (int id = 1; id <= kLastGfx; ++id) {
        if (GetGfxCategory(id) == kGfxNavigationCategory && GetGfxState(id) == GFX_REGISTERED) EnsureGfxLoaded(id);
    }
    const SpriteImage* panel = IsGfxLoaded(kGfxTradePanel) ? GetLoadedGfxSprite(kGfxTradePanel) : nullptr;
    const bool sized = panel != nullptr && panel->texture.width > 0 && panel->texture.height > 0;
    // Without a usable texture the nominal size keeps the layout valid, and the fallback panel is
    // drawn to that size.
    t.panelWidth = sized ? panel->texture.width : NominalPictureWidth("npc-trade.png");
    t.panelHeight = sized ? panel->texture.height : NominalPictureHeight("npc-trade.png");
    // Centres the panel in the view: one that is 40 px narrower starts 20 px in. The other
    // positions in the window are offsets from this corner.
    t.panelX = static_cast<int32_t>(kViewRect.x) + (static_cast<int32_t>(kViewRect.width) - t.panelWidth) / 2;
    t.panelY = static_cast<int32_t>(kViewRect.y) + (static_cast<int32_t>(kViewRect.height) - t.panelHeight) / 2;
    t.alpha = 0.0f;
    // While this is 0 RunTradeScreen only fades the panel in, so the grid takes no input yet.
    t.shown = 0;
    t.confirmOpen = 0;
    t.selection = TradeCell{};
    t.gridLatches = {};
    t.boxLatches = {};
    t.closePressed = t.okPressed = t.cancelPressed = 0;
    RestartSelectionFrame();
    EnsureTradeCloseButton();
}

void CloseTrade() {
    TradeState& t = gTrade;
    t.alpha = 0.0f;
    t.shown = 0;
    // An unanswered sale is dropped here; the item and the gold have not been touched at that
    // point.
    t.confirmOpen = 0;
    t.selection = TradeCell{};
    t.gridLatches = {};
    t.boxLatches = {};
    t.closePressed = 0;
    ReturnToNpcMenu();
}

void BuyTradeWare(int ware) {
    if (gCurrentNpc == nullptr) return;
    // Looked up before the purchase because selling the last copy clears the cell, and the log
    // line still needs the name.
    ItemDef* def = GetWareItem(*gCurrentNpc, ware);
    if (def == nullptr) return;
    const int32_t price = GetBuyPrice(def, Adjust());
    // BuyWareAt repeats the checks itself and reports a refusal without changing anything, so the
    // gold and backpack are not tested here.
    switch (BuyWareAt(gCurrentNpc, &gParty, ware, price, nullptr)) {
        case TRADE_NOT_ENOUGH_GOLD: Refuse("Not enough gold!"); break;
        case TRADE_BACKPACK_FULL: Refuse("Backpack is full!"); break;
        case TRADE_DONE:
            AddAdventureLogLine(kLogTrade, "Bought %s for %d gold.", def->name, price);
            PlayTradeSound(kSoundBought);
            break;
        default: break;
    }
}

void RequestTradeSale(int slot) {
    if (gCurrentNpc == nullptr || slot < 0 || slot >= kBackpackSize || gParty.backpack[slot].item == nullptr) return;
    const int32_t price = GetSellPrice(gParty.backpack[slot].item, Adjust());
    // Checked before asking, so the player is not offered a sale that the trader cannot pay for.
    if (CheckSale(*gCurrentNpc, price) != TRADE_DONE) {
        Refuse("Not enough gold!");
        return;
    }
    TradeState& t = gTrade;
    t.confirmOpen = 1;
    t.confirmSlot = slot;
    // The price is fixed now, and the question, the payment and the log line all use this stored
    // value.
    t.confirmPrice = price;
    // Keys already held count as last frame's state, so an Enter held since before the box opened
    // is no new press, and releasing it does not confirm the sale.
    t.boxLatches = ReadBoxInputs();
    t.okPressed = t.cancelPressed = 0;
}

void DrawTradePanel() {
    TradeState& t = gTrade;
    const int x = t.panelX;
    const int y = t.panelY;
    if (IsGfxLoaded(kGfxTradePanel)) {
        DrawGfxFrame(kGfxTradePanel, x, y, WHITE, 0, 0, 0, 0.0f, 1.0f);
    } else {
        DrawFallbackPanel(x, y, t.panelWidth, t.panelHeight);
    }
    const NpcRecord* npc = gCurrentNpc;
    // Without a trader only the background is drawn, and the close button is neither drawn nor
    // updated.
    if (npc == nullptr) return;
    if (npc->portraitGfxId >= 1 && npc->portraitGfxId <= kLastGfx && IsGfxLoaded(npc->portraitGfxId)) {
        DrawGfxFrame(npc->portraitGfxId, x + 295, y + 6, WHITE, 0, 0, 0, 0.0f, 1.0f);
    }
    char gold[16];
    // Sixteen characters hold any 32-bit number with its sign and terminator.
    std::snprintf(gold, sizeof gold, "%d", npc->traderGold);
    DrawCentred(gold, x + 323, y + 70, FONT_5X7, kTradeTextColour);
    std::snprintf(gold, sizeof gold, "%d", gParty.gold);
    DrawCentred(gold, x + 80, y + 85, FONT_5X7, kTradeTextColour);
    for (int i = 0; i < kTradeWareCells; ++i) {
        const ItemDef* def = GetWareItem(*npc, i);
        if (def == nullptr) continue;
        const int c = i % kTradeColumns;
        const int r = i / kTradeColumns;
        // Icons sit 1 px inside the cell, whose own corner is at 53, 15.
        DrawIcon(def, x + 54 + 30 * c, y + 16 + 30 * r);
        const int stock = npc->goodsCounts[i];
        // No tag for a single copy, nor for 255, which means unlimited stock.
        if (stock >= 2 && stock <= 254) DrawTag(stock, x + 67 + 30 * c, y + 12 + 30 * r);
    }
    for (int i = 0; i < kTradeBackpackCells; ++i) {
        const ItemSlot& slot = gParty.backpack[i];
        if (slot.item == nullptr) continue;
        const int c = i % kTradeColumns;
        const int r = i / kTradeColumns;
        DrawIcon(slot.item, x + 54 + 30 * c, y + 95 + 30 * r);
        if (slot.count >= 2) DrawTag(slot.count, x + 67 + 30 * c, y + 91 + 30 * r);
    }
    // With keys or a gamepad the frame is drawn here, so it stays visible behind the confirmation
    // box. With a live pointer RunPointerGrid draws it instead, which keeps the animation at one
    // step per frame.
    if (!IsPointerLive()) {
        StepAndDrawSelectionFrame(t.selection);
        ItemSlot slot;
        if (CellSlot(t.selection, &slot)) gHoveredItem = slot;
    }
    EnsureTradeCloseButton();
    gCloseButton->x = x + 327;
    gCloseButton->y = y + 84;
    // Left alone while the box is open, so a click there cannot also close the trade behind it.
    if (IsPointerLive() && !t.confirmOpen) UpdateUiButton(gCloseButton);
    // Shows the button pressed while Escape or the gamepad's right face button is held.
    if (t.closePressed) gCloseButton->state = BUTTON_PRESSED;
    DrawUiButtonOrFallback(gCloseButton, "x", FONT_3X6);
    if (gInput.device == INPUT_GAMEPAD) {
        DrawPadGlyphFaceRight(x + 340, y + 84, PadDown(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) ? 1 : 0);
        ItemSlot slot;
        // The Info and Buy or Sell hints appear only when the selected cell holds an item.
        if (CellSlot(t.selection, &slot)) {
            const Font font = UsableFont(GetGameFont(FONT_5X7));
            const float size = static_cast<float>(GameFontSize(FONT_5X7));
            DrawPadGlyphFaceUp(x + 53, y + 244, PadDown(GAMEPAD_BUTTON_RIGHT_FACE_UP) ? 1 : 0);
            DrawTextEx(font, "Info", {static_cast<float>(x + 71), static_cast<float>(y + 247)}, size, 1.0f,
                       kTradeTextColour);
            const char* label = t.selection.ware >= 0 ? "Buy" : "Sell";
            // Measured to right-align the label: its text ends at 293 from the panel's left edge
            // for both words, with the glyph 18 px before its start.
            const int w = static_cast<int>(MeasureTextEx(font, label, size, 1.0f).x);
            DrawPadGlyphFaceDown(x + 275 - w, y + 244, PadDown(GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? 1 : 0);
            DrawTextEx(font, label, {static_cast<float>(x + 293 - w), static_cast<float>(y + 247)}, size, 1.0f,
                       kTradeTextColour);
        }
    }
}

void UpdateTradeGrid() {
    TradeState& t = gTrade;
    // Read once per frame, so that the edge tests, the grid and the latches stored at the end all
    // see the same inputs.
    const std::array<uint8_t, 5> now = ReadGridInputs();
    const bool closeDown = now[TRADE_GRID_ESCAPE] || now[TRADE_GRID_PAD_RIGHT];
    const bool closePress = (now[TRADE_GRID_ESCAPE] && !t.gridLatches[TRADE_GRID_ESCAPE]) ||
                            (now[TRADE_GRID_PAD_RIGHT] && !t.gridLatches[TRADE_GRID_PAD_RIGHT]);
    const bool closeRelease = (!now[TRADE_GRID_ESCAPE] && t.gridLatches[TRADE_GRID_ESCAPE]) ||
                              (!now[TRADE_GRID_PAD_RIGHT] && t.gridLatches[TRADE_GRID_PAD_RIGHT]);
    if (closePress) t.closePressed = 1;
    // Closing by key needs a press, then a release with both close inputs up: with Escape and the
    // gamepad button held together, letting go of one does nothing until the other is up too. A
    // click was already noted when DrawTradePanel updated the button earlier in the frame.
    if ((t.closePressed && closeRelease && !closeDown) || gCloseButton->state == BUTTON_CLICKED) {
        gCloseButton->state = BUTTON_NORMAL;
        CloseTrade();
        // Returning here keeps the release that closed the window from reaching the grid, and
        // leaves the latches as CloseTrade cleared them.
        return;
    }
    if (IsPointerLive()) {
        RunPointerGrid(now);
    } else {
        RunKeyGrid(now);
    }
    // Stored last, since the grid functions compare the current inputs with the previous frame's.
    t.gridLatches = now;
}

void ConfirmSell() {
    TradeState& t = gTrade;
    EnsureSellConfirmButtons();
    // Centres the 200 by 80 box in the view, independently of the trade panel.
    const int bx = static_cast<int>(kViewRect.x) + (static_cast<int>(kViewRect.width) - 200) / 2;
    const int by = static_cast<int>(kViewRect.y) + (static_cast<int>(kViewRect.height) - 80) / 2;
    DrawInfoWindowFrame(bx, by, 200, 80);
    static char question[160];
    // A reference has to bind to some slot, so an index out of range falls back to slot 0; the
    // next test then keeps that slot's name out of the question.
    const ItemSlot& slot = gParty.backpack[t.confirmSlot >= 0 && t.confirmSlot < kBackpackSize ? t.confirmSlot : 0];
    if (t.confirmSlot >= 0 && t.confirmSlot < kBackpackSize && slot.item != nullptr) {
        std::snprintf(question, sizeof question, "Sell %s for %d gold?", GetUnidentifiedKindLabel(slot), t.confirmPrice);
    } else {
        std::snprintf(question, sizeof question, "Sell item for %d gold?", t.confirmPrice);
    }
    DrawTextAligned(UsableFont(GetGameFont(FONT_3X6)), question, bx + 100, by + 28, GameFontSize(FONT_3X6), 1.0f,
                    kTradeTextColour, 1, 0, 0);
    gOkButton->x = bx + 50;
    gOkButton->y = by + 52;
    gCancelButton->x = bx + 110;
    gCancelButton->y = by + 52;
    if (IsPointerLive()) {
        UpdateSpriteButton(gOkButton);
        UpdateSpriteButton(gCancelButton);
    }
    const std::array<uint8_t, 4> now = ReadBoxInputs();
    // An edge is a difference from the latches, so both helpers are valid only until the latches
    // are overwritten further down.
    const auto pressed = [&](TradeBoxLatch i) { return now[i] && !t.boxLatches[i]; };
    const auto released = [&](TradeBoxLatch i) { return !now[i] && t.boxLatches[i]; };
    if (pressed(TRADE_BOX_ENTER) || pressed(TRADE_BOX_PAD_DOWN)) t.okPressed = 1;
    if (pressed(TRADE_BOX_ESCAPE) || pressed(TRADE_BOX_PAD_RIGHT)) t.cancelPressed = 1;
    // Enter down on one frame sets okPressed, and Enter up on a later frame confirms. If Enter and
    // the gamepad button are both held, the sale waits until both are up.
    const bool okKey = t.okPressed && (released(TRADE_BOX_ENTER) || released(TRADE_BOX_PAD_DOWN)) &&
                       !now[TRADE_BOX_ENTER] && !now[TRADE_BOX_PAD_DOWN];
    const bool cancelKey = t.cancelPressed && (released(TRADE_BOX_ESCAPE) || released(TRADE_BOX_PAD_RIGHT)) &&
                           !now[TRADE_BOX_ESCAPE] && !now[TRADE_BOX_PAD_RIGHT];
    // Set after the pointer update, so a held key decides the look of the button for this frame.
    if (t.okPressed) gOkButton->state = BUTTON_PRESSED;
    if (t.cancelPressed) gCancelButton->state = BUTTON_PRESSED;
    DrawSliceCaptionButton(gOkButton, 255);
    DrawSliceCaptionButton(gCancelButton, 255);
    if (gInput.device == INPUT_GAMEPAD) {
        DrawPadGlyphFaceDown(gOkButton->x - 8, gOkButton->y - 8, now[TRADE_BOX_PAD_DOWN]);
        DrawPadGlyphFaceRight(gCancelButton->x - 8, gCancelButton->y - 8, now[TRADE_BOX_PAD_RIGHT]);
    }
    // Stored before the early return below, as most frames leave there and the next one still
    // needs them.
    t.boxLatches = now;
    const bool ok = okKey || gOkButton->state == BUTTON_CLICKED;
    const bool cancel = cancelKey || gCancelButton->state == BUTTON_CLICKED;
    if (!ok && !cancel) return;
    // The box closes for either answer, and the button states are reset so that an old click does
    // not answer the next question.
    t.confirmOpen = 0;
    t.okPressed = t.cancelPressed = 0;
    gOkButton->state = BUTTON_NORMAL;
    gCancelButton->state = BUTTON_NORMAL;
    // The slot and the trader are tested again, because the box may have stayed open for many
    // frames since the request. If both answers arrive in one frame, OK wins.
    if (ok && gCurrentNpc != nullptr && t.confirmSlot >= 0 && t.confirmSlot < kBackpackSize &&
        gParty.backpack[t.confirmSlot].item != nullptr) {
        ItemSlot& sold = gParty.backpack[t.confirmSlot];
        if (CheckSale(*gCurrentNpc, t.confirmPrice) != TRADE_DONE) {
            Refuse("Not enough gold!");
        } else {
            static char name[96];
            // Copied before the sale, since selling the last piece clears the slot that the
            // reference points to.
            std::snprintf(name, sizeof name, "%s", GetItemDisplayName(sold.item, sold.identified == 1, 1));
            // The result can be ignored: the slot, the item and the trader's gold were all checked
            // just above.
            SellSlotAt(gCurrentNpc, &gParty, t.confirmSlot, t.confirmPrice);
            AddAdventureLogLine(kLogTrade, "Sold %s for %d gold.", name, t.confirmPrice);
            PlayTradeSound(kSoundSold);
        }
    }
    // The release that closed the box does not act on the grid.
    t.gridLatches = ReadGridInputs();
}

void RunTradeScreen() {
    TradeState& t = gTrade;
    PrepareExplorationView();
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawExplorationView();
    DrawGameHud();
    // Cleared before the grid runs; RunPointerGrid sets it again if it draws the hand this frame.
    t.handDrawn = 0;
    if (!t.shown) {
        // The fade takes 22 frames: 21 steps reach 252, and the next one passes 255 and is held
        // there. The full panel and its input start on the frame after.
        t.alpha += 12.0f;
        if (t.alpha >= 255.0f) {
            t.alpha = 255.0f;
            t.shown = 1;
        }
        const Color tint{255, 255, 255, static_cast<unsigned char>(t.alpha)};
        if (IsGfxLoaded(kGfxTradePanel)) {
            DrawGfxFrame(kGfxTradePanel, t.panelX, t.panelY, tint, 0, 0, 0, 0.0f, 1.0f);
        } else {
            DrawRectangle(t.panelX, t.panelY, t.panelWidth, t.panelHeight, Fade(kFallbackFill, t.alpha / 255.0f));
        }
    } else {
        // Drawn before the input is handled, so the box and tooltips lie on top and a purchase
        // shows in the panel on the next frame.
        DrawTradePanel();
        if (t.confirmOpen) {
            ConfirmSell();
        } else {
            UpdateTradeGrid();
        }
    }
    if (gStatusToast.frames > 0) {
        --gStatusToast.frames;
        DrawStatusLine();
    }
    // Drawn after everything else so that the pointer stays on top, unless the hand has replaced
    // it.
    if (IsPointerLive() && !t.handDrawn) DrawGamePointer();
    PresentScreenFrame();
}
