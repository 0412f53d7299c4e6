// Item information panel layout: identification, placement, heights and the lines of each category.
#include "party/item_panel_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "content/game_types.h"
#include "content/item_def_fixture.h"
#include "content/spells.h"
#include "../ui/message_window_fixture.h"

namespace {

// Lays out the item information panel for hand-made items and checks the list of draw items that
// comes back. A test builds a definition, Lay puts it in a slot and fills the fixture's one
// layout, and Find, RelY, CountKind and IconPlaces then read that same layout. Each Lay overwrites
// the result of the one before, so checks must come before the next call. Most positions are
// compared relative to the box, which keeps them independent of where the panel ends up on the
// screen.
bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Width of "Hu" in the glyph fixture: two 5-pixel glyphs and one pixel of spacing.
constexpr int kAbbreviationWidth = 11;

class ItemPanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = MakeGlyphFont(false);
        // Spell lines, such as Fireball for spell 13, take their names from the spell table, so it
        // must exist before a layout is made.
        BuildSpellTable();
    }
    void TearDown() override {
        FreeSpellTable();
        // The fixture owns the two arrays inside the font and has to release them itself.
        delete[] font.recs;
        delete[] font.glyphs;
    }

    // Lays out one item with defaults that suit most tests: already identified, no shield skill
    // (-1), best party skill 0 and no charges. The slot only borrows def, so the caller keeps it
    // alive. The returned reference is to the shared layout, so an earlier reference shows the new
    // panel after the next call.
    const ItemPanelLayout& Lay(ItemDef* def, int x = 10, int y = 10, int shieldSkill = -1, uint8_t identified = 1,
                               int best = 0, uint8_t charges = 0) {
        slot = ItemSlot{def, 1, identified, charges};
        LayoutItemInfoPanel(x, y, slot, shieldSkill, best, font, layout.get());
        return *layout;
    }

    // The text item with exactly this text; null when none.
    const PanelDrawItem* Find(const char* text) const {
        // The first match in list order wins, which matters for repeated texts such as the dash
        // shown for several resistances.
        for (int i = 0; i < layout->count; ++i) {
            const PanelDrawItem& item = layout->items[i];
            if (item.kind == PANEL_TEXT && std::strcmp(item.text, text) == 0) return &item;
        }
        return nullptr;
    }

    // Y of the text relative to the box, -1 when absent.
    int RelY(const char* text) const {
        const PanelDrawItem* item = Find(text);
        return item ? item->y - layout->y : -1;
    }

    int CountKind(uint8_t kind) const {
        int n = 0;
        for (int i = 0; i < layout->count; ++i) n += layout->items[i].kind == kind ? 1 : 0;
        return n;
    }

    // The icon items' positions relative to the box, in order.
    std::string IconPlaces() const {
        // Each icon becomes its graphic number, then x and y, with a space after it: icon 43 at
        // 16,74 gives "43@16,74 ". Expected strings therefore end in a space as well, and they pin
        // the order of the icons along with their places.
        std::string places;
        for (int i = 0; i < layout->count; ++i) {
            const PanelDrawItem& item = layout->items[i];
            if (item.kind != PANEL_ICON) continue;
            places += std::to_string(item.gfxId) + "@" + std::to_string(item.x - layout->x) + "," +
                      std::to_string(item.y - layout->y) + " ";
        }
        return places;
    }

    Font font{};
    ItemSlot slot;
    // Reused by each Lay in a test, so anything left over from an earlier item would show up in
    // the counts of the next.
    std::unique_ptr<ItemPanelLayout> layout = std::make_unique<ItemPanelLayout>();
};

// The plain weapon other tests start from. Elements, afflictions, resistances and spell stay zero,
// which gives the panel height of 94 that several expected values build on. Only the level needed
// to identify it varies.
WeaponData Sword(uint8_t identifyLevel = 0) {
    WeaponData w{};
    w.hands = 1;
    w.damageMin = 2;
    w.damageMax = 5;
    w.range = RANGE_SHORT;
    w.identifyLevel = identifyLevel;
    w.weaponType = WEAPON_SWORD;
    return w;
}

