// The item information panel laid out as a list of draw items: identification, box and lines.
#include "party/item_panel_layout.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "content/game_types.h"
#include "content/item_accessors.h"
#include "content/spells.h"
#include "core/text_table.h"
#include "ui/text_draw.h"

namespace {

// Indexed directly by the weapon type, so the order is part of the item data's meaning: 0 is
// "Sword" and 9 is "Shield".
constexpr const char* kWeaponTypeNames[] = {"Sword",       "Axe",          "Mace&Flail", "Lance&Spear", "Pole&Staff",
                                            "Bow&Crossbow", "Sling",       "Hands&Feet", "Throwing",    "Shield"};
// Entry 0 is empty on purpose: Line adds nothing for an empty text, so a weapon of range 0 simply
// has no range line.
constexpr const char* kRangeNames[] = {"", "Short range", "Long range", "Unlimited range"};
constexpr const char* kArmorSlotNames[] = {"", "Helm", "Armor(U)", "Armor(L)", "Shoes", "Gloves"};
constexpr const char* kRaceAbbreviations[] = {"Hu", "Vo", "Gi", "Me", "Ne", "Mr", "Ko", "Ke", "Hi"};
constexpr const char* kClassAbbreviations[] = {"Fi", "Kn", "Ni", "Sa", "Ar", "Th",
                                               "Ma", "Pr", "Al", "Je", "Pi", "Ba"};
constexpr const char* kElementNames[] = {"Poison", "Fire", "Cold", "Electricity", "Magic"};
constexpr const char* kInflictNames[] = {"Poison", "Sleep", "Paralyze", "Fear", "Blindness", "Insanity", "Death"};
// The index is the bonus kind stored in a jewelry triple. LayoutJewelry relies on this order: 2, 4
// and 6 are the restore bonuses and 15 to 19 the resistances shown as percentages.
constexpr const char* kBonusNames[] = {"",
                                       "HP",
                                       "HP Restore",
                                       "ST",
                                       "ST Restore",
                                       "MP",
                                       "MP Restore",
                                       "STR",
                                       "INT",
                                       "DEX",
                                       "VIT",
                                       "ACC",
                                       "SPD",
                                       "SDE",
                                       "CHA",
                                       "Resist paralyze",
                                       "Resist blindness",
                                       "Resist sleep",
                                       "Resist insanity",
                                       "Resist fear"};
// Follows the order of the afflictionResistance bytes, which differs from the order of the
// resistance entries in kBonusNames, so the two cannot share an index.
constexpr const char* kResistKeys[] = {"resistSleepTXT",     "resistParalyzeTXT", "resistFearTXT",
                                       "resistBlindnessTXT", "resistInsanityTXT", "resistCriticalTXT"};
// Ordered by item category from weapon to missile and read at category - 1, so a new category in
// that range needs its key at the matching place.
constexpr const char* kUnidentifiedKeys[] = {"weaponNotID", "shieldNotID",     "armorNotID",      "necklaceNotID",
                                             "ringNotID",   "potionNotID",     "scrollNotID",     "bookNotID",
                                             "ingredientNotID", "instrumentNotID", "keyNotID", "missileNotID"};

// The table's length is deduced from the array, so the bounds check follows the table when entries
// are added. Negative and too large indices both give the empty text.
template <size_t N>
const char* TableName(const char* const (&table)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? table[index] : "";
}

const char* Label(const char* key) { return GetText(gLanguage, key); }

// A spell id that no definition has shows as "???".
const char* SpellNameOrUnknown(int id) {
    const char* name = GetSpellName(id);
    return name ? name : "???";
}

// Accepts the bytes that would be positive as a signed 8-bit number, so 0 and 128 to 255 count as
// not set.
bool IsPositiveByte(uint8_t value) { return value >= 1 && value <= 127; }

// Builds one panel; offsets are relative to the box until Finish moves them.
struct Builder {
    ItemPanelLayout* out;
    Font font;

    float Measure(const char* text) const {
        return MeasureTextEx(font, text, static_cast<float>(font.baseSize), 1.0f).x;
    }

