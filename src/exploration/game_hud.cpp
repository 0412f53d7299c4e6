// The frame every in-game screen draws around the view, the party panel and the map's weather.
#include "exploration/game_hud.h"

#include "assets/anim_player.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "exploration/hud_rules.h"
#include "journal/log_window.h"
#include "party/party.h"
#include "party/party_portraits.h"
#include "party/party_queries.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "world/world_state.h"

namespace {

// Draws the in-game frame and the layers that go with it, reading the party, world and button
// state afresh on each call. DrawGameHud lays down the overlay picture first and its other parts
// on top. DrawButtons also updates the buttons, so their states for the frame are set while
// drawing. Tooltips take two steps: DrawLogButton posts a request, and DrawRequestedTooltip draws
// it later. Only the orb glow and the log button's rest state are kept here between frames.
constexpr int kGfxOverlay = 54;
constexpr int kGfxCompass = 61;
constexpr int kGfxMinimapTiles = 62;
constexpr int kGfxMinimapFrame = 63;
constexpr int kGfxMapIcons = 65;
constexpr int kGfxFirstOrb = 35;
constexpr int kGfxOrbGlow = 39;
constexpr int kOrbX[kPartyEffectCount] = {149, 230, 368, 449};
constexpr int kOrbY = 3;
constexpr int kLogX = 507;
constexpr int kLogY = 21;
constexpr int kViewCornerX = 110;
constexpr int kViewCornerY = 49;
constexpr const char* kLogTooltip[2] = {"Adventure & battle log, notes", ""};
// Drawn in this order after the arrows.
constexpr SideButton kSideDrawOrder[kSideButtonCount] = {SIDE_SETTINGS, SIDE_PICK_LOCK, SIDE_REST, SIDE_LOAD_SAVE,
                                                         SIDE_SEARCH, SIDE_CAST_SPELL, SIDE_USE_ITEM};

int gOrbGlow = 0;
LogButtonRest gLogRest{0, -1, -1};

void DrawOrbs() {
    for (int i = 0; i < kPartyEffectCount; ++i) {
        const uint8_t duration = gParty.effects[i];
        if (duration == 0) continue;
        // Orb and glow share this tint, so both fade together with the effect's remaining
        // duration.
        const Color tint{255, 255, 255, OrbAlpha(duration)};
        DrawGfxFrame(kGfxFirstOrb + i, kOrbX[i], kOrbY, tint, -1, 0, 0, 0.0f, 1.0f);
        // One counter serves all the orbs, so the glow steps faster with more effects active. Each
        // glow picture lasts five steps: a counter of 12 shows frame 2.
        gOrbGlow = AdvanceOrbGlow(gOrbGlow);
        DrawGfxFrame(kGfxOrbGlow, kOrbX[i], kOrbY, tint, gOrbGlow / 5, 0, 0, 0.0f, 1.0f);
    }
}

void DrawMapName() {
    if (!gWorld.currentMap) return;
    DrawTextAligned(GetGameFont(FONT_3X6), gWorld.currentMap->name, 6, 52, GameFontSize(FONT_3X6), 1.0f,
                    kMapNameColour, 0, 0, 0);
}

void DrawDial() {
    // The dial's sheet as well as its frame depends on the clock, so no picture id is fixed here.
    const DialFrame dial = GetDialFrame(gWorld.dayPhase, gWorld.clockTicks);
    DrawGfxFrame(dial.gfxId, 4, 64, WHITE, dial.frame, 0, 0, 0.0f, 1.0f);
}

// Updates before drawing so that the pictures match this frame's pointer. While the pointer is not
// live the side buttons return to normal, so no hover or click from an earlier frame stays set on
// them. The arrows react only on the exploration screen, while AreViewArrowsShown decides
// separately whether they are drawn.
void DrawButtons() {
    GameScreenButtons& g = gGameButtons;
    if (IsPointerLive()) {
        if (gWorld.inGameScreen == SCREEN_EXPLORATION) {
            for (UiButton* b : g.viewArrows) UpdateUiButton(b);
        }
        for (UiButton* b : g.sideButtons) UpdateUiButton(b);
    } else {
        for (UiButton* b : g.sideButtons) {
            if (b) b->state = BUTTON_NORMAL;
        }
    }
    if (AreViewArrowsShown(gWorld.inGameScreen)) {
        for (UiButton* b : g.viewArrows) {
            if (b) DrawUiButton(b, 255, 0);
        }
    }
    for (SideButton s : kSideDrawOrder) {
        if (g.sideButtons[s]) DrawUiButton(g.sideButtons[s], 255, 0);
    }
}

}  // namespace

