// The tutorial pages: per topic and page a heading, a body (a format text) and the phrases for the controls.
#include "journal/tutorial_pages.h"

#include <cstdio>
#include <cstring>

#include "core/text_table.h"
#include "journal/tutorial_flags.h"

namespace {

// Holds the text of the tutorial pages and builds the body for one page. Each topic has a table of
// pages, and kEnglish gathers these tables in topic order. FormatTutorialPageBody looks the page
// up, picks the phrase for the player's controls and puts it where the body has %s. Bodies with
// phrases are used as printf formats, so the number of %s must match the phrase sets filled in,
// and a literal percent sign there has to be doubled. The | marks pass through unchanged.
#define NO_PHRASE {nullptr, nullptr, nullptr}

// Each page gives a heading, a body and two sets of phrases, with a set ordered as glyph families
// 0, 1 and 2: keyboard and mouse, Xbox-style, PlayStation-style. On the first page family 2 turns
// "This door is locked. %s" into "This door is locked. Hold L2 and choose the key to start
// picking." The last page has no phrases, so it reads the same on every device.
constexpr TutorialPageText kPickingLocks[] = {
    {"Picking Locks",
     "This door is locked. %s||Around the lock sit symbol stones, and beside each stone a tile. Turn every tile "
     "until it shows the same symbol as its stone, then press the button in the middle. Some locks can't be "
     "picked at all: they need a key or a hidden switch somewhere else.",
     {"Click the key icon at the side of the view or press P to start picking.",
      "Hold LT and choose the key to start picking.", "Hold L2 and choose the key to start picking."},
     NO_PHRASE},
    {"Watch the Light",
     "%s||The light in the middle keeps changing colour:|GREEN - the lock opens when you press the button.|"
     "YELLOW - a risky moment: the pick may slip.|RED - pressing now fails.",
     {"Click a tile to turn it to the next symbol and click the button in the middle when all match.",
      "Choose a tile with the D-pad and turn it with A; press X for the button in the middle.",
      "Choose a tile with the D-pad and turn it with Cross; press Square for the button in the middle."},
     NO_PHRASE},
    {"Traps and Skill",
     "Pressing the button too early also fails, and some locks hide a trap.||The member with the best Lock "
     "Picking skill does the picking. A higher skill and more Dexterity give the light longer green moments.",
     NO_PHRASE, NO_PHRASE},
};

// "Battle Icons" has an empty body, which formats to an empty string of length 0; that result is
// valid and differs from a missing page only in that the lookup finds an entry. "Faster Battles"
// is the opposite case: its body is just %s, so the whole text comes from the phrase.
constexpr TutorialPageText kBattles[] = {
    {"Battle",
     "Battles are fought in rounds. At the start of each round every member gets an order, then members and "
     "monsters act one after another - the fastest first.||Monsters stand in up to four groups; the first row "
     "is the closest.",
     NO_PHRASE, NO_PHRASE},
    {"Giving Orders",
     "%s||Cast Spell opens the spellbook, Use Item the backpack (potions, scrolls, another weapon).",
     {"Click a member's order icon to change it; the small arrow beside it shows the other orders.",
      "Choose a member with the D-pad and change the order with LB and RB; A confirms.",
      "Choose a member with the D-pad and change the order with L1 and R1; Cross confirms."},
     NO_PHRASE},
    {"Battle Icons", "", NO_PHRASE, NO_PHRASE},
    {"Choosing Targets",
     "%s||Reach: the front pair hits the first two rows, the middle pair the first, the back pair none. "
     "Bows, throwing weapons and spells reach every row.",
     {"Click a monster row to aim at it, or a single monster in the targeting panel.",
      "Move between rows with the D-pad and pick a single monster with A.",
      "Move between rows with the D-pad and pick a single monster with Cross."},
     NO_PHRASE},
    {"Faster Battles",
     "%s",
     {"Click Fight or press Enter to start the round; hold Space to run it faster. The Auto button lets the "
      "party fight on its own for one round or the whole battle.",
      "Hold A to start the round; hold RT to run it faster. Auto battle fights on its own for one round or "
      "the whole battle.",
      "Hold Cross to start the round; hold R2 to run it faster. Auto battle fights on its own for one round "
      "or the whole battle."},
     NO_PHRASE},
};

// In "Talking" and "Trading" the complete text sits in the phrases, including sentences that don't
// depend on the controls. A change to the one about prices therefore has to be made in all three
// phrases, or players on different devices read different rules.
constexpr TutorialPageText kMeetingNpcs[] = {
    {"Meeting NPCs",
     "Step onto an NPC's square and they stop you.|TALK - ask about keywords.|TRADE - buy and sell.|"
     "ATTACK - start a fight.|BYE - go on your way.||%s",
     {"Click a choice, or use the arrow keys and Enter.", "Choose with the D-pad and press A.",
      "Choose with the D-pad and press Cross."},
     NO_PHRASE},
    {"Talking",
     "%s",
     {"Type a word and press Enter to ask about it, or click one of the keywords you have learned. The "
      "mouse wheel scrolls the conversation. New keywords come from what people say.",
      "Pick one of the keywords you have learned with the D-pad and ask with A; the right stick scrolls the "
      "conversation. New keywords come from what people say.",
      "Pick one of the keywords you have learned with the D-pad and ask with Cross; the right stick scrolls "
      "the conversation. New keywords come from what people say."},
     NO_PHRASE},
    {"Trading",
     "%s",
     {"Drag items between your backpack and the trader's goods. Prices depend on the item's worth and on "
      "the trader: selling brings less than buying costs.",
      "Move over the goods with the D-pad and buy or sell with A. Prices depend on the item's worth and on "
      "the trader: selling brings less than buying costs.",
      "Move over the goods with the D-pad and buy or sell with Cross. Prices depend on the item's worth and "
      "on the trader: selling brings less than buying costs."},
     NO_PHRASE},
};

// The skill steps 10 to 50 and the limits of 20 notes and 20 letters are typed into the text and
// not taken from game constants. If those rules change, the wording has to be changed by hand.
// "Map Buttons" has an empty body but still counts as a page, so the topic has five.
constexpr TutorialPageText kMapping[] = {
    {"The Map",
     "%s||It only shows squares your party has walked on; the arrow is the party, pointing the way it faces. "
     "The Mapping skill shows more: walls from 10, doors from 20, special places from 30, boats and objects "
     "from 40 and chests from 50.",
     {"Press M to open the big map and M or Escape to close it.",
      "Press the right stick to open the big map and B to close it.",
      "Press R3 to open the big map and Circle to close it."},
     NO_PHRASE},
    {"Map Buttons", "", NO_PHRASE, NO_PHRASE},
    {"Moving the Map",
     "%s",
     {"Drag the map with the mouse or move it with the arrow keys. The centre button brings the party back "
      "into the middle; the mouse wheel zooms.",
      "Move the map with the left stick; LB and RB zoom and Y centres it on the party.",
      "Move the map with the left stick; L1 and R1 zoom and Triangle centres it on the party."},
     NO_PHRASE},
    {"Notes",
     "%s||Up to 20 notes per map, 20 letters each, saved with your game.",
     {"Right-click a square to write a note, click a note to change it and clear its text to erase it.",
      "Press X on a square to write a note; press X on a note to change it and clear its text to erase it.",
      "Press Square on a square to write a note; press Square on a note to change it and clear its text to "
      "erase it."},
     NO_PHRASE},
    {"Auto-Walk",
     "%s",
     {"Double-click a square the party has walked on: the party walks there by itself. Any key stops it.",
      "Put the marker on a square the party has walked on and press A: the party walks there by itself. "
      "Any button stops it.",
      "Put the marker on a square the party has walked on and press Cross: the party walks there by itself. "
      "Any button stops it."},
     NO_PHRASE},
};

// In "Power Level" the phrase lands in the middle of a line, after "costs more Mana; ", so it
// starts in lower case and brings its own full stop: "costs more Mana; set it with the left stick.
// A spell that needs more..." Both pad phrases are the same there, yet both are filled in, because
// a pad family without a phrase gets an empty string and not the other pad's text.
constexpr TutorialPageText kCastingSpells[] = {
    {"Casting Spells",
     "%s||Only members with magic points (MP) can cast.",
     {"Press C or click the spell icon, then choose the caster.",
      "Open the action wheel with LT, choose the spell icon, then the caster.",
      "Open the action wheel with L2, choose the spell icon, then the caster."},
     NO_PHRASE},
    {"Spell and Power", "", NO_PHRASE, NO_PHRASE},
    {"Choosing a Spell",
     "%s||Spells that help a member, like healing, then ask who receives them.",
     {"Turn the pages with the corner arrows, click a spell and then Cast.",
      "Turn the pages with LB and RB, choose a spell with the D-pad and cast it with A.",
      "Turn the pages with L1 and R1, choose a spell with the D-pad and cast it with Cross."},
     NO_PHRASE},
    {"Power Level",
     "The bar under the book sets the spell's power level, 1 to 9.||A higher level is stronger and costs more "
     "Mana; %s A spell that needs more Mana than the caster has fizzles.",
     {"click the bar or use the mouse wheel to set it.", "set it with the left stick.",
      "set it with the left stick."},
     NO_PHRASE},
};

// The body holds what is true on every device and the phrase what the player presses. With "%s||"
// in front the instruction comes first and the rule after it; in "Who Can Use It" the order is
// reversed and the phrase closes the paragraph. Moving the %s is enough to change this, as the
// formatter doesn't depend on its position.
constexpr TutorialPageText kInventory[] = {
    {"Inventory",
     "%s||Each member has their own equipment slots, at the top right. The backpack below is shared by the "
     "whole party.",
     {"Click a member's portrait or press 1 to 6 to open the character sheet.",
      "Choose a member with the party wheel (RT) to open the character sheet.",
      "Choose a member with the party wheel (R2) to open the character sheet."},
     NO_PHRASE},
    {"Equipping", "", NO_PHRASE, NO_PHRASE},
    {"Moving Items",
     "%s||Only a slot that fits takes an item: a helm goes on the head, a ring on a finger.",
     {"Click an item to pick it up and click again to put it down; right-click it to read about it.",
      "Move over the slots with the D-pad, pick an item up and put it down with A; Y shows what it is.",
      "Move over the slots with the D-pad, pick an item up and put it down with Cross; Triangle shows what "
      "it is."},
     NO_PHRASE},
    {"Who Can Use It",
     "Not every race and profession can use every weapon and armour - such items won't go in the slot. %s",
     {"To hand gear to another member, carry it onto their portrait.",
      "To hand gear to another member, carry it there and switch members with LB and RB.",
      "To hand gear to another member, carry it there and switch members with LB and RB."},
     NO_PHRASE},
    {"Using Items",
     "%s||Potions then ask which member drinks them.",
     {"Press U or click the backpack icon on the game screen and choose the item.",
      "Open the action wheel with LT and choose the backpack icon, then the item.",
      "Open the action wheel with L2 and choose the backpack icon, then the item."},
     NO_PHRASE},
};

// "Recipes" has no phrases, so its body is copied as it stands and a percent sign could be written
// plainly. The first page goes through the formatter as a format: with family 1 it ends "are the
// crafting pot. Pick an ingredient up with A and put it down in a pot slot."
constexpr TutorialPageText kCrafting[] = {
    {"Crafting Pot",
     "The slots left of the backpack are the crafting pot. %s",
     {"Carry an ingredient there with the mouse to put it in.",
      "Pick an ingredient up with A and put it down in a pot slot.",
      "Pick an ingredient up with Cross and put it down in a pot slot."},
     NO_PHRASE},
    {"Making a Potion", "", NO_PHRASE, NO_PHRASE},
    {"Brewing",
     "%s||The result goes in a pot slot that's left empty, or in the backpack - on the ground if that's full "
     "too.",
     {"Click the Brew button under the pot; the other button empties it back into the backpack.",
      "Press X to brew; Y empties the pot back into the backpack.",
      "Press Square to brew; Triangle empties the pot back into the backpack."},
     NO_PHRASE},
    {"Recipes",
     "Each recipe needs its own ingredients, enough of each and nothing else in the pot - a stack of 3 counts "
     "as 3. Green Nettle and a Small Empty Vial make a Small Healing Potion.||The Mich-An-Pot skill decides "
     "which recipes a member knows.",
     NO_PHRASE, NO_PHRASE},
};

// The longest topic, with eight pages; GetTutorialPageCount gives the same number from its own
// table. In "Using Things" the phrase finishes a sentence and is followed by ||, so it needs its
// own full stop: family 1 gives "can be used: press Y.||A chest or a ladder..." The 1000 log
// entries, 6000 characters and 5 items on the ground are plain text.
constexpr TutorialPageText kExploring[] = {
    {"Exploring",
     "%s||Walk into a door to open it.",
     {"Walk with W and S or the Up and Down arrows, turn with A and D or Left and Right, and step sideways "
      "with Q and E or Shift with Left and Right. The arrow buttons on the screen do the same.",
      "Walk and turn with the D-pad or the left stick; the right stick steps sideways.",
      "Walk and turn with the D-pad or the left stick; the right stick steps sideways."},
     NO_PHRASE},
    {"Views",
     "The world can be seen in three ways: classic 2D that jumps a square at a time, smooth 2D that glides "
     "from square to square, and full 3D. %s",
     {"Press Tab to switch the view.", "Press the left stick to switch the view.",
      "Press L3 to switch the view."},
     NO_PHRASE},
    {"Actions", "", NO_PHRASE, NO_PHRASE},
    {"Using Things",
     "Chests, levers, fountains, ladders and odd-looking spots on the walls can be used: %s||A chest or a "
     "ladder is used from its square, the rest from the square in front of it.",
     {"click them in the view - the cursor turns into a hand - or press Space.", "press Y.",
      "press Triangle."},
     NO_PHRASE},
    {"Searching",
     "%s||A search looks only at the square you stand on and costs nothing - and one place can hide more "
     "than one thing.",
     {"Press L or click the magnifier icon to search.", "Choose the magnifier in the action wheel (LT).",
      "Choose the magnifier in the action wheel (L2)."},
     NO_PHRASE},
    {"Items on the Ground",
     "Items lying where you stand show at the bottom right of the view, up to 5 at a time. %s",
     {"Click one to pick it up, or choose it with the Shift keys and press G.",
      "Choose one with LB and RB and pick it up with A.", "Choose one with L1 and R1 and pick it up with Cross."},
     NO_PHRASE},
    {"Adventure Log",
     "The adventure log remembers the last 1000 things the party did: searches and what they turned up, "
     "chests, levers, fights won, items bought, sold and crafted... %s",
     {"Press J or click the log icon to open it; the tabs switch between the adventure log, the battle log "
      "and your notes, and the mouse wheel scrolls.",
      "Hold the View button to open it; LB and RB switch the pages and the D-pad scrolls.",
      "Hold the Share button to open it; L1 and R1 switch the pages and the D-pad scrolls."},
     NO_PHRASE},
    {"Notes",
     "The third page of the log is yours: write down quests, clues, names and anything worth remembering - up "
     "to 6000 characters. %s",
     {"Click the page and type; the notes are saved with your game.",
      "Move through the notes with the D-pad and type with the on-screen keys; they are saved with your game.",
      "Move through the notes with the D-pad and type with the on-screen keys; they are saved with your game."},
     NO_PHRASE},
};

// "Attributes & Spells" ends with a colon and %s, so its phrases start in lower case and complete
// the sentence. Pages 0 and 3 have no phrases and page 1 has no body either, which leaves pages 2
// and 4 as the ones that change with the device.
constexpr TutorialPageText kLevelingUp[] = {
    {"Leveling Up",
     "Battles give experience to every member still standing. With enough experience a member reaches a new "
     "level and gains Hit Points, Stamina, skill points and often more.",
     NO_PHRASE, NO_PHRASE},
    {"Skill Points", "", NO_PHRASE, NO_PHRASE},
    {"Spending Points",
     "%s||Points can be taken back until you leave the sheet or switch members - after that they're spent for "
     "good.",
     {"Click the plus beside a skill to add a point and the minus to take it back.",
      "Choose a skill with the D-pad, add a point with A and take it back with X.",
      "Choose a skill with the D-pad, add a point with Cross and take it back with Square."},
     NO_PHRASE},
    {"Which Skills",
     "Each area - Fighting, Physical, Knowledge and Ancient - has its own points, shown as a number on its "
     "tab. Not every profession can raise every skill.",
     NO_PHRASE, NO_PHRASE},
    {"Attributes & Spells",
     "The game picks the attributes that go up; they count up on the sheet with a little animation when it "
     "opens.||Spell casters also get spell points for new spells: %s",
     {"open the spellbook on the sheet and click a spell to learn it.",
      "open the spellbook on the sheet, choose a spell and press A to learn it.",
      "open the spellbook on the sheet, choose a spell and press Cross to learn it."},
     NO_PHRASE},
};

// "Waking Up" shows how short a phrase can be: "stop it: %s" becomes "stop it: press B." for
// family 1 and "stop it: press Circle." for family 2. "Watch Out" names no control and so leaves
// both phrase sets empty.
constexpr TutorialPageText kResting[] = {
    {"Resting",
     "Wounds don't heal and tired members don't get their strength back while you walk. %s",
     {"Press R or click the camp icon to make camp.", "Choose the camp icon in the action wheel (LT).",
      "Choose the camp icon in the action wheel (L2)."},
     NO_PHRASE},
    {"At the Camp", "", NO_PHRASE, NO_PHRASE},
    {"Waking Up",
     "Stamina comes back first, Mana Points slower and Hit Points slowest of all. Resting goes on until you "
     "stop it: %s",
     {"press Escape or click the camp icon again.", "press B.", "press Circle."},
     NO_PHRASE},
    {"Watch Out",
     "Monsters can find a sleeping party: there's always a chance of an attack while you rest, whatever the "
     "random encounter setting.",
     NO_PHRASE, NO_PHRASE},
};

// These bodies are copied without any replacement, because IsTutorialBodyAPhrase is true for the
// whole topic. A %s written here would show up as those two characters, and phrases added to these
// pages would be ignored unless that test is changed too.
constexpr TutorialPageText kWater[] = {
    {"Water Ahead",
     "Careful - there's water right next to you!||Every step in the water costs Stamina, and a member whose "
     "Swimming skill is below 5 drowns on the first step.",
     NO_PHRASE, NO_PHRASE},
    {"Swimming", "", NO_PHRASE, NO_PHRASE},
    {"Before You Swim",
     "Swimming is a Physical skill: raise it with skill points when leveling up. Rest before a long swim, and "
     "look for a boat - in a boat the party crosses water safely.",
     NO_PHRASE, NO_PHRASE},
};

// All three pages depend on the controls. In "Setting a Waypoint" the phrase carries on from
// "Choose a slot and ", so it has to start with a verb: family 0 gives "Choose a slot and click
// Set: the slot keeps the place where the party stands."
constexpr TutorialPageText kWaypoints[] = {
    {"The Strange Globe",
     "The Strange Globe remembers places and takes the party back to them in a flash. %s",
     {"Use it like a potion: press U and choose the globe.", "Use it like a potion from the action wheel (LT).",
      "Use it like a potion from the action wheel (L2)."},
     NO_PHRASE},
    {"Setting a Waypoint",
     "The book has 12 slots, one place in each. Choose a slot and %s",
     {"click Set: the slot keeps the place where the party stands.",
      "press X: the slot keeps the place where the party stands.",
      "press Square: the slot keeps the place where the party stands."},
     NO_PHRASE},
    {"Traveling",
     "Choose a used slot to see the place it holds, then %s",
     {"click Travel to go there. The close button or Escape closes the book.",
      "press A to go there. B closes the book.", "press Cross to go there. Circle closes the book."},
     NO_PHRASE},
};

// A single page for topic 12, which has no entry in the book's own list. Its page count is
// therefore not in the table for listed topics but written out as 1 in GetTutorialPageCount.
constexpr TutorialPageText kTip[] = {
    {"The Tutorial Book",
     "Every tutorial can be watched again whenever you like - even the ones that haven't come up yet. %s||A "
     "tutorial already watched in the book won't pop up on its own later.",
     {"Press F1, or choose Help in the pause menu, to open the tutorial book.",
      "Tap the View button, or choose Help in the pause menu, to open the tutorial book.",
      "Tap the Share button, or choose Help in the pause menu, to open the tutorial book."},
     NO_PHRASE},
};

// "Ready to Go" is the one page that fills the second phrase set, and so its body has two %s. The
// first takes the way to begin and the second the way to delete a character: family 1 gives "below
// the book - press Start to begin." and, at the end, "press X on it." Swapping the two sets would
// swap the sentences.
constexpr TutorialPageText kNewParty[] = {
    {"New Party",
     "An adventure needs a party of six. Pick them from the characters in this book: every one you made "
     "stays here for later adventures.",
     NO_PHRASE, NO_PHRASE},
    {"Choosing Members",
     "%s||A taken slot gets the new character instead, and a character can be in the party only once.",
     {"Click a character in the book, then a party slot.",
      "Choose a character with the D-pad and press A, then choose a party slot.",
      "Choose a character with the D-pad and press Cross, then choose a party slot."},
     NO_PHRASE},
    {"Ready to Go",
     "Once all six slots are filled, START NEW ADVENTURE appears below the book - %s||Need someone else? "
     "Create Character in the main menu makes new characters for this book. %s",
     {"click it to begin.", "press Start to begin.", "press Options to begin."},
     {"To delete a character, turn to the book's second page and click the cross beside it.",
      "To delete a character, turn to the book's second page and press X on it.",
      "To delete a character, turn to the book's second page and press Square on it."}},
};

#undef NO_PHRASE

// The tables differ in length, so each pointer travels with its count. It points into the constant
// tables above and owns nothing.
struct TopicPages {
    const TutorialPageText* pages;
    int count;
};

// The compiler takes N from the array itself, so adding a page to a table updates its count here
// without further edits.
template <int N>
constexpr TopicPages Pages(const TutorialPageText (&pages)[N]) {
    return TopicPages{pages, N};
}

// The position is the topic number, so the order must follow TutorialTopic: Water is entry 10, the
// tip 12 and New Party 13. With an entry left out at the end, the last topic would get a count of
// 0 and the lookup would return null for all its pages.
constexpr TopicPages kEnglish[kTutorialTopicCount] = {
    Pages(kPickingLocks), Pages(kBattles),  Pages(kMeetingNpcs), Pages(kMapping),   Pages(kCastingSpells),
    Pages(kInventory),    Pages(kCrafting), Pages(kExploring),   Pages(kLevelingUp), Pages(kResting),
    Pages(kWater),        Pages(kWaypoints), Pages(kTip),        Pages(kNewParty),
};

// The Slovenian block: as long as the English one, every entry empty (the English one shows).
constexpr TutorialPageText kSlovenianPage{};

// Falls back separately for each text, so a page with just some of its Slovenian texts filled in
// would show English for the rest.
const char* Pick(const char* slovenian, const char* english) { return TextOrFallback(slovenian, english); }

}  // namespace

