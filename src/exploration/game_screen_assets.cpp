// The pictures, buttons, animation players and records that the in-game screens share, loaded in one pass.
#include "exploration/game_screen_assets.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "assets/model_cache.h"
#include "battle/battle_member_select.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/text_table.h"
#include "exploration/game_screen_animations.h"
#include "party/party_portraits.h"
#include "party/spellbook.h"
#include "ui/screen_draw.h"
#include "view/floor_pictures.h"
#include "view/object_gfx_sets.h"
#include "view/world_gfx_sets.h"

// Owns the pictures, buttons and animation frames of the in-game screens and lends out pointers to
// them. The tables describe what to load; LoadGameScreenAssets reads the archives into gAssets,
// builds the buttons and players on those pictures, and at the end copies pictures into the
// graphics registry. UnloadGameScreenAssets goes the other way: registry entries first, then
// buttons and players, then the pictures they point at. MarkGameScreenAssetsStale only drops a
// flag, so the old set stays in memory until the next load. Borrowed pointers must be fetched
// again after a load, as the old ones are gone.
GameScreenButtons gGameButtons{};

namespace {

// Short names keep the tables one row per picture or button.
constexpr uint8_t ONE = SPRITE_SINGLE;
constexpr uint8_t SHEET = SPRITE_SHEET;

// A picture of the interface archive: fixed frames, or a grid of columns x rows cut after loading.
struct PictureRow {
    const char* entry;
    uint8_t kind;
    // Fixed frames fill these two; a grid leaves them 0, since its frame size follows from the
    // texture, which is known only after loading.
    int32_t frameWidth, frameHeight;
    int32_t columns, rows;  // 0: no grid
    int16_t gfxId;          // 0: none
    // The three spellbook pages use it: one picture answers to both 145 and 150, for instance.
    int16_t secondGfxId;    // a second registry id sharing the picture
};

// Indexed by GameScreenPicture.
constexpr PictureRow kPictureRows[GSP_COUNT] = {
    {"viewport-view.png", ONE, 0, 0, 0, 0, 54, 0},
    {"viewport-time-day.png", SHEET, 0, 0, 1, 77, 90, 0},
    {"viewport-time-night.png", SHEET, 0, 0, 1, 77, 91, 0},
    {"viewport-compdir.png", SHEET, 0, 0, 4, 1, 61, 0},
    {"viewport-arback.png", SHEET, 21, 15, 0, 0, 55, 0},
    {"viewport-arforw.png", SHEET, 21, 13, 0, 0, 56, 0},
    {"viewport-arleft.png", SHEET, 35, 13, 0, 0, 57, 0},
    {"viewport-arright.png", SHEET, 35, 13, 0, 0, 58, 0},
    {"viewport-arturnl.png", SHEET, 35, 12, 0, 0, 59, 0},
    {"viewport-arturnr.png", SHEET, 35, 12, 0, 0, 60, 0},
    {"viewport-setupico.png", SHEET, 20, 22, 0, 0, 72, 0},
    {"viewport-keyico.png", SHEET, 22, 22, 0, 0, 73, 0},
    {"viewport-restico.png", SHEET, 23, 22, 0, 0, 74, 0},
    {"viewport-diskico.png", SHEET, 19, 22, 0, 0, 75, 0},
    {"viewport-srchico.png", SHEET, 21, 22, 0, 0, 76, 0},
    {"viewport-useico.png", SHEET, 22, 22, 0, 0, 77, 0},
    {"viewport-bookico.png", SHEET, 23, 22, 0, 0, 78, 0},
    {"viewport-ico-log.png", SHEET, 22, 22, 0, 0, 0, 0},
    {"viewport-mmaptile.png", SHEET, 10, 10, 0, 0, 62, 0},
    {"viewport-mmapover.png", ONE, 0, 0, 0, 0, 63, 0},
    {"viewport-partymap.png", SHEET, 10, 10, 0, 0, 64, 0},
    {"radial1-base.png", ONE, 0, 0, 0, 0, 79, 0},
    {"radial2-base.png", ONE, 0, 0, 0, 0, 80, 0},
    {"radial1-ico.png", SHEET, 23, 23, 0, 0, 81, 0},
    {"radial1-u.png", ONE, 0, 0, 0, 0, 82, 0},
    {"radial1-ul.png", ONE, 0, 0, 0, 0, 83, 0},
    {"radial1-ur.png", ONE, 0, 0, 0, 0, 84, 0},
    {"radial1-l.png", ONE, 0, 0, 0, 0, 85, 0},
    {"radial1-r.png", ONE, 0, 0, 0, 0, 86, 0},
    {"radial1-d.png", ONE, 0, 0, 0, 0, 87, 0},
    {"radial1-dl.png", ONE, 0, 0, 0, 0, 88, 0},
    {"radial1-dr.png", ONE, 0, 0, 0, 0, 89, 0},
    {"viewport-boat-over.png", ONE, 0, 0, 0, 0, 0, 0},
    {"viewport-fightinf.png", ONE, 0, 0, 0, 0, 118, 0},
    {"infowin-med.png", ONE, 0, 0, 0, 0, 119, 0},
    {"infowin-big.png", ONE, 0, 0, 0, 0, 120, 0},
    {"gfx-btnres2.png", SHEET, 8, 13, 0, 0, 0, 0},
    {"viewport-selitemw.png", ONE, 0, 0, 0, 0, 141, 0},
    {"viewport-selitemw_close.png", SHEET, 0, 0, 1, 3, 142, 0},
    {"cc-qtytag.png", ONE, 0, 0, 0, 0, 140, 0},
    {"gfx-sb_title.png", ONE, 0, 0, 0, 0, 157, 0},
    {"gfx-sconfirm.png", SHEET, 0, 0, 1, 3, 0, 0},
    {"gfx-pl-alch.png", SHEET, 0, 0, 1, 9, 166, 0},
    {"gfx-pl-mage.png", SHEET, 0, 0, 1, 9, 167, 0},
    {"gfx-pl-pri.png", SHEET, 0, 0, 1, 9, 168, 0},
    {"gfx-pl-na.png", SHEET, 0, 0, 1, 9, 169, 0},
    {"gfx-pl-base.png", ONE, 0, 0, 0, 0, 170, 0},
    {"gfx-book-pr.png", ONE, 0, 0, 0, 0, 145, 150},
    {"gfx-book-al.png", ONE, 0, 0, 0, 0, 146, 148},
    {"gfx-book-ma.png", ONE, 0, 0, 0, 0, 147, 149},
    {"gfx-spico_sm.png", SHEET, 10, 10, 0, 0, 165, 0},
    {"gfx-closebk.png", SHEET, 11, 12, 0, 0, 0, 0},
    {"gfx-sbnext.png", SHEET, 18, 18, 0, 0, 0, 0},
    {"gfx-sbprev.png", SHEET, 18, 18, 0, 0, 0, 0},
    {"gfx-learn-l.png", SHEET, 39, 19, 0, 0, 0, 0},
    {"gfx-learn-r.png", SHEET, 39, 19, 0, 0, 0, 0},
    {"gfx-spell-l1.png", SHEET, 121, 13, 0, 0, 171, 0},
    {"gfx-spell-l2.png", SHEET, 121, 13, 0, 0, 172, 0},
    {"gfx-spell-l3.png", SHEET, 121, 13, 0, 0, 173, 0},
    {"gfx-spell-l4.png", SHEET, 121, 13, 0, 0, 174, 0},
    {"gfx-spell-l5.png", SHEET, 121, 13, 0, 0, 175, 0},
    {"gfx-spell-l6.png", SHEET, 121, 13, 0, 0, 176, 0},
    {"gfx-spell-r1.png", SHEET, 121, 13, 0, 0, 177, 0},
    {"gfx-spell-r2.png", SHEET, 121, 13, 0, 0, 178, 0},
    {"gfx-spell-r3.png", SHEET, 121, 13, 0, 0, 179, 0},
    {"gfx-spell-r4.png", SHEET, 121, 13, 0, 0, 180, 0},
    {"gfx-spell-r5.png", SHEET, 121, 13, 0, 0, 181, 0},
    {"gfx-spell-r6.png", SHEET, 121, 13, 0, 0, 182, 0},
    {"gfx-status.png", SHEET, 0, 0, 8, 1, 833, 0},
    {"gfx-dead.png", ONE, 0, 0, 0, 0, 737, 0},
    {"gfx-levelup.png", ONE, 0, 0, 0, 0, 0, 0},
    {"viewport-battleico.png", SHEET, 32, 32, 0, 0, 116, 0},
    {"viewport-selectrow.png", SHEET, 0, 0, 6, 4, 117, 0},
    {"viewport-ambush.png", ONE, 0, 0, 0, 0, 136, 0},
    {"viewport-victory.png", ONE, 0, 0, 0, 0, 137, 0},
    {"viewport-fquit.png", SHEET, 93, 40, 0, 0, 121, 0},
    {"viewport-fstart.png", SHEET, 107, 43, 0, 0, 122, 0},
    {"viewport-autobtn.png", SHEET, 24, 16, 0, 0, 0, 0},
    {"camp-camp-cave.png", ONE, 0, 0, 0, 0, 812, 0},
    {"camp-camp-forest.png", ONE, 0, 0, 0, 0, 813, 0},
    {"camp-fire1.png", ONE, 0, 0, 0, 0, 814, 0},
    {"camp-fire2.png", ONE, 0, 0, 0, 0, 815, 0},
    {"camp-fire3.png", ONE, 0, 0, 0, 0, 816, 0},
    {"camp-fire4.png", ONE, 0, 0, 0, 0, 817, 0},
    {"camp-fire5.png", ONE, 0, 0, 0, 0, 818, 0},
    {"camp-fire6.png", ONE, 0, 0, 0, 0, 819, 0},
    {"camp-fire7.png", ONE, 0, 0, 0, 0, 820, 0},
    {"camp-fire8.png", ONE, 0, 0, 0, 0, 821, 0},
    {"camp-fire9.png", ONE, 0, 0, 0, 0, 822, 0},
    {"lockpick-base.png", ONE, 0, 0, 0, 0, 823, 0},
    {"lockpick-symbols.png", SHEET, 0, 0, 3, 7, 824, 0},
    {"lockpick-symbols2.png", SHEET, 0, 0, 7, 1, 825, 0},
    {"lockpick-unlockb.png", SHEET, 0, 0, 3, 1, 826, 0},
    {"lockpick-lights.png", SHEET, 0, 0, 3, 1, 827, 0},
    {"gfx-chestcnt.png", ONE, 0, 0, 0, 0, 0, 0},
    {"gfx-chestcls.png", SHEET, 0, 0, 3, 1, 0, 0},
    {"gfx-goldico.png", ONE, 0, 0, 0, 0, 0, 0},
    {"viewport-mapclose.png", SHEET, 0, 0, 3, 1, 0, 0},
    {"mapui.png", SHEET, 0, 0, 3, 7, 0, 0},
};

// {English, Slovenian} texts the text table lacks.
constexpr const char* kHelpCaption[2] = {"Help", "Navodila"};
constexpr const char* kAutoRoundTooltip[2] = {"Auto battle (1 round)", ""};
constexpr const char* kAutoFullTooltip[2] = {"Auto battle (full)", ""};

// A push button of the tables: its picture, rectangle (size only for buttons their screens place), frames.
struct ButtonRow {
    // Member pointer to the field that receives the button; null in the arrow and side rows, where
    // the row's position selects the slot.
    UiButton* GameScreenButtons::*slot;
    uint8_t picture;
    int32_t x, y, width, height;
    int8_t normal, hover, pressed;
    uint8_t silent;
    const char* tooltipKey;  // text table key, or null
};

using B = GameScreenButtons;
// MakeButtons and FreeButtons both walk this table, so a row added here is created and freed
// without further code. The two auto battle buttons share one sheet with interleaved frames: 0, 2,
// 4 for one round and 1, 3, 5 for the full battle.
constexpr ButtonRow kSingleButtons[] = {
    {&B::spellbookClose, GSP_BOOK_CLOSE, 0, 0, 11, 12, 0, 1, 2, 0, nullptr},
    {&B::spellbookNext, GSP_BOOK_NEXT, 0, 0, 18, 18, 0, 1, 2, 0, nullptr},
    {&B::spellbookPrevious, GSP_BOOK_PREVIOUS, 0, 0, 18, 18, 0, 1, 2, 0, nullptr},
    {&B::battleGiveUp, GSP_BATTLE_QUIT, 93, 314, 93, 40, 0, 1, 2, 0, nullptr},
    {&B::battleFight, GSP_BATTLE_START, 452, 312, 107, 43, 0, 1, 2, 0, nullptr},
    {&B::autoBattleRound, GSP_AUTO_BATTLE, 57, 310, 24, 16, 0, 2, 4, 0, nullptr},
    {&B::autoBattleFull, GSP_AUTO_BATTLE, 559, 310, 24, 16, 1, 3, 5, 0, nullptr},
    {&B::unlock, GSP_LOCK_UNLOCK, 0, 0, 36, 36, 0, 1, 2, 0, nullptr},
    {&B::chestClose, GSP_CHEST_CLOSE, 0, 0, 15, 15, 0, 1, 2, 0, nullptr},
};

// The step and turn arrows, by ViewArrowButton.
constexpr ButtonRow kArrowRows[kViewArrowCount] = {
    {nullptr, GSP_ARROW_BACK, 310, 327, 21, 15, 0, 1, 2, 1, nullptr},
    {nullptr, GSP_ARROW_FORWARD, 310, 311, 21, 13, 0, 1, 2, 1, nullptr},
    {nullptr, GSP_ARROW_LEFT, 254, 329, 35, 13, 0, 1, 2, 1, nullptr},
    {nullptr, GSP_ARROW_RIGHT, 353, 328, 35, 13, 0, 1, 2, 1, nullptr},
    {nullptr, GSP_ARROW_TURN_LEFT, 254, 312, 35, 12, 0, 1, 2, 1, nullptr},
    {nullptr, GSP_ARROW_TURN_RIGHT, 353, 312, 35, 12, 0, 1, 2, 1, nullptr},
};

// The action buttons, by SideButton.
constexpr ButtonRow kSideRows[kSideButtonCount] = {
    {nullptr, GSP_ICON_SETTINGS, 54, 22, 20, 22, 0, 1, 2, 0, "settingsTipTXT"},
    {nullptr, GSP_ICON_PICK_LOCK, 26, 330, 22, 22, 0, 1, 2, 0, "pickLockTipTXT"},
    {nullptr, GSP_ICON_REST, 95, 22, 23, 22, 0, 1, 2, 0, "restPartyTipTXT"},
    {nullptr, GSP_ICON_LOAD_SAVE, 15, 22, 23, 22, 0, 1, 2, 0, "loadSaveTipTXT"},
    {nullptr, GSP_ICON_SEARCH, 558, 330, 21, 22, 0, 1, 2, 0, "searchTipTXT"},
    {nullptr, GSP_ICON_USE_ITEM, 591, 330, 21, 22, 0, 1, 2, 0, "useItemTipTXT"},
    {nullptr, GSP_ICON_CAST_SPELL, 58, 330, 23, 22, 0, 1, 2, 0, "castSpellTipTXT"},
};

// Even slots lie on the left and odd ones on the right, in rows 80 pixels apart.
constexpr int kOrderSlotX[kBattleMemberSlots] = {76, 531, 76, 531, 76, 531};
constexpr int kOrderSlotY[kBattleMemberSlots] = {74, 74, 154, 154, 234, 234};
// Each row starts 33 pixels below the top of its slot's order icons, which are 32 high: 74 + 33 =
// 107.
constexpr int kMemberRowY[kBattleMemberSlots] = {107, 107, 187, 187, 267, 267};
// In slot order, since MakeButtons gives entry s to the buttons of slot s.
constexpr ButtonCallback kSelectBattleMember[kBattleMemberSlots] = {
    SelectBattleMember0, SelectBattleMember1, SelectBattleMember2,
    SelectBattleMember3, SelectBattleMember4, SelectBattleMember5,
};


// Three-slice buttons: 40 x 13 unless the row says otherwise.
struct SliceButtonRow {
    SpriteButton* GameScreenButtons::*slot;
    const char* captionKey;
};
constexpr SliceButtonRow kPromptButtons[] = {
    {&B::ok, "okTXT"},         {&B::yes, "yesTXT"},       {&B::no, "noTXT"},
    {&B::resume, "resumeTXT"}, {&B::cancel, "cancelTXT"},
};
// By PauseMenuButton; null: the help caption of the code.
constexpr const char* kPauseCaptionKeys[kPauseMenuButtonCount] = {"pauseBackTXT", "pauseLoadSaveTXT", nullptr,
                                                                  "pauseMainMenuTXT", "pauseQuitTXT"};

// Player frames that are not interface pictures: entry pattern, first and last number, archive.
enum AssetArchive : uint8_t { ARCHIVE_GUI, ARCHIVE_PORT, ARCHIVE_FX, ARCHIVE_ENV, ARCHIVE_MOD, ARCHIVE_MBASICS, kArchiveCount };
// In AssetArchive order; %s receives gArchiveBase.
constexpr const char* kArchivePatterns[kArchiveCount] = {"%s/data/gui.zkd", "%s/data/port.zkd", "%s/data/fx.zkd",
                                                         "%s/data/env.zkd", "%s/data/mod.zkd", "%s/data/mbasics.zkd"};

// One animation whose frames are separate numbered pictures. Frame k starts at k * startStep, and
// in the rows below length equals the frame count times startStep: the notes have 15 frames of 3
// steps, so 45.
struct PlayerRow {
    SpriteAnimPlayer* player;
    const char* pattern;
    int first, last;
    uint8_t archive;
    int32_t startStep;
    int32_t length;
    uint8_t loop;
    int16_t firstGfxId;  // 0: not in the registry
};
// Size of each row of playerFrames, met exactly by the notes (1 to 15). LoadPlayer does not check
// it, so a longer animation needs a larger value here.
constexpr int kMaxPlayerFrames = 15;

// Indexes both kPlayerRows and playerFrames, so the order must match the rows.
enum PlayerIndex : uint8_t { PLAYER_NOTES, PLAYER_WAR_DANCE, PLAYER_SWOOSH, PLAYER_SNOW, PLAYER_LAVA, PLAYER_WATERFALL, kPlayerCount };
const PlayerRow kPlayerRows[kPlayerCount] = {
    {&gNotesAnimation, "music-mu%d.png", 1, 15, ARCHIVE_FX, 3, 45, 0, 0},
    {&gWarDanceAnimation, "wardance-war-%d.png", 2, 12, ARCHIVE_FX, 4, 44, 0, 0},
    {&gSwooshAnimation, "swoosh-sw%d.png", 1, 5, ARCHIVE_FX, 3, 15, 0, 0},
    {&gSnowAnimation, "snowani-snow%d.png", 1, 5, ARCHIVE_ENV, 20, 100, 0, 828},
    {&gLavaFloorAnimation, "lavafloorani%d.png", 1, 3, ARCHIVE_ENV, 30, 90, 1, 0},
    {&gWaterfallAnimation, "fallsani%d.png", 1, 3, ARCHIVE_MBASICS, 30, 90, 1, 0},
};

// The chest sets: name, slot in the chest table, id; then their models.
struct ChestRow {
    const char* name;
    // Index into gChestGfxSets, not the row order: bag2 comes last here but goes in slot 1.
    int slot;
    int32_t id;
    const char* closedModel;
    const char* openModel;
    Vector3 scale;
    Vector3 offset;
};
constexpr ChestRow kChestRows[] = {
    {"chest1", 0, 1, "chests/chest1_closed.glb", "chests/chest1_opened.glb", {1.02f, 1.02f, 1.02f}, {0, 0, 0}},
    {"chest2", 2, 3, "chests/chest2_closed.glb", "chests/chest2_opened.glb", {1.02f, 1.02f, 1.02f}, {0, 0, 0}},
    {"bag2", 1, 2, "chests/bag2_closed.glb", "chests/bag2_opened.glb", {0.4f, 0.4f, 0.4f}, {0, 0.015f, 0}},
};

// What one load owns. The picture and player frame pointers are heap images freed by
// UnloadGameScreenAssets, and a picture's entry stays null when it is missing; portraits are held
// by value.
struct LoaderState {
    std::array<SpriteImage*, GSP_COUNT> pictures{};
    std::array<std::array<SpriteImage*, kMaxPlayerFrames>, kPlayerCount> playerFrames{};
    std::array<SpriteImage, kGamePortraitCapacity> portraits{};
    int portraitCount = 0;
    bool loaded = false;   // the set is in memory
    bool current = false;  // no later screen asked for a reload
    // Never reset, not even by unloading, so a changed value reveals a new load to DrawCampScreen.
    int runs = 0;
};
LoaderState gAssets;

struct ArchivePaths {
    char path[kArchiveCount][kPathSize];
};

// A path that cannot be formed becomes an empty string, so the loaders never receive a
// half-written one.
void FormatArchivePaths(ArchivePaths* paths) {
    for (int a = 0; a < kArchiveCount; ++a) {
        if (!FormatPath(paths->path[a], kPathSize, kArchivePatterns[a], gArchiveBase)) paths->path[a][0] = '\0';
    }
}

// Reduces gLanguage to one of the two values that index the text pairs; any other language falls
// back to English.
uint8_t CurrentLanguage() { return gLanguage == LANGUAGE_SLOVENIAN ? LANGUAGE_SLOVENIAN : LANGUAGE_ENGLISH; }

// A heap picture from the archive, its grid cut from the texture; null when missing.
SpriteImage* LoadPicture(const PictureRow& row, const char* archive) {
    SpriteImage* sprite = NewSpriteImageFromArchive(row.kind, archive, row.entry, row.frameWidth, row.frameHeight);
    // A grid divides the loaded texture, so it can be set only on a picture that was found.
    if (sprite && row.columns > 0) SetSpriteGrid(sprite, row.columns, row.rows);
    return sprite;
}

// Needs gAssets.pictures filled first. The tooltip is looked up once, here, so a change of
// language reaches it only when the buttons are built again.
UiButton* MakeButton(const ButtonRow& row) {
    UiButton* b = NewUiButton(row.x, row.y, row.width, row.height, gAssets.pictures[row.picture], row.normal,
                              row.hover, row.pressed, nullptr, 0, -1);
    b->silent = row.silent;
    if (row.tooltipKey) b->tooltip = GetText(CurrentLanguage(), row.tooltipKey);
    return b;
}

// Uses the same brown in all three caption states, so only the picture frame shows that the button
// is hovered or pressed.
void SetBrownCaption(UiButton* b, GameFontId font) {
    b->font = &gFonts[font];
    b->fontSize = GameFontSize(font);
    b->captionNormal = b->captionActive = b->captionDisabled = kGameCaptionBrown;
}

// All slice buttons draw from the one GSP_BUTTON_SLICES picture, whatever their width. Unlike the
// captions set by SetBrownCaption, these turn light while active.
SpriteButton* MakeSliceButton(int32_t width, const char* caption) {
    SpriteButton* b = NewSpriteButton(0, 0, width, 13, gAssets.pictures[GSP_BUTTON_SLICES], kSliceNormal,
                                      kSliceHover, kSlicePressed, caption, &gFonts[FONT_3X6],
                                      GameFontSize(FONT_3X6), 0, kSliceNormal);
    b->captionNormal = kGameCaptionBrown;
    b->captionActive = kGameCaptionLight;
    b->captionDisabled = kGameCaptionBrown;
    return b;
}

// The frame size of a picture that sizes its button, or the nominal size while it is missing.
void OneFrameSize(uint8_t picture, int nominal, int32_t* width, int32_t* height) {
    // The fallback gives the button a real rectangle even when its picture did not load; nominal
    // is an index into kNominalButtonSizes.
    const SpriteImage* sprite = gAssets.pictures[picture];
    *width = sprite ? sprite->frameWidth : kNominalButtonSizes[nominal].width;
    *height = sprite ? sprite->frameHeight : kNominalButtonSizes[nominal].height;
}

// Uses three frames in a row from normal on: 6 gives 6, 7 and 8 for normal, hover and pressed.
UiButton* MakeOneFrameButton(uint8_t picture, int nominal, int8_t normal, const char* caption = nullptr) {
    int32_t w = 0, h = 0;
    OneFrameSize(picture, nominal, &w, &h);
    return NewUiButton(0, 0, w, h, gAssets.pictures[picture], normal, static_cast<int8_t>(normal + 1),
                       static_cast<int8_t>(normal + 2), caption, 0, -1);
}

// A button with a brown caption over frames 0, 1 and 2 of its picture.
UiButton* MakeCaptionButton(int32_t width, int32_t height, uint8_t picture, const char* caption, GameFontId font) {
    UiButton* b = NewUiButton(0, 0, width, height, gAssets.pictures[picture], 0, 1, 2, caption, 0, -1);
    SetBrownCaption(b, font);
    return b;
}

// Builds the buttons on pictures already loaded, since each one takes its picture pointer here.
// Those made at 0, 0 are placed by the screens that show them. Each pointer stored here needs its
// match in FreeButtons.
void MakeButtons() {
    B& g = gGameButtons;
    const uint8_t language = CurrentLanguage();
    for (int i = 0; i < kViewArrowCount; ++i) g.viewArrows[i] = MakeButton(kArrowRows[i]);
    for (int i = 0; i < kSideButtonCount; ++i) g.sideButtons[i] = MakeButton(kSideRows[i]);
    for (const ButtonRow& row : kSingleButtons) g.*row.slot = MakeButton(row);
    g.learnLeft = MakeCaptionButton(41, 21, GSP_LEARN_LEFT, GetText(language, "learnTXT"), FONT_3X6);
    g.learnRight = MakeCaptionButton(41, 21, GSP_LEARN_RIGHT, GetText(language, "learnTXT"), FONT_3X6);
    // Has to follow the loop over kSingleButtons, which creates both auto battle buttons without a
    // tooltip because the text table lacks these texts.
    g.autoBattleRound->tooltip = TextOrFallback(kAutoRoundTooltip[language], kAutoRoundTooltip[LANGUAGE_ENGLISH]);
    g.autoBattleFull->tooltip = TextOrFallback(kAutoFullTooltip[language], kAutoFullTooltip[LANGUAGE_ENGLISH]);

    for (int i = 0; i < kSpellRowsPerPage; ++i) {
        // Normal is -1, so only hovering and pressing have a frame of their own. The left pictures
        // must stay consecutive in GameScreenPicture for the index to work, and so must the right
        // ones.
        g.spellRowsLeft[i] = NewUiButton(0, 0, 121, 13, gAssets.pictures[GSP_SPELL_ROW_LEFT_1 + i], -1, 0, 1,
                                         nullptr, 0, -1);
        g.spellRowsRight[i] = NewUiButton(0, 0, 121, 13, gAssets.pictures[GSP_SPELL_ROW_RIGHT_1 + i], -1, 0, 1,
                                          nullptr, 0, -1);
        g.spellRowsLeft[i]->silent = 1;
        g.spellRowsRight[i]->silent = 1;
    }

    for (int o = 0; o < kBattleOrderCount; ++o) {
        // o indexes the button table, while place finds the icon in the sheet and the name for the
        // tooltip; the two must not be swapped.
        const int place = kBattleOrderPlaces[o];
        for (int s = 0; s < kBattleMemberSlots; ++s) {
            // Each place has four frames, two for the left side and two for the right: place 3 in
            // slot 1 gives 12 + 2 = 14, with 15 for both hovered and pressed.
            const int base = 4 * place + (s % 2 == 0 ? 0 : 2);
            UiButton* b = NewUiButton(kOrderSlotX[s], kOrderSlotY[s], 32, 32, gAssets.pictures[GSP_BATTLE_ICONS],
                                      static_cast<int8_t>(base), static_cast<int8_t>(base + 1),
                                      static_cast<int8_t>(base + 1), nullptr, 0, -1);
            b->silent = 1;
            b->tooltip = TextOrFallback(kBattleOrderNames[place][language], kBattleOrderNames[place][LANGUAGE_ENGLISH]);
            g.battleOrders[o][s] = b;
        }
    }
    for (int s = 0; s < kBattleMemberSlots; ++s) {
        const bool left = s % 2 == 0;
        const int b0 = left ? 0 : 3;
        for (int k = 0; k < kMemberRowButtons; ++k) {
            // The sheet has six frames to a row, three for each side: button 2 on the right gives
            // 3 + 12 = 15, then 16 and 17, at x = 506 + 28 = 534.
            const int frame = b0 + 6 * k;
            UiButton* b = NewUiButton((left ? 79 : 506) + 14 * k, kMemberRowY[s], 13, 13,
                                      gAssets.pictures[GSP_BATTLE_SELECT_ROW], static_cast<int8_t>(frame),
                                      static_cast<int8_t>(frame + 1), static_cast<int8_t>(frame + 2), nullptr, 0, -1);
            b->silent = 1;
            // Hovering any of the slot's buttons triggers its select function, so no click is
            // needed.
            b->onHover.fn = kSelectBattleMember[s];
            g.battleMemberRows[s][k] = b;
        }
    }

    g.useItemClose = MakeOneFrameButton(GSP_SELECT_ITEM_CLOSE, 0, 0);
    g.castSelect = MakeOneFrameButton(GSP_SELECT_CONFIRM, 1, 0, GetText(language, "selectTXT"));
    // MakeOneFrameButton passes the caption on but sets no font or colours, so they are set here.
    SetBrownCaption(g.castSelect, FONT_5X7);
    g.automapClose = MakeOneFrameButton(GSP_MAP_CLOSE, 2, 0);
    for (int k = 0; k < kAutomapSideButtons; ++k) {
        g.automapSide[k] = MakeOneFrameButton(GSP_MAP_SIDE_BUTTONS, 3, static_cast<int8_t>(3 * k));
    }
    for (int pin = 0; pin < kLockPins; ++pin) {
        // Each pin gets a button for each symbol. Symbol m owns row m of the sheet, so m = 4 uses
        // frames 12, 13 and 14.
        for (int m = 0; m < kLockSymbols; ++m) {
            g.lockPins[pin][m] = NewUiButton(0, 0, 17, 17, gAssets.pictures[GSP_LOCK_SYMBOLS],
                                             static_cast<int8_t>(3 * m), static_cast<int8_t>(3 * m + 1),
                                             static_cast<int8_t>(3 * m + 2), nullptr, 0, -1);
        }
    }

    for (const SliceButtonRow& row : kPromptButtons) g.*row.slot = MakeSliceButton(40, GetText(language, row.captionKey));
    for (int i = 0; i < kPauseMenuButtonCount; ++i) {
        const char* key = kPauseCaptionKeys[i];
        g.pauseMenu[i] = MakeSliceButton(160, key ? GetText(language, key) : kHelpCaption[language]);
    }
}

// Mirrors MakeButtons group by group. A button left out would leak, because the next load
// overwrites its pointer. The pictures are not touched; UnloadGameScreenAssets frees them
// afterwards.
void FreeButtons() {
    B& g = gGameButtons;
    for (UiButton*& b : g.viewArrows) FreeUiButton(&b);
    for (UiButton*& b : g.sideButtons) FreeUiButton(&b);
    for (const ButtonRow& row : kSingleButtons) FreeUiButton(&(g.*row.slot));
    for (UiButton*& b : g.spellRowsLeft) FreeUiButton(&b);
    for (UiButton*& b : g.spellRowsRight) FreeUiButton(&b);
    for (auto& order : g.battleOrders) {
        for (UiButton*& b : order) FreeUiButton(&b);
    }
    for (auto& slot : g.battleMemberRows) {
        for (UiButton*& b : slot) FreeUiButton(&b);
    }
    FreeUiButton(&g.learnLeft);
    FreeUiButton(&g.learnRight);
    FreeUiButton(&g.useItemClose);
    FreeUiButton(&g.castSelect);
    FreeUiButton(&g.automapClose);
    for (UiButton*& b : g.automapSide) FreeUiButton(&b);
    for (auto& pin : g.lockPins) {
        for (UiButton*& b : pin) FreeUiButton(&b);
    }
    for (const SliceButtonRow& row : kPromptButtons) FreeSpriteButton(&(g.*row.slot));
    for (SpriteButton*& b : g.pauseMenu) FreeSpriteButton(&b);
}

// One player made from its own pictures, every frame at scale 1 and rotation 0, left stopped.
void BuildPlayer(SpriteAnimPlayer* player, SpriteImage* const* frames, int count, int32_t startStep) {
    InitSpriteAnimPlayer(player);
    for (int k = 0; k < count; ++k) AddSpriteAnimFrame(player, frames[k], startStep * k, -1, 1.0f, 0.0f);
}

// Numbers start at row.first: the war dance runs from 2 to 12, so count is 11 and k = 0 loads
// wardance-war-2.png. The pictures stay in playerFrames, which keeps them alive for as long as the
// player points at them.
void LoadPlayer(int index, const ArchivePaths& paths) {
    const PlayerRow& row = kPlayerRows[index];
    auto& frames = gAssets.playerFrames[index];
    const int count = row.last - row.first + 1;
    char entry[64];
    for (int k = 0; k < count; ++k) {
        std::snprintf(entry, sizeof entry, row.pattern, row.first + k);
        frames[k] = NewSpriteImageFromArchive(SPRITE_SINGLE, paths.path[row.archive], entry, 0, 0);
    }
    BuildPlayer(row.player, frames.data(), count, row.startStep);
    // Set after the frames, because adding frames can lengthen the player; this way the table's
    // value stands.
    row.player->length = row.length;
    row.player->loop = row.loop;
}

void LoadCampFire() {
    // The length grows from 20 to 41 as the frames are added.
    SpriteAnimPlayer* player = &gCampFireAnimation;
    InitSpriteAnimPlayer(player);
    player->length = 20;
    // The nine pictures must be consecutive in GameScreenPicture. They start at steps 0, 5 and so
    // on up to 40, and belong to gAssets.pictures, not to playerFrames.
    for (int k = 0; k < 9; ++k) AddSpriteAnimFrame(player, gAssets.pictures[GSP_CAMP_FIRE_1 + k], 5 * k, -1, 1.0f, 0.0f);
    player->loop = 1;
}

void LoadChestSets(const ArchivePaths& paths) {
    for (const ChestRow& row : kChestRows) {
        LoadChestGfxSet(row.name, paths.path[ARCHIVE_ENV], &gChestGfxSets[row.slot], row.id);
    }
    for (const ChestRow& row : kChestRows) {
        ChestGfxSet& set = gChestGfxSets[row.slot];
        set.closedModel = GetArchiveModel(paths.path[ARCHIVE_MOD], row.closedModel);
        set.openModel = GetArchiveModel(paths.path[ARCHIVE_MOD], row.openModel);
        set.modelScale = row.scale;
        set.modelOffset = row.offset;
    }
}

// Overwrites the whole boat record on each load, with x and y of -1 so that it lies on no cell. A
// boat position set before a load is lost, so it has to be applied afterwards.
void SetBoatRecord() {
    WorldObject& boat = gBoatObject;
    boat = WorldObject{};
    boat.id = 5;
    boat.map = 3;
    boat.x = -1;
    boat.y = -1;
    boat.facing = 2;
    boat.kind = 1;
    boat.passable = 0;
    boat.hasDestination = 0;
    boat.clickArea = {-1, -1, -1, -1};
    boat.destMap = boat.destX = boat.destY = -1;
    boat.removed = 0;
}

// Calls fn(id, sprite) for every registry copy: sprite is the picture, or null while it is missing.
template <typename Fn>
void ForEachRegistryCopy(Fn&& fn) {
    // Making the copies and taking them back share this walk, so both reach the same ids; a new
    // group of copies needs adding here only.
    for (int p = 0; p < GSP_COUNT; ++p) {
        for (int id : {kPictureRows[p].gfxId, kPictureRows[p].secondGfxId}) {
            if (id > 0) fn(id, gAssets.pictures[p]);
        }
    }
    // Of the players only the snow has registry ids: five frames, 828 to 832.
    const PlayerRow& snow = kPlayerRows[PLAYER_SNOW];
    for (int k = 0; k <= snow.last - snow.first; ++k) fn(snow.firstGfxId + k, gAssets.playerFrames[PLAYER_SNOW][k]);
    for (int n = 0; n < gAssets.portraitCount; ++n) {
        SpriteImage* portrait = &gAssets.portraits[n];
        fn(kGfxFirstGamePortrait + n, portrait->texture.id != 0 ? portrait : nullptr);
    }
}

void MakeRegistryCopies() {
    ForEachRegistryCopy([](int id, const SpriteImage* sprite) {
        if (sprite) SetGfxSprite(id, sprite);
        ClearGfxSource(id);
    });
}

// Before the textures go: an entry still showing one of them is no longer loaded.
void TakeBackRegistryCopies() {
    ForEachRegistryCopy([](int id, const SpriteImage* sprite) {
        if (sprite) TakeBackGfxSprite(id, sprite->texture.id);
    });
}

}  // namespace

