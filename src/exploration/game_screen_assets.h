// The pictures, buttons, animation players and records that the in-game screens share, loaded in one pass.
#pragma once

#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "party/battle_orders.h"
#include "ui/ui_button.h"
#include "view/view_records.h"
#include "world/teleports_objects.h"

// Captions of the shared buttons: brown, and light on a focused or pressed three-slice button.
inline constexpr Color kGameCaptionBrown{124, 96, 63, 255};
inline constexpr Color kGameCaptionLight{255, 244, 182, 255};

// The loader's pictures, in loading order. Null while missing.
enum GameScreenPicture : uint8_t {
    GSP_VIEW_FRAME,  // "viewport-view.png"
    GSP_DIAL_DAY,
    GSP_DIAL_NIGHT,
    GSP_COMPASS,
    GSP_ARROW_BACK,
    GSP_ARROW_FORWARD,
    GSP_ARROW_LEFT,
    GSP_ARROW_RIGHT,
    GSP_ARROW_TURN_LEFT,
    GSP_ARROW_TURN_RIGHT,
    GSP_ICON_SETTINGS,
    GSP_ICON_PICK_LOCK,
    GSP_ICON_REST,
    GSP_ICON_LOAD_SAVE,
    GSP_ICON_SEARCH,
    GSP_ICON_USE_ITEM,
    GSP_ICON_CAST_SPELL,
    GSP_LOG_BUTTON,
    GSP_MINIMAP_TILES,
    GSP_MINIMAP_FRAME,
    GSP_MINIMAP_PARTY,
    GSP_WHEEL_BASE_1,
    GSP_WHEEL_BASE_2,
    GSP_WHEEL_ICONS,
    GSP_WHEEL_UP,
    GSP_WHEEL_UP_LEFT,
    GSP_WHEEL_UP_RIGHT,
    GSP_WHEEL_LEFT,
    GSP_WHEEL_RIGHT,
    GSP_WHEEL_DOWN,
    GSP_WHEEL_DOWN_LEFT,
    GSP_WHEEL_DOWN_RIGHT,
    GSP_BOAT_OVERLAY,
    GSP_INFO_FIGHT,
    GSP_INFO_MEDIUM,
    GSP_INFO_BIG,
    GSP_BUTTON_SLICES,  // "gfx-btnres2.png"
    GSP_SELECT_ITEM_WINDOW,
    GSP_SELECT_ITEM_CLOSE,
    GSP_QUANTITY_TAG,
    GSP_SPELLBOOK_TITLE,
    GSP_SELECT_CONFIRM,  // "gfx-sconfirm.png"
    GSP_POWER_ALCHEMIST,
    GSP_POWER_MAGE,
    GSP_POWER_PRIEST,
    GSP_POWER_DISABLED,
    GSP_POWER_BASE,
    GSP_BOOK_PRIEST,
    GSP_BOOK_ALCHEMIST,
    GSP_BOOK_MAGE,
    GSP_SPELL_ICONS_SMALL,
    GSP_BOOK_CLOSE,
    GSP_BOOK_NEXT,
    GSP_BOOK_PREVIOUS,
    GSP_LEARN_LEFT,
    GSP_LEARN_RIGHT,
    GSP_SPELL_ROW_LEFT_1,  // six left rows, then six right rows
    GSP_SPELL_ROW_RIGHT_1 = GSP_SPELL_ROW_LEFT_1 + 6,
    GSP_STATUS_ICONS = GSP_SPELL_ROW_RIGHT_1 + 6,
    GSP_DEAD_AVATAR,
    GSP_LEVEL_UP,
    GSP_BATTLE_ICONS,
    GSP_BATTLE_SELECT_ROW,
    GSP_AMBUSH,
    GSP_VICTORY,
    GSP_BATTLE_QUIT,
    GSP_BATTLE_START,
    GSP_AUTO_BATTLE,
    GSP_CAMP_CAVE,
    GSP_CAMP_FOREST,
    GSP_CAMP_FIRE_1,  // nine frames
    GSP_LOCK_BASE = GSP_CAMP_FIRE_1 + 9,
    GSP_LOCK_SYMBOLS,
    GSP_LOCK_SYMBOLS_2,
    GSP_LOCK_UNLOCK,
    GSP_LOCK_LIGHTS,
    GSP_CHEST_WINDOW,
    GSP_CHEST_CLOSE,
    GSP_CHEST_GOLD,
    GSP_MAP_CLOSE,
    GSP_MAP_SIDE_BUTTONS,  // "mapui.png"
    GSP_COUNT,
};

// The picture, or null while it is missing or the assets are not loaded.
const SpriteImage* GetGameScreenPicture(int picture);

// The on-screen step and turn arrows.
enum ViewArrowButton : uint8_t {
    VIEW_ARROW_BACK,
    VIEW_ARROW_FORWARD,
    VIEW_ARROW_LEFT,
    VIEW_ARROW_RIGHT,
    VIEW_ARROW_TURN_LEFT,
    VIEW_ARROW_TURN_RIGHT,
};
inline constexpr int kViewArrowCount = 6;

// The HUD's action buttons; drawn in the order settings, pick lock, rest, load and save, search, cast, use.
enum SideButton : uint8_t {
    SIDE_SETTINGS,
    SIDE_PICK_LOCK,
    SIDE_REST,
    SIDE_LOAD_SAVE,
    SIDE_SEARCH,
    SIDE_USE_ITEM,
    SIDE_CAST_SPELL,
};
inline constexpr int kSideButtonCount = 7;