    // Appends one cleared item, or returns null once kPanelDrawItemMax items are in the list.
    // Callers that fill in further fields must check for null; the layout then goes on without
    // that item.
    PanelDrawItem* Add(uint8_t kind, int x, int y, Color colour) {
        if (out->count >= kPanelDrawItemMax) return nullptr;
        PanelDrawItem* item = &out->items[out->count++];
        *item = PanelDrawItem{};
        item->kind = kind;
        item->x = x;
        item->y = y;
        item->colour = colour;
        return item;
    }

    // The format attribute counts the hidden this pointer as argument 1, which makes the format
    // string number 5 and its values start at 6. The text is cut to fit the item's buffer, at most
    // 159 characters and the terminator.
    __attribute__((format(printf, 5, 6))) PanelDrawItem* Text(int x, int y, Color colour, const char* format, ...) {
        PanelDrawItem* item = Add(PANEL_TEXT, x, y, colour);
        if (!item) return nullptr;
        va_list args;
        va_start(args, format);
        std::vsnprintf(item->text, sizeof item->text, format, args);
        va_end(args);
        return item;
    }

    // A line from the text column at X + 16; an empty text adds nothing.
    void Line(int y, const char* text) {
        if (text[0] != '\0') Text(16, y, kPanelTextColour, "%s", text);
    }

    void Centred(int centreX, int y, const char* text) {
        // Half the width is rounded to the nearest pixel, halves upward: a text 41 wide starts 21
        // pixels left of the centre.
        const int half = static_cast<int>(std::lround(Measure(text) / 2.0f));
        Text(centreX - half, y, kPanelTextColour, "%s", text);
    }

    void Separator(int y) { Text(15, y, kPanelDimColour, "%s", "----------------------------"); }

    // Abbreviations left to right, each after the previous one's truncated width plus 2.
    void PermissionRow(int y, const char* const* names, int count, const uint8_t* allowed) {
        int x = 16;
        for (int i = 0; i < count; ++i) {
            // Only the exact value 1 counts as allowed; a forbidden race or class still appears,
            // in the dim colour, so the columns stay in place from item to item.
            Text(x, y, allowed[i] == 1 ? kPanelTextColour : kPanelDimColour, "%s", names[i]);
            x += static_cast<int>(Measure(names[i])) + 2;
        }
    }

    void PermissionRows(int raceY, const uint8_t* raceAllowed, const uint8_t* classAllowed) {
        PermissionRow(raceY, kRaceAbbreviations, 9, raceAllowed);
        PermissionRow(raceY + 10, kClassAbbreviations, 12, classAllowed);
    }

    // Five icon and value pairs, 22 pixels apart, at X 16, 38, 60, 82 and 104, each value 13
    // pixels right of its icon. The resistance bytes and kResistanceIconGfx must share the element
    // order. valueDy lowers the values against the icons.
    void ResistanceRow(int rowY, const uint8_t* resistance, int valueDy) {
        for (int e = 0; e < 5; ++e) {
            const int x = 16 + 22 * e;
            PanelDrawItem* icon = Add(PANEL_ICON, x, rowY, WHITE);
            if (icon) icon->gfxId = kResistanceIconGfx[e];
            if (resistance[e] == 0) {
                Text(x + 13, rowY + valueDy, kPanelTextColour, "%s", "-");
            } else {
                Text(x + 13, rowY + valueDy, kPanelTextColour, "%d", resistance[e]);
            }
        }
    }

    // Counts the description's lines at countSize; adds the text (and a separator when sepY >= 0).
    int Description(const char* text, int sepY, int textY, int countSize) {
        // CountWrappedLines takes no text: it works on the shared word table that SplitWords
        // fills, so the split must come directly before the count.
        SplitWords(text);
        const int lines = CountWrappedLines(font, kPanelTextWidth, countSize, 1);
        if (sepY >= 0) Separator(sepY);
        PanelDrawItem* item = Add(PANEL_DESCRIPTION, 16, textY, kPanelTextColour);
        // Only the pointer is kept, so the text must outlive the layout. Pass a definition's text
        // or the layout's own page, never a local buffer.
        if (item) item->description = text;
        return lines;
    }

    // The description after a resistance row at rowY; returns its counted lines (0 when empty).
    int DescriptionAfterRow(const char* text, int rowY) {
        if (text[0] == '\0') return 0;
        // With the row at 74 the separator lands at 84 and the text at 89.
        return Description(text, rowY + 10, rowY + 15, font.baseSize);
    }