// Returns a borrowed pointer that dies with UnloadGameScreenAssets; null for a number out of
// range, for a missing picture and before the first load.
const SpriteImage* GetGameScreenPicture(int picture) {
    if (picture < 0 || picture >= GSP_COUNT) return nullptr;
    return gAssets.pictures[picture];
}

int GetGamePortraitCount() { return gAssets.portraitCount; }

// Null also covers a counted portrait that has no texture, so callers looping up to
// GetGamePortraitCount must test each result.
const SpriteImage* GetGamePortrait(int index) {
    if (index < 0 || index >= gAssets.portraitCount || gAssets.portraits[index].texture.id == 0) return nullptr;
    return &gAssets.portraits[index];
}

// The order matters: an older set is freed first, the pictures come before the buttons and the
// camp fire that point at them, and the registry copies come last, when pictures, snow frames and
// portraits are all in place. A missing picture does not stop the load; its entry stays null.
void LoadGameScreenAssets() {
    if (gAssets.loaded) UnloadGameScreenAssets();
    ++gAssets.runs;
    ArchivePaths paths;
    FormatArchivePaths(&paths);

    gAssets.portraitCount = LoadPortraitPictures(gAssets.portraits.data(), kGamePortraitCapacity);

    for (int p = 0; p < GSP_COUNT; ++p) gAssets.pictures[p] = LoadPicture(kPictureRows[p], paths.path[ARCHIVE_GUI]);
    // These two are borrowed pointers for use elsewhere; UnloadGameScreenAssets sets them back to
    // null.
    gLevelUpPicture = gAssets.pictures[GSP_LEVEL_UP];
    gBoatOverlayPicture = gAssets.pictures[GSP_BOAT_OVERLAY];
    MakeButtons();
    LoadCampFire();

    for (int i : {PLAYER_NOTES, PLAYER_WAR_DANCE, PLAYER_SWOOSH}) LoadPlayer(i, paths);
    LoadChestSets(paths);
    LoadPlayer(PLAYER_SNOW, paths);
    LoadPlayer(PLAYER_LAVA, paths);
    LoadSpriteImageFromArchive(&gWaterfallHorizon, SPRITE_SINGLE, paths.path[ARCHIVE_MBASICS], "falls-horizon2.png",
                               0, 0);
    LoadPlayer(PLAYER_WATERFALL, paths);
    LoadWaterFrames("water1", paths.path[ARCHIVE_ENV]);
    ResetFloorOverlayCodes();
    LoadFloorOverlaySet("grass1", paths.path[ARCHIVE_ENV], &gFloorOverlaySetsA[0], 1);
    SetBoatRecord();
    MakeRegistryCopies();

    gAssets.loaded = true;
    gAssets.current = true;
    // A second stale mark besides current; AreGameScreenAssetsLoaded checks both, so a load has to
    // settle both.
    gGameScreenAssetsStale = false;
}

