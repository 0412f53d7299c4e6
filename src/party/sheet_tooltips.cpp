// Tooltips of the character sheets' numbers and the quantity tag.
#include "party/sheet_tooltips.h"

#include <cstdio>

#include "assets/fonts.h"
#include "assets/sprite.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/text_table.h"
#include "ui/screen_draw.h"
#include "party/creation_state.h"
#include "party/party.h"
#include "party/race_class_rules.h"
#include "party/sheet_navigation.h"
#include "ui/text_draw.h"

namespace {

// Finds which number of the character sheet lies under the pointer and, after a delay, draws its
// explanation; it also draws counts on a tag picture. An integer key links the steps:
// MapSheetTooltip makes it from the pointer position and the skill page, StepHoverDelay times how
// long it stays the same, and GetSheetTooltipText looks up its text. DrawSheetTooltip runs them in
// that order and must be called once a frame, because the delay counts calls. The hover key and
// its counter live in gSheetUi, and the tag picture is a pointer set beforehand through
// SetSheetQuantityTagPicture.
struct TextPair {
    const char* english;
    const char* slovenian;
};

// Indexed by element 0 to 4, the number MapSheetTooltip gives the five resistance fields from left
// to right, so the order here must follow the sheet.
constexpr TextPair kResistanceTexts[5] = {
    {"Your character's resistance to poison.|It also affects how many Hit Points your character loses while "
     "poisoned.",
     ""},
    {"Your character's resistance to fire and heat in general, including Fireballs, Dragon Breath and other fiery "
     "attacks.",
     ""},
    {"Your character's resistance to cold and freezing attacks, such as the Iceball spell.", ""},
    {"Your character's resistance to electricity and electrical attacks, such as the Lightning Strike spell and other "
     "equally nasty surprises.",
     ""},
    {"Your character's resistance to magical damage, including spells such as Magic Missile and other nasty "
     "surprises of a magical nature.",
     ""},
};

// In Attribute order.
constexpr TextPair kAttributeTexts[8] = {
    {"Your character's raw physical power. Strength adds to the damage of every weapon hit - or takes away from it "
     "when it's low - and helps blows get through a monster's armour.",
     ""},
    {"Your character's mind and talent for magic. Spell casters with high Intelligence gain more Mana Points with "
     "every level.",
     ""},
    {"How quick and nimble your character is. High Dexterity makes your character harder for monsters to hit and "
     "steadies the hands when picking locks and disarming traps.",
     ""},
    {"Your character's health and toughness. High Vitality brings more Hit Points and Stamina with every level, "
     "faster recovery while resting, quicker relief from poison and paralysis and a better chance to wake up when "
     "monsters attack.",
     ""},
    {"How well your character aims. Accuracy decides how often attacks hit, and with bows, slings and thrown "
     "weapons it also helps the shots get through armour.",
     ""},
    {"How quickly your character acts. In battle the fastest act first, and a Speed above 11 gives a chance to "
     "strike more than once per round. From 16 on, your character always gets at least one extra attack.",
     ""},
    {"Your character's devotion to learning. High Study Devotion can bring extra skill points with every level (and "
     "extra spell points for spell casters) and helps Mana Points come back faster while resting.",
     ""},
    {"Your character's charm and way with words. The member with the best Charisma haggles for the whole party: "
     "lower prices when buying and better offers when selling.",
     ""},
};

// Row r belongs to key 100 + r, so swords are 100 and shields 109. The length must stay equal to
// SheetSkillRowCount(1), since FindPair takes its bound from there and not from the array.
constexpr TextPair kFightingTexts[10] = {
    {"Your character's skill with swords of every size, from daggers to great blades. The higher the skill, the more "
     "often a sword finds its mark and the harder it bites.",
     ""},
    {"Your character's skill with axes, from hatchets to huge two-handed axes. Training makes every swing land more "
     "often and hit harder.",
     ""},
    {"Your character's skill with maces, flails, hammers and other crushing weapons. A practised hand hits more "
     "often and breaks through armour more easily.",
     ""},
    {"Your character's skill with lances and spears. Long reach and a steady thrust reward training with more hits "
     "and more damage. A Pikeman needs one of them to fortify.",
     ""},
    {"Your character's skill with poles and staves. Favoured by those who walk a lot and fight a little, a staff in "
     "trained hands hits surprisingly often.",
     ""},
    {"Your character's skill with bows and crossbows. Every shot needs arrows or bolts in the missile slot, and the "
     "higher the skill, the more often they hit their target.",
     ""},
    {"Your character's skill with slings. A sling needs stones in the missile slot; a skilled slinger hits often and "
     "hard from far away.",
     ""},
    {"Your character's skill at fighting without weapons: punching and kicking. Useful when the weapon slot is "
     "empty, and in trained hands (and feet) it can be deadly.",
     ""},
    {"Your character's skill with throwing weapons such as knives, stars and darts. The higher the skill, the more "
     "often a thrown weapon finds its target.",
     ""},
    {"Your character's ability to effectively use all types of shields. Every shield has a base Armor Class and "
     "Chance to Block value, both of which are modified by your character's Shield skill.",
     ""},
};

// Page 2, keys 200 to 207. Figures such as the 25-50% backstab damage are fixed words and aren't
// derived from the combat rules, so both have to be changed together.
constexpr TextPair kPhysicalTexts[8] = {
    {"Your character's ability to swim across bodies of water. Make sure to invest at least a couple of skill points "
     "before taking a dip, or things might end badly.",
     ""},
    {"A sharp eye for things that others overlook. The party's best scout may spot hidden events along the way; the "
     "higher the skill, the better the chance after every step.",
     ""},
    {"The art of opening locks without a key and of disarming traps before they go off. The party's best member in "
     "this skill does the work, helped by a steady, dextrous hand.",
     ""},
    {"Your character's talent for playing instruments. A good musician can lift the party's spirits or strike "
     "monsters with a song; the harder the song, the more skill it takes.",
     ""},
    {"How well your character casts spells. The higher the skill, the smaller the chance that a spell fizzles and "
     "the stronger the spells that can be cast with confidence.",
     ""},
    {"Ever seen an opponent suddenly vanish in the middle of battle? Then you've probably witnessed a master of "
     "Hid-Un-Chet in action! This skill allows a character to hide during combat and strike an unsuspecting enemy "
     "from behind, dealing 25-50% more damage than a normal frontal attack. As an added bonus, backstabbing also "
     "grants a 25% bonus to the attacker's chance to hit.",
     ""},
    {"A wild battle dance that strikes many enemies at once. The higher the skill, the more damage each dancing "
     "blow deals.",
     ""},
    {"An exclusive Pikeman skill that greatly boosts both their own AC and that of a protected party member. While "
     "fortified, the Pikeman deals less damage and can only perform basic attacks against front-row enemies. "
     "Requires a Lance or Spear and a shield equipped in the Pikeman's special inventory slot.",
     ""},
};

// Page 3, keys 300 to 309. The levels named here are literal text too, not read from the skill
// availability table. A '|' is handed on unchanged to DrawMultilineTooltip.
constexpr TextPair kKnowledgeTexts[10] = {
    {"Don't want to get lost? Then make sure someone in your party knows a thing or two about Mapping! This skill "
     "helps keep track of your party's whereabouts and provides a handy map when you lose your way. And remember - "
     "the higher the Mapping skill, the more detailed the maps!",
     ""},
    {"The art of learning magical spells used by Mages. The higher the skill, the more powerful and complex the "
     "spells a character can learn.|While primarily studied by Mages, Samurai can also dabble in Magic once they "
     "reach Level 6.",
     ""},
    {"The Divine branch of Magic focuses primarily on healing and other useful spells, such as boosting party "
     "members' Resistances, Skills and other attributes. While mostly studied by Priests, Knights can also dabble "
     "in Divine Magic once they reach Level 4.",
     ""},
    {"A field of Magic primarily studied by Alchemists, focusing on poison spells and other sinister magical arts. "
     "Ninjas can also dabble in Black Magic once they reach Level 6.",
     ""},
    {"A secret lore handed down to very few. Only a character who already knows something of Shozumu can study it "
     "further; every point spent deepens what was learned.",
     ""},
    {"A forgotten lore that only a character who already knows something of it can study further. Every point "
     "spent in Nah'Zar deepens that hard-won knowledge.",
     ""},
    {"The art of the deadly strike. A character trained in Tho-Hai-Doh may land a critical hit that kills a monster "
     "outright; the higher the skill, the more often it happens.",
     ""},
    {"The knowledge of brewing in the crafting pot. The party's best brewer decides which recipes succeed; a failed "
     "brew costs one item of every ingredient in the pot.",
     ""},
    {"Found a gorgeous sword in a treasure chest and can't wait to try it out? Well, first you'll need someone in "
     "your party who knows a thing or two about Artifacts! The higher their skill, the rarer and more complex the "
     "items they can identify. And remember - your party members can't use unidentified items, no matter how "
     "tempting they might look!",
     ""},
    {"Not quite sure what kind of monster you're facing? Well, then you'd better have someone in your party who "
     "knows a thing or two about Mythology! A character skilled in this art can not only identify the monster but "
     "also reveal its characteristics, such as Hit Points, damage range, damage type and other useful details. "
     "After all, knowing your enemy is half the battle!",
     ""},
};

constexpr TextPair kAncientTexts[7] = {
    {"An ancient art of swiftness. Speed Of Snake brings extra attacks in battle, one more at each of its marks from "
     "16 up to 91.",
     ""},
    {"An ancient art of moving in battle. Tiger Moves lets your character act sooner in a round; the higher the "
     "skill, the bigger the lead.",
     ""},
    {"An ancient art of strength. Roar Of Giant adds to the damage of your character's blows.", ""},
    {"An ancient discipline of the mind. Way Of Mind steadies your character against sleep, fear and insanity.", ""},
    {"An ancient art of the keen eye. Eagle Eye makes your character's attacks find their mark more often; the "
     "higher the skill, the greater the help.",
     ""},
    {"Songs of old that only a few can play. Ancient Music takes the place of Music for the oldest and most powerful "
     "songs.",
     ""},
    {"One of the rarest (if not THE rarest) skills a Magic user can learn! Higher Magic allows spellcasters to focus "
     "their magical powers more effectively, reducing the chances of spells fizzling out. It also grants additional "
     "Spell Points, and some of the most complex spells cannot even be learned without mastering this skill first.",
     ""},
};

// Entry page - 1 holds the texts of a skill page. Only pointers are kept, so the array lengths are
// lost here and a row must be checked with SheetSkillRowCount before it is used.
constexpr const TextPair* kSkillTexts[4] = {kFightingTexts, kPhysicalTexts, kKnowledgeTexts, kAncientTexts};

// Attributes by attribute row and column.
constexpr int kAttributeGrid[3][3] = {
    {ATTR_STRENGTH, ATTR_DEXTERITY, ATTR_SPEED},
    {ATTR_ACCURACY, ATTR_VITALITY, ATTR_CHARISMA},
    {ATTR_INTELLIGENCE, ATTR_STUDY_DEVOTION, -1},
};
// Left edge of each attribute column's hover field, in the pointer's coordinates. The columns
// stand 82 apart and a field is 66 wide, which leaves a gap of 16 that shows no tooltip.
constexpr int kAttributeColumnLeft[3] = {125, 207, 289};
constexpr int kAttributeAnchor[3] = {160, 242, 324};

// Splits a key into table and index. The three key ranges don't overlap, and numbers between them,
// such as 5 or 18, give null. For 305, page is 3 and row is 5, which is the Nah'Zar text; 409
// fails because page 4 has only 7 rows.
const TextPair* FindPair(int key) {
    if (key >= 0 && key < 5) return &kResistanceTexts[key];
    if (key >= 10 && key < 18) return &kAttributeTexts[key - 10];
    const int page = key / 100, row = key % 100;
    if (key >= 100 && page <= 4 && row < SheetSkillRowCount(page)) return &kSkillTexts[page - 1][row];
    return nullptr;
}

// Not owned: nothing here copies or frees the picture, so whoever sets it must keep it alive while
// tags are drawn.
const SpriteImage* gQuantityTag = nullptr;

}  // namespace