    // Builds one line such as "Poison(20%), Sleep(5%)" after the label, leaving out afflictions
    // with a chance of 0. The missile flag picks the accessor, since weapons and missiles keep
    // their chances in different blocks.
    void Causes(int y, const ItemSlot& slot, bool missile) {
        char line[999];
        int length = std::snprintf(line, sizeof line, "%s ", Label("causesTXT"));
        bool first = true;
        for (int kind = 0; kind < 7; ++kind) {
            const uint8_t chance =
                missile ? GetMissileInflictChance(slot, kind) : GetWeaponInflictChance(slot, kind);
            if (chance == 0) continue;
            // snprintf returns the length the text would have had, so length can pass the buffer's
            // end after a cut. Without this stop the remaining size below would wrap round to a
            // huge unsigned number.
            if (length < 0 || length >= static_cast<int>(sizeof line)) break;
            length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length),
                                    first ? "%s(%d%%)" : ", %s(%d%%)", kInflictNames[kind], chance);
            first = false;
        }
        // Line copies the text into the draw item, so the local buffer may go out of scope
        // afterwards.
        Line(y, line);
    }

    // "Dmg min-max" and each element's extra damage from X + 48, 10 or 20 pixels apart.
    void Damage(int y, int damageMin, int damageMax, const uint8_t (*elementDamage)[2]) {
        Text(16, y, kPanelTextColour, "%s %d-%d", Label("damageABB"), damageMin, damageMax);
        int x = 48;
        for (int e = 0; e < 5; ++e) {
            const int low = elementDamage[e][0];
            const int high = elementDamage[e][1];
            // An element is left out only when both ends are 0; a range of 0 to 4 still shows as
            // "(+0-4 Fire)".
            if (low == 0 && high == 0) continue;
            // A range without spread shows one number: 3 to 3 gives "(+3 Fire)", while 2 to 5
            // gives "(+2-5 Fire)". When the low end is above the high end, the low end is shown.
            if (low >= high) {
                Text(x, y, kPanelTextColour, "(+%d %s)", low, kElementNames[e]);
                x += 10;
            } else {
                Text(x, y, kPanelTextColour, "(+%d-%d %s)", low, high, kElementNames[e]);
                x += 20;
            }
        }
    }

    // Lines of the nonzero affliction resistances from y; returns the y after them.
    int AfflictionLines(int y, const uint8_t* resistance) {
        for (int i = 0; i < 6; ++i) {
            if (resistance[i] == 0) continue;
            Text(16, y, kPanelTextColour, "%s %d%%", Label(kResistKeys[i]), resistance[i]);
            y += 10;
        }
        return y;
    }
};

// Uses the same nonzero test as AfflictionLines, so the box height grows by exactly the lines that
// method adds. Change the two together.
int CountNonzero(const uint8_t* bytes, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += bytes[i] != 0 ? 1 : 0;
    return n;
}

// Views the definition's raw category data as the wanted block. It gives null when there is no
// data or fewer bytes than the block needs; callers must test for that before reading a field. The
// category, not the data, decides which block is right.
template <typename Block>
const Block* BlockOf(const ItemDef& def) {
    if (!def.categoryData || def.dataSize < sizeof(Block)) return nullptr;
    return reinterpret_cast<const Block*>(def.categoryData);
}

