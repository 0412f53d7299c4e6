// Interface pictures in fixed GFX ids and the shared dialog widgets.
#include "ui/interface_pictures.h"

#include <array>
#include <cstdio>

#include "assets/archive.h"
#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/paths.h"
#include "core/text_table.h"

// Fills fixed picture ids from two archives, builds the dialog buttons from those pictures and
// then hands the pictures to the graphics registry. Two tables drive the loading, and an id's
// place in the list of global ids decides whether its record sits in a static array or on the
// heap. GetInterfacePicture hides that difference from callers. The order matters: buttons look up
// their sheets and sizes while being made, so they come after both tables are loaded.
SharedDialogWidgets gDialogWidgets;

namespace {

enum PictureArchive : uint8_t { FROM_GUI, FROM_ENV };

// A picture's frame size: fixed, or the texture size divided into columns and rows.
struct PictureRow {
    // Also the index into both record arrays, so it has to lie between 0 and kGfxMaxId.
    int id;
    const char* entry;
    uint8_t kind;
    int frameWidth, frameHeight;  // 0: divide by columns and rows
    int columns, rows;
    uint8_t archive;
};

// Short names keep the table below one row per picture.
constexpr uint8_t ONE = SPRITE_SINGLE;
constexpr uint8_t SHEET = SPRITE_SHEET;

// In loading order: the orbs come before the options panel is prepared, the fire circle after.
constexpr PictureRow kPicturesBeforeOptions[] = {
    {1, "blank.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {2, "cursors.png", SHEET, 18, 24, 0, 0, FROM_GUI},
    {6, "thornquill.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {7, "presents.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {11, "upleft.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {12, "tiletop.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {13, "upright.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {14, "tileleft.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {15, "tilecent.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {16, "tilerght.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {17, "downleft.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {18, "tilebot.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {19, "downrght.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {20, "warnwin-tl.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {21, "warnwin-tc.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {22, "warnwin-tr.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {23, "warnwin-l.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {24, "warnwin-c.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {25, "warnwin-r.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {26, "warnwin-bl.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {27, "warnwin-bc.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {28, "warnwin-br.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {29, "tooltipL.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {30, "tooltipR.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {31, "tooltipC.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {32, "xbox-ui.png", SHEET, 16, 16, 0, 0, FROM_GUI},
    {33, "ps-ui.png", SHEET, 16, 16, 0, 0, FROM_GUI},
    {34, "infoico.png", SHEET, 8, 12, 0, 0, FROM_GUI},
    {35, "bless-orb.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {36, "divine-orb.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {37, "wrath-orb.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {38, "haste-orb.png", ONE, 0, 0, 0, 0, FROM_GUI},
};

// The page tabs find their sheets by counting up from 183 and 189, so ids 183 to 188 and 189 to
// 194 have to stay two unbroken runs.
constexpr PictureRow kPicturesAfterOptions[] = {
    {4, "firecirc.png", SHEET, 11, 11, 0, 0, FROM_GUI},
    {39, "orbani.png", SHEET, 0, 0, 8, 3, FROM_GUI},
    {40, "riceico.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {41, "rfireico.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {42, "rmagico.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {43, "rpoisico.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {44, "relecico.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {45, "hp.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {46, "mp.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {47, "st.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {49, "sel-slot.png", SHEET, 27, 27, 0, 0, FROM_GUI},
    {50, "scroll1.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {65, "map-ico.png", SHEET, 0, 0, 10, 10, FROM_GUI},
    {123, "gfx-scroll-battle.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {124, "gfx-box_over.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {125, "gfx-icotactics.png", SHEET, 21, 20, 0, 0, FROM_GUI},
    {126, "gfx-skullico.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {127, "gfx-selectani.png", SHEET, 26, 26, 0, 0, FROM_GUI},
    {128, "gfx-monsters1.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {129, "gfx-monsters2.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {130, "gfx-monsters3.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {131, "gfx-monsters4.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {132, "gfx-monsters5.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {133, "actors28x28.png", SHEET, 28, 28, 0, 0, FROM_GUI},
    {134, "actors-info.png", SHEET, 88, 77, 0, 0, FROM_GUI},
    {135, "gfx-statusico.png", SHEET, 9, 9, 0, 0, FROM_GUI},
    {138, "items.png", SHEET, 24, 24, 0, 0, FROM_GUI},
    {158, "gfx-book-pr.png", ONE, 0, 0, 0, 0, FROM_GUI},
    {159, "gfx-closebk.png", SHEET, 11, 12, 0, 0, FROM_GUI},
    {162, "gfx-sconfirm.png", SHEET, 0, 0, 1, 3, FROM_GUI},
    {183, "gfx-spell-l1.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {184, "gfx-spell-l2.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {185, "gfx-spell-l3.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {186, "gfx-spell-l4.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {187, "gfx-spell-l5.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {188, "gfx-spell-l6.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {189, "gfx-spell-r1.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {190, "gfx-spell-r2.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {191, "gfx-spell-r3.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {192, "gfx-spell-r4.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {193, "gfx-spell-r5.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {194, "gfx-spell-r6.png", SHEET, 121, 13, 0, 0, FROM_GUI},
    {564, "secret1.png", SHEET, 0, 0, 2, 1, FROM_ENV},
};

// Pictures that other code draws from their own global records: always installed, even empty.
constexpr int kGlobalPictureIds[] = {1, 2, 4, 6, 7, 29, 30, 31, 34, 35, 36, 37, 38, 45, 46, 47, 50, 65, 138};

// Loading, installing and lookup all ask this one test, so they agree on which array holds an id.
bool IsGlobalPicture(int id) {
    for (int g : kGlobalPictureIds) {
        if (g == id) return true;
    }
    return false;
}

// One more than the highest id, so that id is itself a valid index.
constexpr int kPictureSlots = kGfxMaxId + 1;
// Global records by id, and heap records (null when not loaded) for every other interface id.
std::array<SpriteImage, kPictureSlots> gGlobalPictures{};
// An id that no table names stays null here as well.
std::array<SpriteImage*, kPictureSlots> gOwnPictures{};
SpriteImage gInfoButtonSheet{};

// Fills a record from the archive; true when a texture came out of it.
bool LoadPicture(SpriteImage* sprite, const PictureRow& row, const char* archivePath) {
    // For a row given by columns and rows the frame size starts as 0 and stays so if the texture
    // does not load.
    sprite->kind = row.kind;
    sprite->frameWidth = row.frameWidth;
    sprite->frameHeight = row.frameHeight;
    LoadTextureFromArchive(&sprite->texture, archivePath, row.entry);
    sprite->opaqueKnown = 0;  // the texture holds the whole picture
    sprite->held = 0;
    const bool loaded = sprite->texture.id != 0;
    // Frame sizes by division need the texture's real size, so they are set only after loading. A
    // sheet of 80 x 30 pixels with 8 columns and 3 rows gives frames of 10 x 10; a remainder is
    // dropped.
    if (loaded && row.kind == SPRITE_SHEET && row.columns > 0 && row.rows > 0) {
        sprite->frameWidth = sprite->texture.width / row.columns;
        sprite->frameHeight = sprite->texture.height / row.rows;
    }
    return loaded;
}

// A global picture is filled in place, so its address is the same whether or not loading succeeds.
// Any other picture gets a heap record, which is kept only if it has a texture.
void LoadPictureRow(const PictureRow& row, const char* guiPath, const char* envPath) {
    const char* path = row.archive == FROM_ENV ? envPath : guiPath;
    if (IsGlobalPicture(row.id)) {
        LoadPicture(&gGlobalPictures[row.id], row, path);
        return;
    }
    SpriteImage* sprite = new SpriteImage{};
    if (!LoadPicture(sprite, row, path)) {
        // The slot then holds null, which InstallPicture skips and GetInterfacePicture hands to
        // its caller.
        delete sprite;
        sprite = nullptr;
    }
    gOwnPictures[row.id] = sprite;
}

// Installs a picture into its registry entry; the registry never loads or unloads these ids itself.
void InstallPicture(int id) {
    // A global record is installed even without a texture, while an own picture is installed only
    // if it loaded.
    if (IsGlobalPicture(id)) {
        SetGfxSprite(id, &gGlobalPictures[id]);
    } else if (gOwnPictures[id]) {
        SetGfxSprite(id, gOwnPictures[id]);
    }
    ClearGfxSource(id);
}

// {English, Slovenian}; an empty Slovenian caption shows the English one.
constexpr const char* kSetCaption[2] = {"Set", ""};
constexpr const char* kTravelCaption[2] = {"Travel", ""};
constexpr const char* kShowCaption[2] = {"Show", "Odpri"};

// The language is used directly as an index into two entries, so pass only what CurrentLanguage
// returns.
const char* CaptionIn(uint8_t language, const char* const (&pair)[2]) {
    return TextOrFallback(pair[language], pair[LANGUAGE_ENGLISH]);
}

// Every value other than Slovenian becomes English, which keeps the caption index within its pair.
uint8_t CurrentLanguage() { return gLanguage == LANGUAGE_SLOVENIAN ? LANGUAGE_SLOVENIAN : LANGUAGE_ENGLISH; }

// The sheet is looked up at this moment, so it has to be loaded already; for an own picture that
// failed, the button is made with a null sheet. The three caption colours are equal, so the
// caption keeps its colour in every state.
UiButton* NewDialogButton(int x, int y, int width, int height, int sheetId, int8_t normal, int8_t hover,
                          int8_t pressed, const char* caption) {
    UiButton* b = NewUiButton(x, y, width, height, GetInterfacePicture(sheetId), normal, hover, pressed, caption, 0, -1);
    b->captionNormal = kDialogCaptionColour;
    b->captionActive = kDialogCaptionColour;
    b->captionDisabled = kDialogCaptionColour;
    b->font = &gFonts[FONT_5X7];
    b->fontSize = GetGameFont(FONT_5X7).baseSize;
    return b;
}

void CreateDialogWidgets() {
    SharedDialogWidgets& w = gDialogWidgets;
    w.bookClose = NewDialogButton(290, 8, 11, 12, 159, 0, 1, 2, nullptr);

    int width = kConfirmButtonWidth;
    int height = kConfirmButtonHeight;
    // Sheet 162 is cut into one column and three rows, so a picture of 60 x 66 pixels gives
    // buttons of 60 x 22. Null means it did not load, and the constants stand.
    if (const SpriteImage* confirm = GetInterfacePicture(162)) {
        width = confirm->frameWidth;
        height = confirm->frameHeight;
    }
    const uint8_t language = CurrentLanguage();
    w.saveButton = NewDialogButton(175, 170, width, height, 162, 0, 1, 2, GetText(language, "saveGameTXT"));
    w.loadButton = NewDialogButton(235, 170, width, height, 162, 0, 1, 2, GetText(language, "loadGameTXT"));
    // This button lies exactly where saveButton does, and loadButton, globeTravelButton and
    // tutorialShowButton share the other place. Buttons with the same place would cover each other
    // if shown together.
    w.globeSetButton = NewDialogButton(175, 170, width, height, 162, 0, 1, 2, CaptionIn(language, kSetCaption));
    w.globeTravelButton = NewDialogButton(235, 170, width, height, 162, 0, 1, 2, CaptionIn(language, kTravelCaption));
    w.tutorialShowButton = NewDialogButton(235, 170, width, height, 162, 0, 1, 2, CaptionIn(language, kShowCaption));

    // The last round, i = 5, uses sheets 188 and 194. Every tab starts at the same point, so a
    // list of them has to be placed by the code that shows it.
    for (int i = 0; i < kBookPageTabCount; ++i) {
        w.leftPageTabs[i] = NewDialogButton(23, 38, 121, 13, 183 + i, -1, 0, 1, nullptr);
        w.leftPageTabs[i]->silent = 1;
        w.rightPageTabs[i] = NewDialogButton(23, 38, 121, 13, 189 + i, -1, 0, 1, nullptr);
        w.rightPageTabs[i]->silent = 1;
    }
    // Placed every frame by the battle orders panel.
    for (UiButton*& b : w.tacticsButtons) b = NewDialogButton(0, 0, 21, 20, 125, 0, 1, 2, nullptr);
}

// On the first load the pointers are still null from static storage, so FreeUiButton is also
// handed pointers to null buttons.
void FreeDialogWidgets() {
    SharedDialogWidgets& w = gDialogWidgets;
    for (UiButton** b : {&w.bookClose, &w.saveButton, &w.loadButton, &w.globeSetButton, &w.globeTravelButton,
                         &w.tutorialShowButton}) {
        FreeUiButton(b);
    }
    for (UiButton*& b : w.leftPageTabs) FreeUiButton(&b);
    for (UiButton*& b : w.rightPageTabs) FreeUiButton(&b);
    for (UiButton*& b : w.tacticsButtons) FreeUiButton(&b);
}

}  // namespace

SpriteImage* GetInterfacePicture(int id) {
    if (id < 0 || id >= kPictureSlots) return nullptr;
    if (IsGlobalPicture(id)) return &gGlobalPictures[id];
    return gOwnPictures[id];
}

// The record is static, so the pointer is valid even when the sheet did not load.
SpriteImage* GetInfoButtonSheet() { return &gInfoButtonSheet; }

void LoadInterfacePictures(void (*betweenGroups)()) {
    char guiPath[kPathSize];
    char envPath[kPathSize];
    // A path that does not fit is replaced by an empty one, so no cut-off path reaches the loader.
    if (!FormatPath(guiPath, sizeof guiPath, "%s/data/gui.zkd", gArchiveBase)) guiPath[0] = '\0';
    if (!FormatPath(envPath, sizeof envPath, "%s/data/env.zkd", gArchiveBase)) envPath[0] = '\0';

    // Old buttons go first, because they were made from the pictures that are about to be
    // replaced.
    FreeDialogWidgets();
    for (const PictureRow& row : kPicturesBeforeOptions) LoadPictureRow(row, guiPath, envPath);
    // At this point the first group can be had through GetInterfacePicture, but this call has not
    // yet put it in the registry or made any dialog buttons.
    if (betweenGroups) betweenGroups();
    for (const PictureRow& row : kPicturesAfterOptions) LoadPictureRow(row, guiPath, envPath);
    // LoadPicture does not read the row's id, so 0 is only a filler; this sheet has its own record
    // and is left out of the install loops.
    const PictureRow infoButtons{0, "infobut.png", SPRITE_SHEET, 0, 0, 3, 2, FROM_GUI};
    LoadPicture(&gInfoButtonSheet, infoButtons, guiPath);

    // The sheets used here, 125, 159, 162 and 183 to 194, all belong to the second table.
    CreateDialogWidgets();

    for (const PictureRow& row : kPicturesBeforeOptions) InstallPicture(row.id);
    for (const PictureRow& row : kPicturesAfterOptions) InstallPicture(row.id);
}

// None of the listed ids is a global one, so each has its slot in gOwnPictures. A global id added
// here would find a null slot and be passed over.
void FreeInterfacePictures() {
    const int ids[] = {40, 41, 42, 43, 44, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int id : ids) {
        // The reference lets the null below reach the slot itself, so a second call finds nothing
        // left to free.
        SpriteImage*& sprite = gOwnPictures[id];
        if (!sprite) continue;
        // These pictures own their textures; the registry entry that shows one only lets go.
        if (sprite->texture.id != 0) {
            // This comes before UnloadTexture, so the registry gives up the texture id while it is
            // still valid.
            TakeBackGfxSprite(id, sprite->texture.id);
            UnloadTexture(sprite->texture);
        }
        delete sprite;
        sprite = nullptr;
    }
}
