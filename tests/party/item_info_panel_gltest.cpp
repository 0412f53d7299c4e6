// The item information panel drawn into the screen target: frame, text lines, icons and identification.
#include "party/item_info_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "assets/gfx_registry.h"
#include "content/item_def_fixture.h"
#include "party/item_panel_layout.h"
#include "party/party.h"
#include "../ui/message_window_fixture.h"
#include "../ui/ui_test_fixtures.h"

namespace {

// The green part runs 30, 70, 110, 150, 190 for the five icons, so two swapped icons would fail
// the colour check.
Color IconColour(int e) { return Color{200, static_cast<unsigned char>(30 + 40 * e), 220, 255}; }

// The 10 x 8 size matters to the pixel checks, which look at an icon's first pixel and at the one
// 9 to the right and 7 down.
void InstallIcons() {
    for (int e = 0; e < 5; ++e) {
        SpriteImage icon = MakeSolidSprite(10, 8, IconColour(e));
        SetGfxSprite(kResistanceIconGfx[e], &icon);
    }
}

// What the frame function draws.
ItemSlot gSlot;
// The panel's inputs are globals because the lambda in PanelFrame captures nothing. A test sets
// them before it runs a frame, and the panel may write to the slot.
int gAskX = 0, gAskY = 0, gShieldSkill = -1;

void PanelFrame() {
    DrawOnScreenTarget([] { DrawItemInfoPanel(gAskX, gAskY, &gSlot, gShieldSkill); });
}

// Scans one row from left up to but not including right. The row must lie inside the image, which
// BandHasText checks before calling.
bool RowHasText(const Image& screen, int y, int left, int right) {
    for (int x = left; x < right; ++x) {
        if (SameRgb(GetImageColor(screen, x, y), kPanelTextColour)) return true;
    }
    return false;
}

// Any text-coloured pixel in rows [top, top + height) between left and right.
bool BandHasText(const Image& screen, int top, int height, int left, int right) {
    for (int y = top; y < top + height; ++y) {
        if (y >= 0 && y < 360 && RowHasText(screen, y, left, right)) return true;
    }
    return false;
}

// Fills all party seats with blank living characters and gives seat 3 the Artifacts skill under
// test. The destructor body clears the party's pointers before the records are released, so the
// party is not left pointing at freed characters.
struct Seats {
    std::unique_ptr<Character[]> records = std::make_unique<Character[]>(kPartySize);
    explicit Seats(uint8_t artifacts) {
        for (int i = 0; i < kPartySize; ++i) {
            records[i] = Character{};
            gParty.members[i] = &records[i];
        }
        records[3].knowledgeSkills[SKILL_ARTIFACTS] = artifacts;
    }
    ~Seats() {
        for (Character*& member : gParty.members) member = nullptr;
    }
};

// Fields not set here stay 0, including the identify level, which the identification test raises
// itself.
WeaponData PlainSword() {
    WeaponData w{};
    w.hands = 1;
    w.damageMin = 2;
    w.damageMax = 5;
    w.range = 1;
    return w;
}

}  // namespace

