// The 85 built-in monster types with their 100 actions and the 19 action verbs, as data.
#include <cstring>

#include "content/actor_defs.h"
#include "core/text_table.h"

namespace {

// Turns compact constant tables into the ActorDef and ActorAction objects the game uses for its
// built-in monsters. Each monster row names a family that supplies the shared kind, unidentified
// names, animations, icon and sounds, and holds its own statistics and one or two action rows.
// BuildBuiltInActorDefs walks the rows in slot order, fills one def per row and links it to
// entries of a shared action array. Verb texts are copied in the language set at that moment, so
// gLanguage must be chosen before the build. GetBuiltInActorDef then hands out pointers into the
// static array by slot, and the build has to come first for them to hold any monster data.
enum ActorVerb : uint8_t {
    VERB_BITES,
    VERB_SCRATCHES,
    VERB_CLAWS,
    VERB_ATTACKS,
    VERB_LASHES,
    VERB_THRUSTS_SPEAR,
    VERB_GRABS,
    VERB_TOUCHES,
    VERB_SCREAMS,
    VERB_SWINGS_SWORD,
    VERB_SWINGS_MACE,
    VERB_SWINGS_CLUB,  // no built-in monster uses it
    VERB_SWINGS_STAFF,
    VERB_MAGIC_MISSILE,
    VERB_MAKE_WOUNDS,
    VERB_FREEZING_TOUCH,
    VERB_KICKS,
    VERB_PUNCHES,
    VERB_SWINGS_TORCH,
    // Gives the size of kActorVerbTexts, so new verbs go above it, with their text pair at the
    // same position in that table. A verb added without its pair still compiles, but its two
    // pointers are null and the strncpy in CopyVerb would read through one of them.
    VERB_COUNT,
};

// {English, Slovenian}; the Slovenian column is still empty.
constexpr const char* kActorVerbTexts[VERB_COUNT][2] = {
    {"bites", ""},
    {"scratches", ""},
    {"claws", ""},
    {"attacks", ""},
    {"lashes", ""},
    {"thrusts spear at", ""},
    {"grabs", ""},
    {"touches", ""},
    {"screams and laughs", ""},
    {"swings sword at", ""},
    {"swings mace at", ""},
    {"swings club at", ""},
    {"swings staff at", ""},
    {"casts magic missile", ""},
    {"casts make wounds", ""},
    {"casts freezing touch", ""},
    {"kicks", ""},
    {"punches", ""},
    {"swings torch at", ""},
};

// Values a family of monsters shares.
struct ActorFamily {
    // Normally a text-table key; the walking cadaver family puts the displayed text here directly.
    // Families can share a key: Bilebite carries the same pair as the rats, and the ancient thorn
    // the same pair as the razorleafs, so the unidentified name does not tell those monsters
    // apart.
    const char* unidentifiedNameKey;
    const char* unidentifiedPluralKey;
    // Not a family identifier, because several families have the same value: rats, beetles,
    // wolves, crocs, antelions and ravens all carry 14. Code that needs to tell families apart
    // cannot do it by this field.
    uint8_t kind;
    // The idle and hit animations come from the family and apply to each monster in it. This is
    // why Bilebite and the ancient thorn have families of their own: they borrow names from the
    // rats and razorleafs but use animations 196 and 193 instead of 178 and 190.
    int16_t idleAnimId;
    int16_t hitAnimId;
    int16_t attackAnimId;
    // Families may share a frame, as beetles, antelions and ravens do with 2. Some rows hold -1,
    // while 0 is the value of the CrudCreeps, so a test for -1 must not also catch 0.
    int32_t iconFrame;
    int32_t battleCrySoundId;
    // Only the rats (101) and the ravens (173) have a nonzero id here; the other families hold 0.
    // The value is passed on to the def unchanged.
    int32_t hitSoundId;
    int32_t attackSoundId;
};

// Each value is a row number in kFamilies, and a monster row stores it in a uint8_t. Inserting a
// family in the middle moves the ones after it, so the table row must go in at the same place, or
// every later monster takes its neighbour's animations and sounds.
enum FamilyIndex : uint8_t {
    FAM_RATS,
    FAM_BILEBITE,
    FAM_BEETLES,
    FAM_WOLVES,
    FAM_SHKRA,
    FAM_RAZORLEAFS,
    // Differs from FAM_RAZORLEAFS in its animations (193 to 195 against 190 to 192) and its icon
    // frame (-1 against 5); names, kind and sounds are the same.
    FAM_ANCIENT_THORN,
    FAM_DEFILED_WOLVES,
    FAM_SWAMP_TROLLS,
    FAM_CORPSES,
    // Same values as FAM_CORPSES except for the two unidentified names. Those names belong to the
    // family rather than to the monster row, so this one difference needs a family of its own.
    FAM_WALKING_CADAVER,
    FAM_TRITOXA,
    FAM_PHANTASMAS,
    FAM_SKELETONS,
    FAM_CRUD_CREEPS,
    FAM_SPIDERS,
    FAM_SKELETON_MAGES,
    FAM_CROCS,
    FAM_GOROOKHS,
    FAM_ROOT_WALKERS,
    FAM_ANTELIONS,
    FAM_PANORIUS,
    FAM_BIMTHAR,
    FAM_WARDEN,
    FAM_ARTHAR,
    FAM_RAVENS,
    // Sizes kFamilies and must stay last. Too many rows there fail to compile, but a missing one
    // does not: the last family would silently get null names and zero ids.
    FAM_COUNT,
};

// Rows follow the FamilyIndex order, and their values are positional: two names, kind, the idle,
// hit and attack animations, icon frame, then the battle cry, hit and attack sounds. The rats, for
// example, have kind 14, animations 178, 179 and 180, icon frame 1 and sounds 100, 101 and 102.
constexpr ActorFamily kFamilies[FAM_COUNT] = {
    {"gratNameID", "gratNamePlID", 14, 178, 179, 180, 1, 100, 101, 102},
    {"gratNameID", "gratNamePlID", 14, 196, 197, 198, 17, 145, 0, 147},
    {"mutBeetleNameID", "mutBeetleNamePlID", 14, 181, 182, 183, 2, 103, 0, 105},
    {"forestWolfNameID", "forestWolfNamePlID", 14, 184, 185, 186, 3, 106, 0, 108},
    {"shkraNameID", "shkraNamePlID", 1, 187, 188, 189, 4, 109, 0, 111},
    {"razorleafNameID", "razorleafNamePlID", 15, 190, 191, 192, 5, 112, 0, 114},
    {"razorleafNameID", "razorleafNamePlID", 15, 193, 194, 195, -1, 112, 0, 114},
    {"defWolfNameID", "defWolfNamePlID", 18, 199, 200, 201, -1, 115, 0, 117},
    {"swampTrollNameID", "swampTrollNamePlID", 23, 202, 203, 204, -1, 118, 0, 120},
    {"freshCorpseNameID", "freshCorpseNamePlID", 17, 205, 206, 207, 9, 121, 0, 123},
    // No text-table key: the text itself is shown.
    {"Undead", "Undead", 17, 205, 206, 207, 9, 121, 0, 123},
    {"tritoxaNameID", "tritoxaNamePlID", 24, 208, 209, 210, -1, 124, 0, 126},
    {"phantasmaNameID", "phantasmaNamePlID", 19, 211, 212, 213, 6, 127, 0, 129},
    {"skeletonNameID", "skeletonNamePlID", 17, 214, 215, 216, 19, 130, 0, 132},
    {"crudCreepNameID", "crudCreepNamePlID", 23, 226, 227, 228, 0, 142, 0, 144},
    {"giantSpiderNameID", "giantSpiderNamePlID", 25, 229, 230, 231, 18, 151, 0, 153},
    {"skeletonMageNameID", "skeletonMageNamePlID", 17, 232, 233, 234, -1, 130, 0, 132},
    {"giantCrocNameID", "giantCrocNamePlID", 14, 236, 237, 238, -1, 154, 0, 156},
    {"gorookhNameID", "gorookhNamePlID", 13, 239, 240, 241, 8, 157, 0, 159},
    {"rootWalkerNameID", "rootWalkerNamePlID", 15, 242, 243, 244, 7, 160, 0, 162},
    {"antelionScarabNameID", "antelionScarabNamePlID", 14, 245, 246, 247, 2, 175, 0, 176},
    {"panoriusNameID", "panoriusNamePlID", 1, 248, 249, 250, 10, 136, 0, 138},
    {"bimtharNameID", "bimtharNamePlID", 1, 251, 252, 253, 11, 136, 0, 138},
    {"wardenNameID", "wardenNamePlID", 1, 255, 256, 257, 12, 136, 0, 138},
    {"artharNameID", "artharNamePlID", 17, 258, 259, 260, 14, 121, 0, 123},
    {"blackRavenNameID", "blackRavenNamePlID", 14, 261, 262, 263, 2, 172, 173, 174},
};

// One death animation serves all built-in monsters, so it is a constant here rather than a family
// column.
constexpr int16_t kActorDeathAnimId = 177;  // "actor_die"

// One action. A strike (special 0) hits one member within reach with scope byte 1; a special action
// reaches the targets of its scope without a hit roll.
struct ActionRow {
    // An ActorVerb value that picks the text copied into the action. The default 0 is VERB_BITES,
    // so the unused second action of a one-action monster looks like a bite with no damage; only
    // actionCount shows that it is not there. The action rows name their fields, and C++ requires
    // those names in declaration order, so moving a field here breaks the table.
    uint8_t verb = 0;
    // Set per action, not per monster, so two actions of one monster can move differently: the
    // skeleton mages use 234 for the staff and 235 for the spell, and Bimthar 253 for kicks and
    // 254 for punches.
    int16_t animId = 0;
    // The plain damage range, separate from the elemental ranges below. Special actions can use it
    // too: the skeleton priest's wounds do 8 to 16 here, while the skeleton mage's missile leaves
    // it 0 to 0 and carries its 5 to 10 in the fifth element. A byte limits the maximum to 255.
    uint8_t damageMin = 0;
    uint8_t damageMax = 0;
    // Strikes in the table use 1 or 2 and special actions use 3. A row that leaves it out gets 0,
    // a value no listed action has, so set it on each new action.
    uint8_t reach = 0;
    // Read only for special actions. Strikes leave it 0 and FillActionParams writes
    // ACTION_SCOPE_ONE for them, so a scope put on a strike row has no effect.
    uint8_t scope = 0;
    // Pairs are matched by position, so the elements before the wanted one need empty braces: {{},
    // {3, 8}} gives the second element 3 to 8 and leaves the first at 0 to 0. Trailing elements
    // can be dropped and also become 0 to 0.
    uint8_t elements[kElementCount][2] = {};  // (minimum, maximum) in Element order
    // Kind 0 is a real kind, used by the rats with chance 5, so an empty entry can be recognised
    // only by its chance and never by its kind. Up to three entries fit; the phantasma's scream
    // fills them all with kinds 3, 5 and 2 at chances 30, 20 and 20.
    uint8_t inflicts[3][3] = {};              // (kind, chance, strength); chance 0: none
    // Within each monster the thresholds of its actions add up to 100: a single action has 100,
    // the rats split 50 and 50, the phantasma 75 for the touch and 25 for the scream. Keep that
    // total when adding or rebalancing an action.
    uint8_t threshold = 0;
    // Nonzero makes the action special; FillActionParams stores the opposite in PARAM_STRIKE and
    // takes the scope from the row. The phantasma screams and the second actions of the skeleton
    // mages are the ones that set it.
    uint8_t special = 0;
    // This and the two sounds below are set by one row only, the skeleton mage's magic missile
    // (effect 11, sounds 30 and 31). The other actions, including the other mages' spells, keep 0
    // in all three.
    int32_t effectId = 0;
    int32_t castSoundId = 0;
    int32_t impactSoundId = 0;
};

// Statistics: spare, speed, accuracy, defence, armour class, strength, skill. Special resistances:
// sleep, paralyze, fear, blindness, insanity, critical.
struct ActorRow {
    // Not the slot number. Ids have gaps and are not in ascending order: slots 0 to 20 hold ids 1
    // to 21, slot 21 holds id 27, and id 22 comes only at slot 41. The fields of this struct are
    // filled by position, so inserting one means updating every row.
    int32_t id;
    uint8_t family;
    const char* nameKey;
    // Written out for each row instead of being derived from nameKey, because the keys do not
    // follow one pattern: hexfangName goes with hexfangsNamePl, and the ghost of Halardo uses the
    // same key for both.
    const char* pluralKey;
    // 1 for Bilebite, Mako, the ghost of Halardo and the four named foes. It is independent of
    // identifyLevel: Bilebite is unique and still has level 14, while the named foes have 0.
    uint8_t unique;
    // No row has a minimum above its maximum; the weakest rat has 1 to 4, and Ye Olde Gorookh, the
    // highest, 320 to 450. Keep the two in this order in new rows.
    int32_t hpMin;
    int32_t hpMax;
    // The first rat reads as spare 0, speed 7, accuracy 7, defence 8, armour class 0, strength 5
    // and skill 8. The entries are bytes, so none can go above 255; the highest skill in the table
    // is 81.
    uint8_t stats[kActorStatCount];
    int32_t experience;
    int32_t gold;
    // One value per element, with the same count as ActionRow::elements, and no value in the table
    // goes above 100. A new element would lengthen both arrays, and the existing rows would get 0
    // for it without a compile error.
    uint8_t resistances[kElementCount];
    // Also 0 to 100, in the order given above. Panorius, for example, has sleep 50, paralyze 0,
    // fear 50, blindness 0, insanity 25 and critical 99.
    uint8_t specialResistances[kSpecialResistanceCount];
    // The four named foes have 0 here, and every other monster has at least 2. The ghost of
    // Halardo is unique but still needs 40.
    uint8_t identifyLevel;
    // Must match the number of action rows written below it and may not exceed 2, the size of the
    // array. A count too low drops the second action; a count too high turns an empty default row
    // into a real action with reach 0 and threshold 0.
    uint8_t actionCount;
    ActionRow actions[2];
};

// In installation order (slots 0 to 84).
constexpr ActorRow kActorRows[kBuiltInActorCount] = {
    // Rats
    {1, FAM_RATS, "gratName", "gratNamePl", 0, 1, 4, {0, 7, 7, 8, 0, 5, 8}, 25, 0, {100, 0, 25, 25, 15}, {0, 0, 100, 0, 0, 0}, 2, 2,
     {{.verb = VERB_BITES, .animId = 180, .damageMin = 1, .damageMax = 3, .reach = 1, .elements = {{0, 2}}, .inflicts = {{0, 5, 10}}, .threshold = 50},
      {.verb = VERB_SCRATCHES, .animId = 180, .damageMin = 1, .damageMax = 2, .reach = 1, .elements = {{0, 2}}, .inflicts = {{0, 5, 15}}, .threshold = 50}}},
    {2, FAM_RATS, "khatRatName", "khatRatNamePl", 0, 3, 7, {0, 8, 8, 9, 1, 6, 12}, 40, 0, {100, 0, 25, 25, 15}, {0, 0, 100, 0, 0, 0}, 4, 2,
     {{.verb = VERB_BITES, .animId = 180, .damageMin = 2, .damageMax = 4, .reach = 1, .elements = {{1, 3}}, .inflicts = {{0, 8, 12}}, .threshold = 50},
      {.verb = VERB_SCRATCHES, .animId = 180, .damageMin = 1, .damageMax = 3, .reach = 1, .elements = {{1, 2}}, .inflicts = {{0, 6, 15}}, .threshold = 50}}},
    {3, FAM_RATS, "insaneRatName", "insaneRatNamePl", 0, 6, 11, {1, 9, 9, 10, 2, 7, 16}, 65, 2, {100, 5, 25, 25, 20}, {5, 0, 100, 0, 50, 0}, 6, 2,
     {{.verb = VERB_BITES, .animId = 180, .damageMin = 2, .damageMax = 5, .reach = 1, .elements = {{1, 3}}, .inflicts = {{0, 10, 15}}, .threshold = 50},
      {.verb = VERB_SCRATCHES, .animId = 180, .damageMin = 2, .damageMax = 4, .reach = 1, .elements = {{1, 3}}, .inflicts = {{0, 8, 15}}, .threshold = 50}}},
    {4, FAM_RATS, "frenziedRatName", "frenziedRatNamePl", 0, 10, 16, {1, 11, 10, 11, 3, 9, 20}, 95, 4, {100, 10, 30, 30, 25}, {10, 5, 100, 0, 60, 5}, 8, 2,
     {{.verb = VERB_BITES, .animId = 180, .damageMin = 3, .damageMax = 7, .reach = 1, .elements = {{2, 4}}, .inflicts = {{0, 12, 20}}, .threshold = 50},
      {.verb = VERB_SCRATCHES, .animId = 180, .damageMin = 3, .damageMax = 5, .reach = 1, .elements = {{1, 4}}, .inflicts = {{0, 10, 20}}, .threshold = 50}}},
    // Beetles
    {5, FAM_BEETLES, "mutBeetleName", "mutBeetleNamePl", 0, 4, 8, {0, 6, 8, 10, 4, 6, 10}, 35, 0, {50, 10, 10, 10, 10}, {10, 10, 100, 20, 100, 0}, 3, 1,
     {{.verb = VERB_BITES, .animId = 183, .damageMin = 1, .damageMax = 4, .reach = 1, .threshold = 100}}},
    {6, FAM_BEETLES, "terrorBeetleName", "terrorBeetleNamePl", 0, 8, 14, {0, 7, 9, 11, 6, 8, 14}, 60, 0, {55, 15, 15, 15, 10}, {15, 15, 100, 25, 100, 5}, 5, 1,
     {{.verb = VERB_BITES, .animId = 183, .damageMin = 2, .damageMax = 6, .reach = 1, .inflicts = {{3, 10, 15}}, .threshold = 100}}},
    {7, FAM_BEETLES, "horrorBeetleName", "horrorBeetleNamePl", 0, 14, 22, {1, 8, 10, 12, 8, 10, 18}, 110, 0, {60, 20, 20, 20, 15}, {20, 20, 100, 30, 100, 10}, 8, 1,
     {{.verb = VERB_BITES, .animId = 183, .damageMin = 4, .damageMax = 9, .reach = 1, .inflicts = {{3, 15, 20}}, .threshold = 100}}},
    {8, FAM_BEETLES, "poisonBeetleName", "poisonBeetleNamePl", 0, 20, 30, {1, 9, 11, 13, 10, 12, 24}, 170, 0, {100, 25, 25, 25, 20}, {25, 25, 100, 35, 100, 15}, 11, 1,
     {{.verb = VERB_BITES, .animId = 183, .damageMin = 5, .damageMax = 11, .reach = 1, .elements = {{3, 8}}, .inflicts = {{0, 25, 25}}, .threshold = 100}}},
    // Wolves
    {9, FAM_WOLVES, "forestWolfName", "forestWolfNamePl", 0, 6, 10, {0, 12, 10, 10, 2, 7, 14}, 50, 0, {10, 5, 40, 5, 5}, {5, 5, 30, 5, 10, 0}, 3, 1,
     {{.verb = VERB_BITES, .animId = 186, .damageMin = 2, .damageMax = 5, .reach = 1, .threshold = 100}}},
    {10, FAM_WOLVES, "dreadWolfName", "dreadWolfNamePl", 0, 11, 17, {0, 13, 11, 11, 3, 9, 18}, 85, 0, {15, 5, 45, 5, 10}, {10, 10, 50, 10, 20, 5}, 6, 1,
     {{.verb = VERB_BITES, .animId = 186, .damageMin = 3, .damageMax = 7, .reach = 1, .inflicts = {{3, 10, 15}}, .threshold = 100}}},
    {11, FAM_WOLVES, "enragedWolfName", "enragedWolfNamePl", 0, 16, 24, {1, 14, 12, 12, 4, 11, 24}, 130, 0, {15, 10, 50, 10, 10}, {15, 10, 70, 10, 40, 5}, 9, 1,
     {{.verb = VERB_BITES, .animId = 186, .damageMin = 4, .damageMax = 9, .reach = 1, .threshold = 100}}},
    {12, FAM_WOLVES, "alphaWolfName", "alphaWolfNamePl", 0, 24, 34, {1, 15, 13, 13, 5, 13, 30}, 200, 0, {20, 10, 55, 10, 15}, {20, 15, 90, 15, 40, 10}, 13, 1,
     {{.verb = VERB_BITES, .animId = 186, .damageMin = 5, .damageMax = 12, .reach = 1, .inflicts = {{3, 15, 20}}, .threshold = 100}}},
    // Shkra
    {13, FAM_SHKRA, "shkraName", "shkraNamePl", 0, 12, 18, {0, 9, 10, 9, 6, 9, 22}, 90, 8, {5, 5, 5, 5, 5}, {10, 10, 20, 10, 10, 5}, 4, 1,
     {{.verb = VERB_ATTACKS, .animId = 189, .damageMin = 3, .damageMax = 8, .reach = 1, .threshold = 100}}},
    {14, FAM_SHKRA, "smashfaceName", "smashfaceNamePl", 0, 18, 26, {0, 9, 11, 10, 8, 11, 28}, 140, 12, {5, 5, 10, 5, 5}, {15, 10, 30, 10, 10, 10}, 7, 1,
     {{.verb = VERB_ATTACKS, .animId = 189, .damageMin = 4, .damageMax = 10, .reach = 1, .threshold = 100}}},
    {15, FAM_SHKRA, "maulerName", "maulerNamePl", 0, 26, 36, {1, 10, 12, 11, 10, 13, 34}, 210, 18, {10, 10, 10, 10, 5}, {20, 15, 40, 15, 15, 10}, 10, 1,
     {{.verb = VERB_ATTACKS, .animId = 189, .damageMin = 5, .damageMax = 13, .reach = 1, .threshold = 100}}},
    {16, FAM_SHKRA, "basherBeastName", "basherBeastNamePl", 0, 36, 50, {1, 10, 13, 12, 12, 16, 40}, 320, 25, {10, 10, 15, 10, 10}, {25, 20, 50, 20, 20, 15}, 14, 1,
     {{.verb = VERB_ATTACKS, .animId = 189, .damageMin = 7, .damageMax = 16, .reach = 1, .inflicts = {{3, 10, 15}}, .threshold = 100}}},
    // Razorleafs
    {17, FAM_RAZORLEAFS, "razorleafName", "razorleafNamePl", 0, 8, 12, {0, 5, 9, 6, 4, 6, 12}, 45, 0, {60, 0, 20, 10, 10}, {100, 50, 100, 100, 100, 20}, 3, 1,
     {{.verb = VERB_LASHES, .animId = 192, .damageMin = 2, .damageMax = 5, .reach = 2, .threshold = 100}}},
    {18, FAM_RAZORLEAFS, "fangflowerName", "fangflowerNamePl", 0, 12, 18, {0, 6, 10, 7, 5, 8, 16}, 75, 0, {70, 0, 25, 10, 10}, {100, 50, 100, 100, 100, 20}, 5, 1,
     {{.verb = VERB_LASHES, .animId = 192, .damageMin = 3, .damageMax = 7, .reach = 2, .elements = {{2, 4}}, .inflicts = {{0, 10, 10}}, .threshold = 100}}},
    {19, FAM_RAZORLEAFS, "bloodBloomName", "bloodBloomNamePl", 0, 18, 26, {1, 6, 11, 8, 6, 10, 22}, 120, 0, {75, 0, 30, 15, 15}, {100, 55, 100, 100, 100, 25}, 8, 1,
     {{.verb = VERB_LASHES, .animId = 192, .damageMin = 4, .damageMax = 9, .reach = 2, .threshold = 100}}},
    {20, FAM_RAZORLEAFS, "thornmawName", "thornmawNamePl", 0, 26, 36, {1, 7, 12, 9, 8, 12, 28}, 190, 0, {80, 5, 35, 15, 15}, {100, 60, 100, 100, 100, 30}, 11, 1,
     {{.verb = VERB_LASHES, .animId = 192, .damageMin = 6, .damageMax = 12, .reach = 2, .inflicts = {{2, 10, 10}}, .threshold = 100}}},
    {21, FAM_ANCIENT_THORN, "ancientThornName", "ancientThornNamePl", 0, 90, 120, {2, 8, 15, 12, 14, 18, 45}, 1400, 0, {90, 10, 50, 30, 30}, {100, 80, 100, 100, 100, 50}, 24, 1,
     {{.verb = VERB_LASHES, .animId = 195, .damageMin = 12, .damageMax = 24, .reach = 2, .elements = {{4, 10}}, .inflicts = {{2, 15, 15}}, .threshold = 100}}},
    // Swamp trolls
    {27, FAM_SWAMP_TROLLS, "swampTrollName", "swampTrollNamePl", 0, 28, 38, {0, 8, 12, 11, 8, 13, 30}, 240, 10, {40, 0, 30, 20, 10}, {20, 20, 40, 20, 20, 10}, 12, 1,
     {{.verb = VERB_THRUSTS_SPEAR, .animId = 204, .damageMin = 5, .damageMax = 12, .reach = 2, .threshold = 100}}},
    {28, FAM_SWAMP_TROLLS, "swampPikelordName", "swampPikelordNamePl", 0, 38, 50, {0, 9, 13, 12, 10, 15, 36}, 340, 15, {45, 0, 35, 20, 15}, {25, 20, 45, 20, 20, 15}, 15, 1,
     {{.verb = VERB_THRUSTS_SPEAR, .animId = 204, .damageMin = 7, .damageMax = 15, .reach = 2, .threshold = 100}}},
    {29, FAM_SWAMP_TROLLS, "swampBruteName", "swampBruteNamePl", 0, 50, 66, {1, 9, 14, 12, 12, 18, 42}, 480, 20, {50, 5, 35, 25, 15}, {30, 25, 50, 25, 25, 15}, 18, 1,
     {{.verb = VERB_THRUSTS_SPEAR, .animId = 204, .damageMin = 9, .damageMax = 18, .reach = 2, .threshold = 100}}},
    {30, FAM_SWAMP_TROLLS, "swampChiefName", "swampChiefNamePl", 0, 66, 86, {1, 10, 15, 13, 14, 20, 50}, 650, 40, {55, 5, 40, 25, 20}, {35, 30, 60, 30, 30, 20}, 22, 1,
     {{.verb = VERB_THRUSTS_SPEAR, .animId = 204, .damageMin = 11, .damageMax = 22, .reach = 2, .inflicts = {{3, 10, 15}}, .threshold = 100}}},
    // Corpses
    {31, FAM_CORPSES, "freshCorpseName", "freshCorpseNamePl", 0, 10, 16, {0, 4, 8, 5, 3, 8, 12}, 60, 0, {100, 0, 50, 10, 10}, {100, 100, 100, 100, 100, 10}, 3, 1,
     {{.verb = VERB_GRABS, .animId = 207, .damageMin = 2, .damageMax = 6, .reach = 1, .inflicts = {{2, 5, 10}}, .threshold = 100}}},
    {32, FAM_WALKING_CADAVER, "walkingCadaverName", "walkingCadaverNamePl", 0, 16, 24, {0, 4, 9, 6, 4, 10, 16}, 100, 0, {100, 0, 55, 10, 15}, {100, 100, 100, 100, 100, 10}, 6, 1,
     {{.verb = VERB_GRABS, .animId = 207, .damageMin = 3, .damageMax = 8, .reach = 1, .inflicts = {{2, 8, 10}}, .threshold = 100}}},
    {33, FAM_CORPSES, "cadTerrorName", "cadTerrorNamePl", 0, 24, 34, {1, 5, 10, 7, 5, 12, 22}, 160, 2, {100, 0, 60, 15, 15}, {100, 100, 100, 100, 100, 15}, 9, 1,
     {{.verb = VERB_GRABS, .animId = 207, .damageMin = 4, .damageMax = 10, .reach = 1, .inflicts = {{2, 10, 15}, {3, 10, 15}}, .threshold = 100}}},
    {34, FAM_CORPSES, "graveHorrorName", "graveHorrorNamePl", 0, 34, 48, {1, 5, 11, 8, 7, 14, 28}, 250, 5, {100, 5, 65, 15, 20}, {100, 100, 100, 100, 100, 20}, 13, 1,
     {{.verb = VERB_GRABS, .animId = 207, .damageMin = 6, .damageMax = 13, .reach = 1, .inflicts = {{2, 12, 15}, {3, 15, 20}}, .threshold = 100}}},
    // Tritoxa snakes
    {35, FAM_TRITOXA, "tritoxaName", "tritoxaNamePl", 0, 14, 22, {0, 13, 12, 13, 6, 9, 30}, 150, 0, {100, 5, 25, 10, 10}, {20, 20, 100, 50, 100, 30}, 10, 1,
     {{.verb = VERB_BITES, .animId = 210, .damageMin = 3, .damageMax = 8, .reach = 1, .elements = {{2, 5}}, .inflicts = {{0, 20, 20}}, .threshold = 100}}},
    {36, FAM_TRITOXA, "tritoxaViperName", "tritoxaViperNamePl", 0, 22, 32, {0, 14, 13, 14, 8, 11, 42}, 280, 0, {100, 10, 30, 15, 15}, {25, 30, 100, 70, 100, 40}, 16, 1,
     {{.verb = VERB_BITES, .animId = 210, .damageMin = 5, .damageMax = 12, .reach = 1, .elements = {{3, 8}}, .inflicts = {{0, 28, 25}}, .threshold = 100}}},
    {37, FAM_TRITOXA, "hydraSerpentName", "hydraSerpentNamePl", 0, 32, 48, {0, 15, 14, 16, 12, 13, 60}, 520, 0, {100, 10, 35, 15, 15}, {30, 40, 100, 90, 100, 55}, 24, 1,
     {{.verb = VERB_BITES, .animId = 210, .damageMin = 9, .damageMax = 18, .reach = 2, .elements = {{4, 10}}, .inflicts = {{0, 32, 30}, {2, 10, 15}}, .threshold = 100}}},
    {38, FAM_TRITOXA, "hexfangName", "hexfangsNamePl", 0, 45, 70, {0, 16, 15, 18, 16, 15, 81}, 870, 0, {100, 15, 40, 20, 20}, {40, 50, 100, 100, 100, 70}, 32, 1,
     {{.verb = VERB_BITES, .animId = 210, .damageMin = 14, .damageMax = 27, .reach = 2, .elements = {{5, 12}}, .inflicts = {{0, 40, 40}, {2, 15, 20}}, .threshold = 100}}},
    // Phantasmas
    {39, FAM_PHANTASMAS, "phantasmaName", "phantasmaNamePl", 0, 13, 18, {1, 12, 12, 14, 11, 9, 17}, 161, 0, {100, 85, 100, 100, 60}, {100, 100, 100, 100, 100, 30}, 2, 2,
     {{.verb = VERB_TOUCHES, .animId = 213, .damageMin = 6, .damageMax = 10, .reach = 1, .threshold = 75},
      {.verb = VERB_SCREAMS, .animId = 213, .reach = 3, .scope = ACTION_SCOPE_ALL, .inflicts = {{3, 30, 20}, {5, 20, 15}, {2, 20, 15}}, .threshold = 25, .special = 1}}},
    {40, FAM_PHANTASMAS, "mangledName", "mangledNamePl", 0, 18, 26, {1, 12, 13, 15, 12, 11, 24}, 260, 0, {100, 85, 100, 100, 62}, {100, 100, 100, 100, 100, 30}, 8, 2,
     {{.verb = VERB_TOUCHES, .animId = 213, .damageMin = 8, .damageMax = 13, .reach = 1, .threshold = 75},
      {.verb = VERB_SCREAMS, .animId = 213, .reach = 3, .scope = ACTION_SCOPE_ALL, .inflicts = {{3, 32, 22}, {5, 22, 16}, {2, 22, 16}}, .threshold = 25, .special = 1}}},
    {41, FAM_PHANTASMAS, "angryPhantomName", "angryPhantomNamePl", 0, 26, 36, {2, 13, 14, 16, 13, 13, 32}, 400, 0, {100, 88, 100, 100, 65}, {100, 100, 100, 100, 100, 35}, 15, 2,
     {{.verb = VERB_TOUCHES, .animId = 213, .damageMin = 10, .damageMax = 17, .reach = 1, .threshold = 75},
      {.verb = VERB_SCREAMS, .animId = 213, .reach = 3, .scope = ACTION_SCOPE_ALL, .inflicts = {{3, 35, 25}, {5, 25, 18}, {2, 25, 18}}, .threshold = 25, .special = 1}}},
    {42, FAM_PHANTASMAS, "ascShadowName", "ascShadowNamePl", 0, 36, 50, {2, 14, 15, 18, 14, 15, 40}, 620, 0, {100, 90, 100, 100, 70}, {100, 100, 100, 100, 100, 40}, 22, 2,
     {{.verb = VERB_TOUCHES, .animId = 213, .damageMin = 13, .damageMax = 22, .reach = 1, .inflicts = {{4, 15, 15}}, .threshold = 75},
      {.verb = VERB_SCREAMS, .animId = 213, .reach = 3, .scope = ACTION_SCOPE_ALL, .inflicts = {{3, 40, 30}, {5, 30, 20}, {2, 30, 20}}, .threshold = 25, .special = 1}}},
    // Skeletons
    {43, FAM_SKELETONS, "skeletonName", "skeletonNamePl", 0, 15, 22, {0, 8, 11, 10, 8, 10, 25}, 140, 5, {100, 10, 75, 15, 20}, {100, 100, 100, 100, 100, 10}, 6, 1,
     {{.verb = VERB_SWINGS_SWORD, .animId = 216, .damageMin = 4, .damageMax = 9, .reach = 1, .threshold = 100}}},
    {44, FAM_SKELETONS, "skeletonLordName", "skeletonLordNamePl", 0, 22, 32, {0, 9, 12, 11, 10, 12, 32}, 230, 10, {100, 15, 75, 15, 20}, {100, 100, 100, 100, 100, 15}, 11, 1,
     {{.verb = VERB_SWINGS_SWORD, .animId = 216, .damageMin = 5, .damageMax = 12, .reach = 1, .threshold = 100}}},
    {45, FAM_SKELETONS, "skeletonWarlordName", "skeletonWarlordNamePl", 0, 32, 45, {1, 9, 13, 12, 13, 14, 40}, 360, 18, {100, 20, 80, 20, 20}, {100, 100, 100, 100, 100, 20}, 17, 1,
     {{.verb = VERB_SWINGS_SWORD, .animId = 216, .damageMin = 7, .damageMax = 15, .reach = 1, .inflicts = {{3, 10, 15}}, .threshold = 100}}},
    {46, FAM_SKELETONS, "skeletonHellguardName", "skeletonHellguardNamePl", 0, 45, 62, {1, 10, 14, 14, 16, 17, 50}, 560, 30, {100, 30, 80, 20, 25}, {100, 100, 100, 100, 100, 25}, 25, 1,
     {{.verb = VERB_SWINGS_SWORD, .animId = 216, .damageMin = 9, .damageMax = 20, .reach = 1, .elements = {{}, {3, 8}}, .threshold = 100}}},
    // Bilebite and the defiled wolves
    {22, FAM_BILEBITE, "bilebiteName", "bilebiteNamePl", 1, 60, 80, {2, 12, 14, 14, 8, 14, 35}, 900, 60, {100, 20, 40, 40, 30}, {40, 40, 100, 30, 50, 40}, 14, 2,
     {{.verb = VERB_BITES, .animId = 198, .damageMin = 8, .damageMax = 16, .reach = 1, .elements = {{6, 12}}, .inflicts = {{0, 40, 30}}, .threshold = 50},
      {.verb = VERB_SCRATCHES, .animId = 198, .damageMin = 6, .damageMax = 12, .reach = 1, .elements = {{4, 8}}, .inflicts = {{0, 30, 25}}, .threshold = 50}}},
    {23, FAM_DEFILED_WOLVES, "defWolfName", "defWolfNamePl", 0, 20, 28, {0, 14, 13, 13, 6, 12, 30}, 220, 0, {40, 20, 40, 15, 20}, {20, 20, 80, 20, 50, 10}, 12, 1,
     {{.verb = VERB_BITES, .animId = 201, .damageMin = 5, .damageMax = 10, .reach = 1, .elements = {{2, 5}}, .inflicts = {{0, 20, 15}}, .threshold = 100}}},
    {24, FAM_DEFILED_WOLVES, "infernalWolfName", "infernalWolfNamePl", 0, 28, 38, {0, 15, 14, 14, 8, 14, 38}, 340, 0, {40, 60, 20, 15, 20}, {20, 20, 85, 20, 50, 10}, 16, 1,
     {{.verb = VERB_BITES, .animId = 201, .damageMin = 6, .damageMax = 13, .reach = 1, .elements = {{}, {3, 7}}, .threshold = 100}}},
    {25, FAM_DEFILED_WOLVES, "defAlphaName", "defAlphaNamePl", 0, 38, 52, {1, 16, 15, 15, 10, 16, 46}, 500, 0, {45, 25, 40, 20, 25}, {25, 25, 90, 25, 55, 15}, 20, 1,
     {{.verb = VERB_BITES, .animId = 201, .damageMin = 8, .damageMax = 16, .reach = 1, .elements = {{3, 7}}, .inflicts = {{0, 25, 20}}, .threshold = 100}}},
    {26, FAM_DEFILED_WOLVES, "demonicHellhoundName", "demonicHellhoundNamePl", 0, 52, 70, {1, 17, 16, 16, 12, 19, 56}, 760, 0, {50, 80, 20, 20, 30}, {30, 30, 100, 30, 60, 20}, 28, 1,
     {{.verb = VERB_BITES, .animId = 201, .damageMin = 10, .damageMax = 20, .reach = 1, .elements = {{}, {5, 12}}, .inflicts = {{3, 15, 20}}, .threshold = 100}}},
    // CrudCreeps
    {56, FAM_CRUD_CREEPS, "crudCreepName", "crudCreepNamePl", 0, 18, 26, {0, 4, 10, 6, 4, 9, 18}, 150, 0, {100, 20, 30, 10, 10}, {100, 100, 100, 100, 100, 50}, 8, 1,
     {{.verb = VERB_BITES, .animId = 228, .damageMin = 3, .damageMax = 7, .reach = 1, .elements = {{2, 4}}, .inflicts = {{0, 20, 15}}, .threshold = 100}}},
    {57, FAM_CRUD_CREEPS, "dungDevilName", "dungDevilNamePl", 0, 26, 36, {0, 5, 11, 7, 6, 11, 24}, 240, 0, {100, 25, 30, 10, 15}, {100, 100, 100, 100, 100, 55}, 12, 1,
     {{.verb = VERB_BITES, .animId = 228, .damageMin = 4, .damageMax = 9, .reach = 1, .elements = {{3, 6}}, .inflicts = {{0, 25, 20}}, .threshold = 100}}},
    {58, FAM_CRUD_CREEPS, "crawlingMuckName", "crawlingMuckNamePl", 0, 36, 50, {1, 5, 12, 8, 8, 13, 30}, 370, 0, {100, 30, 35, 15, 15}, {100, 100, 100, 100, 100, 60}, 16, 1,
     {{.verb = VERB_BITES, .animId = 228, .damageMin = 6, .damageMax = 12, .reach = 1, .elements = {{3, 7}}, .inflicts = {{0, 30, 20}, {2, 10, 10}}, .threshold = 100}}},
    {59, FAM_CRUD_CREEPS, "acidWasteName", "acidWasteNamePl", 0, 50, 68, {1, 6, 13, 9, 10, 15, 38}, 560, 0, {100, 35, 40, 15, 20}, {100, 100, 100, 100, 100, 65}, 21, 1,
     {{.verb = VERB_BITES, .animId = 228, .damageMin = 8, .damageMax = 15, .reach = 1, .elements = {{4, 9}}, .inflicts = {{0, 35, 25}}, .threshold = 100}}},
    // Spiders
    {60, FAM_SPIDERS, "giantSpiderName", "giantSpiderNamePl", 0, 20, 30, {0, 12, 12, 12, 6, 10, 30}, 200, 0, {80, 0, 10, 10, 10}, {20, 30, 60, 30, 40, 20}, 10, 1,
     {{.verb = VERB_BITES, .animId = 231, .damageMin = 4, .damageMax = 9, .reach = 1, .elements = {{2, 5}}, .inflicts = {{0, 20, 20}, {2, 10, 10}}, .threshold = 100}}},
    {61, FAM_SPIDERS, "fireWebName", "fireWebNamePl", 0, 30, 42, {0, 13, 13, 13, 8, 12, 38}, 330, 0, {80, 60, 0, 10, 10}, {25, 35, 65, 30, 45, 25}, 14, 1,
     {{.verb = VERB_BITES, .animId = 231, .damageMin = 5, .damageMax = 11, .reach = 1, .elements = {{}, {3, 7}}, .inflicts = {{2, 12, 12}}, .threshold = 100}}},
    {62, FAM_SPIDERS, "azureFangName", "azureFangNamePl", 0, 42, 58, {1, 14, 14, 14, 10, 14, 46}, 500, 0, {80, 0, 60, 20, 15}, {30, 40, 70, 35, 50, 30}, 18, 1,
     {{.verb = VERB_BITES, .animId = 231, .damageMin = 7, .damageMax = 14, .reach = 1, .elements = {{}, {}, {3, 8}}, .inflicts = {{2, 14, 15}}, .threshold = 100}}},
    {63, FAM_SPIDERS, "leggedTerrorName", "leggedTerrorNamePl", 0, 58, 78, {1, 15, 15, 16, 12, 17, 56}, 760, 0, {90, 20, 20, 20, 20}, {35, 45, 80, 40, 55, 35}, 24, 1,
     {{.verb = VERB_BITES, .animId = 231, .damageMin = 9, .damageMax = 18, .reach = 1, .elements = {{5, 10}}, .inflicts = {{0, 30, 25}, {2, 18, 18}}, .threshold = 100}}},
    // Skeleton mages: a staff and a spell
    {64, FAM_SKELETON_MAGES, "skeletonMageName", "skeletonMageNamePl", 0, 13, 20, {0, 8, 11, 10, 9, 9, 40}, 180, 5, {75, 0, 75, 15, 75}, {50, 45, 100, 100, 100, 10}, 2, 2,
     {{.verb = VERB_SWINGS_STAFF, .animId = 234, .damageMin = 4, .damageMax = 9, .reach = 2, .inflicts = {{3, 15, 20}}, .threshold = 50},
      {.verb = VERB_MAGIC_MISSILE, .animId = 235, .reach = 3, .scope = ACTION_SCOPE_ONE, .elements = {{}, {}, {}, {}, {5, 10}}, .threshold = 50, .special = 1, .effectId = 11, .castSoundId = 30, .impactSoundId = 31}}},
    {65, FAM_SKELETON_MAGES, "lichWizardName", "lichWizardNamePl", 0, 20, 30, {0, 9, 12, 11, 10, 10, 48}, 300, 10, {80, 5, 80, 20, 80}, {55, 50, 100, 100, 100, 15}, 14, 2,
     {{.verb = VERB_SWINGS_STAFF, .animId = 234, .damageMin = 5, .damageMax = 10, .reach = 2, .inflicts = {{3, 18, 20}}, .threshold = 50},
      {.verb = VERB_MAGIC_MISSILE, .animId = 235, .reach = 3, .scope = ACTION_SCOPE_ONE, .elements = {{}, {}, {}, {}, {7, 14}}, .threshold = 50, .special = 1}}},
    {66, FAM_SKELETON_MAGES, "skeletonPriestName", "skeletonPriestNamePl", 0, 30, 42, {1, 9, 13, 12, 11, 11, 55}, 450, 15, {80, 10, 80, 20, 80}, {60, 55, 100, 100, 100, 20}, 20, 2,
     {{.verb = VERB_SWINGS_STAFF, .animId = 234, .damageMin = 6, .damageMax = 12, .reach = 2, .inflicts = {{3, 20, 20}}, .threshold = 50},
      {.verb = VERB_MAKE_WOUNDS, .animId = 235, .damageMin = 8, .damageMax = 16, .reach = 3, .scope = ACTION_SCOPE_ONE, .threshold = 50, .special = 1}}},
    {67, FAM_SKELETON_MAGES, "ancientBonesageName", "ancientBonesageNamePl", 0, 42, 58, {1, 10, 14, 13, 13, 12, 62}, 650, 25, {85, 10, 90, 25, 85}, {65, 60, 100, 100, 100, 25}, 25, 2,
     {{.verb = VERB_SWINGS_STAFF, .animId = 234, .damageMin = 7, .damageMax = 14, .reach = 2, .inflicts = {{3, 22, 25}}, .threshold = 50},
      {.verb = VERB_FREEZING_TOUCH, .animId = 235, .reach = 3, .scope = ACTION_SCOPE_ONE, .elements = {{}, {}, {10, 20}}, .inflicts = {{2, 15, 15}}, .threshold = 50, .special = 1}}},
    {68, FAM_SKELETON_MAGES, "teeVaeBraeDeechName", "teeVaeBraeDeechNamePl", 0, 58, 80, {2, 11, 15, 14, 15, 14, 70}, 950, 40, {90, 15, 90, 30, 90}, {70, 65, 100, 100, 100, 30}, 30, 2,
     {{.verb = VERB_SWINGS_STAFF, .animId = 234, .damageMin = 9, .damageMax = 16, .reach = 2, .inflicts = {{3, 25, 25}}, .threshold = 50},
      {.verb = VERB_MAGIC_MISSILE, .animId = 235, .reach = 3, .scope = ACTION_SCOPE_ONE, .elements = {{}, {}, {}, {}, {12, 24}}, .threshold = 50, .special = 1}}},
    // Mako
    {69, FAM_CORPSES, "makoName", "makoNamePl", 1, 110, 140, {2, 7, 14, 10, 10, 18, 45}, 2200, 100, {100, 10, 70, 20, 25}, {100, 100, 100, 100, 100, 30}, 30, 1,
     {{.verb = VERB_GRABS, .animId = 207, .damageMin = 12, .damageMax = 24, .reach = 1, .inflicts = {{2, 20, 20}}, .threshold = 100}}},
    // Crocodiles
    {70, FAM_CROCS, "giantCrocName", "giantCrocNamePl", 0, 40, 55, {0, 8, 13, 12, 14, 16, 40}, 420, 0, {30, 10, 10, 30, 10}, {20, 20, 60, 20, 20, 30}, 14, 1,
     {{.verb = VERB_BITES, .animId = 238, .damageMin = 8, .damageMax = 16, .reach = 1, .threshold = 100}}},
    {71, FAM_CROCS, "leviathanName", "leviathanNamePl", 0, 55, 75, {0, 9, 14, 13, 16, 18, 48}, 620, 0, {100, 10, 10, 30, 10}, {25, 25, 65, 25, 25, 35}, 19, 1,
     {{.verb = VERB_BITES, .animId = 238, .damageMin = 10, .damageMax = 20, .reach = 1, .elements = {{4, 9}}, .inflicts = {{0, 30, 25}}, .threshold = 100}}},
    {72, FAM_CROCS, "gatorName", "gatorNamePl", 0, 75, 100, {1, 10, 15, 14, 18, 20, 56}, 900, 0, {40, 10, 10, 100, 15}, {30, 30, 70, 30, 30, 40}, 24, 1,
     {{.verb = VERB_BITES, .animId = 238, .damageMin = 12, .damageMax = 24, .reach = 1, .elements = {{}, {}, {}, {5, 12}}, .inflicts = {{2, 10, 15}}, .threshold = 100}}},
    {73, FAM_CROCS, "devourerName", "devourerNamePl", 0, 100, 130, {1, 10, 16, 15, 20, 23, 64}, 1250, 0, {60, 5, 20, 30, 20}, {35, 35, 75, 35, 35, 45}, 30, 1,
     {{.verb = VERB_BITES, .animId = 238, .damageMin = 15, .damageMax = 30, .reach = 1, .elements = {{5, 10}}, .inflicts = {{0, 30, 25}}, .threshold = 100}}},
    // Gorookhs
    {78, FAM_GOROOKHS, "gorookhName", "gorookhNamePl", 0, 90, 130, {0, 6, 14, 10, 14, 22, 50}, 1200, 40, {10, 10, 20, 10, 10}, {30, 30, 50, 30, 30, 20}, 20, 1,
     {{.verb = VERB_SWINGS_MACE, .animId = 241, .damageMin = 14, .damageMax = 28, .reach = 1, .threshold = 100}}},
    {79, FAM_GOROOKHS, "forestGorookhName", "forestGorookhNamePl", 0, 130, 180, {0, 7, 15, 11, 16, 25, 58}, 2100, 60, {15, 10, 25, 10, 10}, {35, 35, 60, 30, 35, 25}, 30, 1,
     {{.verb = VERB_SWINGS_MACE, .animId = 241, .damageMin = 18, .damageMax = 34, .reach = 1, .threshold = 100}}},
    {80, FAM_GOROOKHS, "mountainGorookhName", "mountainGorookhNamePl", 0, 200, 280, {1, 7, 16, 12, 19, 28, 66}, 3800, 90, {15, 15, 40, 15, 15}, {45, 45, 70, 35, 45, 35}, 42, 1,
     {{.verb = VERB_SWINGS_MACE, .animId = 241, .damageMin = 22, .damageMax = 42, .reach = 1, .inflicts = {{3, 15, 20}}, .threshold = 100}}},
    {81, FAM_GOROOKHS, "yeOldeGorookhName", "yeOldeGorookhNamePl", 0, 320, 450, {1, 8, 18, 14, 22, 32, 76}, 7500, 150, {20, 20, 40, 20, 20}, {50, 50, 80, 40, 50, 40}, 60, 1,
     {{.verb = VERB_SWINGS_MACE, .animId = 241, .damageMin = 28, .damageMax = 55, .reach = 1, .inflicts = {{3, 20, 25}}, .threshold = 100}}},
    // Ghost of Halardo
    {82, FAM_PHANTASMAS, "ghostOfHalardoName", "ghostOfHalardoName", 1, 150, 190, {3, 15, 17, 20, 16, 18, 55}, 3500, 0, {100, 95, 100, 100, 75}, {100, 100, 100, 100, 100, 60}, 40, 1,
     {{.verb = VERB_TOUCHES, .animId = 213, .damageMin = 18, .damageMax = 30, .reach = 1, .inflicts = {{3, 30, 30}}, .threshold = 100}}},
    // Root walkers
    {83, FAM_ROOT_WALKERS, "rootWalkerName", "rootWalkerNamePl", 0, 50, 70, {0, 5, 12, 9, 14, 15, 40}, 550, 0, {70, 0, 30, 20, 10}, {100, 60, 100, 100, 100, 40}, 16, 1,
     {{.verb = VERB_GRABS, .animId = 244, .damageMin = 8, .damageMax = 15, .reach = 2, .inflicts = {{2, 10, 15}}, .threshold = 100}}},
    {84, FAM_ROOT_WALKERS, "theHeartOfBarkName", "theHeartOfBarkNamePl", 0, 70, 95, {0, 5, 13, 10, 16, 17, 48}, 800, 0, {70, 0, 30, 20, 20}, {100, 65, 100, 100, 100, 45}, 22, 1,
     {{.verb = VERB_GRABS, .animId = 244, .damageMin = 10, .damageMax = 19, .reach = 2, .inflicts = {{2, 12, 15}}, .threshold = 100}}},
    {85, FAM_ROOT_WALKERS, "elderWoodSpiritName", "elderWoodSpiritNamePl", 0, 95, 125, {1, 6, 14, 11, 18, 19, 56}, 1150, 0, {75, 5, 35, 25, 40}, {100, 70, 100, 100, 100, 50}, 28, 1,
     {{.verb = VERB_GRABS, .animId = 244, .damageMin = 12, .damageMax = 23, .reach = 2, .inflicts = {{2, 14, 18}}, .threshold = 100}}},
    {86, FAM_ROOT_WALKERS, "woodenSoulWardenName", "woodenSoulWardenNamePl", 0, 125, 165, {1, 6, 15, 12, 20, 22, 64}, 1650, 0, {80, 5, 40, 25, 40}, {100, 75, 100, 100, 100, 55}, 34, 1,
     {{.verb = VERB_GRABS, .animId = 244, .damageMin = 15, .damageMax = 28, .reach = 2, .inflicts = {{2, 16, 20}}, .threshold = 100}}},
    // Antelions
    {88, FAM_ANTELIONS, "antelionScarabName", "antelionScarabNamePl", 0, 30, 42, {0, 10, 13, 14, 12, 12, 36}, 320, 0, {60, 20, 20, 20, 15}, {20, 20, 100, 30, 100, 20}, 12, 1,
     {{.verb = VERB_BITES, .animId = 247, .damageMin = 6, .damageMax = 12, .reach = 1, .threshold = 100}}},
    {89, FAM_ANTELIONS, "antelionWeevilName", "antelionWeevilPl", 0, 42, 58, {0, 11, 14, 15, 14, 14, 44}, 480, 0, {70, 20, 20, 20, 15}, {25, 25, 100, 35, 100, 25}, 16, 1,
     {{.verb = VERB_BITES, .animId = 247, .damageMin = 7, .damageMax = 14, .reach = 1, .elements = {{2, 5}}, .inflicts = {{0, 20, 20}}, .threshold = 100}}},
    {90, FAM_ANTELIONS, "venomAntelionName", "venomAntelionNamePl", 0, 58, 78, {1, 11, 15, 16, 16, 16, 52}, 700, 0, {100, 20, 20, 20, 20}, {30, 30, 100, 40, 100, 30}, 21, 1,
     {{.verb = VERB_BITES, .animId = 247, .damageMin = 9, .damageMax = 17, .reach = 1, .elements = {{4, 9}}, .inflicts = {{0, 30, 25}}, .threshold = 100}}},
    {91, FAM_ANTELIONS, "antelionDemonName", "antelionDemonNamePl", 0, 78, 105, {1, 12, 16, 17, 18, 19, 60}, 1000, 0, {80, 60, 20, 25, 25}, {35, 35, 100, 45, 100, 35}, 27, 1,
     {{.verb = VERB_BITES, .animId = 247, .damageMin = 11, .damageMax = 22, .reach = 1, .elements = {{}, {4, 10}}, .inflicts = {{3, 15, 20}}, .threshold = 100}}},
    // The named foes, always identified
    {92, FAM_PANORIUS, "panoriusName", "panoriusNamePl", 1, 120, 140, {0, 12, 14, 10, 24, 14, 60}, 4500, 250, {10, 0, 0, 0, 0}, {50, 0, 50, 0, 25, 99}, 0, 1,
     {{.verb = VERB_SWINGS_SWORD, .animId = 250, .damageMin = 24, .damageMax = 60, .reach = 1, .threshold = 100}}},
    {93, FAM_BIMTHAR, "bimtharName", "bimtharNamePl", 1, 60, 80, {0, 14, 13, 14, 8, 12, 50}, 1500, 50, {5, 5, 5, 5, 5}, {30, 20, 40, 20, 30, 20}, 0, 2,
     {{.verb = VERB_KICKS, .animId = 253, .damageMin = 6, .damageMax = 14, .reach = 1, .threshold = 50},
      {.verb = VERB_PUNCHES, .animId = 254, .damageMin = 5, .damageMax = 12, .reach = 1, .inflicts = {{2, 10, 10}}, .threshold = 50}}},
    {94, FAM_WARDEN, "wardenName", "wardenNamePl", 1, 90, 110, {0, 11, 14, 12, 16, 16, 55}, 2500, 120, {10, 30, 0, 0, 10}, {40, 30, 60, 30, 30, 50}, 0, 1,
     {{.verb = VERB_SWINGS_TORCH, .animId = 257, .damageMin = 10, .damageMax = 20, .reach = 1, .elements = {{}, {4, 10}}, .inflicts = {{3, 15, 15}}, .threshold = 100}}},
    {95, FAM_ARTHAR, "artharName", "artharNamePl", 1, 200, 260, {2, 12, 17, 16, 20, 24, 70}, 6000, 200, {100, 25, 80, 30, 50}, {100, 100, 100, 100, 100, 80}, 0, 1,
     {{.verb = VERB_GRABS, .animId = 260, .damageMin = 20, .damageMax = 40, .reach = 1, .inflicts = {{2, 20, 20}, {3, 20, 25}}, .threshold = 100}}},
    // Birds
    {96, FAM_RAVENS, "blackRavenName", "blackRavenNamePl", 0, 8, 12, {0, 16, 12, 16, 2, 6, 20}, 70, 0, {10, 5, 10, 5, 5}, {10, 10, 40, 20, 20, 0}, 4, 1,
     {{.verb = VERB_CLAWS, .animId = 263, .damageMin = 2, .damageMax = 5, .reach = 2, .threshold = 100}}},
    {97, FAM_RAVENS, "birdOfAcidName", "birdOfAcidNamePl", 0, 12, 18, {0, 17, 13, 17, 3, 8, 26}, 120, 0, {60, 5, 10, 5, 5}, {15, 15, 45, 20, 25, 5}, 8, 1,
     {{.verb = VERB_CLAWS, .animId = 263, .damageMin = 3, .damageMax = 7, .reach = 2, .elements = {{2, 5}}, .inflicts = {{0, 15, 15}}, .threshold = 100}}},
    {98, FAM_RAVENS, "devilRookName", "devilRookNamePl", 0, 18, 26, {1, 18, 14, 18, 4, 10, 32}, 190, 0, {20, 50, 10, 5, 10}, {20, 20, 50, 25, 30, 10}, 12, 1,
     {{.verb = VERB_CLAWS, .animId = 263, .damageMin = 4, .damageMax = 9, .reach = 2, .elements = {{}, {2, 6}}, .inflicts = {{3, 10, 15}}, .threshold = 100}}},
    {99, FAM_RAVENS, "flyingParalyxName", "flyingParalyxNamePl", 0, 26, 36, {1, 19, 15, 19, 5, 12, 40}, 290, 0, {20, 10, 10, 50, 15}, {25, 25, 55, 30, 35, 15}, 16, 1,
     {{.verb = VERB_CLAWS, .animId = 263, .damageMin = 5, .damageMax = 11, .reach = 2, .elements = {{}, {}, {}, {2, 6}}, .inflicts = {{2, 20, 20}}, .threshold = 100}}},
};

// Adds up the action counts at compile time, so the pool size can be checked without running the
// game. Of the 85 monsters, 15 have two actions (the rats, the phantasmas other than the ghost of
// Halardo, Bilebite, the skeleton mages and Bimthar) and 70 have one: 30 + 70 = 100.
constexpr int CountBuiltInActions() {
    int n = 0;
    for (const ActorRow& row : kActorRows) n += row.actionCount;
    return n;
}
constexpr int kBuiltInActionCount = 100;
// BuildBuiltInActorDefs hands out pool entries with a running index and no bounds check; this
// assertion is what keeps that index inside gBuiltInActions. Adding a monster or an action stops
// the build here until the constant is raised to the new total.
static_assert(CountBuiltInActions() == kBuiltInActionCount);

// Static storage, so pointers from GetBuiltInActorDef stay valid for the whole run and must not be
// freed. A second build refills the same objects, and a pointer held from before then sees the new
// contents.
ActorDef gBuiltInActors[kBuiltInActorCount];
// Holds the actions of all monsters back to back, in row order. The defs only point into it, so no
// def owns its actions and nothing here may be freed through one.
ActorAction gBuiltInActions[kBuiltInActionCount];

// Packs a row into the flat byte layout that SetActorActionParams takes, using the PARAM_ offsets.
// The caller passes an uninitialised buffer, so clearing it first matters: a byte that no line
// below writes would otherwise hold leftover stack data.
void FillActionParams(const ActionRow& row, uint8_t params[kActionParamSize]) {
    for (int i = 0; i < kActionParamSize; ++i) params[i] = 0;
    params[PARAM_DAMAGE_MIN] = row.damageMin;
    params[PARAM_DAMAGE_MAX] = row.damageMax;
    params[PARAM_REACH] = row.reach;
    // A strike hits one member whatever its row says, while a special action keeps its own scope.
    // The phantasma's touch therefore gets ACTION_SCOPE_ONE although its row leaves the scope 0,
    // and its scream keeps ACTION_SCOPE_ALL.
    params[PARAM_SCOPE] = row.special ? row.scope : static_cast<uint8_t>(ACTION_SCOPE_ONE);
    for (int e = 0; e < kElementCount; ++e) {
        // Minimum and maximum sit side by side, two bytes per element. For the skeleton
        // hellguard's {{}, {3, 8}}, element 1 puts 3 at PARAM_ELEMENTS + 2 and 8 at PARAM_ELEMENTS
        // + 3, while the bytes of element 0 stay 0.
        params[PARAM_ELEMENTS + 2 * e] = row.elements[e][0];
        params[PARAM_ELEMENTS + 2 * e + 1] = row.elements[e][1];
    }
    for (int t = 0; t < 3; ++t) {
        // Three bytes per entry: kind, chance, strength. The second entry of the phantasma's
        // scream, {5, 20, 15}, lands at PARAM_INFLICTS + 3, + 4 and + 5. Unused entries are copied
        // as zeros, and their chance of 0 marks them as empty.
        for (int b = 0; b < 3; ++b) params[PARAM_INFLICTS + 3 * t + b] = row.inflicts[t][b];
    }
    params[PARAM_THRESHOLD] = row.threshold;
    // The row flags the exception and the parameters flag the normal case, so the meaning is
    // turned round: special 0 gives strike 1, and any nonzero special gives strike 0.
    params[PARAM_STRIKE] = row.special ? 0 : 1;
}

// Takes the array by reference, so a buffer of another size does not compile and sizeof covers the
// whole array rather than a pointer. The text is a copy: changing gLanguage later does not alter
// verbs already written.
void CopyVerb(char (&out)[kActorVerbSize + 1], uint8_t verb) {
    std::memset(out, 0, sizeof out);
    // Column 1 is used for Slovenian only; any other language value falls back to the English
    // column.
    const uint8_t column = gLanguage == LANGUAGE_SLOVENIAN ? 1 : 0;
    // Copies at most kActorVerbSize characters into a buffer one byte longer. strncpy adds no
    // terminator when the text fills the limit, so the last byte, zeroed by the memset, ends the
    // string; a longer verb is cut rather than overrunning.
    std::strncpy(out, kActorVerbTexts[verb][column], kActorVerbSize);
}

}  // namespace

