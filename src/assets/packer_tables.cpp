// The packer table: every archive entry the game asks for, with its source file, in archive order.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "assets/packer.h"

namespace {

// A formatted path or name; cut is set when it did not fit.
struct Text {
    // Sized for a source path, so up to 111 characters fit. Entry names travel in a Text too and
    // meet their smaller limit of 63 characters only in TableWriter::Add.
    char s[PACK_SOURCE_SIZE];
    // The flag does not travel when s is fed into another Fmt, as AddRange does. A cut inner text
    // is 111 characters long, so joining it to a non-empty folder overflows again and sets the
    // flag of the outer text.
    bool cut;
};

// Returns the buffer by value, so two results can stand side by side in Add(Fmt(...), Fmt(...))
// without one overwriting the other. The attribute lets the compiler check the arguments of
// literal formats. Formats that arrive through a parameter or a table, such as FrameGroup::file,
// do not get that check and must take exactly the one int they are given.
[[gnu::format(printf, 1, 2)]] Text Fmt(const char* format, ...) {
    Text t;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(t.s, sizeof t.s, format, args);
    va_end(args);
    // vsnprintf returns the full length wanted. A length of 111 fits together with its terminator,
    // 112 does not, hence >= and not >.
    t.cut = n < 0 || static_cast<size_t>(n) >= sizeof t.s;
    return t;
}

// The cursor that the archive builders share. archive, base, rule and extra are the current
// setting, stamped into each row that Add stores, so a builder sets them once and then only names
// files. Errors are collected in failed instead of being returned: the builders carry on after
// one, and BuildPackTable looks at the flag once at the end. Begin has to run before an archive's
// first Add, or the rows would take over the setting of the previous archive.
struct TableWriter {
    // The caller's array, which must have room for capacity entries. It is filled from index 0
    // upwards without gaps, and the writer never frees it.
    PackEntry* rows;
    int capacity;
    int count = 0;
    // Sticky: nothing sets it back to false, so one bad row rejects the whole table however many
    // good ones follow.
    bool failed = false;
    PackArchiveId archive = PACK_FNT;
    PackSourceBase base = PACK_FROM_WORKDIR;
    PackRule rule = PACK_ALWAYS;
    // Begin resets rule but leaves this field alone. AddExtras sets it to 1 and has to put it back
    // to 0 itself.
    uint8_t extra = 0;

