// The role of every picture by entry-name pattern, and the dispatch to the role's drawing routine.
#include "kit_roles.h"

#include <atomic>

#include "kit.h"
#include "kit_draw_routines.h"
#include "kit_look.h"
#include "kit_picture_rules.h"

namespace {

// Starts false, so pictures are drawn by role unless SetKitLabels turns labels on. It is atomic,
// so one thread may set it while another reads it without a data race.
std::atomic<bool> gLabels{false};

// Stands for the archive value that FindKitRole accepts for any entry, whichever archive the entry
// belongs to.
constexpr uint8_t ANY = KIT_ANY_ARCHIVE;
constexpr uint8_t GUI = PACK_GUI;

// First match wins; more particular patterns stand first.
const KitRoleRule kRoleRules[] = {
    // Start-up, splash and title.
    {GUI, "cursors.png", ROLE_CURSOR, 0},
    {GUI, "shoes.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "firecirc.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "thornquill.png", ROLE_LOGO, 0},
    {GUI, "presents.png", ROLE_LOGO, 1},
    {GUI, "mmenu.png", ROLE_BACKDROP, MAT_STONE},
    {GUI, "backgr.png", ROLE_BACKDROP, MAT_STONE},
    {GUI, "panel.png", ROLE_PANEL, MAT_WOOD},
    {GUI, "btns_[01].png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "menubtns.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "sword.png", ROLE_TITLE_LAYER, 0},
    {GUI, "mask.png", ROLE_TITLE_LAYER, 1},
    {GUI, "star2.png", ROLE_TITLE_LAYER, 2},
    {GUI, "titletxt.png", ROLE_TITLE_LAYER, 3},
    {GUI, "subtitle.png", ROLE_TITLE_LAYER, 4},
    {GUI, "star1_[1-8].png", ROLE_TITLE_LAYER, 5},

    // Window pieces.
    {GUI, "upleft.png", ROLE_WINDOW_PIECE, 0},
    {GUI, "upright.png", ROLE_WINDOW_PIECE, 0},
    {GUI, "tile*.png", ROLE_WINDOW_PIECE, 0},
    {GUI, "downleft.png", ROLE_WINDOW_PIECE, 0},
    {GUI, "downrght.png", ROLE_WINDOW_PIECE, 0},
    {GUI, "warnwin-*.png", ROLE_WINDOW_PIECE, 1},

    // Pad glyphs, small interface icons and gauges.
    {GUI, "xbox-ui.png", ROLE_ICON, ICONS_PAD},
    {GUI, "ps-ui.png", ROLE_ICON, ICONS_PAD},
    {GUI, "infoico.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "infobut.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "*-orb.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "orbani.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "r???ico.png", ROLE_ICON, ICONS_RESIST},
    {GUI, "r????ico.png", ROLE_ICON, ICONS_RESIST},
    {GUI, "cc-res-*.png", ROLE_ICON, ICONS_RESIST},
    {GUI, "[hms][pt].png", ROLE_BAR, 0},
    {GUI, "cc-[hms][pt]-full.png", ROLE_BAR, 0},
    {GUI, "sel-slot.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "scroll1.png", ROLE_PANEL, MAT_PARCHMENT},
    {GUI, "prevpage.png", ROLE_ARROW, ARROW_LEFT},
    {GUI, "nextpage.png", ROLE_ARROW, ARROW_RIGHT},
    {GUI, "drop-item.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "statusico.png", ROLE_ICON, ICONS_STATUS},
    {GUI, "gfx-status.png", ROLE_ICON, ICONS_STATUS},
    {GUI, "gfx-statusico.png", ROLE_ICON, ICONS_STATUS},
    {GUI, "levelupico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "gfx-levelup.png", ROLE_ICON, ICONS_NAMED},

    // Close boxes, check boxes and arrows.
    {GUI, "gfx-closemap.png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "viewport-mapclose.png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "gfx-closeitemwin.png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "viewport-selitemw_close.png", ROLE_CLOSE_BOX, STATES_BY_ROW},
    {GUI, "gfx-closechest.png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "gfx-chestcls.png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "gfx-close[bB]k.png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "gfx-partyde[l2].png", ROLE_CLOSE_BOX, STATES_BY_COLUMN},
    {GUI, "gfx-donebtn.png", ROLE_CHECK_BOX, 0},
    {GUI, "options-leftarr.png", ROLE_ARROW, ARROW_LEFT},
    {GUI, "options-rightarr.png", ROLE_ARROW, ARROW_RIGHT},
    {GUI, "viewport-arback.png", ROLE_ARROW, ARROW_DOWN},
    {GUI, "viewport-arforw.png", ROLE_ARROW, ARROW_UP},
    {GUI, "viewport-arleft.png", ROLE_ARROW, ARROW_LEFT},
    {GUI, "viewport-arright.png", ROLE_ARROW, ARROW_RIGHT},
    {GUI, "viewport-arturnl.png", ROLE_ARROW, ARROW_TURN_LEFT},
    {GUI, "viewport-arturnr.png", ROLE_ARROW, ARROW_TURN_RIGHT},
    {GUI, "gfx-sbn*.png", ROLE_ARROW, ARROW_RIGHT},
    {GUI, "gfx-sbp*.png", ROLE_ARROW, ARROW_LEFT},
    {GUI, "gfx-learnbtn-l.png", ROLE_ARROW, ARROW_LEFT},
    {GUI, "gfx-learnbtn-r.png", ROLE_ARROW, ARROW_RIGHT},
    {GUI, "cc-portrsel.png", ROLE_ARROW, ARROW_UP_DOWN},

    // Buttons.
    {GUI, "gfx-btnres2.png", ROLE_SLICE_BUTTON, 0},
    {GUI, "gfx-sconfirm.png", ROLE_BUTTON, STATES_BY_ROW},
    {GUI, "gfx-selrow.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "gfx-fquit.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "gfx-fstart.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "viewport-selectrow.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "viewport-fquit.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "viewport-fstart.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "viewport-autobtn.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "mapui.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "gfx-spell-[lr][1-6].png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "gfx-pl-*.png", ROLE_BUTTON, STATES_BY_ROW},
    {GUI, "gfx-pl??.png", ROLE_BUTTON, STATES_NONE},
    {GUI, "sr-buttons.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "cc-tabs.png", ROLE_BUTTON, STATES_BY_ROW},
    {GUI, "gfx-learn-[lr].png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "cc-plminbut.png", ROLE_BUTTON, STATES_PAIRED},
    {GUI, "lock-unlockbtn.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "lockpick-unlockb.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {GUI, "cc-skill*.png", ROLE_BAR, 1},
    {GUI, "cc-statr?-?.png", ROLE_BAR, 1},

    // Icons of the in-game screens.
    {GUI, "gfx-fightbtns.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "gfx-icotactics.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "gfx-skullico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "gfx-selectani.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "viewport-battleico.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "ambush.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "victory.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-ambush.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-victory.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "compass.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "viewport-compdir.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "minimap-tiles.png", ROLE_MAP_TILE, 0},
    {GUI, "viewport-mmaptile.png", ROLE_MAP_TILE, 0},
    {GUI, "map-tiles.png", ROLE_MAP_TILE, 0},
    {GUI, "minimap-party.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "viewport-partymap.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "minimap-overlay.png", ROLE_PANEL, MAT_RADIAL},
    {GUI, "viewport-mmapover.png", ROLE_PANEL, MAT_RADIAL},
    {GUI, "map-ico*.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "viewport-setupico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-keyico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-restico.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "viewport-disk*ico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-srchico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-useico.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "viewport-bookico.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "viewport-ico-*.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "viewport-tut-ico-*.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "radial1-ico.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "radial[12].png", ROLE_PANEL, MAT_RADIAL},
    {GUI, "radial[12]-base.png", ROLE_PANEL, MAT_RADIAL},
    {GUI, "radial1-[udlr]*.png", ROLE_TITLE_LAYER, 6},
    {GUI, "*time-day.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "*time-night.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "items.png", ROLE_ICON, ICONS_ITEMS},
    {GUI, "*goldico.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "*qtytag.png", ROLE_PANEL, MAT_PARCHMENT},
    {GUI, "gfx-spells-small.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "gfx-spico_sm.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "options-icons.png", ROLE_ICON, ICONS_OPTIONS},
    {GUI, "options-light.png", ROLE_FOCUS_MARK, 0},
    {GUI, "cc-magic-on.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "cc-potionon.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "cc-lockslot.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "intro-mage_hand.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "intro-mage_star?.png", ROLE_ICON, ICONS_NAMED},
    {GUI, "intro-mage_spin*.png", ROLE_EFFECT, 0},
    {GUI, "lock-symbols*.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "lockpick-symbols*.png", ROLE_ICON, ICONS_GENERAL},
    {GUI, "lock-lights.png", ROLE_ICON, ICONS_ANIMATED},
    {GUI, "lockpick-lights.png", ROLE_ICON, ICONS_ANIMATED},

    // Portraits and figures.
    {GUI, "gfx-dead.png", ROLE_PORTRAIT, 1},
    {GUI, "deadavatar.png", ROLE_PORTRAIT, 1},
    {GUI, "cc-race[0-8].png", ROLE_PORTRAIT, 0},
    {GUI, "intro-mage.png", ROLE_PORTRAIT, 0},
    {GUI, "intro-mage_talk.png", ROLE_PORTRAIT, 0},
    {GUI, "intro-mage_eyes.png", ROLE_PORTRAIT, 0},
    {GUI, "gfx-monsters[1-5].png", ROLE_MONSTER, 0},
    {GUI, "actors28x28.png", ROLE_MONSTER, 0},
    {GUI, "actors-info.png", ROLE_MONSTER, 0},
    {PACK_PORT, "port-*.png", ROLE_PORTRAIT, 0},
    {PACK_ACTORS, "npc/*.png", ROLE_PORTRAIT, 2},
    {PACK_ACTORS, "avatars/*.png", ROLE_PORTRAIT, 0},
    {PACK_ACTORS, "actordie.png", ROLE_EFFECT, 1},
    {PACK_ACTORS, "*.png", ROLE_MONSTER, 0},
    {PACK_ENV, "ani-mouse-shkra.png", ROLE_MONSTER, 0},

    // Scenes and panels.
    {GUI, "cc-charscr.png", ROLE_CREATION_SHEET, 0},
    {GUI, "intro-mage_back.png", ROLE_BACKDROP, MAT_STONE},
    {GUI, "camp-*.png", ROLE_BACKDROP, MAT_WOOD},
    {GUI, "gameover-gover[12].png", ROLE_BACKDROP, MAT_STONE},
    {GUI, "gfx-book-??.png", ROLE_PANEL, MAT_BOOK},
    {GUI, "gfx-partybook.png", ROLE_PANEL, MAT_BOOK},
    {GUI, "npc-*.png", ROLE_PANEL, MAT_PARCHMENT},
    {GUI, "gfx-scroll-battle.png", ROLE_PANEL, MAT_PARCHMENT},
    {GUI, "gfx-sb*title.png", ROLE_PANEL, MAT_PARCHMENT},
    {GUI, "chest-container.png", ROLE_PANEL, MAT_WOOD},
    {GUI, "gfx-chestcnt.png", ROLE_PANEL, MAT_WOOD},
    {GUI, "lock*-base.png", ROLE_PANEL, MAT_METAL},
    {GUI, "*.png", ROLE_PANEL, MAT_STONE},

    // Effects, textures of the models and sprites of the environment.
    {PACK_FX, "*.png", ROLE_EFFECT, 0},
    {PACK_MOD, "*.png", ROLE_TEXTURE, 0},
    {PACK_ENV, "secret1.png", ROLE_BUTTON, STATES_BY_COLUMN},
    {PACK_ENV, "hut-*_book.png", ROLE_ICON, ICONS_NAMED},
    {PACK_ENV, "hut-*flower*.png", ROLE_ICON, ICONS_NAMED},
    {PACK_ENV, "hut-*_reflection.png", ROLE_TITLE_LAYER, 6},
    {ANY, "blank.png", ROLE_EFFECT, 255},
};

}  // namespace

// Set this before pictures are made: MakePicture reads the flag anew for each picture, so a change
// halfway through a run leaves finished pictures in the old manner and draws the later ones in the
// new.
void SetKitLabels(bool on) { gLabels = on; }
// With labels on, MakePicture skips the role lookup and draws flat labelled boxes. With labels
// off, tiles and overlays go through FindKitRole, and view frames go to DrawKitViewFrame.
bool AreKitLabelsOn() { return gLabels; }

// Scans kRoleRules from the top and copies the first matching row to out, which must not be null.
// Roles are matched apart from sizes, so a picture can have a size row of its own yet share a role
// row: gfx-pl-base.png has its own size of 135 x 21 but takes its role from "gfx-pl-*.png". When
// adding a picture, check both tables.
bool FindKitRole(const PackEntry& entry, KitRoleRule* out) {
    // Table order decides the result. The GUI row "*.png" matches whatever PNG of that archive the
    // rows above it left over and makes it a stone panel, so a new GUI row has to stand above it
    // to have an effect. The same holds for the actors' "*.png", which must stay below the npc,
    // avatars and actordie rows.
    for (const KitRoleRule& r : kRoleRules) {
        // Both conditions must hold, since patterns such as "*.png" occur for several archives:
        // without the archive test an effect picture would match the GUI's catch-all row and
        // become a panel.
        if ((r.archive == ANY || r.archive == entry.archive) && KitNameMatches(r.pattern, entry.name)) {
            *out = r;
            return true;
        }
    }
    // Here out is left as the caller set it. MakePicture then falls back to the drawing of the
    // picture's style, so a tile without a role gets its labelled box even when labels are off.
    return false;
}

// Draws a sheet frame by frame, handing the role's routine one KitFrame at a time. The image must
// already measure columns x frameWidth by rows x frameHeight; MakePicture creates it at that size
// and fully transparent, so whatever a routine does not paint stays clear. A single picture is
// simply a 1 x 1 sheet.
void DrawKitRolePicture(Image* image, const KitRoleRule& role, const PackEntry& entry, int frameWidth,
                        int frameHeight, int columns, int rows, Color tint, const char* rowCaptions) {
    for (int r = 0; r < rows; ++r) {
        // One buffer serves all frames of the row, and f.caption points into it. The text is gone
        // once the row ends, so a drawing routine must not keep the pointer.
        char caption[64];
        // rowCaptions is null for sheets whose size rule has no row labels; the call is made all
        // the same.
        KitRowLabel(rowCaptions, r, caption, sizeof caption);
        for (int c = 0; c < columns; ++c) {
            // A fresh, zeroed frame for each cell, so nothing set for one frame carries over to
            // the next.
            KitFrame f{};
            // Gives the frame's top left corner in the image, so routines draw from (0, 0)
            // whatever the cell. For btns_0.png, with frames of 100 x 30, column 1 of row 2 starts
            // at (100, 60). The canvas points to the shared image, so drawing lands in the sheet
            // directly.
            f.canvas = KitCanvas{image, c * frameWidth, r * frameHeight, frameWidth, frameHeight};
            // Counts along the rows from 0, the same number DrawFrames prints when labels are on.
            // In cc-tabs.png, 4 columns by 3 rows, column 2 of row 1 is 1 * 4 + 2 = 6, the second
            // of tab 2's frames 2, 6 and 10.
            f.index = r * columns + c;
            f.column = c;
            f.row = r;
            f.columns = columns;
            f.rows = rows;
            // Borrowed from the entry, so it is valid only as long as the entry is.
            f.name = entry.name;
            f.caption = caption;
            f.tint = tint;
            // Its meaning depends on the role: a MAT_ value for panels and backdrops, STATES_ for
            // buttons and close boxes, ARROW_ for arrows, ICONS_ for icons, and a plain number for
            // the other roles. A value from one family means nothing to another role's routine.
            f.param = role.param;
            // There is no default: a role without a case draws nothing and its frames stay
            // transparent. A new role therefore needs a case here as well as its rows in
            // kRoleRules.
            switch (role.role) {
                case ROLE_PANEL: DrawKitPanel(f); break;
                // The parameter only separates the warnwin pieces (1) from the other window pieces
                // (0). upleft.png and upright.png share both size and parameter, so f.name is what
                // tells such pieces apart.
                case ROLE_WINDOW_PIECE: DrawKitWindowPiece(f); break;
                case ROLE_BACKDROP: DrawKitBackdrop(f); break;
                case ROLE_BUTTON: DrawKitButton(f); break;
                case ROLE_SLICE_BUTTON: DrawKitSliceButton(f); break;
                case ROLE_ARROW: DrawKitArrow(f); break;
                // States may run either way: most close boxes are 3 x 1 sheets, but
                // viewport-selitemw_close.png is 1 x 3 and is marked STATES_BY_ROW.
                case ROLE_CLOSE_BOX: DrawKitCloseBox(f); break;
                case ROLE_CHECK_BOX: DrawKitCheckBox(f); break;
                case ROLE_CURSOR: DrawKitCursor(f); break;
                case ROLE_ICON: DrawKitIcon(f); break;
                case ROLE_PORTRAIT: DrawKitPortrait(f); break;
                case ROLE_MONSTER: DrawKitMonster(f); break;
                // Parameter 0 marks the [hms][pt] gauges, 1 the cc-skill and cc-stat bars.
                case ROLE_BAR: DrawKitBar(f); break;
                // Serves more than the title screen: parameters 0 to 5 are the title's layers,
                // while 6 is shared by the action wheel's highlights and the hut reflections.
                case ROLE_TITLE_LAYER: DrawKitTitleLayer(f); break;
                case ROLE_FOCUS_MARK: DrawKitFocusMark(f); break;
                case ROLE_TEXTURE: DrawKitTexture(f); break;
                case ROLE_EFFECT: DrawKitEffect(f); break;
                case ROLE_MAP_TILE: DrawKitMapTile(f); break;
                case ROLE_LOGO: DrawKitLogo(f); break;
                case ROLE_CREATION_SHEET: DrawKitCreationSheet(f); break;
            }
        }
    }
}