// The window must be open before fonts and pictures are installed. Each case then sets the
// globals, draws one panel and reads the target back to check the frame edges, the text rows and
// the icons.
TEST(ItemInfoPanel, DrawsFrameLinesAndIconsPerCategory) {
    OpenTestWindow();
    InstallGlyphFonts(true);
    InstallInfoFramePictures();
    InstallIcons();

    const WeaponData sword = PlainSword();
    ArmorData shield{};
    shield.armorValue = 20;
    shield.blockChanceOrSlot = 10;
    JewelryData necklace{};
    necklace.bonuses[0][0] = 1;
    necklace.bonuses[0][2] = 10;
    const PotionData potion{};
    MissileData missile{};
    missile.missileKind = 1;
    missile.inflicts[0][1] = 30;

    // The asked position can differ from the drawn one, because the panel is moved back onto the
    // screen. The shield asks for 600, 300 but a 140 x 94 frame lands at 499, 265, so its edges
    // end at 639 and 359. Cases with a resistance row are 94 high, the others 65.
    struct Case {
        const char* name;
        DefPtr def;
        int askX, askY, skill;
        int x, y, frameWidth, frameHeight;
        int lines[4];  // text rows from the box top, 0 ends
        int iconRow;   // -1: no resistance row
    };
    Case cases[] = {
        {"weapon", MakeItem(ITEM_WEAPON, sword), 20, 20, -1, 20, 20, 140, 94, {5, 18, 28, 64}, 74},
        {"shield at the corner", MakeItem(ITEM_SHIELD, shield), 600, 300, 40, 499, 265, 140, 94, {5, 18, 54, 64},
         74},
        {"necklace", MakeItem(ITEM_NECKLACE, necklace), 200, 100, -1, 200, 100, 140, 94, {18, 54, 64, 0}, 74},
        {"potion", MakeItem(ITEM_POTION, potion, "Tastes of iron"), 300, 10, -1, 300, 10, 140, 65, {5, 18, 29, 0},
         -1},
        {"missile", MakeItem(ITEM_MISSILE, missile), 50, 250, -1, 50, 250, 140, 65, {18, 33, 44, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot only borrows the definition, which the case table keeps alive during the loop.
        // It starts out identified, so the full panel is drawn without any party member's skill.
        gSlot = ItemSlot{c.def.get(), 1, 1, 0};
        gAskX = c.askX;
        gAskY = c.askY;
        gShieldSkill = c.skill;
        RunFrameWith(PanelFrame);
        Image screen = ReadScreenTarget();
        // The frame covers its rectangle (at least 45 x 65) and nothing beyond it.
        EXPECT_TRUE(PixelIs(screen, c.x, c.y, InfoPieceColour(0)));
        EXPECT_TRUE(PixelIs(screen, c.x + c.frameWidth - 1, c.y + c.frameHeight - 1, InfoPieceColour(8)));
        // The neighbouring pixel is read only if it exists. The shield's frame ends one pixel
        // short of the screen edge, so it is still checked.
        if (c.x + c.frameWidth < 640) {
            EXPECT_TRUE(PixelIs(screen, c.x + c.frameWidth, c.y + c.frameHeight - 1, kFixtureBackground));
        }
        if (c.y + c.frameHeight < 360) {
            EXPECT_TRUE(PixelIs(screen, c.x + c.frameWidth - 1, c.y + c.frameHeight, kFixtureBackground));
        }
        EXPECT_FALSE(BandHasText(screen, c.y - 5, 5, 0, 640));
        for (int line : c.lines) {
            if (line == 0) break;
            EXPECT_TRUE(BandHasText(screen, c.y + line, 7, c.x + 10, c.x + 130)) << "line " << line;
            // The band check alone would also pass for text shifted by a row or two. Requiring an
            // empty row directly above fixes the line's top, and the left bound moves in to 16
            // pixels.
            EXPECT_FALSE(RowHasText(screen, c.y + line - 1, c.x + 16, c.x + 130)) << "above line " << line;
        }
        // Icons are 22 pixels apart starting 16 from the left edge, so the fifth begins at 16 + 88
        // = 104. An icon row of -1 skips the loop.
        for (int e = 0; e < 5 && c.iconRow >= 0; ++e) {
            EXPECT_TRUE(PixelIs(screen, c.x + 16 + 22 * e, c.y + c.iconRow, IconColour(e))) << "icon " << e;
            EXPECT_TRUE(PixelIs(screen, c.x + 16 + 22 * e + 9, c.y + c.iconRow + 7, IconColour(e))) << "icon " << e;
            // The value "-" right of the icon.
            EXPECT_TRUE(BandHasText(screen, c.y + c.iconRow + 2, 7, c.x + 29 + 22 * e, c.x + 35 + 22 * e));
        }
        UnloadImage(screen);
    }
    // The fonts are global, and the last test requires that none is loaded.
    ClearGlyphFonts();
}

// The sword needs a skill of 20. Seat 3 fails with 10 and succeeds with 20, while a dead member
// with 90 does not help when seat 3 has 19.
TEST(ItemInfoPanel, IdentifiesTheSlotWhenTheLivingPartyKnowsEnough) {
    OpenTestWindow();
    InstallGlyphFonts(true);
    InstallInfoFramePictures();
    WeaponData sword = PlainSword();
    sword.identifyLevel = 20;
    DefPtr def = MakeItem(ITEM_WEAPON, sword);
    gAskX = 100;
    gAskY = 100;
    gShieldSkill = -1;

    {
        Seats seats(10);
        gSlot = ItemSlot{def.get(), 1, 0, 0};
        RunFrameWith(PanelFrame);
        EXPECT_EQ(gSlot.identified, 0);
        // The 130 x 70 box.
        EXPECT_TRUE(SameRgb(ScreenPixel(229, 169), InfoPieceColour(8)));
        EXPECT_TRUE(SameRgb(ScreenPixel(230, 169), kFixtureBackground));
        EXPECT_TRUE(SameRgb(ScreenPixel(229, 170), kFixtureBackground));
    }
    {
        Seats seats(20);
        seats.records[0].knowledgeSkills[SKILL_ARTIFACTS] = 90;
        seats.records[0].deadMarker = 1;
        RunFrameWith(PanelFrame);
        EXPECT_EQ(gSlot.identified, 1);
        // The panel is already drawn at full size in the run that identifies the slot: 100 + 140 -
        // 1 = 239 and 100 + 94 - 1 = 193.
        EXPECT_TRUE(SameRgb(ScreenPixel(239, 193), InfoPieceColour(8)));
    }
    {
        Seats seats(19);
        seats.records[0].knowledgeSkills[SKILL_ARTIFACTS] = 90;
        seats.records[0].deadMarker = 1;
        // The block above left the slot identified, so the flag must be cleared for this check to
        // mean anything.
        gSlot.identified = 0;
        RunFrameWith(PanelFrame);
        EXPECT_EQ(gSlot.identified, 0);
    }
    ClearGlyphFonts();
}

// Missing fonts and frame pictures must not stop the text: for the five categories something has
// to appear 18 pixels below the panel's top, and nothing above the panel.
TEST(ItemInfoPanel, WithoutFontsOrPicturesTextUsesTheDefaultFont) {
    OpenTestWindow();
    // A font left loaded by another test would defeat the purpose here, so the test stops at once
    // in that case.
    ASSERT_EQ(gFonts[FONT_3X6].texture.id, 0u);
    const WeaponData sword = PlainSword();
    ArmorData shield{};
    JewelryData necklace{};
    const PotionData potion{};
    MissileData missile{};
    DefPtr defs[] = {MakeItem(ITEM_WEAPON, sword, "A blade"), MakeItem(ITEM_SHIELD, shield),
                     MakeItem(ITEM_NECKLACE, necklace), MakeItem(ITEM_POTION, potion, "Red"),
                     MakeItem(ITEM_MISSILE, missile)};
    gAskX = 100;
    gAskY = 50;
    for (DefPtr& def : defs) {
        gSlot = ItemSlot{def.get(), 1, 1, 0};
        RunFrameWith(PanelFrame);
        Image screen = ReadScreenTarget();
        EXPECT_TRUE(PixelIs(screen, 100, 50, kFixtureBackground));  // no frame pictures
        // The band is 10 rows high instead of 7 and spans the whole panel width, since the default
        // font has other proportions than the installed glyphs.
        EXPECT_TRUE(BandHasText(screen, 50 + 18, 10, 100, 240));
        EXPECT_FALSE(BandHasText(screen, 0, 50, 0, 640));
        UnloadImage(screen);
    }
}