// Returns at once when no set is loaded. The registry entries go first because taking them back
// reads the texture ids; buttons and players follow, since they hold picture pointers, and only
// then are the pictures freed.
void UnloadGameScreenAssets() {
    if (!gAssets.loaded) return;
    TakeBackRegistryCopies();
    FreeButtons();
    // The players point at the pictures: empty them first.
    for (const PlayerRow& row : kPlayerRows) InitSpriteAnimPlayer(row.player);
    InitSpriteAnimPlayer(&gCampFireAnimation);
    for (auto& frames : gAssets.playerFrames) {
        for (SpriteImage*& s : frames) FreeSpriteImage(&s);
    }
    for (SpriteImage*& s : gAssets.pictures) FreeSpriteImage(&s);
    gLevelUpPicture = nullptr;
    gBoatOverlayPicture = nullptr;
    // This picture is a global held by value, unlike the heap pictures above, so its texture is
    // unloaded directly and the record reset to empty.
    if (gWaterfallHorizon.texture.id != 0) UnloadTexture(gWaterfallHorizon.texture);
    gWaterfallHorizon = SpriteImage{SPRITE_SINGLE, 0, 0, Texture2D{}};
    FreePortraitPictures(gAssets.portraits.data(), gAssets.portraitCount);
    gAssets.portraitCount = 0;
    gAssets.loaded = false;
    gAssets.current = false;
}