int LayoutWeapon(Builder& b, const ItemSlot& slot, const WeaponData& w, const char* description) {
    // Taken once, because it decides both whether the line is added and whether the height counts
    // it.
    const bool inflicts = WeaponInflictsAny(slot.item);
    b.Text(16, 18, kPanelTextColour, "%s / %dH", WeaponTypeName(w.weaponType), w.hands);
    b.Line(28, WeaponRangeName(w.range));
    b.Separator(36);
    b.PermissionRows(42, w.raceAllowed, w.classAllowed);
    b.Separator(59);
    b.Damage(64, w.damageMin, w.damageMax, w.elementDamage);
    // From here the rows are optional: the affliction and spell lines each push the resistance row
    // down by 10. A weapon with both has its row at 94.
    int y = 74;
    if (inflicts) {
        b.Causes(y, slot, false);
        y += 10;
    }
    if (w.spellId != 0) {
        b.Text(16, y, kPanelTextColour, "%s (%d %s)", SpellNameOrUnknown(w.spellId), slot.charges,
               Label("chargesTXT"));
        y += 10;
    }
    b.ResistanceRow(y, w.elementResistance, 2);
    // DescriptionAfterRow also adds the draw items, so this sum is part of the layout and not just
    // arithmetic. Every optional line above must be counted here: with an affliction line, a spell
    // and no description, 7 + 1 + 1 gives 9 lines and a height of 114.
    const int lines = 7 + (inflicts ? 1 : 0) + (w.spellId != 0 ? 1 : 0) + b.DescriptionAfterRow(description, y);
    return 24 + 10 * lines;
}

int LayoutShield(Builder& b, const ItemDef& def, const ItemSlot& slot, const ArmorData& a, int shieldSkill,
                 const char* description) {
    b.Line(18, Label("shieldTXT"));
    b.Separator(26);
    b.PermissionRows(32, a.raceAllowed, a.classAllowed);
    b.Separator(49);
    const int v = a.armorValue;
    const int armour = GetItemArmorValueWithSkill(&def, shieldSkill);
    // The bonus appears only when the skill raises the value: 7 against a stored 5 shows "7 (+2)".
    // Otherwise the stored value stands alone.
    if (armour > v) {
        b.Text(16, 54, kPanelTextColour, "%s %d (+%d)", Label("acABB"), armour, armour - v);
    } else {
        b.Text(16, 54, kPanelTextColour, "%s %d", Label("acABB"), v);
    }
    // One field serves two uses: for a shield it is the block chance, while LayoutArmor reads it
    // as the armor slot.
    const int chance = a.blockChanceOrSlot;
    // A negative skill means the item has no holder, so the stored chance is shown without asking
    // for a skilled one.
    if (shieldSkill < 0) {
        b.Text(16, 64, kPanelTextColour, "%s %d%%", Label("toBlockTXT"), chance);
    } else {
        const int c = GetShieldBlockChanceWithSkill(slot, shieldSkill);
        if (c > chance) {
            b.Text(16, 64, kPanelTextColour, "%s %d%% (+%d)", Label("toBlockTXT"), c, c - chance);
        } else {
            // Unlike the armour line above, this shows the computed chance even when it is below
            // the stored one.
            b.Text(16, 64, kPanelTextColour, "%s %d%%", Label("toBlockTXT"), c);
        }
    }
    const int rowY = b.AfflictionLines(74, a.afflictionResistance);
    b.ResistanceRow(rowY, a.elementResistance, 2);
    // The 7 covers the fixed rows. Two nonzero afflictions and no description make 9 lines, a
    // height of 114, with the resistance row at 94.
    const int lines = 7 + CountNonzero(a.afflictionResistance, 6) + b.DescriptionAfterRow(description, rowY);
    return 24 + 10 * lines;
}

int LayoutArmor(Builder& b, const ArmorData& a, const char* description) {
    b.Line(18, ArmorSlotName(a.blockChanceOrSlot));
    b.Separator(26);
    b.PermissionRows(32, a.raceAllowed, a.classAllowed);
    b.Separator(49);
    b.Text(16, 54, kPanelTextColour, "%s %d", Label("acABB"), a.armorValue);
    const int rowY = b.AfflictionLines(64, a.afflictionResistance);
    b.ResistanceRow(rowY, a.elementResistance, 2);
    // One fixed line fewer than a shield, because armor has no block chance line and its
    // afflictions start at 64 instead of 74.
    const int lines = 6 + CountNonzero(a.afflictionResistance, 6) + b.DescriptionAfterRow(description, rowY);
    return 24 + 10 * lines;
}

// Amount of the first bonus triple of the kind; -1 when no triple has it.
int BonusAmount(const JewelryData& j, int kind) {
    // In a triple, element 0 is the kind and element 2 the amount; element 1 is not read here. The
    // first match wins, so a second triple of the same kind is not added up. An amount of 0
    // differs from -1 and is listed as "(+0)".
    for (const auto& triple : j.bonuses) {
        if (triple[0] == kind) return triple[2];
    }
    return -1;
}