// The range is checked against the English table for both languages, so null means that the page
// doesn't exist and not that a translation is lacking. In Slovenian every valid page gives the
// same empty entry. The pointer refers to constant data and stays valid.
const TutorialPageText* GetTutorialPageText(int topic, int page, bool slovenian) {
    if (topic < 0 || topic >= kTutorialTopicCount) return nullptr;
    const TopicPages& t = kEnglish[topic];
    if (page < 0 || page >= t.count) return nullptr;
    return slovenian ? &kSlovenianPage : &t.pages[page];
}

// Marks the pages whose body is to be copied as it is. The formatter asks this before it looks at
// phrases, so the answer overrides any that a page has.
bool IsTutorialBodyAPhrase(int topic, int page) {
    return topic == TUTORIAL_WATER || (topic == TUTORIAL_NEW_PARTY && page == 0);
}

// Writes the finished body to out and returns its length without the final zero. A missing page
// gives an empty string and 0. Example: topic 9, page 2, family 1 has a body ending in "stop it:
// %s" and the phrase "press B.", and the result ends in "stop it: press B."
int FormatTutorialPageBody(int topic, int page, int family, bool slovenian, char* out, int size) {
    // With no room even for the final zero, out must not be touched. In the other cases it is
    // emptied first, so an early return still leaves a valid string.
    if (size <= 0) return 0;
    out[0] = '\0';
    const TutorialPageText* en = GetTutorialPageText(topic, page, false);
    if (!en) return 0;
    const TutorialPageText* local = slovenian ? GetTutorialPageText(topic, page, true) : en;
    // The family is used as an index below, so an unknown one is treated as keyboard and mouse.
    if (family < 0 || family >= kGlyphFamilies) family = 0;
    const char* body = Pick(local->body, en->body);
    // The English phrase decides whether there is one at all. A null becomes an empty string,
    // since passing null to %s is undefined.
    const char* phrase = en->phrase[family] ? Pick(local->phrase[family], en->phrase[family]) : "";
    const char* phrase2 = en->phrase2[family] ? Pick(local->phrase2[family], en->phrase2[family]) : "";
    int n;
    if (IsTutorialBodyAPhrase(topic, page)) {
        n = std::snprintf(out, static_cast<size_t>(size), "%s", body);
    } else if (en->phrase2[0]) {
        n = std::snprintf(out, static_cast<size_t>(size), body, phrase, phrase2);
    } else if (en->phrase[0]) {
        n = std::snprintf(out, static_cast<size_t>(size), body, phrase);
    } else {
        // Without phrases the body is passed as a value and not as the format, so a percent sign
        // in it is harmless.
        n = std::snprintf(out, static_cast<size_t>(size), "%s", body);
    }
    // snprintf reports an encoding error with a negative number; out is emptied so that no
    // half-written text is shown.
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the length the full text would have had. With size 16 and a text of 40
    // characters, out holds the first 15 and the result is 15, not 40.
    return n < size ? n : size - 1;
}