// Two results are told apart here: identify says that this very call recognises the item, detailed
// says that the full panel is laid out. An item identified earlier has detailed set without
// identify, even with a best skill of 0. The comparison includes equality, so skill 20 meets level
// 20 while 10 does not.
TEST_F(ItemPanelLayoutTest, IdentifiesWhenTheBestLivingSkillReachesTheLevel) {
    struct Case {
        const char* name;
        uint8_t identifyLevel;
        uint8_t identified;
        int best;
        bool identify;
        bool detailed;
    };
    const Case cases[] = {
        {"skill below the level", 20, 0, 10, false, false},
        {"skill equal to the level", 20, 0, 20, true, true},
        {"level zero always met", 0, 0, 0, true, true},
        {"already identified", 20, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefPtr sword = MakeItem(ITEM_WEAPON, Sword(c.identifyLevel), "", "Long Sword");
        const ItemPanelLayout& l = Lay(sword.get(), 10, 10, -1, c.identified, c.best);
        EXPECT_EQ(l.identify, c.identify);
        EXPECT_EQ(l.detailed, c.detailed);
        EXPECT_TRUE(l.visible);
        if (c.detailed) {
            EXPECT_EQ(l.width, 140);
            EXPECT_NE(Find("Long Sword"), nullptr);
            EXPECT_NE(Find("Sword / 1H"), nullptr);
        } else {
            // An unidentified item gets a smaller box of fixed size, 130 by 70 instead of a panel
            // 140 wide, and its real name must not appear anywhere in it.
            EXPECT_EQ(l.width, 130);
            EXPECT_EQ(l.height, 70);
            EXPECT_EQ(Find("Long Sword"), nullptr);
            // Centred on X + 65: "?? Weapon ??" is 67 pixels wide, half of it rounds up to 34.
            const PanelDrawItem* title = Find("?? Weapon ??");
            ASSERT_NE(title, nullptr);
            // The arguments match the ten visible characters and two spaces of the title. Checking
            // the width on its own separates a change in the font from a change in the centring
            // below.
            EXPECT_EQ(FixtureWidth(10, 2), 67);
            EXPECT_EQ(title->x, 10 + 65 - 34);
            EXPECT_EQ(title->y, 15);
            ASSERT_NE(Find("Cannot identify ..."), nullptr);
            EXPECT_EQ(RelY("Cannot identify ..."), 30);
        }
    }
}

// A panel that ends exactly on the edge stays: 500 + 140 = 640 and 266 + 94 = 360. One that goes
// past it moves to one pixel short of the edge, so x 600 becomes 640 - 140 - 1 = 499. The small
// box follows the same rule with its own size: y 320 becomes 360 - 70 - 1 = 289. Negative
// positions are left as they are.
TEST_F(ItemPanelLayoutTest, MovesLeftOrUpToStayOnTheScreen) {
    struct Case {
        const char* name;
        uint8_t identified;
        int x, y;
        int expectedX, expectedY;
    };
    // The plain sword panel is 94 tall.
    const Case cases[] = {
        {"panel at the right edge", 1, 600, 10, 499, 10},
        {"panel just fitting", 1, 500, 266, 500, 266},
        {"panel at the bottom", 1, 10, 267, 10, 360 - 94 - 1},
        {"negative stays", 1, -5, -7, -5, -7},
        {"box at the bottom", 0, 10, 320, 10, 289},
        {"box at the right edge", 0, 511, 10, 509, 10},
        {"box just fitting", 0, 510, 290, 510, 290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 50 is out of reach for the best skill of 0 that Lay passes by default, so the rows
        // with identified 0 keep the small box.
        DefPtr sword = MakeItem(ITEM_WEAPON, Sword(50));
        const ItemPanelLayout& l = Lay(sword.get(), c.x, c.y, -1, c.identified);
        EXPECT_EQ(l.x, c.expectedX);
        EXPECT_EQ(l.y, c.expectedY);
        if (c.identified) {
            EXPECT_EQ(l.height, 94);
        }
    }
}

// A shield skill of -1 means that no skill applies, and the plain values are shown. Skill 0 is
// different: a block chance of 0 still becomes 2% (+2). At skill 40 armour goes from 20 to 28 and
// block from 10 to 30, with the gains in brackets. A gain of zero shows no brackets, as in "AC 0".
TEST_F(ItemPanelLayoutTest, ShieldLinesFollowTheShieldSkill) {
    struct Case {
        uint8_t armorValue, blockChance;
        int skill;
        const char* armour;
        const char* block;
    };
    const Case cases[] = {
        {20, 10, 40, "AC 28 (+8)", "To block 30% (+20)"},
        {20, 10, -1, "AC 20", "To block 10%"},
        {0, 0, 0, "AC 0", "To block 2% (+2)"},
        {20, 80, 0, "AC 20", "To block 70%"},  // clamped below the plain chance: no bonus shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armour);
        ArmorData a{};
        a.armorValue = c.armorValue;
        a.blockChanceOrSlot = c.blockChance;
        DefPtr shield = MakeItem(ITEM_SHIELD, a);
        const ItemPanelLayout& l = Lay(shield.get(), 10, 10, c.skill);
        EXPECT_EQ(RelY("Shield"), 18);
        EXPECT_EQ(RelY(c.armour), 54);
        EXPECT_EQ(RelY(c.block), 64);
        EXPECT_EQ(l.height, 94);
        // Five resistance icons stand 22 pixels apart from x 16. Their row follows the block line
        // at 64 by one step of 10, and the box ends 20 below it, at 94.
        EXPECT_EQ(IconPlaces(), "43@16,74 41@38,74 40@60,74 44@82,74 42@104,74 ");
    }
}

// Puts all the optional weapon lines into one panel, so that their order and their effect on the
// height are checked together. The causes line and the spell line each add 10 to the plain 94,
// which gives 114 and moves the resistance icons from 74 down to 94.
TEST_F(ItemPanelLayoutTest, WeaponDamageInflictsAndCharges) {
    WeaponData w = Sword();
    w.elementDamage[1][0] = w.elementDamage[1][1] = 3;  // fire 3-3
    w.elementDamage[2][0] = 1;                          // cold 1-4
    w.elementDamage[2][1] = 4;
    w.elementDamage[4][0] = 2;  // magic 2-0: the minimum is not below the maximum
    // Each row starts with the kind and its chance. The first row has chance 0 and is passed over,
    // then kind 0 at 20 and kind 1 at 5 give the poison and sleep texts. The second row of kind 0
    // and the row of kind 2 add nothing to the expected line.
    const uint8_t inflicts[7][3] = {{6, 0, 9}, {0, 20, 5}, {1, 5, 3}, {0, 40, 5}, {2, 200, 1}, {0, 0, 0}, {0, 0, 0}};
    std::memcpy(w.inflicts, inflicts, sizeof inflicts);
    w.spellId = 13;
    w.elementResistance[1] = 7;
    DefPtr weapon = MakeItem(ITEM_WEAPON, w);
    const ItemPanelLayout& l = Lay(weapon.get(), 10, 10, -1, 1, 0, 3);

    EXPECT_EQ(RelY("Dmg 2-5"), 64);
    const PanelDrawItem* fire = Find("(+3 Fire)");
    ASSERT_NE(fire, nullptr);
    // The element texts start at 38 plus 10 for each element index, not after the text before
    // them: index 1 gives 48, 2 gives 58 and 4 gives 78. The absent element 3 still takes up its
    // step.
    EXPECT_EQ(fire->x - l.x, 48);
    EXPECT_EQ(fire->y - l.y, 64);
    const PanelDrawItem* cold = Find("(+1-4 Cold)");
    ASSERT_NE(cold, nullptr);
    EXPECT_EQ(cold->x - l.x, 58);
    const PanelDrawItem* magic = Find("(+2 Magic)");
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->x - l.x, 78);

    EXPECT_EQ(RelY("Causes Poison(20%), Sleep(5%)"), 74);
    EXPECT_EQ(RelY("Fireball (3 charges)"), 84);
    EXPECT_EQ(RelY("Short range"), 28);
    EXPECT_EQ(l.height, 24 + 10 * 9);
    // The resistance row below the spell line; values at +13, +2, "-" for 0.
    const PanelDrawItem* value = Find("7");
    ASSERT_NE(value, nullptr);
    // Resistance index 1 belongs to the second icon, at 16 + 22 = 38, and its value stands 13
    // further right, at 51.
    EXPECT_EQ(value->x - l.x, 16 + 22 + 13);
    EXPECT_EQ(value->y - l.y, 96);
    EXPECT_EQ(IconPlaces(), "43@16,94 41@38,94 40@60,94 44@82,94 42@104,94 ");
}

// Missiles have no icon row and never show their description, so the causes line alone decides
// between a height of 54 and 44.
TEST_F(ItemPanelLayoutTest, MissileShowsItsCausesLineInATallerBox) {
    MissileData m{};
    m.missileKind = MISSILE_ARROW;
    m.damageMin = 1;
    m.damageMax = 3;
    m.inflicts[0][0] = 0;
    m.inflicts[0][1] = 30;
    DefPtr arrow = MakeItem(ITEM_MISSILE, m, "never shown");
    const ItemPanelLayout& l = Lay(arrow.get());
    EXPECT_EQ(RelY("Missile (bow)"), 18);
    EXPECT_EQ(RelY("Dmg 1-3"), 33);
    EXPECT_EQ(RelY("Causes Poison(30%)"), 44);
    EXPECT_EQ(l.height, 54);
    EXPECT_EQ(CountKind(PANEL_ICON), 0);
    EXPECT_EQ(CountKind(PANEL_DESCRIPTION), 0);

    // The same block without a chance of poison loses the causes line and 10 pixels of height. A
    // missileKind of 7 must read as a sling missile.
    m.inflicts[0][1] = 0;
    m.missileKind = 7;
    DefPtr stone = MakeItem(ITEM_MISSILE, m);
    EXPECT_EQ(Lay(stone.get()).height, 44);
    EXPECT_EQ(RelY("Missile (sling)"), 18);
}

// Each nonzero affliction resistance takes a line of its own. Indexes 1 and 5 fill rows 64 and 74
// and push the icon row down to 84. The box would then end at 104, and the single line of
// description adds 10.
TEST_F(ItemPanelLayoutTest, ArmourLinesResistancesAndDescription) {
    ArmorData a{};
    a.armorValue = 12;
    // For armour this byte names the slot, while for a shield the same byte is the block chance.
    a.blockChanceOrSlot = ARMOR_SLOT_UPPER;
    a.afflictionResistance[1] = 10;
    a.afflictionResistance[5] = 25;
    DefPtr mail = MakeItem(ITEM_ARMOR, a, "Old mail");
    const ItemPanelLayout& l = Lay(mail.get());
    EXPECT_EQ(RelY("Armor(U)"), 18);
    EXPECT_EQ(RelY("AC 12"), 54);
    EXPECT_EQ(RelY("Resist paralyze 10%"), 64);
    EXPECT_EQ(RelY("Resist critical 25%"), 74);
    EXPECT_EQ(IconPlaces(), "43@16,84 41@38,84 40@60,84 44@82,84 42@104,84 ");
    EXPECT_EQ(l.height, 104 + 10);
    ASSERT_EQ(CountKind(PANEL_DESCRIPTION), 1);
    for (int i = 0; i < l.count; ++i) {
        // The description is carried in its own field and under its own kind, so Find, which only
        // looks at text items, cannot be used for it.
        if (l.items[i].kind != PANEL_DESCRIPTION) continue;
        EXPECT_EQ(l.items[i].y - l.y, 99);
        EXPECT_STREQ(l.items[i].description, "Old mail");
    }
    const PanelDrawItem* separator = Find("----------------------------");
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->x - l.x, 15);
    EXPECT_TRUE(SameColour(separator->colour, kPanelDimColour));
}

