// The secret-button table.
#include "world/secret_buttons.h"

#include "world/record_lookup.h"

// Holds the wall-button table, fills a record from the caller's values and finds one by id. The
// search ends at the first slot with id -1, so records have to follow each other from slot 0.
std::array<SecretButton, kSecretButtonSlots> gSecretButtons;

void InitSecretButton(SecretButton* button, int32_t id, int32_t map, int32_t x, int32_t y, int32_t side,
                      int32_t action, int32_t lock, int32_t targetMap, int32_t targetX, int32_t targetY,
                      const SpriteImage* picture, int32_t sound) {
    if (!button) return;
    button->id = id;
    button->map = map;
    button->x = x;
    button->y = y;
    button->side = side;
    button->action = action;
    button->lock = lock;
    button->targetMap = targetMap;
    button->targetX = targetX;
    button->targetY = targetY;
    button->picture = picture;
    button->sound = sound;
    button->screenX = 0;
    button->screenY = 0;
    button->pressed = 0;
}

SecretButton* FindSecretButtonById(int32_t id) {
    // Ids below 1 give null without a scan.
    return FindPackedRecordById(gSecretButtons, id);
}