int LayoutJewelry(Builder& b, const JewelryData& j, bool ring, const char* description) {
    b.Line(18, Label(ring ? "ringTXT" : "necklaceTXT"));
    b.Separator(ring ? 36 : 26);
    b.PermissionRows(32, j.raceAllowed, j.classAllowed);
    b.Separator(ring ? 48 : 49);
    b.Text(16, 54, kPanelTextColour, "%s %d", Label("acABB"), j.armorValue);

    bool anyBonus = false;
    // Any kind from 1 to 127 counts, including kinds that no list below names; the minimum row
    // position after the lists covers that case.
    for (const auto& triple : j.bonuses) anyBonus = anyBonus || IsPositiveByte(triple[0]);
    // Already includes the row of joined bonuses, so only the lines that stand alone raise it
    // further.
    int lines = 7;
    int y = 64;
    if (anyBonus) {
        // These kinds share one comma-separated line, in this fixed order whatever the order of
        // the triples. The restore and resistance kinds are missing because they get lines of
        // their own.
        static constexpr int kListed[] = {1, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14};
        char line[999];
        int length = 0;
        for (int kind : kListed) {
            const int amount = BonusAmount(j, kind);
            // The length test keeps the remaining size passed to snprintf from wrapping round once
            // the text has been cut.
            if (amount < 0 || length < 0 || length >= static_cast<int>(sizeof line)) continue;
            length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length),
                                    length == 0 ? "%s(+%d)" : ", %s(+%d)", kBonusNames[kind], amount);
        }
        // The buffer has no initial content, so it is read only after at least one bonus was
        // written to it.
        if (length > 0) {
            b.Line(y, line);
            y += 10;
        }
        // Each restore bonus takes a line and raises the height. With kinds 1, 2 and 15 present,
        // the joined line is at 64, "HP Restore" at 74 and "Resist paralyze" at 84; the resistance
        // row follows at 94, and 9 lines give a height of 114.
        for (int kind : {2, 4, 6}) {
            const int amount = BonusAmount(j, kind);
            if (amount < 0) continue;
            b.Text(16, y, kPanelTextColour, "%s(+%d)", kBonusNames[kind], amount);
            y += 10;
            ++lines;
        }
        for (int kind = 15; kind <= 19; ++kind) {
            const int amount = BonusAmount(j, kind);
            if (amount < 0) continue;
            b.Text(16, y, kPanelTextColour, "%s(%d%%)", kBonusNames[kind], amount);
            y += 10;
            ++lines;
        }
        // Jewelry with a bonus keeps the first bonus row's space even if nothing was listed in it.
        // Without any bonus the resistance row stays at 64.
        if (y < 74) y = 74;
    }
    b.ResistanceRow(y, j.elementResistance, ring ? 4 : 2);
    lines += b.DescriptionAfterRow(description, y);
    return 24 + 10 * lines;
}

// Instruments, keys and quest items: the label, then the description counted at size 9.
int LayoutLabelWithDescription(Builder& b, const char* label, const char* description, bool shown) {
    b.Line(18, label);
    int lines = 0;
    // When the description is not shown, the shared word table is left alone and the box keeps its
    // minimum height of 44; two counted lines make it 64.
    if (shown) lines = b.Description(description, 26, 32, 9);
    return 44 + 10 * lines;
}

int LayoutMissile(Builder& b, const ItemSlot& slot, const MissileData& m) {
    const bool inflicts = MissileInflictsAny(slot.item);
    // Any kind other than arrow or bolt gets the sling label.
    const char* key = m.missileKind == MISSILE_ARROW  ? "missileBowTXT"
                      : m.missileKind == MISSILE_BOLT ? "missileCrossBowTXT"
                                                      : "missileSlingTXT";
    b.Line(18, Label(key));
    b.Separator(26);
    b.Damage(33, m.damageMin, m.damageMax, m.elementDamage);
    if (inflicts) b.Causes(44, slot, true);
    // Missiles show no description, so only the affliction line changes the height.
    return inflicts ? 54 : 44;
}