// Tests three horizontal bands: resistances, attributes and skill rows. They don't overlap
// vertically, so a point that misses the fields of its band can return none at once. The x and y
// of a hit are the place the tooltip hangs on, not the pointer.
SheetTooltipHit MapSheetTooltip(int px, int py, int page) {
    SheetTooltipHit none{-1, 0, 0};
    if (py >= 112 && py <= 131) {
        for (int e = 0; e < 5; ++e) {
            // Five fields 20 wide, one every 50: element 2 covers x 207 to 226 and gets the anchor
            // 217.
            const int left = 107 + 50 * e;
            if (px >= left && px <= left + 19) return {e, left + 10, 112};
        }
        return none;
    }
    if (py >= 49 && py <= 90) {
        // The band is 42 high, three rows of 14, so the division gives 0, 1 or 2 and can't leave
        // kAttributeGrid.
        const int row = (py - 49) / 14;
        // Only the upper 12 of the 14 lines belong to the row. Row 1 covers y 63 to 74; at 75 the
        // division still gives row 1, but 75 >= 61 + 14 puts it in the gap.
        if (py >= 61 + 14 * row) return none;
        for (int column = 0; column < 3; ++column) {
            const int attribute = kAttributeGrid[row][column];
            // The last cell of the grid is empty; without this test its -1 would become key 9.
            if (attribute < 0) continue;
            const int left = kAttributeColumnLeft[column];
            if (px >= left && px <= left + 65) return {10 + attribute, kAttributeAnchor[column], 51 + 14 * row};
        }
        return none;
    }
    if (py > 200 && px >= 22 && px <= 223) {
        // Can't be negative, because py is above 200 here. On page 2 a pointer at y 230 gives 29 /
        // 14 = 2, so the key is 202 and the anchor y is 229.
        const int row = (py - 201) / 14;
        if (row < SheetSkillRowCount(page)) return {100 * page + row, 26, 201 + 14 * row};
    }
    return none;
}

