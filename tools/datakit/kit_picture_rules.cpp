// The size of every placeholder picture that is not a 2D view picture: frame size and grid by entry name.
// Sheets follow the frame sizes and grids the game cuts them into; singles take the size of the place their
// screen draws them; the rest are small labelled tiles.
#include "kit_picture_rules.h"

namespace {

constexpr uint8_t ANY = KIT_ANY_ARCHIVE;
constexpr Color kGroupColour = {0, 0, 0, 0};

constexpr KitPictureRule Tile(uint8_t archive, const char* pattern, int16_t w, int16_t h, uint8_t columns = 1,
                              uint8_t rows = 1) {
    return {archive, pattern, w, h, columns, rows, PIC_TILE, kGroupColour};
}
constexpr KitPictureRule Styled(uint8_t archive, const char* pattern, int16_t w, int16_t h, uint8_t style) {
    return {archive, pattern, w, h, 1, 1, style, kGroupColour};
}
constexpr KitPictureRule Coloured(const char* pattern, int16_t w, int16_t h, Color color) {
    return {PACK_GUI, pattern, w, h, 1, 1, PIC_TILE, color};
}

// A sheet whose rows are captioned buttons: each row's frames carry that row's caption.
constexpr KitPictureRule Captioned(const char* pattern, int16_t w, int16_t h, uint8_t columns, uint8_t rows,
                                   const char* rowLabels) {
    return {PACK_GUI, pattern, w, h, columns, rows, PIC_TILE, kGroupColour, rowLabels};
}

constexpr uint8_t GUI = PACK_GUI;

const KitPictureRule kRules[] = {
    // Start-up and splash.
    Styled(ANY, "blank.png", 16, 16, PIC_BLANK),
    Tile(GUI, "cursors.png", 18, 24, 8, 1),
    Tile(GUI, "shoes.png", 21, 21, 4, 1),
    Tile(GUI, "firecirc.png", 11, 11, 11, 1),
    // The splash centres these two at y 15 and y 225, each in one colour of its own.
    Coloured("thornquill.png", 240, 120, Color{40, 160, 220, 255}),
    Coloured("presents.png", 160, 24, Color{230, 180, 40, 255}),

    // Main menu and title.
    Tile(GUI, "mmenu.png", 640, 360),
    // The panel stands at (237, 91) with its six buttons at x 271, y 113 + 36 i.
    Tile(GUI, "panel.png", 168, 236),
    Captioned("btns_[01].png", 100, 30, 3, 6, "QUICK START|PARTY SELECTION|CREATE CHARACTER|LOAD GAME|OPTIONS|QUIT"),
    Tile(GUI, "menubtns.png", 76, 15, 3, 6),
    Tile(GUI, "backgr.png", 640, 360),
    Styled(GUI, "sword.png", 640, 360, PIC_OVERLAY),
    Styled(GUI, "mask.png", 640, 360, PIC_OVERLAY),
    Styled(GUI, "star2.png", 640, 360, PIC_OVERLAY),
    Styled(GUI, "titletxt.png", 640, 360, PIC_OVERLAY),
    Styled(GUI, "subtitle.png", 640, 360, PIC_OVERLAY),
    Styled(GUI, "star1_[1-8].png", 640, 360, PIC_OVERLAY),

    // Window frames: info window borders 22 left and right, 33 top, 21 bottom; warn window 8 all round.
    Tile(GUI, "upleft.png", 22, 33),
    Tile(GUI, "upright.png", 22, 33),
    Tile(GUI, "tiletop.png", 16, 33),
    Tile(GUI, "tileleft.png", 22, 16),
    Tile(GUI, "tilerght.png", 22, 16),
    Tile(GUI, "tilecent.png", 16, 16),
    Tile(GUI, "downleft.png", 22, 21),
    Tile(GUI, "downrght.png", 22, 21),
    Tile(GUI, "tilebot.png", 16, 21),
    Tile(GUI, "warnwin-t[lr].png", 8, 8),
    Tile(GUI, "warnwin-b[lr].png", 8, 8),
    Tile(GUI, "warnwin-[tb]c.png", 24, 8),
    Tile(GUI, "warnwin-[lr].png", 8, 24),
    Tile(GUI, "warnwin-c.png", 24, 24),
    Styled(GUI, "tooltip[LR].png", 3, 13, PIC_TOOLTIP),
    Styled(GUI, "tooltipC.png", 8, 13, PIC_TOOLTIP),

    // Interface sheets and icons loaded at start-up.
    Tile(GUI, "xbox-ui.png", 16, 16, 12, 11),
    Tile(GUI, "ps-ui.png", 16, 16, 12, 11),
    Tile(GUI, "infoico.png", 8, 12, 4, 1),
    Tile(GUI, "infobut.png", 15, 15, 3, 2),
    Tile(GUI, "*-orb.png", 24, 24),
    Tile(GUI, "orbani.png", 32, 32, 8, 3),
    Tile(GUI, "r???ico.png", 16, 16),
    Tile(GUI, "r????ico.png", 16, 16),
    Tile(GUI, "[hms][pt].png", 73, 5),
    Tile(GUI, "sel-slot.png", 27, 27, 6, 1),
    Tile(GUI, "scroll1.png", 330, 225),
    Tile(GUI, "prevpage.png", 27, 23, 3, 1),
    Tile(GUI, "nextpage.png", 27, 23, 3, 1),
    Tile(GUI, "drop-item.png", 42, 41, 3, 1),
    Tile(GUI, "statusico.png", 16, 16, 8, 1),
    Tile(GUI, "levelupico.png", 16, 16),

    // Battle.
    Tile(GUI, "gfx-fightbtns.png", 29, 29, 8, 7),
    Tile(GUI, "gfx-selrow.png", 30, 15, 6, 4),
    Tile(GUI, "gfx-fightwin1.png", 294, 62),
    Tile(GUI, "gfx-fightwin2.png", 334, 69),
    Tile(GUI, "gfx-fightwin3.png", 394, 97),
    Tile(GUI, "gfx-fquit.png", 53, 17, 3, 1),
    Tile(GUI, "gfx-fstart.png", 53, 17, 3, 1),
    Tile(GUI, "ambush.png", 200, 40),
    Tile(GUI, "victory.png", 200, 40),
    Tile(GUI, "gfx-scroll-battle.png", 330, 230),
    Tile(GUI, "gfx-box_over.png", 120, 80),
    Tile(GUI, "gfx-icotactics.png", 21, 20, 6, 3),
    Tile(GUI, "gfx-skullico.png", 16, 16),
    Tile(GUI, "gfx-selectani.png", 26, 26, 5, 1),
    Tile(GUI, "gfx-monsters[1-5].png", 120, 60),
    Tile(GUI, "actors28x28.png", 28, 28, 10, 10),
    Tile(GUI, "actors-info.png", 88, 77, 10, 10),
    Tile(GUI, "gfx-statusico.png", 9, 9, 8, 1),
    Tile(GUI, "viewport-battleico.png", 32, 32, 13, 4),
    Tile(GUI, "viewport-selectrow.png", 13, 13, 6, 4),
    Tile(GUI, "viewport-fightinf.png", 294, 62),
    Tile(GUI, "infowin-med.png", 334, 69),
    Tile(GUI, "infowin-big.png", 394, 97),
    Tile(GUI, "viewport-ambush.png", 200, 40),
    Tile(GUI, "viewport-victory.png", 200, 40),
    Tile(GUI, "viewport-fquit.png", 93, 40, 3, 1),
    Tile(GUI, "viewport-fstart.png", 107, 43, 3, 1),
    Tile(GUI, "viewport-autobtn.png", 24, 16, 6, 1),

    // In-game frame, HUD and navigation.
    Styled(GUI, "viewport-view.png", 640, 360, PIC_VIEW_FRAME),
    Styled(GUI, "viewport-over.png", 640, 360, PIC_VIEW_FRAME),
    Tile(GUI, "viewport-arback.png", 21, 15, 3, 1),
    Tile(GUI, "viewport-arforw.png", 21, 13, 3, 1),
    // Where the built-in graphics table and the in-game screens cut one sheet differently (11 x 19 and 35 x 13
    // for the side arrows, for example), the picture is a common multiple of both frame sizes.
    Tile(GUI, "viewport-arleft.png", 35, 13, 11, 19),
    Tile(GUI, "viewport-arright.png", 35, 13, 11, 19),
    Tile(GUI, "viewport-arturn[lr].png", 35, 12, 3, 5),
    Tile(GUI, "compass.png", 25, 27, 4, 1),
    Tile(GUI, "viewport-compdir.png", 25, 27, 4, 1),
    Tile(GUI, "minimap-tiles.png", 3, 3, 16, 2),
    Tile(GUI, "minimap-overlay.png", 64, 64),
    Tile(GUI, "minimap-party.png", 3, 3, 4, 1),
    Tile(GUI, "viewport-mmaptile.png", 10, 10, 8, 4),
    Styled(GUI, "viewport-mmapover.png", 94, 74, PIC_BLANK),  // clear: the small map under it shows
    Tile(GUI, "viewport-partymap.png", 10, 10, 4, 1),
    Tile(GUI, "map-ico.png", 19, 19, 10, 10),
    Tile(GUI, "map-tiles.png", 10, 10, 10, 4),
    Tile(GUI, "map-ico-50.png", 10, 10, 10, 10),
    Tile(GUI, "map-ico-25.png", 5, 5, 10, 10),
    Tile(GUI, "gfx-closemap.png", 11, 12, 3, 1),
    Tile(GUI, "mapui.png", 21, 41, 3, 7),
    Tile(GUI, "viewport-mapclose.png", 11, 12, 3, 1),
    Tile(GUI, "viewport-setupico.png", 20, 22, 3, 1),
    Tile(GUI, "viewport-keyico.png", 22, 22, 3, 1),
    Tile(GUI, "viewport-restico.png", 23, 22, 22, 1),
    Tile(GUI, "viewport-diskico.png", 19, 22, 3, 1),
    Tile(GUI, "viewport-disksico.png", 19, 21, 3, 1),
    Tile(GUI, "viewport-srchico.png", 21, 22, 3, 1),
    Tile(GUI, "viewport-useico.png", 22, 22, 1, 23),
    Tile(GUI, "viewport-bookico.png", 23, 22, 22, 1),
    Tile(GUI, "viewport-ico-log.png", 22, 22, 3, 1),
    Tile(GUI, "viewport-ico-*.png", 24, 24),
    Tile(GUI, "viewport-tut-ico-disk.png", 19, 22, 3, 1),
    Tile(GUI, "viewport-tut-ico-settings.png", 20, 22, 3, 1),
    Tile(GUI, "viewport-tut-ico-rest.png", 23, 22, 3, 1),
    Tile(GUI, "viewport-tut-ico-open.png", 22, 22, 3, 1),
    Tile(GUI, "viewport-tut-ico-cast.png", 23, 22, 3, 1),
    Tile(GUI, "viewport-tut-ico-search.png", 21, 22, 3, 1),
    Tile(GUI, "viewport-tut-ico-use.png", 22, 22, 3, 1),
    Tile(GUI, "radial1-ico.png", 23, 23, 21, 21),
    Tile(GUI, "radial[12].png", 120, 120),
    // The action wheel's ring and the party wheel's backdrop; the ring's highlights are wedges that stay
    // inside it at their places (up at the centre's (-4, -55), right at (7, -4), up-right at (5, -38) ...).
    Tile(GUI, "radial1-base.png", 176, 176),
    Tile(GUI, "radial2-base.png", 220, 182),
    Tile(GUI, "radial1-[ud].png", 8, 48),
    Tile(GUI, "radial1-[lr].png", 48, 8),
    Tile(GUI, "radial1-[ud][lr].png", 33, 33),
    Tile(GUI, "time-day.png", 18, 22, 1, 77),
    Tile(GUI, "time-night.png", 18, 22, 1, 77),
    Tile(GUI, "viewport-time-day.png", 18, 22, 1, 77),
    Tile(GUI, "viewport-time-night.png", 18, 22, 1, 77),
    Tile(GUI, "npc-talk.png", 316, 205),
    Tile(GUI, "npc-trade.png", 350, 250),

    // Items, chests and the use-item popup.
    Tile(GUI, "items.png", 24, 24, 16, 16),
    Tile(GUI, "goldico.png", 24, 24),
    Tile(GUI, "gfx-goldico.png", 24, 24),
    Tile(GUI, "qtytag.png", 14, 10),
    Tile(GUI, "cc-qtytag.png", 14, 10),
    Tile(GUI, "gfx-selitemwin.png", 220, 160),
    Tile(GUI, "viewport-selitemw.png", 272, 190),
    Tile(GUI, "gfx-closeitemwin.png", 11, 12, 3, 1),
    Tile(GUI, "viewport-selitemw_close.png", 11, 12, 1, 3),
    Tile(GUI, "chest-container.png", 280, 220),
    Tile(GUI, "gfx-chestcnt.png", 260, 268),
    Tile(GUI, "gfx-closechest.png", 11, 12, 3, 1),
    Tile(GUI, "gfx-chestcls.png", 15, 15, 3, 1),

    // Spellbook, casting and party selection.
    // The creation sheet centres the casters' books; its pages are laid out on 315 x 211.
    Tile(GUI, "gfx-book-pr.png", 315, 211),
    Tile(GUI, "gfx-book-al.png", 315, 211),
    Tile(GUI, "gfx-book-ma.png", 315, 211),
    Tile(GUI, "gfx-book-??.png", 320, 220),
    Tile(GUI, "gfx-partybook.png", 302, 226),
    Tile(GUI, "gfx-sbtitle.png", 113, 17, 1, 2),
    Tile(GUI, "gfx-sb_title.png", 113, 17),
    Tile(GUI, "gfx-close[bB]k.png", 11, 12, 3, 1),
    Tile(GUI, "gfx-sb[np]*.png", 18, 18, 2, 8),
    Tile(GUI, "gfx-sconfirm.png", 60, 22, 1, 3),
    Tile(GUI, "gfx-learnbtn-[lr].png", 22, 13, 3, 1),
    Tile(GUI, "gfx-learn-[lr].png", 39, 19, 3, 1),
    Tile(GUI, "gfx-spells-small.png", 20, 19, 10, 3),
    Tile(GUI, "gfx-spico_sm.png", 10, 10, 10, 4),
    Tile(GUI, "gfx-plBase.png", 135, 21),
    Tile(GUI, "gfx-pl??.png", 131, 17),
    Tile(GUI, "gfx-pl-base.png", 135, 21),
    Tile(GUI, "gfx-pl-*.png", 131, 17, 1, 9),
    Tile(GUI, "gfx-spell-[lr][1-6].png", 121, 13, 2, 1),
    Tile(GUI, "gfx-partyde[l2].png", 15, 15, 3, 1),
    Tile(GUI, "gfx-donebtn.png", 22, 11, 3, 1),
    Tile(GUI, "gfx-btnres2.png", 8, 13, 9, 1),

    // Party panel marks.
    Tile(GUI, "gfx-status.png", 15, 15, 8, 1),
    Tile(GUI, "gfx-levelup.png", 15, 15),
    Tile(GUI, "gfx-dead.png", 48, 48),
    Tile(GUI, "deadavatar.png", 48, 48),

    // Options panel.
    Tile(GUI, "options-main.png", 310, 320),
    Tile(GUI, "options-*arr.png", 11, 16, 3, 1),
    Tile(GUI, "options-icons.png", 20, 18, 5, 9),
    Tile(GUI, "options-light.png", 12, 12),

    // Race and class selection, creation and character sheets.
    // The panel stands at (237, 91); its two columns of buttons at x 255 and 391, rows 33 apart.
    Tile(GUI, "sr-panel.png", 302, 257),
    Tile(GUI, "sr-buttons.png", 130, 30, 3, 12),
    Tile(GUI, "cc-charscr.png", 640, 360),
    // The bars stand at x 19; the shade of the empty part is 12 high and ends at x 100.
    Tile(GUI, "cc-[hms][pt]-full.png", 82, 12),
    Tile(GUI, "cc-magic-on.png", 40, 40),
    Tile(GUI, "cc-potionon.png", 40, 40),
    // Tab k uses frames k, k + 4 and k + 8.
    Tile(GUI, "cc-tabs.png", 66, 20, 4, 3),
    Tile(GUI, "cc-portrsel.png", 14, 10, 6, 1),
    Tile(GUI, "cc-lockslot.png", 24, 24),
    Tile(GUI, "cc-plminbut.png", 9, 9, 6, 1),
    Tile(GUI, "cc-res-*.png", 16, 16),
    Tile(GUI, "cc-race[0-8].png", 120, 160),
    Tile(GUI, "cc-skill*.png", 120, 16),
    Tile(GUI, "cc-statr?-?.png", 80, 12),
    // Focus-area highlights, drawn over the sheet at their area's corner: outlines reaching to just inside
    // the area's trigger glyphs, frames 1 to 5 brightening.
    Styled(GUI, "cc-ar1-?.png", 360, 160, PIC_OUTLINE),
    Styled(GUI, "cc-ar2-?.png", 276, 186, PIC_OUTLINE),
    Styled(GUI, "cc-ar3-?.png", 326, 178, PIC_OUTLINE),
    Styled(GUI, "cc-ar4-?.png", 186, 170, PIC_OUTLINE),

    // Intro, camp, lock picking, game over (the view-sized ones stand over the 2D view).
    Tile(GUI, "intro-mage_back.png", 420, 261),
    Tile(GUI, "intro-mage.png", 120, 160),
    Tile(GUI, "intro-mage_talk.png", 120, 160),
    Tile(GUI, "intro-mage_eyes.png", 120, 160),
    Tile(GUI, "intro-mage_hand.png", 40, 40),
    Tile(GUI, "intro-mage_star?.png", 24, 24),
    Tile(GUI, "intro-mage_spin*.png", 64, 64),
    Tile(GUI, "camp-bg-*.png", 420, 261),
    Tile(GUI, "camp-camp-*.png", 420, 261),
    Tile(GUI, "camp-fire?.png", 420, 261),  // overlays of the whole view: flames over the camp's fire pit
    Tile(GUI, "lock-base.png", 260, 200),
    Tile(GUI, "lockpick-base.png", 176, 144),
    Tile(GUI, "lock-symbols.png", 26, 28, 3, 7),
    Tile(GUI, "lock-symbols2.png", 26, 28, 7, 1),
    Tile(GUI, "lock-unlockbtn.png", 37, 15, 3, 1),
    Tile(GUI, "lock-lights.png", 5, 5, 3, 1),
    Tile(GUI, "lockpick-symbols.png", 17, 17, 3, 7),
    Tile(GUI, "lockpick-symbols2.png", 24, 24, 7, 1),
    Tile(GUI, "lockpick-unlockb.png", 36, 36, 3, 1),
    Tile(GUI, "lockpick-lights.png", 12, 12, 3, 1),
    Tile(GUI, "gameover-gover[12].png", 420, 261),

    // Effect frames, portraits and actors.
    Tile(PACK_FX, "*.png", 64, 64),
    Tile(PACK_PORT, "port-*.png", 48, 48),
    Tile(PACK_ACTORS, "actordie.png", 32, 32, 6, 1),
    Tile(PACK_ACTORS, "npc/*.png", 64, 96, 2, 1),
    Tile(PACK_ACTORS, "avatars/*.png", 48, 48),
    Tile(PACK_ACTORS, "skelpriest.png", 80, 80, 7, 1),
    Tile(PACK_ACTORS, "bimthar.png", 80, 80, 7, 1),
    Tile(PACK_ACTORS, "blackraven.png", 80, 80, 6, 1),
    Tile(PACK_ACTORS, "*.png", 80, 80, 5, 1),

    // Sprites of the environment archive that are not whole view pictures.
    Tile(PACK_ENV, "secret1.png", 24, 24, 2, 1),
    Tile(PACK_ENV, "ani-mouse-shkra.png", 16, 12, 5, 1),
    Tile(PACK_ENV, "hut-*_book.png", 20, 20, 3, 1),
    Tile(PACK_ENV, "hut-front?-c_flowerA.png", 16, 24, 7, 1),
    Tile(PACK_ENV, "hut-front?-c_flowerB.png", 16, 24, 3, 1),
    Tile(PACK_ENV, "hut-side-l_flower.png", 16, 24, 5, 1),
    Tile(PACK_ENV, "hut-side-r_flower.png", 16, 24, 6, 1),
    Styled(PACK_ENV, "hut-*_reflection.png", 420, 261, PIC_OVERLAY),

    // Pictures of the mod archive.
    Tile(PACK_MOD, "*.png", 64, 64),
};

}  // namespace

int CountKitPictureRules() { return static_cast<int>(sizeof kRules / sizeof kRules[0]); }

const KitPictureRule* GetKitPictureRule(int index) {
    return index >= 0 && index < CountKitPictureRules() ? &kRules[index] : nullptr;
}
