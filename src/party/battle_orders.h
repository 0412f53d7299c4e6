// The orders a party member carries into a battle round.
#pragma once

#include <cstdint>

enum BattleOrder : uint8_t {
    ORDER_NORMAL_ATTACK = 0,
    ORDER_GO_BERSERK = 1,
    ORDER_PUNCH = 2,
    ORDER_KICK = 3,
    ORDER_CAST_SPELL = 4,
    ORDER_SHOOT = 5,
    ORDER_PLAY_INSTRUMENT = 6,
    ORDER_HIDE = 7,
    ORDER_FORTIFY = 8,
    ORDER_WARDANCE = 9,
    ORDER_USE_ITEM = 10,
    ORDER_DEFEND_COUNTER = 11,
    ORDER_THROW = 12,
};
inline constexpr int kBattleOrderCount = 13;

// The order buttons' list: place of each order code in it, and the names by place {English, Slovenian}.
inline constexpr uint8_t kBattleOrderPlaces[kBattleOrderCount] = {2, 0, 8, 5, 6, 9, 7, 4, 3, 12, 11, 1, 10};
inline constexpr const char* kBattleOrderNames[kBattleOrderCount][2] = {
    {"Go Berserk!", ""},     {"Defend & Counter", ""}, {"Normal Attack", ""},
    {"Fortify", ""},         {"Hide", ""},             {"Kick", ""},
    {"Cast Spell", ""},      {"Play Instrument", ""},  {"Punch", ""},
    {"Shoot", ""},           {"Throw", ""},            {"Use Item / Switch Equipment", ""},
    {"Jester's Wardance", ""},
};