const char* GetSheetTooltipText(int key, int language) {
    const TextPair* pair = FindPair(key);
    if (!pair) return nullptr;
    const char* text = language == LANGUAGE_SLOVENIAN && pair->slovenian[0] != '\0' ? pair->slovenian : pair->english;
    return text[0] != '\0' ? text : nullptr;
}

// The stored key and counter belong to the caller and carry the delay from call to call. A changed
// key restarts the count, so moving from one number to the next waits the full time again.
bool StepHoverDelay(int32_t& storedKey, int32_t& counter, int key) {
    // Once the counter is at 60 it is left there, so a long rest over one number can't run it into
    // overflow.
    if (key == storedKey && counter > kSheetTooltipDelay - 1) return true;
    if (key != storedKey) {
        storedKey = key;
        counter = 0;
    }
    // Tested before the increment: the first call with a key sees 0, the 60th sees 59, and 59 > 58
    // makes it the first true one.
    const bool ready = counter > kSheetTooltipDelay - 2;
    ++counter;
    return ready;
}

bool UpdateHoldCounter(int key) { return StepHoverDelay(gSheetUi.hoverKey, gSheetUi.hoverCounter, key); }

void DrawSheetTooltip() {
    const bool pointer = gInput.device == INPUT_MOUSE_KEYBOARD || gInput.cursor.active;
    if (!gTooltipSwitch || !pointer) {
        // Forgetting the key makes the delay start anew when a pointer returns to a number;
        // otherwise the old full counter would show the tooltip at once.
        gSheetUi.hoverKey = -1;
        return;
    }
    const int page = gSheetUi.skillPage;
    SheetTooltipHit hit = MapSheetTooltip(GetPointerX(), GetPointerY(), page);
    // The delay is stepped first, even for key -1. With the two tests swapped, leaving a number
    // and coming back to it would keep its counter and skip the wait.
    if (!UpdateHoldCounter(hit.key) || hit.key < 0) return;
    const char* text = GetSheetTooltipText(hit.key, gLanguage);
    if (!text) return;
    const Font font = GetGameFont(FONT_5X7);
    if (hit.key >= 100) {
        const char* name = GetSkillName(page - 1, hit.key % 100);
        const int width = name ? static_cast<int>(MeasureTextEx(UsableFont(font), name,
                                                                static_cast<float>(GameFontSize(FONT_5X7)), 1.0f)
                                                      .x)
                               : 0;
        // Moves the anchor from 26 to the middle of the name: with a width of 40 it becomes 46.
        hit.x += width / 2;
    }
    DrawMultilineTooltip(text, font, hit.x, hit.y, kSheetTooltipWidth);
}

void SetSheetQuantityTagPicture(const SpriteImage* picture) { gQuantityTag = picture; }

void DrawSheetQuantityTag(int value, int x, int y) { DrawQuantityTagOn(gQuantityTag, value, x, y, 255); }

// The picture goes first so that the count lies over it. White as tint keeps the picture's own
// colours, and the same alpha in tint and ink makes both fade together.
void DrawQuantityTagOn(const SpriteImage* tag, int value, int x, int y, uint8_t alpha) {
    DrawSpriteFrame(tag, x, y, Color{255, 255, 255, alpha}, 0, 0, 0, 0.0f, 1.0f);
    // Room for the longest 32-bit value, -2147483648, which needs 11 characters and the final
    // zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    const Color ink{kSheetTagText.r, kSheetTagText.g, kSheetTagText.b, alpha};
    DrawTextAligned(UsableFont(gFonts[FONT_KINDLY]), text, x + 7, y + 5, 6, 1.0f, ink, 1, 1, 0);
}
