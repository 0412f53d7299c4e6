// The game's built-in animations: strikes, spell effects, world and screen decorations, monsters.
#include <cstdio>

#include "assets/anim_registry.h"

namespace {

// Frame k shows GFX firstGfx + k from k * step; the length is frames * step.
void RegisterSequence(int id, const char* name, int32_t category, int firstGfx, int frames, int step, bool loop) {
    // RegisterAnim sets the entry's frame count and length back to 0, so a second run for the same
    // id rebuilds the frames instead of adding to them.
    RegisterAnim(id, name, category);
    for (int k = 0; k < frames; ++k) {
        // A cell of -1 means the whole picture. ANI_ID_SWOOSH (434, 5 frames, step 3) gets GFX 434
        // to 438 at 0, 3, 6, 9 and 12.
        AddAnimFrame(id, static_cast<uint16_t>(firstGfx + k), k * step, -1, 1.0f, 0.0f, 1);
    }
    // AddAnimFrame alone would leave the length at the last start plus 1, 13 for ANI_ID_SWOOSH; 5
    // * 3 = 15 gives the last frame its full share. This has to follow RegisterAnim, which zeroes
    // the length.
    SetAnimLength(id, frames * step);
    if (loop) SetAnimLoop(id, 1);
}

struct SequenceRow {
    int id;
    const char* name;
    int firstGfx;
    int frames;
};

// Ids and names repeat the AnimId constants in the header by hand, so a change on one side needs
// the same change on the other.
constexpr SequenceRow kStrikes[] = {
    {1, "ANI_ID_SWOOSH", 434, 5}, {2, "ANI_ID_SHURIKEN", 324, 7}, {3, "ANI_ID_ARROW", 416, 6},
    {4, "ANI_ID_STONE", 422, 6},  {5, "ANI_ID_KNIFE", 428, 6},
};

constexpr SequenceRow kSpellEffects[] = {
    {15, "ANI_ID_MAGIC_MISSILE", 195, 11},
    {16, "ANI_ID_ELECTRO_BLAST", 222, 7},
    {17, "ANI_ID_MAGIC_KNIVES", 229, 4},
    {18, "ANI_ID_FREEZING_TOUCH", 233, 7},
    {19, "ANI_ID_FIREBALL", 240, 9},
    {20, "ANI_ID_ELARROW", 249, 6},
    {21, "ANI_ID_TERROR", 255, 5},
    {22, "ANI_ID_ENERGY_STRIKE", 260, 7},
    {23, "ANI_ID_HEAL", 206, 16},
    {24, "ANI_ID_MAKE_WOUNDS", 267, 11},
    {25, "ANI_ID_BLESS", 331, 5},
    {26, "ANI_ID_PARALYZE", 336, 5},
    {27, "ANI_ID_LIGHTNING_STRIKE", 346, 4},
    {28, "ANI_ID_ACID_ATTACK", 278, 12},
    {29, "ANI_ID_MIND_CRUSH", 290, 11},
    {30, "ANI_ID_POISON_DARTS", 301, 9},
    {31, "ANI_ID_CALL_SKELETON", 383, 17},
    {32, "ANI_ID_CONFUSION", 341, 5},
    {33, "ANI_ID_ACID_BOMB", 310, 8},
    {34, "ANI_ID_BLINDING_FLASH", 318, 6},
    {35, "ANI_ID_MONSTER_FREEZING_TOUCH", 350, 7},
    {36, "ANI_ID_MUSIC", 357, 15},
    {37, "ANI_ID_WARDANCE", 372, 11},
    {38, "ANI_ID_HEAL_POTION", 400, 16},
};

struct HutDecoration {
    int id;
    const char* name;
    int gfx;
};

constexpr HutDecoration kHutDecorations[] = {
    {159, "hut_front1_flower_a", 541},   {160, "hut_front1_flower_b", 542}, {161, "hut_front1_book", 543},
    {162, "hut_front1_reflection", 544}, {163, "hut_front2_flower_a", 545}, {164, "hut_front2_flower_b", 546},
    {165, "hut_front2_book", 547},       {166, "hut_front2_reflection", 548}, {167, "hut_sidel_flower", 549},
    {168, "hut_sidel_book", 550},        {169, "hut_sidel_reflection", 551}, {170, "hut_sider_flower", 552},
    {171, "hut_sider_book", 553},        {172, "hut_sider_reflection", 554},
};

// The name is only a stem: RegisterActorAnims adds _idle, _hit and _attack to it for three
// consecutive ids.
struct ActorSheet {
    int firstId;  // idle; hit and attack follow
    const char* name;
    int sheet;
};

// First ids advance by 3, except after skeleton_mage and prisoner, where 235 and 254 are left free
// for the second attacks registered in RegisterMonsterAnims. A new row needs three ids that
// nothing else uses.
constexpr ActorSheet kActorSheets[] = {
    {178, "giant_rat", 566},       {181, "mutated_beetle", 568}, {184, "forest_wolf", 569},
    {187, "shkra", 570},           {190, "razorleaf", 572},      {193, "ancient_thorn", 573},
    {196, "bilebite", 567},        {199, "defiled_wolf", 574},   {202, "swamp_troll", 575},
    {205, "fresh_corpse", 576},    {208, "tritoxa", 577},        {211, "phantasma", 578},
    {214, "skeleton", 579},        {217, "devil_bug", 580},      {220, "mikolash", 571},
    {223, "ghost", 581},           {226, "crud_creep", 582},     {229, "giant_spider", 583},
    {232, "skeleton_mage", 584},   {236, "giant_croc", 585},     {239, "gorookh", 587},
    {242, "root_walker", 588},     {245, "antelion_scarab", 589}, {248, "panorius", 590},
    {251, "prisoner", 591},        {255, "warden", 592},         {258, "arthar", 593},
    {261, "black_raven", 594},
};

struct CellFrame {
    int32_t cell;
    int32_t start;
};

// Frames that are cells of one monster sheet.
void RegisterSheetAnim(int id, const char* name, int sheet, const CellFrame* frames, int count, int32_t length) {
    RegisterAnim(id, name, ANIM_CAT_ACTORS);
    for (int k = 0; k < count; ++k) {
        // The GFX id is the same for each frame; only the cell changes from one to the next.
        AddAnimFrame(id, static_cast<uint16_t>(sheet), frames[k].start, frames[k].cell, 1.0f, 0.0f, 1);
    }
    SetAnimLength(id, length);
}

// Idle shows cell 0 or 1, switching to a random one now and then.
void RegisterIdleAnim(int id, const char* name, int sheet, int32_t secondStart, int32_t length) {
    // While random frames are on, the player ignores the start counts and the length; they would
    // matter only with the flag off.
    const CellFrame frames[] = {{0, 0}, {1, secondStart}};
    RegisterSheetAnim(id, name, sheet, frames, 2, length);
    // From the 20th update after the last pick, each update has a 1 in 15 chance of a new pick, so
    // picks come about 34 updates apart. A pick may land on the cell already shown. In this mode a
    // pass never ends, so no loop flag is needed.
    SetAnimRandomFrames(id, 1, 15, 20);
}

void RegisterActorAnims(const ActorSheet& actor) {
    // One buffer serves all three names because RegisterAnim copies the text into its entry.
    char name[kAnimNameSize];
    snprintf(name, sizeof name, "%s_idle", actor.name);
    RegisterIdleAnim(actor.firstId, name, actor.sheet, 60, 120);

    const CellFrame hit[] = {{2, 0}};
    snprintf(name, sizeof name, "%s_hit", actor.name);
    RegisterSheetAnim(actor.firstId + 1, name, actor.sheet, hit, 1, 60);

    snprintf(name, sizeof name, "%s_attack", actor.name);
    // Id 263 is the attack of black_raven (261 + 2), which has three cells at 0, 20 and 40. The
    // other actors show cell 3 from 0 and cell 4 from 40.
    if (actor.firstId + 2 == 263) {
        const CellFrame raven[] = {{3, 0}, {4, 20}, {5, 40}};
        RegisterSheetAnim(263, name, actor.sheet, raven, 3, 60);
    } else {
        const CellFrame attack[] = {{3, 0}, {4, 40}};
        RegisterSheetAnim(actor.firstId + 2, name, actor.sheet, attack, 2, 60);
    }
}

void RegisterWorldAnims() {
    // Five frames of step 4 start at 0 to 16 with length 20. Without a loop the player stops with
    // its last frame still current.
    RegisterSequence(139, "ANI_ID_DOOR_DUNGEON", ANIM_CAT_WORLD, 439, 5, 4, false);
    RegisterSequence(140, "ANI_ID_DOOR_CITY", ANIM_CAT_WORLD, 444, 5, 4, false);
    char name[kAnimNameSize];
    // Ids 141 to 144 share GFX 449 to 452 and differ only in id and name, as do 145 and 146 below
    // with GFX 453 to 458.
    for (int i = 0; i < 4; ++i) {
        snprintf(name, sizeof name, "teleport_1_%d", i);
        RegisterSequence(141 + i, name, ANIM_CAT_WORLD, 449, 4, 3, true);
    }
    for (int i = 0; i < 2; ++i) {
        snprintf(name, sizeof name, "teleport_end_1_%d", i);
        RegisterSequence(145 + i, name, ANIM_CAT_WORLD, 453, 6, 3, false);
    }
    RegisterSequence(147, "ANI_ID_FALLS", ANIM_CAT_WORLD, 561, 3, 6, true);
    RegisterSequence(148, "ANI_ID_LAVA_FLOOR", ANIM_CAT_WORLD, 484, 3, 8, true);

    // Named place holders without frames.
    const char* const empty[] = {"mouse_shkra", "tel_c1", "tel_c2", "tel_l0", "tel_r0"};
    // The bound must match the array above. A player made from one of these ids has no frames, so
    // its updates do nothing and it draws nothing.
    for (int i = 0; i < 5; ++i) {
        RegisterAnim(149 + i, empty[i], ANIM_CAT_WORLD);
        SetAnimLength(149 + i, 1);
    }
    for (int i = 0; i < 5; ++i) {
        snprintf(name, sizeof name, "cursed_camp_%d", i);
        RegisterSequence(154 + i, name, ANIM_CAT_WORLD, 555, 5, 3, true);
    }
    // Hut decorations start themselves now and then while idle.
    for (const HutDecoration& hut : kHutDecorations) {
        RegisterSequence(hut.id, hut.name, ANIM_CAT_WORLD, hut.gfx, 1, 1, false);
        // The player counts 200 idle updates first; from the 201st on, each has a 1 in 200 chance
        // of starting the one-frame pass. When the pass ends, the idle count begins again from 0.
        SetAnimAutoTrigger(hut.id, 1, 200, 200);
    }
}

void RegisterScreenAnims() {
    RegisterSequence(173, "ANI_ID_TITLE_STAR", ANIM_CAT_UI, 728, 8, 6, true);
    RegisterSequence(174, "ANI_ID_CAMP_FIRE", ANIM_CAT_UI, 814, 9, 6, true);
    RegisterSequence(175, "ANI_ID_SNOW", ANIM_CAT_UI, 828, 5, 8, true);
    RegisterSequence(176, "orb_animation", ANIM_CAT_UI, 39, 1, 1, false);
}

void RegisterMonsterAnims() {
    CellFrame die[10];
    // Cells 0 to 9 start at 0, 5 and so on up to 45; the length of 50 gives the last one its five
    // counts too.
    for (int k = 0; k < 10; ++k) die[k] = {k, k * 5};
    RegisterSheetAnim(177, "actor_die", 565, die, 10, 50);

    for (const ActorSheet& actor : kActorSheets) RegisterActorAnims(actor);

    // The second attacks use the ids left free in kActorSheets and cells 5 and 6 of the same
    // sheets, so the sheet numbers here must stay equal to those in the table.
    const CellFrame mageAttack2[] = {{5, 0}, {6, 20}};
    RegisterSheetAnim(235, "skeleton_mage_attack2", 584, mageAttack2, 2, 40);
    const CellFrame prisonerAttack2[] = {{5, 0}, {6, 40}};
    RegisterSheetAnim(254, "prisoner_attack2", 591, prisonerAttack2, 2, 60);

    RegisterIdleAnim(264, "npc_panorius_idle", 595, 30, 60);
    RegisterIdleAnim(265, "npc_prisoner_idle", 596, 30, 60);
    RegisterIdleAnim(266, "npc_warden_idle", 597, 30, 60);
}

}  // namespace

// Clear the registry before this call, not after it: clearing later would wipe the table, and
// RegisterAnim keeps loop, random and auto-start settings left from an earlier use of an id.
void RegisterBuiltinAnims() {
    for (const SequenceRow& row : kStrikes) {
        RegisterSequence(row.id, row.name, ANIM_CAT_PHYSICAL, row.firstGfx, row.frames, 3, false);
    }
    for (const SequenceRow& row : kSpellEffects) {
        RegisterSequence(row.id, row.name, ANIM_CAT_SPELLS, row.firstGfx, row.frames, 3, false);
    }
    RegisterWorldAnims();
    RegisterScreenAnims();
    RegisterMonsterAnims();
}
