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