// The in-game menu's buttons, top to bottom.
enum PauseMenuButton : uint8_t {
    PAUSE_BACK_TO_GAME,
    PAUSE_LOAD_SAVE,
    PAUSE_HELP,
    PAUSE_MAIN_MENU,
    PAUSE_QUIT,
};
inline constexpr int kPauseMenuButtonCount = 5;

inline constexpr int kSpellRowsPerPage = 6;
inline constexpr int kBattleMemberSlots = 6;
inline constexpr int kMemberRowButtons = 4;
inline constexpr int kLockPins = 6;
inline constexpr int kLockSymbols = 6;
inline constexpr int kAutomapSideButtons = 5;

// Every button the loader makes; null until it runs. Buttons placed by their screens are made at (0, 0).
struct GameScreenButtons {
    UiButton* viewArrows[kViewArrowCount];
    UiButton* sideButtons[kSideButtonCount];
    UiButton* spellbookClose;
    UiButton* spellbookNext;
    UiButton* spellbookPrevious;
    UiButton* learnLeft;
    UiButton* learnRight;
    UiButton* spellRowsLeft[kSpellRowsPerPage];
    UiButton* spellRowsRight[kSpellRowsPerPage];
    UiButton* battleOrders[kBattleOrderCount][kBattleMemberSlots];  // [order code][member slot]
    UiButton* battleMemberRows[kBattleMemberSlots][kMemberRowButtons];
    UiButton* battleGiveUp;
    UiButton* battleFight;
    UiButton* autoBattleRound;
    UiButton* autoBattleFull;
    UiButton* useItemClose;
    UiButton* castSelect;
    UiButton* lockPins[kLockPins][kLockSymbols];  // [pin][symbol]
    UiButton* unlock;
    UiButton* chestClose;
    UiButton* automapClose;
    UiButton* automapSide[kAutomapSideButtons];
    SpriteButton* ok;
    SpriteButton* yes;
    SpriteButton* no;
    SpriteButton* resume;
    SpriteButton* cancel;
    SpriteButton* pauseMenu[kPauseMenuButtonCount];
};
extern GameScreenButtons gGameButtons;

// Lends the spellbook's buttons and spell icons to the book of the character sheet.
void LendSpellbookButtons();

// Sizes of the buttons sized by one frame of a picture that may be missing; the kit makes those frames.
struct NominalButtonSize {
    const char* entry;
    int32_t width, height;
};
inline constexpr NominalButtonSize kNominalButtonSizes[] = {
    {"viewport-selitemw_close.png", 11, 12},
    {"gfx-sconfirm.png", 60, 22},
    {"viewport-mapclose.png", 11, 12},
    {"mapui.png", 21, 41},
};
// Buttons of "mapui.png" stand 33 pixels apart: each takes the top rows of its frame, at most this many.
inline constexpr int32_t kMapUiSlotHeight = 31;

// Sizes of window pictures whose width or height places text or buttons; a screen takes these while the
// picture is missing. The kit makes each picture at its size.
struct NominalPictureSize {
    const char* entry;
    int32_t width, height;
};
inline constexpr NominalPictureSize kNominalPictureSizes[] = {
    {"viewport-fightinf.png", 294, 62},
    {"infowin-med.png", 334, 69},
    {"infowin-big.png", 394, 97},
    // The character sheets: their background and the casters' books they centre (kSpellbookWidth x
    // kSpellbookHeight while a book is missing).
    {"cc-charscr.png", 640, 360},
    {"gfx-book-pr.png", 315, 211},
    {"gfx-book-al.png", 315, 211},
    {"gfx-book-ma.png", 315, 211},
    {"lockpick-base.png", 176, 144},
    {"scroll1.png", 330, 225},
    // The battle's targeting panel, whose size places the target markers; its detail box ends at y 211 and
    // its close button at (348, 225).
    {"gfx-scroll-battle.png", 330, 230},
    // The chest window: the backpack's five rows end at e + 119 + 30 x 4 + 27.
    {"gfx-chestcnt.png", 260, 268},
    // The talk and trade windows.
    {"npc-talk.png", 316, 205},
    {"npc-trade.png", 350, 250},
    // The use-item popup: its 5 x 8 grid reaches 252 x 169, the close button stands at width - 30.
    {"viewport-selitemw.png", 272, 190},
    // The pad's action wheel ring and party wheel backdrop, placed from the view's centre.
    {"radial1-base.png", 176, 176},
    {"radial2-base.png", 220, 182},
};
// The nominal width or height of the entry; 0 for an entry the table lacks.
int32_t NominalPictureWidth(const char* entry);
int32_t NominalPictureHeight(const char* entry);

// The portraits of the portrait archive, "port-1.png" first; portrait n is also GFX 602 + n.
inline constexpr int kGamePortraitCapacity = 99;
inline constexpr int kGfxFirstGamePortrait = 603;
int GetGamePortraitCount();
const SpriteImage* GetGamePortrait(int index);

// Loads every in-game screen asset in one pass; a second call first releases what the first loaded.
void LoadGameScreenAssets();
// Releases this loader's pictures, buttons and players; its registry ids go back to not loaded.
void UnloadGameScreenAssets();
// True from the end of a load until MarkGameScreenAssetsStale, gGameScreenAssetsStale or an unload.
bool AreGameScreenAssetsLoaded();
// The in-game pictures load again before the next in-game frame.
void MarkGameScreenAssetsStale();
// How many times the loader has run in this process.
int GetGameScreenAssetsLoadCount();
// Puts the six view-arrow buttons back to normal.
void ResetViewArrowButtons();
