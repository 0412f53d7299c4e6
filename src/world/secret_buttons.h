// Hidden buttons on cell walls.
#pragma once

#include <array>
#include <cstdint>

struct SpriteImage;

inline constexpr int kSecretButtonSlots = 999;

struct SecretButton {
    int32_t id = -1;              // -1: free
    int32_t map = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t screenX = 0;          // where the 2D view draws it, from its origin
    int32_t screenY = 0;
    int32_t side = 0;
    uint8_t pressed = 0;
    int32_t action = 0;           // 1 opens the target cell, 2 unlocks the lock
    int32_t lock = -1;            // LockRecord id for action 2; -1 none
    int32_t targetMap = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    const SpriteImage* picture = nullptr;
    int32_t sound = 0;
};

// Packed from slot 0: scans stop at the first free slot.
extern std::array<SecretButton, kSecretButtonSlots> gSecretButtons;

// Fills those fields; the screen position becomes 0 and the button is not pressed.
void InitSecretButton(SecretButton* button, int32_t id, int32_t map, int32_t x, int32_t y, int32_t side,
                      int32_t action, int32_t lock, int32_t targetMap, int32_t targetX, int32_t targetY,
                      const SpriteImage* picture, int32_t sound);
SecretButton* FindSecretButtonById(int32_t id);
