// The game's built-in description of its 2D graphics: 378 GFX Registry entries over five archives.
#include <cstdio>

#include "assets/gfx_registry.h"

namespace {

// Each value is an index into kArchivePatterns and into the path and source arrays that
// RegisterBuiltinGfx builds, so the order here and the order of the patterns must stay the same.
// ARC_COUNT sizes all three and has to remain last.
enum BuiltinArchive : uint8_t { ARC_GUI, ARC_PORT, ARC_FX, ARC_ACTORS, ARC_ENV, ARC_COUNT };

// Each pattern takes exactly one string, the base folder, which RegisterBuiltinGfx fills in once
// per archive and not once per row.
const char* const kArchivePatterns[ARC_COUNT] = {
    "%s/data/gui.zkd", "%s/data/port.zkd", "%s/data/fx.zkd", "%s/data/actors.zkd", "%s/data/env.zkd",
};

// One row, or with count > 1 a run of ids whose name and entry formats take a number counting up
// from nameFirst and entryFirst.
struct BuiltinGfxRow {
    // The id of the row, or of the first picture in a run. A run takes the ids from id to id +
    // count - 1, and no other row may use those.
    uint16_t id;
    // A count of 1 selects the plain path in RegisterBuiltinGfx, where the name and entry are
    // passed on without formatting.
    uint16_t count;
    // With count above 1 this is a printf format and must hold exactly one %d, as must entry; with
    // count 1 it is plain text.
    const char* name;
    int32_t category;
    // A BuiltinArchive value, used as an index without a range test.
    uint8_t archive;
    const char* entry;
    uint8_t kind;
    // Frame size in pixels for a sheet. When grid is 1, width holds the number of columns and
    // height the number of rows instead; single pictures leave both at 0.
    int32_t width;
    int32_t height;
    // 1 when width and height are a frame count and not a size in pixels. Grid is the helper that
    // sets it.
    uint8_t grid;
    // Kept apart from entryFirst because names and files may count from different numbers: the
    // portraits start at portrait_0 but at port-1.png.
    int nameFirst;
    int entryFirst;
};

// Short names for the two kinds keep the table columns narrow; Run takes either of them as its
// kind argument.
constexpr uint8_t S = SPRITE_SINGLE;
constexpr uint8_t H = SPRITE_SHEET;

// Plain rows.
constexpr BuiltinGfxRow One(uint16_t id, const char* name, int32_t cat, uint8_t arc, const char* entry) {
    // The zeros leave out the frame size, the grid mark and the two counters, which have no
    // meaning for one single picture.
    return {id, 1, name, cat, arc, entry, S, 0, 0, 0, 0, 0};
}
constexpr BuiltinGfxRow Sheet(uint16_t id, const char* name, int32_t cat, uint8_t arc, const char* entry, int32_t w,
                              int32_t h) {
    // The caller gives the frame size in pixels, so grid stays 0. Some rows pass 0 by 0, which
    // goes to RegisterGfx unchanged.
    return {id, 1, name, cat, arc, entry, H, w, h, 0, 0, 0};
}
// A sheet whose frame size is computed from columns and rows at its first load.
constexpr BuiltinGfxRow Grid(uint16_t id, const char* name, const char* entry, int32_t columns) {
    // The column count goes into width and a single row into height, with grid set to 1 to mark
    // them as counts. A strip of 5 frames is thus stored as 5 by 1. Category and archive are
    // fixed, so this helper suits actor sheets only.
    return {id, 1, name, GFX_CAT_ACTORS, ARC_ACTORS, entry, H, columns, 1, 1, 0, 0};
}
// The defaults describe a run of single pictures. A run of sheets adds the kind and one frame size
// shared by all its pictures, as the spell_left_%d rows do with H, 121 and 13.
constexpr BuiltinGfxRow Run(uint16_t id, uint16_t count, const char* name, int nameFirst, int32_t cat, uint8_t arc,
                            const char* entry, int entryFirst, uint8_t kind = S, int32_t w = 0, int32_t h = 0) {
    // Grid is always 0 here, so strips measured by columns need a Grid row each. A count of 1
    // would register the %d in the name and entry as it stands, because RegisterBuiltinGfx formats
    // only longer runs.
    return {id, count, name, cat, arc, entry, kind, w, h, 0, nameFirst, entryFirst};
}

// Short aliases for the registry's categories, used by the table below so that a row fits on one
// line.
constexpr int32_t CORE = GFX_CAT_CORE, MENU = GFX_CAT_MENU, GUI = GFX_CAT_GUI, BATTLE = GFX_CAT_BATTLE,
                  NAV = GFX_CAT_NAVIGATION, PORT = GFX_CAT_PORTRAITS, ITEMS = GFX_CAT_ITEMS,
                  SPELLS = GFX_CAT_SPELLS, WORLD = GFX_CAT_WORLD, ACTORS = GFX_CAT_ACTORS,
                  OVER = GFX_CAT_GAME_OVER, CAMP = GFX_CAT_CAMP, LOCK = GFX_CAT_LOCKPICK, WEATHER = GFX_CAT_WEATHER;

// Rows are grouped by category, not sorted by id, and the ids have gaps, so look through the whole
// table before giving a new row an id. Runs hide most of their ids: Run(603, 99, ...) takes 603 to
// 701. Several ids may show the same archive entry, as cursor and cursor_who do, or the spell_left
// and spell_left_menu runs. Only the ids and names must differ.
const BuiltinGfxRow kBuiltinGfx[] = {
    One(1, "blank", CORE, ARC_GUI, "blank.png"),
    Sheet(2, "cursor", CORE, ARC_GUI, "cursors.png", 18, 24),
    Sheet(3, "cursor_who", CORE, ARC_GUI, "cursors.png", 18, 24),
    Sheet(4, "fire_circle", CORE, ARC_GUI, "firecirc.png", 11, 11),
    Sheet(5, "shoes", CORE, ARC_GUI, "shoes.png", 21, 21),

    One(6, "thornquill", MENU, ARC_GUI, "thornquill.png"),
    One(7, "presents", MENU, ARC_GUI, "presents.png"),
    One(8, "menu_background", MENU, ARC_GUI, "mmenu.png"),
    One(9, "menu_panel", MENU, ARC_GUI, "panel.png"),
    Sheet(10, "menu_buttons", MENU, ARC_GUI, "menubtns.png", 76, 15),

    One(11, "info_win_tl", GUI, ARC_GUI, "upleft.png"),
    One(12, "info_win_tc", GUI, ARC_GUI, "tiletop.png"),
    One(13, "info_win_tr", GUI, ARC_GUI, "upright.png"),
    One(14, "info_win_lc", GUI, ARC_GUI, "tileleft.png"),
    One(15, "info_win_cc", GUI, ARC_GUI, "tilecent.png"),
    One(16, "info_win_rc", GUI, ARC_GUI, "tilerght.png"),
    One(17, "info_win_bl", GUI, ARC_GUI, "downleft.png"),
    One(18, "info_win_bc", GUI, ARC_GUI, "tilebot.png"),
    One(19, "info_win_br", GUI, ARC_GUI, "downrght.png"),
    One(20, "warn_win_tl", GUI, ARC_GUI, "warnwin-tl.png"),
    One(21, "warn_win_tc", GUI, ARC_GUI, "warnwin-tc.png"),
    One(22, "warn_win_tr", GUI, ARC_GUI, "warnwin-tr.png"),
    One(23, "warn_win_lc", GUI, ARC_GUI, "warnwin-l.png"),
    One(24, "warn_win_cc", GUI, ARC_GUI, "warnwin-c.png"),
    One(25, "warn_win_rc", GUI, ARC_GUI, "warnwin-r.png"),
    One(26, "warn_win_bl", GUI, ARC_GUI, "warnwin-bl.png"),
    One(27, "warn_win_bc", GUI, ARC_GUI, "warnwin-bc.png"),
    One(28, "warn_win_br", GUI, ARC_GUI, "warnwin-br.png"),
    One(29, "tooltip_l", GUI, ARC_GUI, "tooltipL.png"),
    One(30, "tooltip_r", GUI, ARC_GUI, "tooltipR.png"),
    One(31, "tooltip_c", GUI, ARC_GUI, "tooltipC.png"),
    Sheet(32, "xbox_ui", GUI, ARC_GUI, "xbox-ui.png", 16, 16),
    Sheet(33, "ps_ui", GUI, ARC_GUI, "ps-ui.png", 16, 16),
    Sheet(34, "info_ico", GUI, ARC_GUI, "infoico.png", 8, 12),
    One(35, "orb_bless", GUI, ARC_GUI, "bless-orb.png"),
    One(36, "orb_divine", GUI, ARC_GUI, "divine-orb.png"),
    One(37, "orb_wrath", GUI, ARC_GUI, "wrath-orb.png"),
    One(38, "orb_haste", GUI, ARC_GUI, "haste-orb.png"),
    Sheet(39, "orb_animation", GUI, ARC_GUI, "orbani.png", 0, 0),
    One(40, "res_ico_cold", GUI, ARC_GUI, "riceico.png"),
    One(41, "res_ico_fire", GUI, ARC_GUI, "rfireico.png"),
    One(42, "res_ico_magic", GUI, ARC_GUI, "rmagico.png"),
    One(43, "res_ico_poison", GUI, ARC_GUI, "rpoisico.png"),
    One(44, "res_ico_electricity", GUI, ARC_GUI, "relecico.png"),
    One(45, "hp_bar", GUI, ARC_GUI, "hp.png"),
    One(46, "mp_bar", GUI, ARC_GUI, "mp.png"),
    One(47, "st_bar", GUI, ARC_GUI, "st.png"),
    Sheet(49, "sel_slot", GUI, ARC_GUI, "sel-slot.png", 27, 27),
    One(50, "big_scroll", GUI, ARC_GUI, "scroll1.png"),
    Sheet(51, "book_prev_page", GUI, ARC_GUI, "prevpage.png", 27, 23),
    Sheet(52, "book_next_page", GUI, ARC_GUI, "nextpage.png", 27, 23),
    Sheet(53, "drop_item", GUI, ARC_GUI, "drop-item.png", 42, 41),
    Sheet(833, "status_ico", GUI, ARC_GUI, "statusico.png", 16, 16),
    One(834, "levelup_ico", GUI, ARC_GUI, "levelupico.png"),

    Sheet(116, "battle_buttons_tile", BATTLE, ARC_GUI, "gfx-fightbtns.png", 29, 29),
    Sheet(117, "battle_select_row", BATTLE, ARC_GUI, "gfx-selrow.png", 30, 15),
    One(118, "battle_info_win", BATTLE, ARC_GUI, "gfx-fightwin1.png"),
    One(119, "battle_info_win_med", BATTLE, ARC_GUI, "gfx-fightwin2.png"),
    One(120, "battle_info_win_big", BATTLE, ARC_GUI, "gfx-fightwin3.png"),
    Sheet(121, "battle_quit", BATTLE, ARC_GUI, "gfx-fquit.png", 53, 17),
    Sheet(122, "battle_start", BATTLE, ARC_GUI, "gfx-fstart.png", 53, 17),
    One(123, "battle_parchment", BATTLE, ARC_GUI, "gfx-scroll-battle.png"),
    One(124, "battle_grid_overlay", BATTLE, ARC_GUI, "gfx-box_over.png"),
    Sheet(125, "battle_tactics_ico", BATTLE, ARC_GUI, "gfx-icotactics.png", 21, 20),
    One(126, "battle_skull_ico", BATTLE, ARC_GUI, "gfx-skullico.png"),
    Sheet(127, "battle_select_ani", BATTLE, ARC_GUI, "gfx-selectani.png", 26, 26),
    One(128, "battle_monster_grid_1", BATTLE, ARC_GUI, "gfx-monsters1.png"),
    One(129, "battle_monster_grid_2", BATTLE, ARC_GUI, "gfx-monsters2.png"),
    One(130, "battle_monster_grid_3", BATTLE, ARC_GUI, "gfx-monsters3.png"),
    One(131, "battle_monster_grid_4", BATTLE, ARC_GUI, "gfx-monsters4.png"),
    One(132, "battle_monster_grid_5", BATTLE, ARC_GUI, "gfx-monsters5.png"),
    Sheet(133, "battle_monster_ico", BATTLE, ARC_GUI, "actors28x28.png", 28, 28),
    Sheet(134, "battle_monster_gfx", BATTLE, ARC_GUI, "actors-info.png", 88, 77),
    Sheet(135, "battle_status_ico", BATTLE, ARC_GUI, "gfx-statusico.png", 9, 9),
    One(136, "ambush", BATTLE, ARC_GUI, "ambush.png"),
    One(137, "victory", BATTLE, ARC_GUI, "victory.png"),
    Run(324, 7, "shuriken_%d", 1, BATTLE, ARC_FX, "shuriken-shur%d.png", 1),
    Run(400, 16, "heal_potion_%d", 1, BATTLE, ARC_FX, "heal-heal%d.png", 1),
    Run(416, 6, "arrow_%d", 1, BATTLE, ARC_FX, "arrow-ar%d.png", 1),
    Run(422, 6, "stone_%d", 1, BATTLE, ARC_FX, "stone-st%d.png", 1),
    Run(428, 6, "knife_%d", 1, BATTLE, ARC_FX, "knife-kn%d.png", 1),
    Run(434, 5, "swoosh_%d", 1, BATTLE, ARC_FX, "swoosh-sw%d.png", 1),

    One(54, "viewport_overlay", NAV, ARC_GUI, "viewport-over.png"),
    Sheet(55, "arrow_back", NAV, ARC_GUI, "viewport-arback.png", 21, 15),
    Sheet(56, "arrow_forward", NAV, ARC_GUI, "viewport-arforw.png", 21, 13),
    Sheet(57, "arrow_left", NAV, ARC_GUI, "viewport-arleft.png", 11, 19),
    Sheet(58, "arrow_right", NAV, ARC_GUI, "viewport-arright.png", 11, 19),
    Sheet(59, "arrow_turn_left", NAV, ARC_GUI, "viewport-arturnl.png", 21, 15),
    Sheet(60, "arrow_turn_right", NAV, ARC_GUI, "viewport-arturnr.png", 21, 15),
    Sheet(61, "compass", NAV, ARC_GUI, "compass.png", 25, 27),
    Sheet(62, "minimap_tiles", NAV, ARC_GUI, "minimap-tiles.png", 3, 3),
    One(63, "minimap_overlay", NAV, ARC_GUI, "minimap-overlay.png"),
    Sheet(64, "minimap_party", NAV, ARC_GUI, "minimap-party.png", 3, 3),
    Sheet(65, "map_icons", NAV, ARC_GUI, "map-ico.png", 0, 0),
    Sheet(66, "map_tiles", NAV, ARC_GUI, "map-tiles.png", 10, 10),
    Sheet(67, "close_map", NAV, ARC_GUI, "gfx-closemap.png", 11, 12),
    One(68, "boat_overlay", NAV, ARC_GUI, "viewport-boat.png"),
    Sheet(69, "mapui", NAV, ARC_GUI, "mapui.png", 21, 41),
    Sheet(70, "map_icons-50", NAV, ARC_GUI, "map-ico-50.png", 10, 10),
    Sheet(71, "map_icons-25", NAV, ARC_GUI, "map-ico-25.png", 5, 5),
    Sheet(72, "ico_setup", NAV, ARC_GUI, "viewport-setupico.png", 20, 22),
    Sheet(73, "ico_key", NAV, ARC_GUI, "viewport-keyico.png", 22, 22),
    Sheet(74, "ico_rest", NAV, ARC_GUI, "viewport-restico.png", 22, 22),
    Sheet(75, "ico_disk", NAV, ARC_GUI, "viewport-disksico.png", 19, 21),
    Sheet(76, "ico_search", NAV, ARC_GUI, "viewport-srchico.png", 21, 22),
    Sheet(77, "ico_use", NAV, ARC_GUI, "viewport-useico.png", 22, 23),
    Sheet(78, "ico_book", NAV, ARC_GUI, "viewport-bookico.png", 22, 22),
    One(79, "radial1_base", NAV, ARC_GUI, "radial1.png"),
    One(80, "radial2_base", NAV, ARC_GUI, "radial2.png"),
    Sheet(81, "radial1_ico", NAV, ARC_GUI, "radial1-ico.png", 21, 21),
    One(82, "radial1_u", NAV, ARC_GUI, "radial1-u.png"),
    One(83, "radial1_ul", NAV, ARC_GUI, "radial1-ul.png"),
    One(84, "radial1_ur", NAV, ARC_GUI, "radial1-ur.png"),
    One(85, "radial1_l", NAV, ARC_GUI, "radial1-l.png"),
    One(86, "radial1_r", NAV, ARC_GUI, "radial1-r.png"),
    One(87, "radial1_d", NAV, ARC_GUI, "radial1-d.png"),
    One(88, "radial1_dl", NAV, ARC_GUI, "radial1-dl.png"),
    One(89, "radial1_dr", NAV, ARC_GUI, "radial1-dr.png"),
    Sheet(90, "time_day", NAV, ARC_GUI, "time-day.png", 18, 22),
    Sheet(91, "time_night", NAV, ARC_GUI, "time-night.png", 18, 22),
    One(598, "npc_talk_panel", NAV, ARC_GUI, "npc-talk.png"),
    One(602, "npc_trade_panel", NAV, ARC_GUI, "npc-trade.png"),

    Run(603, 99, "portrait_%d", 0, PORT, ARC_PORT, "port-%d.png", 1),

    Sheet(138, "item_tiles", ITEMS, ARC_GUI, "items.png", 24, 24),
    One(139, "gold_ico", ITEMS, ARC_GUI, "goldico.png"),
    One(140, "qty_tag", ITEMS, ARC_GUI, "qtytag.png"),
    One(141, "select_item_window", ITEMS, ARC_GUI, "gfx-selitemwin.png"),
    Sheet(142, "close_item_window", ITEMS, ARC_GUI, "gfx-closeitemwin.png", 11, 12),
    One(143, "chest_container", ITEMS, ARC_GUI, "chest-container.png"),
    Sheet(144, "close_chest", ITEMS, ARC_GUI, "gfx-closechest.png", 11, 12),

    One(145, "spellbook_knight", SPELLS, ARC_GUI, "gfx-book-pr.png"),
    One(146, "spellbook_ninja", SPELLS, ARC_GUI, "gfx-book-al.png"),
    One(147, "spellbook_samurai", SPELLS, ARC_GUI, "gfx-book-ma.png"),
    One(148, "spellbook_alchemist", SPELLS, ARC_GUI, "gfx-book-al.png"),
    One(149, "spellbook_mage", SPELLS, ARC_GUI, "gfx-book-ma.png"),
    One(150, "spellbook_priest", SPELLS, ARC_GUI, "gfx-book-pr.png"),
    One(151, "spellbook_bard", SPELLS, ARC_GUI, "gfx-book-ba.png"),
    One(152, "spellbook_warlock", SPELLS, ARC_GUI, "gfx-book-wa.png"),
    One(153, "spellbook_monk", SPELLS, ARC_GUI, "gfx-book-mo.png"),
    One(154, "spellbook_ranger", SPELLS, ARC_GUI, "gfx-book-ra.png"),
    One(155, "spellbook_rogue", SPELLS, ARC_GUI, "gfx-book-ro.png"),
    One(156, "spellbook_paladin", SPELLS, ARC_GUI, "gfx-book-pa.png"),
    Sheet(157, "spellbook_title", SPELLS, ARC_GUI, "gfx-sbtitle.png", 113, 17),
    One(158, "spellbook_menu", SPELLS, ARC_GUI, "gfx-book-pr.png"),
    Sheet(159, "spellbook_close", SPELLS, ARC_GUI, "gfx-closebk.png", 11, 12),
    Sheet(160, "spellbook_next", SPELLS, ARC_GUI, "gfx-sbnext.png", 12, 16),
    Sheet(161, "spellbook_prev", SPELLS, ARC_GUI, "gfx-sbprev.png", 12, 16),
    Sheet(162, "spellbook_confirm", SPELLS, ARC_GUI, "gfx-sconfirm.png", 0, 0),
    Sheet(163, "spellbook_learn_l", SPELLS, ARC_GUI, "gfx-learnbtn-l.png", 22, 13),
    Sheet(164, "spellbook_learn_r", SPELLS, ARC_GUI, "gfx-learnbtn-r.png", 22, 13),
    Sheet(165, "spells_ico_small", SPELLS, ARC_GUI, "gfx-spells-small.png", 20, 19),
    One(166, "pl_alchemist", SPELLS, ARC_GUI, "gfx-plAl.png"),
    One(167, "pl_mage", SPELLS, ARC_GUI, "gfx-plMa.png"),
    One(168, "pl_priest", SPELLS, ARC_GUI, "gfx-plPr.png"),
    One(169, "pl_disabled", SPELLS, ARC_GUI, "gfx-plDi.png"),
    One(170, "pl_base", SPELLS, ARC_GUI, "gfx-plBase.png"),
    Run(171, 6, "spell_left_%d", 1, SPELLS, ARC_GUI, "gfx-spell-l%d.png", 1, H, 121, 13),
    Run(177, 6, "spell_right_%d", 1, SPELLS, ARC_GUI, "gfx-spell-r%d.png", 1, H, 121, 13),
    Run(183, 6, "spell_left_menu_%d", 1, SPELLS, ARC_GUI, "gfx-spell-l%d.png", 1, H, 121, 13),
    Run(189, 6, "spell_right_menu_%d", 1, SPELLS, ARC_GUI, "gfx-spell-r%d.png", 1, H, 121, 13),

    Sheet(564, "hidden_button_1", WORLD, ARC_ENV, "secret1.png", 0, 0),

    Sheet(565, "actor_die", ACTORS, ARC_ACTORS, "actordie.png", 32, 32),
    Grid(566, "giant_rat_actor", "grat.png", 5),
    Grid(567, "bilebite_actor", "bilebite.png", 5),
    Grid(568, "mutated_beetle_actor", "mutatedb.png", 5),
    Grid(569, "forest_wolf_actor", "wolf.png", 5),
    Grid(570, "shkra_actor", "shkra.png", 5),
    Grid(571, "mikolash_actor", "mikolash.png", 5),
    Grid(572, "razorleaf_actor", "plantw.png", 5),
    Grid(573, "ancient_thorn_actor", "plantb.png", 5),
    Grid(574, "defiled_wolf_actor", "defwolf.png", 5),
    Grid(575, "swamp_troll_actor", "troll.png", 5),
    Grid(576, "fresh_corpse_actor", "frcorpse.png", 5),
    Grid(577, "tritoxa_snake_actor", "tritoxa.png", 5),
    Grid(578, "phantasma_actor", "phantasma.png", 5),
    Grid(579, "skeleton_actor", "skeleton.png", 5),
    Grid(580, "devil_bug_actor", "devilbug.png", 5),
    Grid(581, "ghost_actor", "ghost.png", 5),
    Grid(582, "crud_creep_actor", "crud.png", 5),
    Grid(583, "giant_spider_actor", "gspider.png", 5),
    Grid(584, "skeleton_mage_actor", "skelpriest.png", 7),
    Grid(585, "giant_croc_actor", "giantcroc.png", 5),
    Grid(586, "undead_fithoro_actor", "troll.png", 5),
    Grid(587, "gorookh_actor", "gorookh.png", 5),
    Grid(588, "root_walker_actor", "treeman.png", 5),
    Grid(589, "antelio_scarab_actor", "antelion.png", 5),
    Grid(590, "panorius_actor", "panorius.png", 5),
    Grid(591, "prisoner_actor", "bimthar.png", 7),
    Grid(592, "warden_actor", "warden.png", 5),
    Grid(593, "arthar_actor", "arthar.png", 5),
    Grid(594, "blackraven_actor", "blackraven.png", 6),
    Grid(595, "npc_panorius", "npc/panorius.png", 2),
    Grid(596, "npc_prisoner", "npc/prisoner.png", 2),
    Grid(597, "npc_warden", "npc/warden.png", 2),
    One(599, "avatar_npc_panorius", ACTORS, ARC_ACTORS, "avatars/panorius.png"),
    One(600, "avatar_npc_prisoner", ACTORS, ARC_ACTORS, "avatars/prisoner.png"),
    One(601, "avatar_npc_warden", ACTORS, ARC_ACTORS, "avatars/warden.png"),

    One(736, "gameover", OVER, ARC_GUI, "gameover-gover1.png"),
    One(737, "dead_avatar", OVER, ARC_GUI, "deadavatar.png"),

    One(812, "camp_bg_cave", CAMP, ARC_GUI, "camp-bg-cave.png"),
    One(813, "camp_bg_forest", CAMP, ARC_GUI, "camp-bg-forest.png"),
    Run(814, 9, "camp_fire_%d", 1, CAMP, ARC_GUI, "camp-fire%d.png", 1),

    One(823, "lock_base", LOCK, ARC_GUI, "lock-base.png"),
    Sheet(824, "lock_symbols", LOCK, ARC_GUI, "lock-symbols.png", 26, 28),
    Sheet(825, "lock_symbols2", LOCK, ARC_GUI, "lock-symbols2.png", 26, 28),
    Sheet(826, "lock_unlock_btn", LOCK, ARC_GUI, "lock-unlockbtn.png", 37, 15),
    Sheet(827, "lock_lights", LOCK, ARC_GUI, "lock-lights.png", 5, 5),

    Run(828, 5, "snow_%d", 1, WEATHER, ARC_GUI, "snow%d.png", 1),
};

}  // namespace