// Races stand on the row at 32 and professions on the row at 42. Each abbreviation starts 2 pixels
// after the end of the one before, so with 11-pixel abbreviations the one at index n is at 16 +
// 13n: index 2, Gi, is at 42. All abbreviations are drawn, allowed or not, and only the colour
// tells them apart.
TEST_F(ItemPanelLayoutTest, PermissionRowsStepByMeasuredWidthAndDimAllButOne) {
    ArmorData a{};
    a.raceAllowed[0] = 1;
    a.raceAllowed[1] = 2;  // allowed, but shown dim: only 1 is lit
    a.classAllowed[11] = 1;
    DefPtr helm = MakeItem(ITEM_ARMOR, a);
    const ItemPanelLayout& l = Lay(helm.get());
    const PanelDrawItem* hu = Find("Hu");
    const PanelDrawItem* vo = Find("Vo");
    const PanelDrawItem* gi = Find("Gi");
    const PanelDrawItem* ba = Find("Ba");
    ASSERT_TRUE(hu && vo && gi && ba);
    EXPECT_EQ(hu->x - l.x, 16);
    EXPECT_EQ(vo->x - l.x, 16 + kAbbreviationWidth + 2);
    EXPECT_EQ(gi->x - l.x, 16 + 2 * (kAbbreviationWidth + 2));
    EXPECT_EQ(hu->y - l.y, 32);
    EXPECT_EQ(ba->y - l.y, 42);
    EXPECT_EQ(ba->x - l.x, 16 + 11 * (kAbbreviationWidth + 2));
    EXPECT_TRUE(SameColour(hu->colour, kPanelTextColour));
    EXPECT_TRUE(SameColour(vo->colour, kPanelDimColour));
    EXPECT_TRUE(SameColour(gi->colour, kPanelDimColour));
    EXPECT_TRUE(SameColour(ba->colour, kPanelTextColour));
}