    // Stores one row with the current setting. Rows are not compared with earlier ones, so adding
    // the same pair twice gives two rows and moves the positions behind them by two.
    void Add(const char* source, const char* name) {
        // Tested before count moves, so a refused row leaves no hole. A text as long as its array
        // is already too long, because the terminator needs a place: the limits are 111 characters
        // for a source and 63 for a name.
        if (count >= capacity || std::strlen(source) >= PACK_SOURCE_SIZE || std::strlen(name) >= PACK_NAME_SIZE) {
            failed = true;
            return;
        }
        PackEntry& e = rows[count++];
        e.archive = archive;
        e.sourceBase = base;
        e.rule = rule;
        e.extra = extra;
        // The lengths were tested above, so these two copies cannot cut anything and both arrays
        // end up terminated.
        std::snprintf(e.source, sizeof e.source, "%s", source);
        std::snprintf(e.name, sizeof e.name, "%s", name);
    }
    // A cut text is still passed on, and a row with a shortened path may be stored. That does not
    // reach the packer, because failed is already set and BuildPackTable then returns -1 for the
    // table.
    void Add(const Text& source, const Text& name) {
        if (source.cut || name.cut) failed = true;
        Add(source.s, name.s);
    }
    // Sources in one folder named like their entries.
    void AddNamed(const char* folder, std::initializer_list<const char*> names) {
        // The folder must bring its own trailing slash, as nothing inserts one: "resource/sfx/"
        // and "bow.wav" give the source resource/sfx/bow.wav and the name bow.wav. The name goes
        // through Fmt as well so that both arguments are Text and pick the overload that looks at
        // cut.
        for (const char* n : names) Add(Fmt("%s%s", folder, n), Fmt("%s", n));
    }
    // "prefix-file" entries made from the files of one folder.
    void AddRange(const char* folder, const char* file, const char* prefix, int first, int last) {
        // Both ends are included, and last below first adds nothing.
        for (int i = first; i <= last; ++i) {
            // file is itself a printf format with one %d. With the folder
            // "resource/modules/lvl1/door1/", the file "door%d.png" and the prefix "lvl1-", i = 3
            // gives the source resource/modules/lvl1/door1/door3.png and the name lvl1-door3.png.
            Text f = Fmt(file, i);
            Add(Fmt("%s%s", folder, f.s), Fmt("%s%s", prefix, f.s));
        }
    }
    // Starts an archive's setting. Resetting rule matters after the portraits: without it their
    // PACK_WHILE_SOURCES_EXIST would carry over to the actors. A builder may change base or rule
    // afterwards, and the change then holds for the rows that follow until it is changed again.
    void Begin(PackArchiveId a, PackSourceBase b) {
        archive = a;
        base = b;
        rule = PACK_ALWAYS;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Value lists of the name templates

const char* const kClassicSlots[14] = {"side0-l1", "front1-c", "side1-l1", "front2-c", "side2-l1",
                                       "side2-l2", "front3-c", "side3-l1", "side3-l2", "side3-l3",
                                       "front4-c", "side4-l1", "side4-l2", "side4-l3"};

// Contains the 14 names of kClassicSlots in the same relative order and adds the -r names and the
// front names beside -c, such as front2-l1. AddWallSets repeats the lengths 38 and 14 as plain
// numbers, so they must change together. Too few initialisers would leave null pointers at the
// end, which Fmt would hand to %s.
const char* const kFullSlots[38] = {
    "side0-l1", "side0-r1", "front1-c", "front1-l1", "front1-r1", "side1-l1", "side1-r1", "front2-c",
    "front2-l1", "front2-r1", "side2-l1", "side2-l2", "side2-r1", "side2-r2", "front3-c", "front3-l1",
    "front3-l2", "front3-r1", "front3-r2", "side3-l1", "side3-l2", "side3-l3", "side3-r1", "side3-r2",
    "side3-r3", "front4-c", "front4-l1", "front4-l2", "front4-l3", "front4-r1", "front4-r2", "front4-r3",
    "side4-l1", "side4-l2", "side4-l3", "side4-r1", "side4-r2", "side4-r3"};

// Runs from 4 down to 0, the reverse of the two lists below, with -c closing each group: 7 + 7 + 5
// + 3 + 3 = 25 names. The order here is the row order of the water and grass pictures, so sorting
// it would move archive positions.
const char* const kFloorPositions[25] = {"4-l3", "4-l2", "4-l1", "4-r3", "4-r2", "4-r1", "4-c",
                                         "3-l3", "3-l2", "3-l1", "3-r3", "3-r2", "3-r1", "3-c",
                                         "2-l2", "2-l1", "2-r2", "2-r1", "2-c",
                                         "1-l1", "1-r1", "1-c", "0-l1", "0-r1", "0-c"};

// f0-c has to stay first: the table group in AddEnvironment passes this array + 1 with a count of
// 4 in order to begin at f1-c.
const char* const kObjectDistances[5] = {"f0-c", "f1-c", "f2-c", "f3-c", "f4-c"};

// The groups widen with the number: three names each for f0, f1 and f2, five for f3 and seven for
// f4. The sum of 21 is passed to AddObjectGroup as a plain number and must agree with this list.
const char* const kGravePositions[21] = {"f0-c",  "f0-l1", "f0-r1", "f1-c",  "f1-l1", "f1-r1", "f2-c",
                                         "f2-l1", "f2-r1", "f3-c",  "f3-l1", "f3-l2", "f3-r1", "f3-r2",
                                         "f4-c",  "f4-l1", "f4-l2", "f4-l3", "f4-r1", "f4-r2", "f4-r3"};

// AddObjectGroup takes the first directionCount of these. front must therefore stay first, since
// the table group asks for one direction and has to get the front pictures.
const char* const kDirections[4] = {"front", "back", "left", "right"};

// Each code goes into the source file name and into the entry name unchanged, so editing one here
// renames both sides.
const char* const kChestViews[8] = {"cb", "cf", "ob", "of", "s1c", "s1o", "s2c", "s2o"};

// ---------------------------------------------------------------------------------------------------------
// 1. Fonts

void AddFonts(TableWriter& t) {
    t.Begin(PACK_FNT, PACK_FROM_WORKDIR);
    t.AddNamed("resource/fnt/", {"kindly.ttf", "breve.ttf", "pixelplay.png", "fnt3x6.png", "fnt3x6.png",
                                 "fnt5x7.png", "fnt7x12.png"});
}

// ---------------------------------------------------------------------------------------------------------
// 2. Models

void AddModels(TableWriter& t) {
    t.Begin(PACK_MOD, PACK_FROM_WORKDIR);
    const char* const names[] = {
        "pity/doorwall.glb", "pity/door.glb", "pity/door-a1.glb", "pity/door-a2.glb", "pity/door-a3.glb",
        "pity/door-a4.glb", "pity/arch.glb", "pity/wall1.glb", "pity/wall2.glb", "pity/wall3.glb",
        "pity/stairs.glb", "pity/shkrawall.glb", "pity/floor.png", "pity/ceiling.png", "pity/ceiling.glb",
        "pity/floor.glb", "pity/desk.glb", "reuse/ladder-down.glb", "reuse/ladder-up.glb", "reuse/water.glb",
        "dakhura/trees1.glb", "dakhura/trees2.glb", "dakhura/grave.glb", "dakhura/floor.glb",
        "dakhura/pity_entrance.glb", "dakhura/floor.png", "evergreen/wall1.glb", "evergreen/wall2.glb",
        "evergreen/hut.glb", "evergreen/passpine.glb", "evergreen/pinetown.glb", "evergreen/pinecave.glb",
        "evergreen/floor.glb", "evergreen/floor.png", "abandoned/wall1.glb", "abandoned/wall2.glb",
        "abandoned/wall3.glb", "abandoned/ceiling.glb", "abandoned/floor.glb", "abandoned/portcullis1.glb",
        "abandoned/portcullis2.glb", "abandoned/portcullis3.glb", "abandoned/portcullis4.glb",
        "abandoned/plaque.glb", "cursed/wall1.glb", "cursed/wall2.glb", "cursed/passpakr.glb",
        "cursed/camp.glb", "cursed/floor.glb", "crypt1/wall1.glb", "crypt1/wall2.glb", "crypt1/wallD.glb",
        "crypt1/ceiling.glb", "crypt1/floor.glb", "sewers/wall1.glb", "sewers/wall2.glb", "sewers/wall3.glb",
        "sewers/ceiling.glb", "sewers/floor.glb", "cave1/cave1.glb", "cave1/cave2.glb", "cave1/floor.glb",
        "cave1/exit1.glb", "cave1/ceiling.glb", "city1/wall1.glb", "city1/wall2.glb", "city1/house.glb",
        "city1/house-win.glb", "city1/house-door.glb", "city1/doorani.glb", "city1/floor.glb",
        "snow/wall1.glb", "snow/wall2.glb", "snow/floor.glb", "fountains/fountain3.glb",
        "levers/lever1_up.glb", "levers/lever1_down.glb", "chests/chest1_opened.glb",
        "chests/chest1_closed.glb", "chests/chest2_opened.glb", "chests/chest2_closed.glb",
        "chests/bag1_opened.glb", "chests/bag1_closed.glb", "chests/bag2_opened.glb",
        "chests/bag2_closed.glb", "reuse/boat.glb", "reuse/sign.glb", "reuse/graves.glb",
        "reuse/teleport1.glb"};
    // The entry name keeps the folder, because the same file name occurs in several of them: pity,
    // evergreen, abandoned and others each have a wall1.glb, and bare names would collide in the
    // one archive.
    for (const char* n : names) {
        // Two entries reuse another model's file.
        const char* file = n;
        if (std::strcmp(n, "cave1/cave2.glb") == 0) file = "cave1/cave1.glb";
        if (std::strcmp(n, "cave1/exit1.glb") == 0) file = "cave1/exit2.glb";
        // The name comes from n and not from file. The archive is thus still asked for
        // cave1/cave2.glb and cave1/exit1.glb, while the bytes are those of cave1/cave1.glb and
        // cave1/exit2.glb.
        t.Add(Fmt("resource/models/%s", file), Fmt("%s", n));
    }
}

// ---------------------------------------------------------------------------------------------------------
// 3. Interface pictures

struct NameSource {
    // A whole entry name in kGuiSpecialSources, but only the beginning of one in
    // kGuiPrefixFolders.
    const char* name;
    // Correspondingly a complete file path, or a folder with its trailing slash to which the rest
    // of the name is added.
    const char* source;
};

// Exceptions, looked up before the other rules. viewport-ico-log.png depends on that: the
// viewport- prefix would send it to resource/viewport/ico-log.png, while the picture wanted is
// ico-log2.png. In the same way options-main.png would become options/main.png instead of
// options/options.png.
const NameSource kGuiSpecialSources[] = {
    {"ps-ui.png", "resource/gfx/ui_gamepad/ps.png"},
    {"xbox-ui.png", "resource/gfx/ui_gamepad/xbox.png"},
    {"infoico.png", "resource/gfx/infoico2.png"},
    {"options-main.png", "resource/gfx/options/options.png"},
    {"sr-panel.png", "resource/ccreate/panel.png"},
    {"sr-buttons.png", "resource/ccreate/buttons.png"},
    {"viewport-ico-log.png", "resource/viewport/ico-log2.png"},
};

struct FolderNames {
    // Ends with a slash, since FindGuiSource joins folder and file name directly.
    const char* folder;
    // An initializer_list only refers to its elements. Brace initialisation of the namespace-scope
    // array below keeps them alive as long as the array. Filling this member by assignment or
    // through a function would leave it pointing at elements that are gone.
    std::initializer_list<const char*> names;
};

// Pictures whose entry name is their file name.
const FolderNames kGuiPlainFolders[] = {
    {"resource/", {"cursors.png", "shoes.png", "blank.png", "items.png"}},
    {"resource/gfx/",
     {"thornquill.png", "presents.png", "drop-item.png", "sel-slot.png", "riceico.png", "rfireico.png",
      "rmagico.png", "rpoisico.png", "relecico.png", "firecirc.png", "infobut.png", "tooltipL.png",
      "tooltipR.png", "tooltipC.png", "warnwin-tl.png", "warnwin-tc.png", "warnwin-tr.png", "warnwin-bl.png",
      "warnwin-bc.png", "warnwin-br.png", "warnwin-l.png", "warnwin-r.png", "warnwin-c.png"}},
    {"resource/viewport/",
     {"radial1-base.png", "radial2-base.png", "radial1-ico.png", "radial1-d.png", "radial1-dl.png",
      "radial1-dr.png", "radial1-l.png", "radial1-r.png", "radial1-u.png", "radial1-ul.png", "radial1-ur.png",
      "bless-orb.png", "divine-orb.png", "wrath-orb.png", "haste-orb.png", "hp.png", "st.png", "mp.png",
      "scroll1.png", "map-ico.png", "mapui.png", "map-ico-25.png", "map-ico-50.png", "prevpage.png",
      "nextpage.png", "infowin-med.png", "infowin-big.png", "npc-talk.png", "npc-trade.png"}},
    {"resource/win/",
     {"upleft.png", "tiletop.png", "upright.png", "tilerght.png", "downrght.png", "tilebot.png",
      "downleft.png", "tileleft.png", "tilecent.png"}},
    {"resource/mmenu/", {"mmenu.png", "panel.png", "btns_0.png", "btns_1.png"}},
    {"resource/titlescr/", {"backgr.png", "sword.png", "star2.png", "titletxt.png", "subtitle.png", "mask.png"}},
    {"resource/ani/magicorb/", {"orbani.png"}},
    {"resource/actors/monsters/", {"actors28x28.png", "actors-info.png"}},
    {"resource/gfx/battleui/",
     {"gfx-box_over.png", "gfx-scroll-battle.png", "gfx-monsters1.png", "gfx-monsters2.png",
      "gfx-monsters3.png", "gfx-monsters4.png", "gfx-monsters5.png", "gfx-statusico.png", "gfx-selectani.png",
      "gfx-skullico.png", "gfx-icotactics.png"}},
};

// Prefixed names: the folder of the prefix and the rest of the name as the file name.
const NameSource kGuiPrefixFolders[] = {
    {"cc-", "resource/ccreate/"},         {"viewport-", "resource/viewport/"},
    {"gfx-", "resource/gfx/"},            {"options-", "resource/gfx/options/"},
    {"lockpick-", "resource/gfx/lockpick/"}, {"intro-", "resource/ani/intro/"},
    {"camp-", "resource/camp/"},          {"gameover-", "resource/gameover/"},
};

// The source of an interface entry; false for a name no rule covers.
bool FindGuiSource(const char* name, Text* source) {
    // The three lookups run from the most exact to the most general, and the first hit ends the
    // search. A name that needs a different source from the one its prefix would give must
    // therefore be caught by one of the first two.
    for (const NameSource& s : kGuiSpecialSources) {
        if (std::strcmp(name, s.name) == 0) {
            *source = Fmt("%s", s.source);
            return true;
        }
    }
    // This has to come before the prefixes for the battleui pictures, whose files carry gfx- in
    // their own names. gfx-box_over.png is found here as resource/gfx/battleui/gfx-box_over.png.
    // The prefix rule would strip gfx- and give resource/gfx/box_over.png.
    for (const FolderNames& f : kGuiPlainFolders) {
        for (const char* n : f.names) {
            if (std::strcmp(name, n) == 0) {
                *source = Fmt("%s%s", f.folder, n);
                return true;
            }
        }
    }
    // No prefix in this list is the beginning of another, so their order among themselves does not
    // matter.
    for (const NameSource& p : kGuiPrefixFolders) {
        size_t len = std::strlen(p.name);
        // Only the first len characters are compared, and name + len is what follows them: for
        // cc-hp-full.png len is 3 and the source becomes resource/ccreate/hp-full.png. The rest is
        // not checked against a list, so a misspelt name behind a known prefix still counts as
        // found.
        if (std::strncmp(name, p.name, len) == 0) {
            *source = Fmt("%s%s", p.source, name + len);
            return true;
        }
    }
    // source has not been written on this path, so the caller must test the result before it uses
    // the text.
    return false;
}

// Finds the source from the name alone, which lets AddInterface list nothing but names. A name
// without a rule marks the whole table as failed instead of leaving out one picture, so a new name
// needs a matching rule in the lists above, or no archive gets packed.
void AddGui(TableWriter& t, const Text& name) {
    Text source;
    if (name.cut || !FindGuiSource(name.s, &source)) {
        t.failed = true;
        return;
    }
    t.Add(source, name);
}

void AddGui(TableWriter& t, std::initializer_list<const char*> names) {
    // Rows are added in list order, and each name is looked up on its own, so names from different
    // folders can be mixed in one list.
    for (const char* n : names) AddGui(t, Fmt("%s", n));
}

// The order of the calls and of the names inside them is the row order of the archive. Inserting a
// name in the middle moves the rows after it, which is why lists and numbered loops alternate here
// instead of being grouped by folder.
void AddInterface(TableWriter& t) {
    t.Begin(PACK_GUI, PACK_FROM_WORKDIR);
    AddGui(t, {"cursors.png", "shoes.png", "blank.png", "thornquill.png", "presents.png", "drop-item.png",
               "radial1-base.png", "radial2-base.png", "radial1-ico.png", "radial1-d.png", "radial1-dl.png",
               "radial1-dr.png", "radial1-l.png", "radial1-r.png", "radial1-u.png", "radial1-ul.png",
               "radial1-ur.png", "sel-slot.png", "ps-ui.png", "xbox-ui.png", "riceico.png", "rfireico.png",
               "rmagico.png", "rpoisico.png", "relecico.png", "firecirc.png", "infoico.png", "infobut.png",
               "tooltipL.png", "tooltipR.png", "tooltipC.png", "warnwin-tl.png", "warnwin-tc.png",
               "warnwin-tr.png", "warnwin-bl.png", "warnwin-bc.png", "warnwin-br.png", "warnwin-l.png",
               "warnwin-r.png", "warnwin-c.png", "bless-orb.png", "divine-orb.png", "wrath-orb.png",
               "haste-orb.png", "upleft.png", "tiletop.png", "upright.png", "tilerght.png", "downrght.png",
               "tilebot.png", "downleft.png", "tileleft.png", "tilecent.png", "options-main.png",
               "options-leftarr.png", "options-rightarr.png", "options-icons.png", "options-light.png", "hp.png",
               "st.png", "mp.png", "scroll1.png", "map-ico.png", "mapui.png", "map-ico-25.png", "map-ico-50.png",
               "prevpage.png", "nextpage.png", "items.png", "mmenu.png", "panel.png", "btns_0.png", "btns_1.png",
               "backgr.png", "sword.png", "star2.png", "titletxt.png", "subtitle.png", "mask.png", "sr-panel.png",
               "sr-buttons.png"});
    // These eight names bypass FindGuiSource, which has no rule for them: the titlescr list holds
    // star2.png but none of the star1_ files. The empty prefix makes the entry name equal to the
    // file name.
    t.AddRange("resource/titlescr/", "star1_%d.png", "", 1, 8);
    AddGui(t, {"cc-charscr.png", "cc-hp-full.png", "cc-mp-full.png", "cc-st-full.png", "cc-magic-on.png",
               "cc-potionon.png", "cc-tabs.png", "cc-portrsel.png", "cc-lockslot.png", "cc-qtytag.png",
               "cc-plminbut.png", "cc-res-elec.png", "cc-res-fire.png", "cc-res-ice.png", "cc-res-mag.png",
               "cc-res-pois.png"});
    // Counts from 0, unlike the other numbered loops of this function, so nine rows come out:
    // cc-race0.png to cc-race8.png.
    for (int i = 0; i <= 8; ++i) AddGui(t, Fmt("cc-race%d.png", i));
    AddGui(t, {"orbani.png"});
    for (int i = 1; i <= 10; ++i) AddGui(t, Fmt("cc-skill%d.png", i));
    AddGui(t, {"gfx-donebtn.png", "gfx-book-pr.png", "gfx-book-al.png", "gfx-book-ma.png", "gfx-spico_sm.png",
               "gfx-closebk.png", "gfx-sbnext.png", "gfx-sbprev.png", "gfx-learn-l.png", "gfx-learn-r.png"});
    // The two sides alternate inside the loop: l1, r1, l2, r2 and so on up to r6. Two separate
    // loops would give the same twelve names at other positions.
    for (int i = 1; i <= 6; ++i) {
        AddGui(t, Fmt("gfx-spell-l%d.png", i));
        AddGui(t, Fmt("gfx-spell-r%d.png", i));
    }
    // The pairs are written out because the set is uneven: 1 and 2 have three partners each, 3 has
    // only two. A double loop up to 3 would also produce cc-statr3-3.png.
    const int statPairs[8][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}};
    for (const auto& p : statPairs) AddGui(t, Fmt("cc-statr%d-%d.png", p[0], p[1]));
    AddGui(t, {"gfx-btnres2.png"});
    // The second number runs fastest: cc-ar1-1.png to cc-ar1-5.png, then cc-ar2-1.png, twenty rows
    // in all.
    for (int a = 1; a <= 4; ++a) {
        for (int b = 1; b <= 5; ++b) AddGui(t, Fmt("cc-ar%d-%d.png", a, b));
    }
    // Only the leading prefix is removed from a name, even if its word occurs again.
    // viewport-ico-fight-left.png is read from resource/viewport/ico-fight-left.png, and
    // camp-camp-cave.png from resource/camp/camp-cave.png.
    AddGui(t, {"viewport-view.png", "gfx-partybook.png", "gfx-partydel.png", "gfx-partyde2.png",
               "viewport-time-day.png", "viewport-time-night.png", "viewport-arback.png", "viewport-arforw.png",
               "viewport-arleft.png", "viewport-arright.png", "viewport-arturnl.png", "viewport-arturnr.png",
               "viewport-setupico.png", "viewport-keyico.png", "viewport-restico.png", "viewport-diskico.png",
               "viewport-srchico.png", "viewport-useico.png", "viewport-bookico.png", "viewport-ico-log.png",
               "viewport-tut-ico-disk.png", "viewport-tut-ico-settings.png", "viewport-tut-ico-rest.png",
               "viewport-tut-ico-open.png", "viewport-tut-ico-cast.png", "viewport-tut-ico-search.png",
               "viewport-tut-ico-use.png", "viewport-mmaptile.png", "viewport-mmapover.png",
               "viewport-partymap.png", "viewport-ico-berserk-left.png", "viewport-ico-berserk-right.png",
               "viewport-ico-fight-left.png", "viewport-ico-fight-right.png", "viewport-ico-fortify-left.png",
               "viewport-ico-fortify-right.png", "viewport-ico-hide-left.png", "viewport-ico-hide-right.png",
               "viewport-ico-kick-left.png", "viewport-ico-kick-right.png", "viewport-ico-magic-left.png",
               "viewport-ico-magic-right.png", "viewport-ico-music-left.png", "viewport-ico-music-right.png",
               "viewport-ico-punch-left.png", "viewport-ico-punch-right.png", "viewport-ico-shoot-left.png",
               "viewport-ico-shoot-right.png", "viewport-ico-use-item-left.png", "viewport-ico-use-item-right.png",
               "viewport-ico-wardance-left.png", "viewport-ico-wardance-right.png", "viewport-battleico.png",
               "viewport-selectrow.png", "viewport-fightinf.png", "viewport-ambush.png", "viewport-victory.png",
               "viewport-fquit.png", "viewport-fstart.png", "viewport-autobtn.png", "viewport-compdir.png",
               "viewport-selitemw_close.png", "viewport-selitemw.png", "gfx-sb_title.png", "gfx-sconfirm.png",
               "gfx-pl-alch.png", "gfx-pl-mage.png", "gfx-pl-pri.png", "gfx-pl-na.png", "gfx-pl-base.png",
               "intro-mage_back.png", "intro-mage.png", "intro-mage_hand.png", "intro-mage_star1.png",
               "intro-mage_star2.png", "intro-mage_star3.png", "intro-mage_star4.png", "intro-mage_star5.png",
               "intro-mage_star6.png", "intro-mage_star7.png", "intro-mage_spin1a.png", "intro-mage_spin1b.png",
               "intro-mage_spin1c.png", "intro-mage_spin2a.png", "intro-mage_spin2b.png", "intro-mage_spin2c.png",
               "intro-mage_eyes.png", "intro-mage_talk.png", "camp-camp-cave.png", "camp-camp-forest.png"});
    for (int i = 1; i <= 9; ++i) AddGui(t, Fmt("camp-fire%d.png", i));
    // Names of both kinds are mixed here. lockpick-base.png goes through its prefix to
    // resource/gfx/lockpick/base.png, while infowin-med.png and actors28x28.png are found in the
    // plain folders under their full names.
    AddGui(t, {"gfx-status.png", "gfx-dead.png", "lockpick-base.png", "lockpick-symbols.png",
               "lockpick-symbols2.png", "lockpick-unlockb.png", "lockpick-lights.png", "gfx-chestcnt.png",
               "gfx-chestcls.png", "gfx-goldico.png", "gfx-levelup.png", "viewport-mapclose.png",
               "viewport-boat-over.png", "gameover-gover1.png", "gameover-gover2.png", "infowin-med.png",
               "infowin-big.png", "gfx-box_over.png", "gfx-scroll-battle.png", "gfx-monsters1.png",
               "gfx-monsters2.png", "gfx-monsters3.png", "gfx-monsters4.png", "gfx-monsters5.png",
               "gfx-statusico.png", "gfx-selectani.png", "gfx-skullico.png", "gfx-icotactics.png",
               "actors28x28.png", "actors-info.png", "npc-talk.png", "npc-trade.png"});
}

// ---------------------------------------------------------------------------------------------------------
// 4. Effects

struct FrameGroup {
    const char* folder;  // below "resource/"
    const char* file;    // file name format
    const char* name;    // entry name format
    // Both ends are included. A group need not start at 1: wardance runs from 2 to 12 and gives
    // eleven rows.
    int first, last;
};

// File and entry share the frame number but not always the rest: stone1.png becomes stone-st1.png,
// and pdr1.png becomes pdarts-trap1.png. The folders frtouch and monster_frtouch both hold files
// named ft1.png, so only the entry prefixes frtouch- and mon-frtouch- keep them apart. The groups
// add up to 248 rows.
const FrameGroup kEffectGroups[] = {
    {"battlefx/shuriken/", "shur%d.png", "shuriken-shur%d.png", 1, 7},
    {"battlefx/stone/", "stone%d.png", "stone-st%d.png", 1, 6},
    {"battlefx/knife/", "knife%d.png", "knife-kn%d.png", 1, 6},
    {"battlefx/arrow/", "ar%d.png", "arrow-ar%d.png", 1, 6},
    {"spells/mmissile/", "mm%d.png", "mmissile-mm%d.png", 1, 11},
    {"spells/elblast/", "eb%d.png", "elblast-eb%d.png", 1, 7},
    {"spells/mknives/", "mk%d.png", "mknives-mk%d.png", 1, 4},
    {"spells/frtouch/", "ft%d.png", "frtouch-ft%d.png", 1, 7},
    {"spells/heal/", "heal%d.png", "heal-heal%d.png", 1, 16},
    {"spells/mkwounds/", "mw%d.png", "mkwounds-mw%d.png", 1, 11},
    {"spells/acidatt/", "aa%d.png", "acidatt-aa%d.png", 1, 12},
    {"spells/mindcr/", "mc%d.png", "mindcr-mc%d.png", 1, 11},
    {"spells/pdarts/", "pd%d.png", "pdarts-pd%d.png", 1, 9},
    {"spells/callskel/", "cs%d.png", "callskel-cs%d.png", 1, 17},
    {"spells/monster_frtouch/", "ft%d.png", "mon-frtouch-ft%d.png", 1, 7},
    {"spells/fireball/", "fb%d.png", "fireball-fb%d.png", 1, 9},
    {"spells/elarrow/", "ea%d.png", "elarrow-ea%d.png", 1, 6},
    {"spells/terror/", "ter%d.png", "terror-ter%d.png", 1, 5},
    {"spells/acidbomb/", "ab%d.png", "acidbomb-ab%d.png", 1, 8},
    {"spells/bless/", "bl%d.png", "bless-bl%d.png", 1, 5},
    {"spells/blflash/", "bf%d.png", "blflash-bf%d.png", 1, 6},
    {"spells/confusion/", "co%d.png", "confusion-co%d.png", 1, 5},
    {"spells/enstrike/", "es%d.png", "enstrike-es%d.png", 1, 7},
    {"spells/lightstrike/", "ls%d.png", "lightstrike-ls%d.png", 1, 4},
    {"spells/paralyze/", "pa%d.png", "paralyze-pa%d.png", 1, 5},
    {"spells/music/", "mu%d.png", "music-mu%d.png", 1, 15},
    {"spells/wardance/", "war-%d.png", "wardance-war-%d.png", 2, 12},
    {"battlefx/swoosh/", "sw%d.png", "swoosh-sw%d.png", 1, 5},
    {"spells/pdarts_trap/", "pdr%d.png", "pdarts-trap%d.png", 1, 6},
    {"spells/mmissile_trap/", "mmr%d.png", "mmissile-trap%d.png", 1, 6},
    {"modules/evergreen/cutani/", "cutani%d.png", "cutani%d.png", 1, 8},
};

// Rows follow the groups in list order and the frames inside each group in ascending order, so
// making a range longer moves the entries of the groups behind it.
void AddEffects(TableWriter& t) {
    t.Begin(PACK_FX, PACK_FROM_WORKDIR);
    for (const FrameGroup& g : kEffectGroups) {
        for (int i = g.first; i <= g.last; ++i) {
            // The same frame number goes into two formats. For the heal group with i = 16 the
            // source is resource/spells/heal/heal16.png and the name heal-heal16.png.
            Text file = Fmt(g.file, i);
            t.Add(Fmt("resource/%s%s", g.folder, file.s), Fmt(g.name, i));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// 5. Portraits

inline constexpr int kMaxPortraits = 99;

// The disk is not looked at here: 99 rows go into the table however many pictures exist, and
// CountPackEntries counts them too. PackResourceArchives stops taking rows at the first source it
// cannot open. With 1.png to 12.png and 14.png present, port-1.png to port-12.png are packed and
// 14.png is not, so the numbers must stay ascending and without gaps.
void AddPortraits(TableWriter& t) {
    t.Begin(PACK_PORT, PACK_FROM_WORKDIR);
    // Has to follow Begin, which would set the rule back to PACK_ALWAYS.
    t.rule = PACK_WHILE_SOURCES_EXIST;
    for (int n = 1; n <= kMaxPortraits; ++n) t.Add(Fmt("resource/portr/%d.png", n), Fmt("port-%d.png", n));
}

// ---------------------------------------------------------------------------------------------------------
// 6. Actors

void AddActors(TableWriter& t) {
    t.Begin(PACK_ACTORS, PACK_FROM_WORKDIR);
    t.AddNamed("resource/actors/monsters/",
               {"actordie.png", "grat.png", "bilebite.png", "mutatedb.png", "wolf.png", "shkra.png", "plantw.png",
                "phantasma.png", "crud.png", "frcorpse.png", "gorookh.png", "treeman.png", "panorius.png",
                "bimthar.png", "warden.png", "arthar.png", "blackraven.png", "plantb.png", "defwolf.png",
                "troll.png", "tritoxa.png", "skeleton.png", "devilbug.png", "mikolash.png", "ghost.png",
                "gspider.png", "earthel.png", "frozenundead.png", "icegolem.png", "skelpriest.png",
                "giantcroc.png", "antelion.png"});
    // panorius.png and warden.png are also in the monster list above and in the avatar list below.
    // The npc/ and avatars/ parts of the names keep the three pictures of each apart inside one
    // archive.
    for (const char* f : {"panorius.png", "prisoner.png", "warden.png"}) {
        t.Add(Fmt("resource/actors/npc/%s", f), Fmt("npc/%s", f));
    }
    for (const char* f : {"panorius.png", "prisoner.png", "warden.png"}) {
        // The folder is called avatar, the entry prefix avatars.
        t.Add(Fmt("resource/actors/avatar/%s", f), Fmt("avatars/%s", f));
    }
}

// ---------------------------------------------------------------------------------------------------------
// 7. Environment sprites

// An object picture group: {direction}-{object}-{distance}.png from <folder>/<direction>/<file>-{distance}.png.
void AddObjectGroup(TableWriter& t, const char* object, const char* folder, const char* file,
                    const char* const* distances, int distanceCount, int directionCount) {
    // The outer loop is over distances, so the directions of one distance stay together:
    // front-boat-f0-c.png, then back, left and right, then front-boat-f1-c.png. The pointer
    // carries no length: distanceCount must not exceed the array passed in, and directionCount
    // must not exceed the four kDirections.
    for (int d = 0; d < distanceCount; ++d) {
        for (int k = 0; k < directionCount; ++k) {
            // object names the entry and file names the picture, and they may differ. For sign1
            // the source resource/modules/evergreen/sign/front/sign-f0-c.png becomes
            // front-sign1-f0-c.png.
            t.Add(Fmt("resource/%s/%s/%s-%s.png", folder, kDirections[k], file, distances[d]),
                  Fmt("%s-%s-%s.png", kDirections[k], object, distances[d]));
        }
    }
}

// Sources change base three times on the way: work base, archive base, work base, archive base.
// Each assignment to t.base holds until the next one, so moving a block across it changes the
// directory its files are read from. The blocks give 18 + 423 + 34 + 196 = 671 rows.
void AddEnvironment(TableWriter& t) {
    t.Begin(PACK_ENV, PACK_FROM_WORKDIR);
    t.Add("resource/gfx/secret1.png", "secret1.png");
    t.Add("resource/blank.png", "blank.png");
    t.AddRange("resource/modules/forest1/telepani/", "tele%d.png", "telepani-", 1, 6);
    t.AddRange("resource/modules/snow/snowani/", "snow%d.png", "snowani-", 1, 5);
    // AddRange cannot do this one, because the name is not a prefix plus the file name: floor1.png
    // becomes lavafloorani1.png.
    for (int i = 1; i <= 5; ++i) {
        t.Add(Fmt("resource/modules/forgive/floorani/floor%d.png", i), Fmt("lavafloorani%d.png", i));
    }

    // The containers, floors and object groups that follow are read below the archive base.
    t.base = PACK_FROM_ARCHIVE_BASE;
    // The entry name is kept apart from folder and file because they do not always agree, as the
    // two bags show.
    struct Container {
        const char* name;
        const char* folder;
        const char* file;
    };
    // bag1 reads folder bag and bag2 reads folder bag2, yet the files of both begin with bag-. So
    // resource/chests/bag2/bag-cb-0-c.png is stored as bag2-cb-0-c.png, and the same file name in
    // folder bag as bag1-cb-0-c.png.
    const Container containers[4] = {
        {"chest1", "chest1", "chest1"}, {"chest2", "chest2", "chest2"}, {"bag1", "bag", "bag"}, {"bag2", "bag2", "bag"}};
    // The view changes fastest, then the number from 0 to 4, then the container: 4 x 5 x 8 = 160
    // rows.
    for (const Container& c : containers) {
        for (int d = 0; d <= 4; ++d) {
            for (const char* v : kChestViews) {
                t.Add(Fmt("resource/chests/%s/%s-%s-%d-c.png", c.folder, c.file, v, d),
                      Fmt("%s-%s-%d-c.png", c.name, v, d));
            }
        }
    }
    // Two frames over 25 positions give 50 rows. The second frame at 0-c is read from
    // resource/water/w1-0-c.png and stored as water1-w1-0-c.png.
    for (int frame = 0; frame <= 1; ++frame) {
        for (const char* p : kFloorPositions) {
            t.Add(Fmt("resource/water/w%d-%s.png", frame, p), Fmt("water1-w%d-%s.png", frame, p));
        }
    }
    for (const char* p : kFloorPositions) t.Add(Fmt("resource/grass/floor-%s.png", p), Fmt("grass1-floor-%s.png", p));

    AddObjectGroup(t, "boat", "gfx/boat", "boat", kObjectDistances, 5, 4);
    // Applies to the next group only. These pictures are optional: the packer tests for the file
    // first and passes over a missing one without a warning.
    t.rule = PACK_IF_SOURCE_EXISTS;
    // kObjectDistances + 1 leaves out f0-c, and one direction leaves only front. The result is
    // four rows, front-table-f1-c.png to front-table-f4-c.png, read from
    // resource/modules/lvl1/desk/front/.
    AddObjectGroup(t, "table", "modules/lvl1/desk", "table", kObjectDistances + 1, 4, 1);
    // Begin is not called again within this archive, so without this line the groups below would
    // become optional too.
    t.rule = PACK_ALWAYS;
    AddObjectGroup(t, "singlegr", "modules/forest1/grave", "singlegr", kObjectDistances, 5, 4);
    AddObjectGroup(t, "sign1", "modules/evergreen/sign", "sign", kObjectDistances, 5, 4);
    AddObjectGroup(t, "ladder-floor", "gfx/ladder/floor", "floor", kObjectDistances, 5, 4);
    AddObjectGroup(t, "ladder-ceil", "gfx/ladder/ceil", "ceil", kObjectDistances, 5, 4);
    // 21 positions in four directions make 84 rows, the largest of the object groups.
    AddObjectGroup(t, "grave", "modules/pakrashka/grave", "grave", kGravePositions, 21, 4);

    // Back to the work base for the animation pictures, up to and including the campani ones.
    t.base = PACK_FROM_WORKDIR;
    t.Add("resource/ani/mouse-shkra.png", "ani-mouse-shkra.png");
    t.AddRange("resource/modules/lvl1/door1/", "door%d.png", "lvl1-", 1, 5);
    // The prefix is needed in the entry name only: doorani1.png is stored as city1-doorani1.png.
    t.AddRange("resource/modules/city1/door/", "doorani%d.png", "city1-", 1, 4);
    t.AddNamed("resource/ani/",
               {"teleport1-front1.png", "teleport1-front2.png", "teleport1-front3.png", "teleport1-front4.png",
                "teleport1-left1.png", "teleport1-right1.png", "hut-front1-c_book.png", "hut-front1-c_flowerA.png",
                "hut-front1-c_flowerB.png", "hut-front1-c_reflection.png", "hut-front2-c_book.png",
                "hut-front2-c_flowerA.png", "hut-front2-c_flowerB.png", "hut-side-l_reflection.png",
                "hut-side-l_flower.png", "hut-side-l_book.png", "hut-side-r_flower.png", "hut-side-r_book.png",
                "hut-side-r_book.png"});
    for (const char* f : {"c1", "c2", "c3", "l0", "r0"}) {
        t.Add(Fmt("resource/modules/cursed/campani/%s.png", f), Fmt("campani_%s.png", f));
    }

    // The levers and fountains are read below the archive base again. The builder leaves base like
    // this, and AddExtras resets it through Begin.
    t.base = PACK_FROM_ARCHIVE_BASE;
    for (const char* state : {"on", "off"}) {
        for (const char* s : kClassicSlots) {
            // The state occurs twice in the source, as a folder and inside the file name:
            // resource/gfx/lever1/on/lever-on-front1-c.png becomes lever1-on-front1-c.png.
            t.Add(Fmt("resource/gfx/lever1/%s/lever-%s-%s.png", state, state, s), Fmt("lever1-%s-%s.png", state, s));
        }
    }
    // Each slot gives three neighbouring rows, the still picture and two frames, so 4 x 14 x 3 =
    // 168 in all. The names shorten the frame part: fountain2/front1-c-frame-1.png is stored as
    // fountain2-front1-c-f1.png.
    for (int n = 1; n <= 4; ++n) {
        for (const char* s : kClassicSlots) {
            t.Add(Fmt("resource/gfx/fountains/fountain%d/%s.png", n, s), Fmt("fountain%d-%s.png", n, s));
            t.Add(Fmt("resource/gfx/fountains/fountain%d/%s-frame-1.png", n, s), Fmt("fountain%d-%s-f1.png", n, s));
            t.Add(Fmt("resource/gfx/fountains/fountain%d/%s-frame-2.png", n, s), Fmt("fountain%d-%s-f2.png", n, s));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// 8. Wall sets

struct WallSet {
    const char* prefix;  // entry name prefix
    const char* folder;  // below "resource/modules/"
    bool full;           // 38 slots instead of 14
    const char* file;    // file prefix when it is not the part of the prefix after its last hyphen
};

// Array order is row order. The size is written out and must match the number of initialisers: a
// shorter list would leave sets with a null prefix, which AddWallSets hands to strrchr. A prefix
// without a hyphen needs file to be set for a similar reason.
const WallSet kWallSets[58] = {
    {"l1-dungn2-D2_", "lvl1/dungn2", false, nullptr},
    {"l1-dungn1-D1_", "lvl1/dungn1", false, nullptr},
    {"l1-stairs-S1_", "lvl1/stairs", false, nullptr},
    {"l1-arch-A1_", "lvl1/arch", false, nullptr},
    {"l1-door-D1_", "lvl1/doorwall", false, nullptr},
    {"l1-shkr-W1_", "lvl1/wallshkr", true, nullptr},
    {"f1-forest1-F1_", "forest1/forest1", false, nullptr},
    {"f1-mound-M1_", "forest1/mound", true, nullptr},
    {"f1-forest2-F2_", "forest1/forest2", false, nullptr},
    {"aband-W1_", "abandoned/wall1", false, nullptr},
    {"aband-W2_", "abandoned/wall2", false, nullptr},
    {"aband-W3_", "abandoned/wall3", false, nullptr},
    {"aband-PL_", "abandoned/plaque", false, nullptr},
    {"evergr1-E1_", "evergreen/evergr1", false, nullptr},
    {"evergr2-E2_", "evergreen/evergr2", false, nullptr},
    {"pa-passpine_", "evergreen/passage", true, nullptr},
    {"pa-pinetown_", "evergreen/passage2", true, nullptr},
    {"pa-pinecave_", "evergreen/passage3", true, nullptr},
    {"hut-hut_", "evergreen/hut", true, nullptr},
    {"c-forest-F5_", "cursed/forest", false, nullptr},
    {"c-forest2-F6_", "cursed/forest2", false, nullptr},
    {"c-pa-passpak_", "cursed/pakrashp", true, "passpakr_"},
    {"c-camp-camp_", "cursed/camp", true, nullptr},
    {"p-crypt-C1_", "pakrashka/crypt", true, nullptr},
    {"crypt1-W1_", "crypt1/wall1", false, nullptr},
    {"crypt1-W2_", "crypt1/wall2", false, nullptr},
    {"crypt1-D1_", "crypt1/deco1", false, nullptr},
    {"city1-W1_", "city1/wall1", false, nullptr},
    {"city1-W2_", "city1/wall2", false, nullptr},
    {"city1-H1_", "city1/house-door", false, nullptr},
    {"city1-H2_", "city1/house-win", false, nullptr},
    {"city1-H3_", "city1/house", false, nullptr},
    {"phmaze-W1_", "phelontos_maze/wall1", false, nullptr},
    {"snow-W1_", "snow/wall1", false, nullptr},
    {"snow-W2_", "snow/wall2", false, nullptr},
    {"bmire-B1_", "bloodmire/wall1", false, nullptr},
    {"bmire-B2_", "bloodmire/wall2", false, nullptr},
    {"forgive-W1_", "forgive/wall1", false, nullptr},
    {"forgive-W2_", "forgive/wall2", false, nullptr},
    {"kings-W1_", "kings/wall1", false, nullptr},
    {"kings-W2_", "kings/wall2", false, nullptr},
    {"sephyn-W1_", "sephyn/wall1", false, nullptr},
    {"sephyn-W2_", "sephyn/wall2", false, nullptr},
    {"sephyn-W3_", "sephyn/wall3", false, nullptr},
    {"sewers-W1_", "newristal_sewers/wall1", false, nullptr},
    {"sewers-W2_", "newristal_sewers/wall2", false, nullptr},
    {"sewers-W3_", "newristal_sewers/wall3", false, nullptr},
    {"mountainpass-W1_", "mountainpass/wall1", false, nullptr},
    {"mountainpass-W2_", "mountainpass/wall2", false, nullptr},
    {"l1-dungn3-D3_", "lvl1/dungn3", false, nullptr},
    {"undergroundpass-W1_", "underground_passage/wall1", false, nullptr},
    {"undergroundpass-W2_", "underground_passage/wall2", false, nullptr},
    {"cave1-C1_", "cave1/wall1", false, nullptr},
    {"cave1-C2_", "cave1/wall2", false, nullptr},
    {"cave1-exit_", "cave1/exit", false, nullptr},
    {"transplane-C1_", "transplane/wall1", false, "W1_"},
    {"transplane-C2_", "transplane/wall2", false, "W2_"},
    {"evergr-cut-E3_", "evergreen/cut", false, nullptr},
};

// Nine full sets of 38 and 49 sets of 14 give 342 + 686 = 1028 rows, and the portcullis adds 56.
// These 1084 rows take more than a quarter of PACK_TABLE_CAPACITY, so a new full set uses up room
// noticeably.
void AddWallSets(TableWriter& t) {
    t.Begin(PACK_ENV2, PACK_FROM_ARCHIVE_BASE);
    for (const WallSet& w : kWallSets) {
        // strrchr finds the last hyphen and + 1 steps over it: "l1-dungn2-D2_" gives "D2_", so
        // resource/modules/lvl1/dungn2/D2_front1-c.png is stored as l1-dungn2-D2_front1-c.png.
        // Where the files are called otherwise, file overrides this: the prefix "transplane-C1_"
        // reads files that begin with "W1_". Without a hyphen strrchr returns null, and the + 1
        // would be invalid.
        const char* file = w.file ? w.file : std::strrchr(w.prefix, '-') + 1;
        const char* const* slots = w.full ? kFullSlots : kClassicSlots;
        // slots is a bare pointer and no longer knows the length of its array, so the count has to
        // be chosen by the same test.
        const int slotCount = w.full ? 38 : 14;
        for (int i = 0; i < slotCount; ++i) {
            t.Add(Fmt("resource/modules/%s/%s%s.png", w.folder, file, slots[i]), Fmt("%s%s.png", w.prefix, slots[i]));
        }
    }
    // Frames 0 to 3 form the outer loop, although the number stands last in the name. The 14 slots
    // of frame 0 come first, and p1_front1-c-2.png becomes portcullis1-front1-c-2.png.
    for (int frame = 0; frame <= 3; ++frame) {
        for (const char* s : kClassicSlots) {
            t.Add(Fmt("resource/modules/abandoned/portcullis/p1_%s-%d.png", s, frame),
                  Fmt("portcullis1-%s-%d.png", s, frame));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// 9. Floors, ceilings and skies

struct EnvironmentSet {
    // Goes into the entry names only.
    const char* name;
    // Goes into the source path only, below resource/modules/.
    const char* folder;
};

// Three sets are stored under a name that differs from their folder: sewers, phelontos and
// undergroundpass. The size must match the initialisers, or AddSetPictures would format null
// pointers.
const EnvironmentSet kEnvironmentSets[18] = {
    {"lvl1", "lvl1"},
    {"forest1", "forest1"},
    {"abandoned", "abandoned"},
    {"evergreen", "evergreen"},
    {"sephyn", "sephyn"},
    {"sewers", "newristal_sewers"},
    {"bloodmire", "bloodmire"},
    {"mountainpass", "mountainpass"},
    {"crypt1", "crypt1"},
    {"cursed", "cursed"},
    {"city1", "city1"},
    {"phelontos", "phelontos_maze"},
    {"snow", "snow"},
    {"forgive", "forgive"},
    {"kings", "kings"},
    {"undergroundpass", "underground_passage"},
    {"cave1", "cave1"},
    {"transplane", "transplane"},
};

// The 55 sky pictures of a set, in list order: ceiling, horizon, the plain sky and the three day phases
// (each sky, sky3d and cloud1 to cloud11), floor.
void AddSetPictures(TableWriter& t, const EnvironmentSet& set) {
    t.Add(Fmt("resource/modules/%s/ceiling.png", set.folder), Fmt("%s-ceiling.png", set.name));
    t.Add(Fmt("resource/modules/%s/horizon.png", set.folder), Fmt("%s-horizon.png", set.name));
    // Each round adds 13 rows: sky, sky3d and eleven clouds. With ceiling and horizon before the
    // loop and floor after it, a set has 2 + 4 x 13 + 1 = 55 rows.
    for (const char* phase : {"", "dawn", "dusk", "night"}) {
        // The plain sky has no phase folder and no phase in its names. Using the general formats
        // for it would leave a doubled slash in the path and a doubled hyphen in the name.
        const bool plain = phase[0] == '\0';
        Text folder = plain ? Fmt("resource/modules/%s/sky/", set.folder)
                            : Fmt("resource/modules/%s/sky/%s/", set.folder, phase);
        Text namePrefix = plain ? Fmt("%s-", set.name) : Fmt("%s-%s-", set.name, phase);
        t.Add(Fmt("%ssky.png", folder.s), Fmt("%ssky.png", namePrefix.s));
        t.Add(Fmt("%ssky3d.png", folder.s), Fmt("%ssky3d.png", namePrefix.s));
        // For the sewers set and the dusk phase, c = 4 gives the source
        // resource/modules/newristal_sewers/sky/dusk/cloud4.png and the name
        // sewers-dusk-cloud4.png.
        for (int c = 1; c <= 11; ++c) t.Add(Fmt("%scloud%d.png", folder.s, c), Fmt("%scloud%d.png", namePrefix.s, c));
    }
    t.Add(Fmt("resource/modules/%s/floor.png", set.folder), Fmt("%s-floor.png", set.name));
}

// 18 sets of 55 pictures are 990 rows, and the falls pictures bring the archive to 994. Adding one
// more set costs 55 rows of the table.
void AddFloorsAndSkies(TableWriter& t) {
    t.Begin(PACK_MBASICS, PACK_FROM_ARCHIVE_BASE);
    for (const EnvironmentSet& set : kEnvironmentSets) AddSetPictures(t, set);
    // Stored under falls- although it lies in the kings folder. It belongs before the change of
    // base below, because it is read from the archive base like the sets.
    t.Add("resource/modules/kings/horizon2.png", "falls-horizon2.png");
    // The three animation frames come from the work base, while the horizon picture just before
    // them does not.
    t.base = PACK_FROM_WORKDIR;
    for (int i = 1; i <= 3; ++i) t.Add(Fmt("resource/modules/kings/fallsani/frame%d.png", i), Fmt("fallsani%d.png", i));
}

// ---------------------------------------------------------------------------------------------------------
// 10. Sounds

void AddSounds(TableWriter& t) {
    // Sounds of one folder are spread over several AddNamed calls, because a call covers one
    // folder and the row order switches between folders. Merging the calls would move entries.
    t.Begin(PACK_SND, PACK_FROM_WORKDIR);
    t.AddNamed("resource/sfx/", {"button1.wav"});
    t.AddNamed("resource/music/", {"battle_start.mp3"});
    t.AddNamed("resource/sfx/",
               {"attack.wav", "sword_hit.wav", "punch_hit.wav", "kick_hit.wav", "shuriken.wav", "bow.wav",
                "sling.wav", "bard.wav", "wardance.wav", "camp1.mp3", "campfire.wav", "portal1.wav", "potion1.wav",
                "craftfail.mp3", "craftok.mp3", "dead.wav", "lockopen.wav", "lockfail.wav", "chestopen.wav",
                "takeitem.wav", "takecant.wav", "takegold.wav", "ouch.wav", "actordie.wav", "secretbtn.wav",
                "wall_dis.mp3", "jaildoor.wav", "jailstep.wav", "treefall.wav"});
    // The folder is dropped from the entry name, so a file here must not share its name with one
    // from resource/sfx/, resource/sfx/actors/ or resource/music/. The table would take both rows
    // without complaint.
    t.AddNamed("resource/sfx/spells/",
               {"mmissile.wav", "mmissile_hit.wav", "heal.wav", "mindcr.wav", "acid.mp3", "electro.mp3",
                "throw.wav", "makewounds.mp3", "summon.wav", "cold.mp3", "fire.mp3", "elarrow.mp3", "terror.wav",
                "blinding.wav", "lightn.wav", "paral_confuse.wav"});
    t.AddNamed("resource/sfx/", {"npc-meet.mp3", "f1_crickets.wav"});
    // The files are renamed on the way in: dakhura_amb2.wav becomes f1_birds2.wav.
    for (int i = 1; i <= 3; ++i) t.Add(Fmt("resource/sfx/dakhura_amb%d.wav", i), Fmt("f1_birds%d.wav", i));
    t.AddNamed("resource/sfx/", {"evgreen_night1.wav", "evgreen_night2.wav", "evgreen_night3.wav",
                                 "evgreen_night4.wav"});
    t.AddNamed("resource/sfx/actors/",
               {"rat_idle.wav", "rat_hit.wav", "rat_attack.wav", "mutated_idle.wav", "mutated_attack.wav",
                "fwolf_idle.wav", "fwolf_attack.wav", "shkra_idle.wav", "shkra_attack.wav", "razorleaf_idle.wav",
                "razorleaf_attack.wav", "dwolf_idle.wav", "dwolf_attack.wav", "swtroll_idle.wav",
                "swtroll_attack.wav", "frcorpse_idle.wav", "frcorpse_attack.wav", "tritoxa_idle.wav",
                "tritoxa_attack.wav", "phantasma_idle.wav", "phantasma_attack.wav", "skeleton_idle.wav",
                "skeleton_attack.wav", "devilbug_idle.wav", "devilbug_attack.wav", "crud_idle.wav",
                "crud_attack.wav", "gspider_idle.wav", "gspider_attack.wav", "gator_idle.wav", "gator_attack.wav",
                "gorookh_idle.wav", "gorookh_attack.wav", "rootwalker_idle.wav", "rootwalker_attack.wav",
                "panorius_idle.wav", "panorius_hit.wav", "panorius_attack.wav", "warden_idle.wav",
                "warden_hit.wav", "warden_attack.wav", "bimthar_idle.wav", "bimthar_hit.wav",
                "bimthar_attack.wav", "blackraven_idle.mp3", "blackraven_hit.wav", "blackraven_attack.wav",
                "antelion_idle.wav", "antelion_attack.wav"});
    t.AddNamed("resource/music/", {"pity_music.mp3", "battle.mp3"});
    // Added on its own because AddNamed would keep the file name forest_music.wav.
    t.Add("resource/music/forest_music.wav", "forest_backmusic.wav");
    t.AddNamed("resource/sfx/", {"switch.wav", "portcullis.wav", "fountain.wav", "hurt.wav", "intro-speech.wav"});
}

// ---------------------------------------------------------------------------------------------------------
// Extra entries: interface names the graphics table and the party screen ask for that the lists above do
// not make. They follow all other rows of their archive, so no position moves. Sources are placeholders
// below "resource/extra/<archive>/" named like their entries.

const PackExtraEntry kExtraPackEntries[] = {
    {PACK_GUI, "resource/extra/gui/menubtns.png", "menubtns.png"},
    {PACK_GUI, "resource/extra/gui/statusico.png", "statusico.png"},
    {PACK_GUI, "resource/extra/gui/levelupico.png", "levelupico.png"},
    {PACK_GUI, "resource/extra/gui/gfx-fightbtns.png", "gfx-fightbtns.png"},
    {PACK_GUI, "resource/extra/gui/gfx-selrow.png", "gfx-selrow.png"},
    {PACK_GUI, "resource/extra/gui/gfx-fightwin1.png", "gfx-fightwin1.png"},
    {PACK_GUI, "resource/extra/gui/gfx-fightwin2.png", "gfx-fightwin2.png"},
    {PACK_GUI, "resource/extra/gui/gfx-fightwin3.png", "gfx-fightwin3.png"},
    {PACK_GUI, "resource/extra/gui/gfx-fquit.png", "gfx-fquit.png"},
    {PACK_GUI, "resource/extra/gui/gfx-fstart.png", "gfx-fstart.png"},
    {PACK_GUI, "resource/extra/gui/ambush.png", "ambush.png"},
    {PACK_GUI, "resource/extra/gui/victory.png", "victory.png"},
    {PACK_GUI, "resource/extra/gui/viewport-over.png", "viewport-over.png"},
    {PACK_GUI, "resource/extra/gui/compass.png", "compass.png"},
    {PACK_GUI, "resource/extra/gui/minimap-tiles.png", "minimap-tiles.png"},
    {PACK_GUI, "resource/extra/gui/minimap-overlay.png", "minimap-overlay.png"},
    {PACK_GUI, "resource/extra/gui/minimap-party.png", "minimap-party.png"},
    {PACK_GUI, "resource/extra/gui/map-tiles.png", "map-tiles.png"},
    {PACK_GUI, "resource/extra/gui/gfx-closemap.png", "gfx-closemap.png"},
    {PACK_GUI, "resource/extra/gui/viewport-boat.png", "viewport-boat.png"},
    {PACK_GUI, "resource/extra/gui/viewport-disksico.png", "viewport-disksico.png"},
    {PACK_GUI, "resource/extra/gui/radial1.png", "radial1.png"},
    {PACK_GUI, "resource/extra/gui/radial2.png", "radial2.png"},
    {PACK_GUI, "resource/extra/gui/time-day.png", "time-day.png"},
    {PACK_GUI, "resource/extra/gui/time-night.png", "time-night.png"},
    {PACK_GUI, "resource/extra/gui/goldico.png", "goldico.png"},
    {PACK_GUI, "resource/extra/gui/qtytag.png", "qtytag.png"},
    {PACK_GUI, "resource/extra/gui/gfx-selitemwin.png", "gfx-selitemwin.png"},
    {PACK_GUI, "resource/extra/gui/gfx-closeitemwin.png", "gfx-closeitemwin.png"},
    {PACK_GUI, "resource/extra/gui/chest-container.png", "chest-container.png"},
    {PACK_GUI, "resource/extra/gui/gfx-closechest.png", "gfx-closechest.png"},
    {PACK_GUI, "resource/extra/gui/gfx-book-ba.png", "gfx-book-ba.png"},
    {PACK_GUI, "resource/extra/gui/gfx-book-wa.png", "gfx-book-wa.png"},
    {PACK_GUI, "resource/extra/gui/gfx-book-mo.png", "gfx-book-mo.png"},
    {PACK_GUI, "resource/extra/gui/gfx-book-ra.png", "gfx-book-ra.png"},
    {PACK_GUI, "resource/extra/gui/gfx-book-ro.png", "gfx-book-ro.png"},
    {PACK_GUI, "resource/extra/gui/gfx-book-pa.png", "gfx-book-pa.png"},
    {PACK_GUI, "resource/extra/gui/gfx-sbtitle.png", "gfx-sbtitle.png"},
    {PACK_GUI, "resource/extra/gui/gfx-learnbtn-l.png", "gfx-learnbtn-l.png"},
    {PACK_GUI, "resource/extra/gui/gfx-learnbtn-r.png", "gfx-learnbtn-r.png"},
    {PACK_GUI, "resource/extra/gui/gfx-spells-small.png", "gfx-spells-small.png"},
    {PACK_GUI, "resource/extra/gui/gfx-plAl.png", "gfx-plAl.png"},
    {PACK_GUI, "resource/extra/gui/gfx-plMa.png", "gfx-plMa.png"},
    {PACK_GUI, "resource/extra/gui/gfx-plPr.png", "gfx-plPr.png"},
    {PACK_GUI, "resource/extra/gui/gfx-plDi.png", "gfx-plDi.png"},
    {PACK_GUI, "resource/extra/gui/gfx-plBase.png", "gfx-plBase.png"},
    {PACK_GUI, "resource/extra/gui/deadavatar.png", "deadavatar.png"},
    {PACK_GUI, "resource/extra/gui/camp-bg-cave.png", "camp-bg-cave.png"},
    {PACK_GUI, "resource/extra/gui/camp-bg-forest.png", "camp-bg-forest.png"},
    {PACK_GUI, "resource/extra/gui/lock-base.png", "lock-base.png"},
    {PACK_GUI, "resource/extra/gui/lock-symbols.png", "lock-symbols.png"},
    {PACK_GUI, "resource/extra/gui/lock-symbols2.png", "lock-symbols2.png"},
    {PACK_GUI, "resource/extra/gui/lock-unlockbtn.png", "lock-unlockbtn.png"},
    {PACK_GUI, "resource/extra/gui/lock-lights.png", "lock-lights.png"},
    {PACK_GUI, "resource/extra/gui/snow1.png", "snow1.png"},
    {PACK_GUI, "resource/extra/gui/snow2.png", "snow2.png"},
    {PACK_GUI, "resource/extra/gui/snow3.png", "snow3.png"},
    {PACK_GUI, "resource/extra/gui/snow4.png", "snow4.png"},
    {PACK_GUI, "resource/extra/gui/snow5.png", "snow5.png"},
    {PACK_GUI, "resource/extra/gui/gfx-closeBk.png", "gfx-closeBk.png"},
};

// Runs right after the archive's own builder, which keeps the rows grouped by archive as the walk
// in PackResourceArchives needs. The whole list is scanned for each archive. Its entries are all
// for PACK_GUI, so the other nine calls add no rows.
void AddExtras(TableWriter& t, PackArchiveId archive) {
    // Needed although the archive is already current: a builder can leave base at the archive
    // base, as AddWallSets does, or another rule, as AddPortraits does. Begin resets both.
    t.Begin(archive, PACK_FROM_WORKDIR);
    t.extra = 1;
    for (const PackExtraEntry& e : kExtraPackEntries) {
        // The source stands in the row itself, so FindGuiSource is not asked. gfx-fquit.png is
        // therefore read from resource/extra/gui/ and not from resource/gfx/fquit.png, where the
        // prefix rule would look.
        if (e.archive == archive) t.Add(e.source, e.name);
    }
    // Begin does not clear this. If it stayed at 1, the next archive's own rows would count as
    // extras, and PackResourceArchives does not let those start an archive.
    t.extra = 0;
}

}  // namespace

// Returns the number of rows, 0 when there is no array to fill, and -1 when a row failed. After -1
// the array may already hold rows, which the caller must ignore.
int BuildPackTable(PackEntry* rows, int capacity) {
    if (!rows || capacity <= 0) return 0;
    // Only the array and its capacity are given. The other members start from the defaults in the
    // struct, so count is 0 and failed is false.
    TableWriter t{rows, capacity};
    // The order must follow PackArchiveId. Each builder names its own archive in Begin while
    // AddExtras gets the index, so a swapped pair would put rows out of archive order and the
    // packer's walk would stop at them. A missing builder would leave a null pointer here.
    void (*const builders[PACK_ARCHIVE_COUNT])(TableWriter&) = {
        AddFonts, AddModels, AddInterface, AddEffects, AddPortraits,
        AddActors, AddEnvironment, AddWallSets, AddFloorsAndSkies, AddSounds};
    for (int a = 0; a < PACK_ARCHIVE_COUNT; ++a) {
        builders[a](t);
        AddExtras(t, static_cast<PackArchiveId>(a));
    }
    // count alone cannot show an error, as it may look plausible after rows were refused. The flag
    // therefore takes precedence.
    return t.failed ? -1 : t.count;
}