// Works in two steps: first it builds one path and one source mark per archive, then it walks the
// table and registers each picture, expanding runs on the way. Rows refer to their archive by
// index, so all five paths must be ready before the first row is handled.
void RegisterBuiltinGfx(const char* archiveBase) {
    // These paths live on the stack and are gone when this function returns, so a pointer kept
    // from a registration would dangle.
    char archives[ARC_COUNT][kGfxArchivePathSize];
    // Runs parallel to archives: the mark that goes with each path, saying whether there is an
    // archive to load from.
    uint8_t sources[ARC_COUNT];
    for (int a = 0; a < ARC_COUNT; ++a) {
        // snprintf returns the length the full path would need, even when it had to cut it. A null
        // base is replaced by an empty string, which gives paths such as /data/gui.zkd.
        const int n = std::snprintf(archives[a], sizeof archives[a], kArchivePatterns[a], archiveBase ? archiveBase : "");
        // A path that does not fit is never cut into another name.
        const bool fits = n >= 0 && static_cast<size_t>(n) < sizeof archives[a];
        // Clears the cut text that snprintf left behind, so it cannot be taken for a path.
        if (!fits) archives[a][0] = '\0';
        // The rows of such an archive are still registered, with their id and name but with no
        // source. The other archives are not affected.
        sources[a] = fits ? GFX_SOURCE_ARCHIVE_NAME : GFX_SOURCE_NONE;
    }
    // Registration follows table order, so ids do not arrive in rising order: 833 and 834 come
    // before 116.
    for (const BuiltinGfxRow& row : kBuiltinGfx) {
        // Passes the table's own strings straight on. These are literals, unlike the buffers of
        // the run path below.
        if (row.count == 1) {
            RegisterGfx(row.id, row.name, row.category, sources[row.archive], archives[row.archive], row.entry, 0,
                        row.kind, row.width, row.height, row.grid);
            continue;
        }
        // Each pass registers one picture of the run; all of them share category, archive, kind
        // and frame size. A count of 0 would register nothing.
        for (int k = 0; k < row.count; ++k) {
            // Both buffers are reused by the next pass, so their text is valid only during the
            // RegisterGfx call.
            char name[kGfxNameSize];
            char entry[kGfxEntryNameSize];
            // The row's own text is the format string here, which is why a run may hold nothing
            // but its one %d as a conversion.
            std::snprintf(name, sizeof name, row.name, row.nameFirst + k);
            // Both numbers move together from their own starts: in the portrait run k = 0 pairs
            // portrait_0 with port-1.png, and k = 98 pairs portrait_98 with port-99.png.
            std::snprintf(entry, sizeof entry, row.entry, row.entryFirst + k);
            // The id counts up with k as well, so the heal_potion run from 400 gives heal_potion_1
            // the id 400 and heal_potion_16 the id 415, right before arrow_1 at 416. Making a run
            // longer therefore needs free ids behind it.
            RegisterGfx(row.id + k, name, row.category, sources[row.archive], archives[row.archive], entry, 0,
                        row.kind, row.width, row.height, row.grid);
        }
    }
}