// False after a stale mark even though the pictures are still in memory, which tells the caller to
// load again.
bool AreGameScreenAssetsLoaded() { return gAssets.current && !gGameScreenAssetsStale; }
// Frees nothing: the pictures stay in memory until the next load or unload.
void MarkGameScreenAssetsStale() { gAssets.current = false; }
int GetGameScreenAssetsLoadCount() { return gAssets.runs; }

// Only pointers are lent, and gGameButtons keeps ownership. This must run again after each load,
// because the buttons lent before have been freed.
void LendSpellbookButtons() {
    SpellbookWidgets& w = gSpellbookWidgets;
    // Stops at the smaller of the two row counts, so neither table is overrun.
    for (int i = 0; i < kSpellbookRows && i < kSpellRowsPerPage; ++i) {
        w.left[i] = gGameButtons.spellRowsLeft[i];
        w.right[i] = gGameButtons.spellRowsRight[i];
    }
    w.learnLeft = gGameButtons.learnLeft;
    w.learnRight = gGameButtons.learnRight;
    w.close = gGameButtons.spellbookClose;
    w.next = gGameButtons.spellbookNext;
    w.prev = gGameButtons.spellbookPrevious;
    // 165 is the registry id of gfx-spico_sm.png, so the registry copies must have been made
    // before this.
    w.icons = GetLoadedGfxSprite(165);
}

// Finds the picture by its exact archive name; 0 means the table has no such entry, so test the
// result before dividing by it.
int32_t NominalPictureWidth(const char* entry) {
    for (const NominalPictureSize& size : kNominalPictureSizes) {
        if (std::strcmp(size.entry, entry) == 0) return size.width;
    }
    return 0;
}

int32_t NominalPictureHeight(const char* entry) {
    for (const NominalPictureSize& size : kNominalPictureSizes) {
        if (std::strcmp(size.entry, entry) == 0) return size.height;
    }
    return 0;
}

// DrawButtons updates the arrows only on the exploration screen with a live pointer; at other
// times a hover or click would stay set until this clears it.
void ResetViewArrowButtons() {
    for (UiButton* b : gGameButtons.viewArrows) {
        if (b) b->state = BUTTON_NORMAL;
    }
}