int LayoutScroll(Builder& b, const ScrollData& s, const char* description) {
    b.Line(18, Label(s.scrollKind == 1 ? "spellScrollTXT" : "parchmentTXT"));
    b.Separator(26);
    // The second field set of the block matters only for kind 1: a spell scroll names its spell
    // and power level and ignores the description.
    if (s.scrollKind == 1) {
        b.Text(16, 32, kPanelTextColour, "%s (%s %d)", SpellNameOrUnknown(s.spellId), Label("powerlevelTXT"),
               s.powerLevel);
        return 44;
    }
    // A scroll of any other kind shows just its label and the separator.
    if (s.scrollKind != 2) return 44;
    // A parchment counts at least one line, even when empty.
    const int lines = b.Description(description, -1, 32, b.font.baseSize);
    return 44 + 10 * lines;
}

int LayoutBook(Builder& b, const ItemDef& def, const char* description) {
    const BookData* book = BlockOf<BookData>(def);
    // A book without a usable block, or with a spell id outside 1 to 127, is treated as a readable
    // book and falls through to its first page.
    if (book && IsPositiveByte(book->spellId)) {
        b.Line(18, Label("spellBookTXT"));
        b.Separator(26);
        b.Line(32, Label("learnSpellTXT"));
        b.Line(42, SpellNameOrUnknown(book->spellId));
        return 44;
    }
    // The first page, up to the first "|" and at most 255 characters; the box stays 74 tall.
    size_t length = std::strcspn(description, "|");
    if (length > kPanelPageSize - 1) length = kPanelPageSize - 1;
    // The page must be copied because the description goes on after the "|" and a draw item needs
    // a terminated text: "Once|Later" gives length 4 and the page "Once".
    std::memcpy(b.out->page, description, length);
    b.out->page[length] = '\0';
    b.Separator(16);
    PanelDrawItem* item = b.Add(PANEL_DESCRIPTION, 16, 22, kPanelTextColour);
    // Points into the layout itself. A copied ItemPanelLayout would still refer to the page of the
    // one it was copied from.
    if (item) item->description = b.out->page;
    return 74;
}

// The category's lines; returns the box height, or 0 when the category draws nothing.
int LayoutCategory(Builder& b, const ItemSlot& slot, int shieldSkill) {
    // The slot must hold an item; LayoutItemInfoPanel has returned already when it does not.
    const ItemDef& def = *slot.item;
    const char* description = def.description ? def.description : "";
    switch (def.category) {
        case ITEM_WEAPON:
            if (const auto* w = BlockOf<WeaponData>(def)) return LayoutWeapon(b, slot, *w, description);
            // Without a usable block the box is still shown, with the item's name alone. The other
            // categories that need a block do the same.
            return 44;
        case ITEM_SHIELD:
            if (const auto* a = BlockOf<ArmorData>(def)) return LayoutShield(b, def, slot, *a, shieldSkill, description);
            return 44;
        case ITEM_ARMOR:
            if (const auto* a = BlockOf<ArmorData>(def)) return LayoutArmor(b, *a, description);
            return 44;
        case ITEM_NECKLACE:
        case ITEM_RING:
            if (const auto* j = BlockOf<JewelryData>(def)) {
                return LayoutJewelry(b, *j, def.category == ITEM_RING, description);
            }
            return 44;
        case ITEM_POTION: {
            b.Line(18, Label("potionTXT"));
            int lines = 0;
            if (description[0] != '\0') lines = b.Description(description, 24, 29, b.font.baseSize);
            return 44 + 10 * lines;
        }
        case ITEM_SCROLL:
            if (const auto* s = BlockOf<ScrollData>(def)) return LayoutScroll(b, *s, description);
            return 44;
        case ITEM_BOOK:
            return LayoutBook(b, def, description);
        case ITEM_INGREDIENT:
            b.Line(18, Label("ingredientTXT"));
            return 74;
        case ITEM_INSTRUMENT:
            return LayoutLabelWithDescription(b, Label("instrumentTXT"), description, description[0] != '\0');
        case ITEM_KEY: {
            const auto* k = BlockOf<KeyData>(def);
            if (!k) return 44;
            // The special key is tested first and wins over the key kind; everything that is
            // neither special nor kind 1 is labelled a gate key.
            const char* key = IsPositiveByte(k->specialKey) ? "specialKeyTXT"
                              : k->keyKind == 1             ? "doorKeyTXT"
                                                            : "gateKeyTXT";
            // Keys need a description of at least two characters; a single character counts as
            // none, unlike in the other categories.
            return LayoutLabelWithDescription(b, Label(key), description, std::strlen(description) >= 2);
        }
        case ITEM_MISSILE:
            if (const auto* m = BlockOf<MissileData>(def)) return LayoutMissile(b, slot, *m);
            return 44;
        case ITEM_UNKNOWN:
            return LayoutLabelWithDescription(b, Label("questItemTXT"), description, description[0] != '\0');
        default:
            return 0;
    }
}

