// Effect animations: the registry-made table and the players of the effect archive's numbered pictures.
#include "view/effect_anims.h"

#include "assets/anim_registry.h"
#include "assets/gfx_registry.h"
#include "assets/sprite.h"
#include "view/set_pictures.h"
#include "view/trap_effects.h"
#include "view/view_slots.h"

// Builds two tables of animations searched by id, one from registry animations and one from
// numbered pictures in an archive. LoadEffectAnimations refills the registry table, empties the
// battle table, then goes through kEffectRows; each row loads its pictures, rebuilds one player
// and, if it has a battle id, takes the next battle entry. Battle entries point at players in
// static storage, so the pointers stay valid over a second load while the frames behind them
// change.
std::array<EffectAnimation, kEffectAnimationCount> gEffectAnimations;
std::array<BattleEffect, kBattleEffectCount> gBattleEffects;
SpriteAnimPlayer gCutAnimation = {};

namespace {

// Set by the longest row, which has 17 pictures; a longer row would write past the end of its
// picture array.
constexpr int kMaxEffectPictures = 17;
constexpr uint8_t kFlagSecond = 2;

// Registry animations in table order: shuriken, arrow, healing potion, knife, stone.
constexpr std::array<int16_t, 5> kRegistryEffects = {2, 3, 38, 5, 4};

struct EffectRow {
    const char* format;
    int pictures;
    int step;  // 0: start times 60 x (n - 1) / 8
    int32_t length;
    int32_t battleId;      // 0: none
    int flagFrom, flagTo;  // frames (from 1) with flag 2; 0: none
};

// Row order matters: the constants below pick rows 9, 10 and 11 by position, so a row inserted
// above them shifts those numbers. Length is not always pictures times step: the paralyze row has
// 4 pictures 5 apart, the last starting at 15, in a length of 25.
constexpr EffectRow kEffectRows[] = {
    {"mmissile-mm%d.png", 11, 3, 33, 1, 0, 0},
    {"elblast-eb%d.png", 7, 3, 21, 2, 0, 0},
    {"mknives-mk%d.png", 4, 6, 24, 3, 0, 0},
    {"frtouch-ft%d.png", 7, 3, 21, 4, 0, 0},
    {"heal-heal%d.png", 16, 3, 48, 5, 0, 0},
    {"mkwounds-mw%d.png", 11, 3, 33, 6, 1, 11},
    {"acidatt-aa%d.png", 12, 3, 36, 7, 9, 12},
    {"mindcr-mc%d.png", 11, 3, 33, 8, 0, 0},
    {"pdarts-pd%d.png", 9, 3, 27, 9, 0, 0},
    {"mmissile-trap%d.png", 6, 3, 18, 0, 0, 0},
    {"pdarts-trap%d.png", 6, 3, 18, 0, 0, 0},
    {"cutani%d.png", 8, 0, 60, 0, 0, 0},
    {"callskel-cs%d.png", 17, 4, 68, 10, 10, 17},
    {"mon-frtouch-ft%d.png", 7, 3, 21, 11, 0, 0},
    {"fireball-fb%d.png", 9, 3, 27, 12, 0, 0},
    {"elarrow-ea%d.png", 6, 3, 18, 13, 0, 0},
    {"terror-ter%d.png", 5, 5, 25, 14, 0, 0},
    {"acidbomb-ab%d.png", 8, 3, 24, 15, 0, 0},
    {"bless-bl%d.png", 5, 5, 25, 16, 0, 0},
    {"blflash-bf%d.png", 6, 4, 24, 17, 0, 0},
    {"confusion-co%d.png", 5, 5, 25, 18, 0, 0},
    {"enstrike-es%d.png", 7, 5, 35, 19, 0, 0},
    {"lightstrike-ls%d.png", 4, 6, 24, 20, 0, 0},
    {"paralyze-pa%d.png", 4, 5, 25, 21, 0, 0},
};
constexpr int kEffectRowCount = static_cast<int>(sizeof kEffectRows / sizeof kEffectRows[0]);
constexpr int kTrap1Row = 9;
constexpr int kTrap2Row = 10;
constexpr int kCutRow = 11;

// One player and its pictures per row; the trap and cutting rows use their named players.
std::array<SpriteAnimPlayer, kEffectRowCount> sEffectPlayers;
std::array<std::array<SpriteImage*, kMaxEffectPictures>, kEffectRowCount> sEffectPictures{};

SpriteAnimPlayer* PlayerOfRow(int row) {
    if (row == kTrap1Row) return &gMagicMissileTrapEffect;
    if (row == kTrap2Row) return &gPoisonDartsTrapEffect;
    if (row == kCutRow) return &gCutAnimation;
    return &sEffectPlayers[row];
}

void LoadRegistryEffects() {
    // The whole table is reset first, since only the first five entries are filled again; the rest
    // stay inactive with id -1.
    for (EffectAnimation& e : gEffectAnimations) {
        e.id = -1;
        e.animationId = 0;
        InitGfxAnimPlayer(&e.player);
        e.active = 0;
    }
    for (size_t k = 0; k < kRegistryEffects.size(); ++k) {
        EffectAnimation& e = gEffectAnimations[k];
        e.id = kRegistryEffects[k];
        e.animationId = kRegistryEffects[k];
        InitGfxAnimPlayerFromAnim(e.animationId, &e.player);
        e.active = 1;
    }
    // Runs after the players are set up, because the frame counts and picture ids come from them.
    for (EffectAnimation& e : gEffectAnimations) {
        if (e.active != 1) continue;
        for (int f = 0; f < e.player.frameCount; ++f) EnsureGfxLoaded(e.player.frameGfxId[f]);
    }
}

void LoadEffectRow(int row, const char* archive, int* nextBattleEffect) {
    const EffectRow& r = kEffectRows[row];
    auto& pictures = sEffectPictures[row];
    char entry[kEntryNameSize];
    for (int n = 1; n <= r.pictures; ++n) {
        SpriteImage** holder = &pictures[n - 1];
        // A name that cannot be built empties the holder, so no picture of an earlier load stays
        // in its place.
        if (FormatEntryName(entry, sizeof entry, r.format, n)) {
            ReplaceSetPictureRef(holder, archive, entry);
        } else {
            FreeSpriteImage(holder);
        }
    }
    SpriteAnimPlayer* player = PlayerOfRow(row);
    // The pictures were replaced just before, so until this reset the player's old frames may
    // point at released ones; do not draw it in between.
    InitSpriteAnimPlayer(player);
    player->length = r.length;
    for (int n = 1; n <= r.pictures; ++n) {
        // A step of 3 gives 0, 3, 6 and so on. The cutting row spreads 60 over 8 pictures and
        // multiplies before the whole-number division, which gives 0, 7, 15, 22, 30, 37, 45 and
        // 52.
        const int32_t start = r.step > 0 ? (n - 1) * r.step : r.length * (n - 1) / r.pictures;
        AddSpriteAnimFrame(player, pictures[n - 1], start, 0, 1.0f, 0.0f);
        // Pictures count from 1 and markers from 0, so a row flagged from 9 to 12 sets markers 8
        // to 11.
        if (r.flagFrom > 0 && n >= r.flagFrom && n <= r.flagTo) player->frameMarker[n - 1] = kFlagSecond;
    }
    if (r.battleId > 0 && *nextBattleEffect < kBattleEffectCount) {
        // Rows with battle id 0 do not advance the counter, so the table has no gaps: row 12, with
        // id 10, lands at index 9.
        gBattleEffects[*nextBattleEffect] = BattleEffect{r.battleId, player};
        ++*nextBattleEffect;
    }
}

}  // namespace

EffectAnimation* FindEffectAnimationById(int32_t id) {
    for (EffectAnimation& e : gEffectAnimations) {
        // Unused entries hold id -1, so without the active check a search for -1 would return one
        // of them.
        if (e.id == id && e.active != 0) return &e;
    }
    return nullptr;
}

BattleEffect* FindBattleEffectById(int32_t id) {
    for (BattleEffect& e : gBattleEffects) {
        // Free entries have id 0; the animation check keeps a search for 0 from returning one.
        if (e.id == id && e.animation) return &e;
    }
    return nullptr;
}

void LoadEffectAnimations(const char* effectArchive) {
    LoadRegistryEffects();
    gBattleEffects.fill(BattleEffect{});
    int next = 0;
    for (int row = 0; row < kEffectRowCount; ++row) LoadEffectRow(row, effectArchive, &next);
}