// Bonus rows hold kind, period and amount. Plain bonuses share one line in order of kind, so HP
// comes before STR although the data has them reversed, and of two HP rows the first counts: 10,
// not 99. Restores and resistances get lines of their own. Kind 40 has no text but still moves the
// icon row from 64 to 74, whereas kind 200 counts as no bonus. The height does not simply follow
// the row: a restore alone gives 104 with the row at 74.
TEST_F(ItemPanelLayoutTest, JewelleryBonusLinesAndRow) {
    struct Case {
        const char* name;
        uint8_t category;
        uint8_t bonuses[4][3];
        int height;
        const char* lines[3];  // expected at 64, 74, 84 (null: none)
        int rowY;
        // Distance from the top of the icon to its value: 4 for rings, 2 for necklaces.
        int valueDy;
    };
    const Case cases[] = {
        {"ring with a restore", ITEM_RING, {{1, 0, 10}, {2, 5, 2}, {0, 0, 0}, {0, 0, 0}}, 104,
         {"HP(+10)", "HP Restore(+2)", nullptr}, 84, 4},
        {"listed kinds in kind order", ITEM_NECKLACE, {{7, 0, 2}, {1, 0, 10}, {19, 0, 15}, {1, 0, 99}}, 104,
         {"HP(+10), STR(+2)", "Resist fear(15%)", nullptr}, 84, 2},
        {"restore alone", ITEM_NECKLACE, {{6, 9, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 104,
         {"MP Restore(+3)", nullptr, nullptr}, 74, 2},
        {"only an unnamed kind", ITEM_RING, {{40, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 94,
         {nullptr, nullptr, nullptr}, 74, 4},
        {"no bonus", ITEM_NECKLACE, {{0, 0, 0}, {200, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 94,
         {nullptr, nullptr, nullptr}, 64, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JewelryData j{};
        std::memcpy(j.bonuses, c.bonuses, sizeof j.bonuses);
        j.armorValue = 1;
        DefPtr item = MakeItem(c.category, j);
        const ItemPanelLayout& l = Lay(item.get());
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(RelY(c.category == ITEM_RING ? "Ring" : "Neklace"), 18);
        EXPECT_EQ(RelY("AC 1"), 54);
        for (int k = 0; k < 3; ++k) {
            // A null entry is not checked for absence; the position of the icon row shows how many
            // lines were counted.
            if (c.lines[k]) {
                EXPECT_EQ(RelY(c.lines[k]), 64 + 10 * k) << c.lines[k];
            }
        }
        const PanelDrawItem* firstIcon = nullptr;
        // The resistances are all zero, so the first dash found is the value of the first icon and
        // can be compared with it.
        const PanelDrawItem* firstValue = Find("-");
        for (int i = 0; i < l.count && !firstIcon; ++i) {
            if (l.items[i].kind == PANEL_ICON) firstIcon = &l.items[i];
        }
        ASSERT_TRUE(firstIcon && firstValue);
        EXPECT_EQ(firstIcon->y - l.y, c.rowY);
        EXPECT_EQ(firstValue->y - l.y, c.rowY + c.valueDy);
    }
}

TEST_F(ItemPanelLayoutTest, JewellerySeparatorsDifferByKind) {
    JewelryData j{};
    DefPtr ring = MakeItem(ITEM_RING, j);
    DefPtr necklace = MakeItem(ITEM_NECKLACE, j);
    // Returns the rows as a string because the layout itself is overwritten when the second item
    // is laid out.
    auto separatorRows = [this](ItemDef* def) {
        const ItemPanelLayout& l = Lay(def);
        std::string rows;
        for (int i = 0; i < l.count; ++i) {
            // The kind is not looked at, so the text of every item, icons included, has to be a
            // terminated string.
            if (std::strcmp(l.items[i].text, "----------------------------") == 0) {
                rows += std::to_string(l.items[i].y - l.y) + " ";
            }
        }
        return rows;
    };
    EXPECT_EQ(separatorRows(ring.get()), "36 48 ");
    EXPECT_EQ(separatorRows(necklace.get()), "26 49 ");
}

// "aaaaa aaaaa aaaaa" is one line at the base size 7 and two at size 9 in a 114-pixel column.
constexpr const char* kThreeWords = "aaaaa aaaaa aaaaa";

// The height starts at 44 and grows by 10 for each line of description in the categories that
// measure it. At size 9 the three words wrap, so special keys, instruments and quest items reach
// 64, while a potion, measured at the base size, stays at 54. Ingredients and books without a
// spell to teach have a fixed 74, however long the text. A key needs at least two characters
// before its description is shown.
TEST_F(ItemPanelLayoutTest, DescriptionHeightsByCategory) {
    // The first value selects a door key (1) or a gate key (2), and the 5 in second place makes
    // the label "Special key" instead.
    KeyData doorKey{1, 0, 0};
    KeyData specialKey{1, 5, 0};
    KeyData gateKey{2, 0, 0};
    ScrollData parchment{2, 0, 0, 0};
    // Kind 5 keeps the parchment label and the separator but loses the description, and the height
    // stays at 44.
    ScrollData oddScroll{5, 0, 0, 0};
    BookData spellBook{13, 0};
    BookData plainBook{0, 0};
    // Spell 200 is treated like no spell at all: the book shows its page, not a spell to learn.
    BookData highBook{200, 0};
    InstrumentData lute{1, 0};
    std::string longText;  // four words a line: ten lines
    for (int i = 0; i < 40; ++i) longText += "word ";

    struct Case {
        const char* name;
        // The table owns its definitions, so they stay alive for the whole loop.
        DefPtr def;
        int height;
        // Null where the heading at 18 is not checked, as for the plain books and the weapon.
        const char* label;
        int descriptions;
        int separators;
    };
    Case cases[] = {
        {"key of one character", MakeItem(ITEM_KEY, doorKey, "x"), 44, "Door key", 0, 0},
        {"key of two characters", MakeItem(ITEM_KEY, gateKey, "xy"), 54, "Gate key", 1, 1},
        {"special key counted at size 9", MakeItem(ITEM_KEY, specialKey, kThreeWords), 64, "Special key", 1, 1},
        {"instrument counted at size 9", MakeItem(ITEM_INSTRUMENT, lute, kThreeWords), 64, "Instrument", 1, 1},
        {"instrument without text", MakeItem(ITEM_INSTRUMENT, lute, ""), 44, "Instrument", 0, 0},
        {"quest item", MakeBare(ITEM_UNKNOWN, kThreeWords), 64, "** Quest item **", 1, 1},
        {"potion at the base size", MakeBare(ITEM_POTION, kThreeWords), 54, "Potion", 1, 1},
        {"potion without text", MakeBare(ITEM_POTION, ""), 44, "Potion", 0, 0},
        {"empty parchment", MakeItem(ITEM_SCROLL, parchment, ""), 54, "Parchment", 1, 1},
        {"long parchment", MakeItem(ITEM_SCROLL, parchment, longText.c_str()), 44 + 10 * 10, "Parchment", 1, 1},
        {"scroll of another kind", MakeItem(ITEM_SCROLL, oddScroll, kThreeWords), 44, "Parchment", 0, 1},
        {"spellbook", MakeItem(ITEM_BOOK, spellBook, longText.c_str()), 44, "Spellbook", 0, 1},
        {"book without a spell", MakeItem(ITEM_BOOK, plainBook, longText.c_str()), 74, nullptr, 1, 1},
        {"book of spell 200", MakeItem(ITEM_BOOK, highBook, "a|b"), 74, nullptr, 1, 1},
        {"book without a block", MakeBare(ITEM_BOOK, "a"), 74, nullptr, 1, 1},
        {"ingredient", MakeBare(ITEM_INGREDIENT, longText.c_str()), 74, "Ingredient", 0, 0},
        {"weapon with two lines", MakeItem(ITEM_WEAPON, Sword(), "aaaaa aaaaa aaaaa aaaaa"), 94 + 20, nullptr, 1,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemPanelLayout& l = Lay(c.def.get());
        EXPECT_EQ(l.height, c.height);
        if (c.label) {
            EXPECT_EQ(RelY(c.label), 18);
        }
        EXPECT_EQ(CountKind(PANEL_DESCRIPTION), c.descriptions);
        int separators = 0;
        for (int i = 0; i < l.count; ++i) separators += std::strcmp(l.items[i].text, "----------------------------") == 0;
        EXPECT_EQ(separators, c.separators);
    }
}

// Only the text before the first bar is a book's first page, so "second page" must not show. The
// page stands at 22, below a separator at 16. A book that teaches a spell shows "Learn spell" and
// the spell's name instead.
TEST_F(ItemPanelLayoutTest, BookFirstPageAndSpellLines) {
    BookData plain{0, 0};
    DefPtr diary = MakeItem(ITEM_BOOK, plain, "First page words|second page");
    const ItemPanelLayout& l = Lay(diary.get());
    ASSERT_EQ(CountKind(PANEL_DESCRIPTION), 1);
    for (int i = 0; i < l.count; ++i) {
        if (l.items[i].kind != PANEL_DESCRIPTION) continue;
        EXPECT_STREQ(l.items[i].description, "First page words");
        EXPECT_EQ(l.items[i].x - l.x, 16);
        EXPECT_EQ(l.items[i].y - l.y, 22);
    }
    EXPECT_EQ(RelY("----------------------------"), 16);

    const std::string longPage(400, 'a');
    DefPtr tome = MakeItem(ITEM_BOOK, plain, longPage.c_str());
    Lay(tome.get());
    // A page of 400 characters is cut to 255 and still ends in a terminator.
    EXPECT_EQ(std::strlen(layout->page), 255u);

    BookData learn{13, 0};
    DefPtr book = MakeItem(ITEM_BOOK, learn);
    Lay(book.get());
    EXPECT_EQ(RelY("Learn spell"), 32);
    EXPECT_EQ(RelY("Fireball"), 42);

    // Kind 1 is a spell scroll, 13 the spell and 3 the power level shown in brackets.
    ScrollData scroll{1, 13, 3, 0};
    DefPtr fireScroll = MakeItem(ITEM_SCROLL, scroll);
    EXPECT_EQ(Lay(fireScroll.get()).height, 44);
    EXPECT_EQ(RelY("Spell scroll"), 18);
    EXPECT_EQ(RelY("Fireball (power level 3)"), 32);
}

TEST_F(ItemPanelLayoutTest, OutOfRangeValuesShowSafeTexts) {
    WeaponData w = Sword();
    w.weaponType = 12;
    w.range = 7;
    w.spellId = 200;
    DefPtr odd = MakeItem(ITEM_WEAPON, w);
    Lay(odd.get(), 10, 10, -1, 1, 0, 2);
    EXPECT_EQ(RelY(" / 1H"), 18);
    EXPECT_EQ(RelY("??? (2 charges)"), 74);
    // The range line would be at 28. Since an unknown range has no text to search for, the test
    // checks that nothing at all is placed there.
    for (int i = 0; i < layout->count; ++i) EXPECT_NE(layout->items[i].y - layout->y, 28) << layout->items[i].text;

    ArmorData a{};
    a.blockChanceOrSlot = 9;
    DefPtr piece = MakeItem(ITEM_ARMOR, a);
    Lay(piece.get());
    EXPECT_EQ(RelY("AC 0"), 54);
    // Slot 9 leaves out the heading at 18, while the armour line keeps its usual place at 54.
    for (int i = 0; i < layout->count; ++i) EXPECT_NE(layout->items[i].y - layout->y, 18) << layout->items[i].text;

    ScrollData scroll{1, 200, 3, 0};
    DefPtr badScroll = MakeItem(ITEM_SCROLL, scroll);
    Lay(badScroll.get());
    EXPECT_EQ(RelY("??? (power level 3)"), 32);

    // Unlike 200, spell 100 still makes a book to learn from, so its line appears with a
    // placeholder name.
    BookData book{100, 0};
    DefPtr badBook = MakeItem(ITEM_BOOK, book);
    Lay(badBook.get());
    EXPECT_EQ(RelY("???"), 42);

    DefPtr strange = MakeBare(50);
    // box and none refer to the same layout, so the checks on box have to come before the next
    // Lay.
    const ItemPanelLayout& box = Lay(strange.get(), 10, 10, -1, 0, 99);
    EXPECT_FALSE(box.detailed);
    EXPECT_NE(Find("?? Unknown ??"), nullptr);
    // Its level is 100: once identified it draws nothing.
    const ItemPanelLayout& none = Lay(strange.get(), 10, 10, -1, 0, 100);
    EXPECT_TRUE(none.identify);
    EXPECT_FALSE(none.visible);
    EXPECT_EQ(none.count, 0);

    EXPECT_STREQ(UnidentifiedItemName(ITEM_UNKNOWN), "?? Unknown ??");
    EXPECT_STREQ(UnidentifiedItemName(0), "?? Unknown ??");
    EXPECT_STREQ(UnidentifiedItemName(ITEM_MISSILE), "?? Missile ??");
    EXPECT_STREQ(WeaponTypeName(10), "");
    EXPECT_STREQ(WeaponRangeName(4), "");
    EXPECT_STREQ(ArmorSlotName(6), "");
}

// A definition without its category's data shows its name and nothing else: no heading, icons or
// separators, and even the description "words" is left out. The height stays at the basic 44.
TEST_F(ItemPanelLayoutTest, AMissingBlockDrawsOnlyTheName) {
    for (uint8_t category : {ITEM_WEAPON, ITEM_SHIELD, ITEM_ARMOR, ITEM_NECKLACE, ITEM_RING, ITEM_SCROLL, ITEM_KEY,
                             ITEM_MISSILE}) {
        SCOPED_TRACE(static_cast<int>(category));
        DefPtr bare = MakeBare(category, "words");
        const ItemPanelLayout& l = Lay(bare.get());
        EXPECT_TRUE(l.visible);
        EXPECT_EQ(l.height, 44);
        ASSERT_EQ(l.count, 1);
        EXPECT_STREQ(l.items[0].text, "Thing");
    }
    // Released from its owner so that the description can be removed by hand. The pointer is set
    // to null after the delete, which keeps the layout and FreeItemDef from using freed memory. A
    // potion with a null description must measure the same as one with an empty text.
    ItemDef* def = MakeBare(ITEM_POTION).release();
    delete[] def->description;
    def->description = nullptr;
    EXPECT_EQ(Lay(def).height, 44);
    FreeItemDef(def);
}

TEST_F(ItemPanelLayoutTest, AnEmptySlotLaysOutNothing) {
    ItemSlot empty;
    // A best skill of 255 meets any level a byte can hold, so identify staying false is due to the
    // empty slot and not to a lack of skill.
    LayoutItemInfoPanel(10, 10, empty, -1, 255, font, layout.get());
    EXPECT_FALSE(layout->visible);
    EXPECT_FALSE(layout->identify);
    EXPECT_EQ(layout->count, 0);
}

}  // namespace