// Turns box offsets into screen positions. It must run exactly once, after the last item was added
// and the box position was settled.
void MoveItems(ItemPanelLayout* out) {
    for (int i = 0; i < out->count; ++i) {
        out->items[i].x += out->x;
        out->items[i].y += out->y;
    }
}

}  // namespace

const char* WeaponTypeName(int weaponType) { return TableName(kWeaponTypeNames, weaponType); }
const char* WeaponRangeName(int range) { return TableName(kRangeNames, range); }
const char* ArmorSlotName(int armorSlot) { return TableName(kArmorSlotNames, armorSlot); }
const char* ElementName(int element) { return TableName(kElementNames, element); }
const char* InflictKindName(int kind) { return TableName(kInflictNames, kind); }
const char* ItemBonusName(int kind) { return TableName(kBonusNames, kind); }

const char* UnidentifiedItemName(int category) {
    // The range test also protects the table: category - 1 is used as an index only between weapon
    // and missile.
    if (category >= ITEM_WEAPON && category <= ITEM_MISSILE) return Label(kUnidentifiedKeys[category - 1]);
    return Label("unknownNotID");
}

void LayoutItemInfoPanel(int x, int y, const ItemSlot& slot, int shieldSkill, int bestArtifacts, const Font& font,
                         ItemPanelLayout* out) {
    // The caller reuses one layout, so every result is cleared first. Old entries in items may
    // stay, because count hides them and Add clears each entry before use.
    out->identify = false;
    out->detailed = false;
    out->visible = false;
    out->count = 0;
    out->page[0] = '\0';
    out->x = out->y = out->width = out->height = 0;
    if (!slot.item) return;

    Builder b{out, font};
    const bool known = slot.identified != 0;
    // Reaching the level is enough: level 3 is identified by skill 3. The details are then laid
    // out in this same call, before the slot's byte is set.
    out->identify = !known && bestArtifacts >= GetSlotItemIdentifyLevel(slot);
    if (!known && !out->identify) {
        out->visible = true;
        out->width = kUnidentifiedWidth;
        out->height = kUnidentifiedHeight;
        b.Centred(65, 5, UnidentifiedItemName(slot.item->category));
        b.Centred(65, 30, Label("cannotID"));
        // A box that would cross the edge is placed one pixel inside it: at x 600, 730 is past
        // 640, so it moves to 509. One ending exactly at 640 stays.
        out->x = x + kUnidentifiedWidth > kPanelScreenWidth ? kPanelScreenWidth - kUnidentifiedWidth - 1 : x;
        out->y = y + kUnidentifiedHeight > kPanelScreenHeight ? kPanelScreenHeight - kUnidentifiedHeight - 1 : y;
        MoveItems(out);
        return;
    }

    out->detailed = true;
    b.Centred(70, 5, slot.item->name);
    const int height = LayoutCategory(b, slot, shieldSkill);
    if (height == 0) {
        // The name was added before the category was known to draw nothing, so it is dropped
        // again. identify keeps its value, and the caller still marks the slot.
        out->count = 0;
        return;
    }
    out->visible = true;
    out->width = kPanelWidth;
    out->height = height;
    out->x = x + kPanelWidth > kPanelScreenWidth ? kPanelScreenWidth - kPanelWidth - 1 : x;
    // The height depends on the lines, so the box can be placed only after they are laid out:
    // height 114 asked for at y 300 ends at 414 and moves to 245.
    out->y = y + height > kPanelScreenHeight ? kPanelScreenHeight - height - 1 : y;
    MoveItems(out);
}