// Rebuilds everything from the constant tables. The action index starts again at 0 on each call,
// so a repeated call overwrites the same defs and actions instead of running past the pool, and it
// is also the way to get the verbs in a newly chosen language.
void BuildBuiltInActorDefs() {
    int nextAction = 0;
    for (int i = 0; i < kBuiltInActorCount; ++i) {
        const ActorRow& row = kActorRows[i];
        const ActorFamily& family = kFamilies[row.family];
        ActorDef* def = &gBuiltInActors[i];
        // Takes the values that differ per monster together with the kind and unidentified names
        // of its family. The unique flag, animations, icon and sounds are not among the arguments,
        // which is why they are assigned separately below.
        InitActorDef(def, row.id, 1, family.kind, row.nameKey, row.pluralKey, family.unidentifiedNameKey,
                     family.unidentifiedPluralKey, row.hpMin, row.hpMax, row.stats, row.experience, row.gold, 0,
                     row.resistances, row.specialResistances, row.identifyLevel);
        def->unique = row.unique;
        def->idleAnimId = family.idleAnimId;
        def->hitAnimId = family.hitAnimId;
        def->deathAnimId = kActorDeathAnimId;
        def->iconFrame = family.iconFrame;
        def->battleCrySoundId = family.battleCrySoundId;
        def->hitSoundId = family.hitSoundId;
        def->attackSoundId = family.attackSoundId;
        // Goes by actionCount and not by the array size, so the empty second row of a one-action
        // monster uses up no pool entry.
        for (int a = 0; a < row.actionCount; ++a) {
            const ActionRow& actionRow = row.actions[a];
            // The index runs on across monsters. The four rats take entries 0 to 7 in pairs, so
            // the first beetle, in slot 4, gets entry 8; a monster's pool position cannot be
            // worked out from its slot alone.
            ActorAction* action = &gBuiltInActions[nextAction++];
            CopyVerb(action->verb, actionRow.verb);
            action->spareByte = 0;
            // Comes from the action row and not from the family, so that a monster's two actions
            // can have different animations.
            action->animId = actionRow.animId;
            action->effectId = actionRow.effectId;
            uint8_t params[kActionParamSize];
            FillActionParams(actionRow, params);
            SetActorActionParams(action, params, actionRow.castSoundId, actionRow.impactSoundId);
            // Stores the address of the pool entry, so a later change to that entry shows through
            // the def. The order within the row is kept: for a skeleton mage, action 0 is the
            // staff and action 1 the spell.
            def->actions[a] = action;
        }
    }
    // Runs as a separate pass after the loop, when every def already has its idle, hit and death
    // animation ids and its action pointers. Called before those assignments, it would work on a
    // def that is only partly filled.
    for (ActorDef& def : gBuiltInActors) ResetActorDefAnimations(&def);
}

// Takes the slot in table order, not the monster id: index 21 returns the swamp troll with id 27.
// Valid indexes are 0 to 84; a negative index or one from 85 up gives nullptr, so callers must
// check the result when the index may be out of range.
ActorDef* GetBuiltInActorDef(int index) {
    if (index < 0 || index >= kBuiltInActorCount) return nullptr;
    // Makes no check that the build has run. Before BuildBuiltInActorDefs a valid index still
    // returns a non-null pointer, but to a def without its monster data, so a null test cannot
    // stand in for the correct call order.
    return &gBuiltInActors[index];
}