void DrawLogButton() {
    const int px = GetPointerX();
    const int py = GetPointerY();
    const bool hovered =
        IsLogButtonHovered(gGameState, IsLogWindowOpen(), gWorld.inGameScreen, IsPointerLive(), px, py);
    int frame = 0;
    if (hovered) frame = IsActionButtonDown(ACTION_PRIMARY) ? 2 : 1;
    DrawSpriteFrame(GetGameScreenPicture(GSP_LOG_BUTTON), kLogX, kLogY, WHITE, frame, 0, 0, 0.0f, 1.0f);
    if (StepLogButtonRest(&gLogRest, hovered, px, py)) {
        gTooltipRequest = TooltipRequest{TextOrFallback(kLogTooltip[gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0], kLogTooltip[0]), px, py};
    }
}

void DrawGameHud() {
    DrawGfxFrame(kGfxOverlay, 0, 0, WHITE, -1, 0, 0, 0.0f, 1.0f);
    DrawOrbs();
    DrawLogButton();
    DrawMapName();
    DrawDial();
    DrawPartyPortraits();
    DrawGfxFrame(kGfxCompass, 316, 3, WHITE, gWorld.facing, 0, 0, 0.0f, 1.0f);
    DrawButtons();
}

// Draws each tile from the bottom up: floor, edges, symbol, chest. A negative frame means that the
// layer is absent. MinimapTileCell moves the window with the party, so the party's marker stays at
// column 4, row 3; it goes on last, above its tile.
void DrawPartyMinimap() {
    const MapRecord* map = gWorld.currentMap;
    const int mapping = GetBestKnowledgeSkill(SKILL_MAPPING);
    const float chestScale = static_cast<float>(kMinimapTile) / 19.0f;
    for (int row = 0; row < kMinimapRows; ++row) {
        for (int column = 0; column < kMinimapColumns; ++column) {
            int32_t x = 0, y = 0;
            MinimapTileCell(gWorld.x, gWorld.y, column, row, &x, &y);
            const int sx = kMinimapLeft + kMinimapTile * column;
            const int sy = kMinimapTop + kMinimapTile * row;
            const MinimapTile tile = GetMinimapTile(map, x, y, mapping, gParty);
            if (tile.floor >= 0) DrawGfxFrame(kGfxMinimapTiles, sx, sy, WHITE, tile.floor, 0, 0, 0.0f, 1.0f);
            for (int8_t edge : tile.edges) {
                if (edge >= 0) DrawGfxFrame(kGfxMinimapTiles, sx, sy, WHITE, edge, 0, 0, 0.0f, 1.0f);
            }
            if (tile.symbol >= 0) DrawGfxFrame(kGfxMinimapTiles, sx, sy, WHITE, tile.symbol, 0, 0, 0.0f, 1.0f);
            // A 19-pixel cell at the scale that keeps it inside its 10-pixel tile.
            if (tile.chest) DrawGfxFrame(kGfxMapIcons, sx, sy, WHITE, kChestSymbolFrame, 0, 0, 0.0f, chestScale);
        }
    }
    DrawGfxFrame(kGfxMinimapTiles, kMinimapLeft + 4 * kMinimapTile, kMinimapTop + 3 * kMinimapTile, WHITE,
                 PartyTileFrame(gWorld.facing), 0, 0, 0.0f, 1.0f);
}

void DrawPartyPanel() {
    DrawPartyMinimap();
    DrawGfxFrame(kGfxMinimapFrame, 543, 0, WHITE, -1, 0, 0, 0.0f, 1.0f);
}

void DrawMapOverlayAnimation() {
    const MapRecord* map = gWorld.currentMap;
    if (!map || !map->weatherAnimation) return;
    SpriteAnimPlayer* player = map->weatherAnimation;
    if (!player->running) {
        StartSpriteAnimPlayer(player, nullptr);
        player->counter = 0;
    }
    UpdateSpriteAnimPlayer(player);
    // A player that does not loop can stop inside the update; then nothing is drawn this time and
    // the next call starts it again.
    if (player->running && player->currentSprite) {
        DrawSpriteAnimPlayer(player, kViewCornerX, kViewCornerY, 1.0f, kAnchorTopLeft, false);
    }
}

// The request is read but not cleared here. Call this after the code that posts it and after
// whatever the tooltip must cover.
void DrawRequestedTooltip() {
    if (!gTooltipRequest.text) return;
    DrawTooltip(gTooltipRequest.text, GetGameFont(FONT_5X7), gTooltipRequest.x, gTooltipRequest.y);
}
