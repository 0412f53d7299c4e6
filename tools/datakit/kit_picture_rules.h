// Sizes of the placeholder pictures by entry-name pattern.
#pragma once

#include <cstdint>

#include "assets/packer.h"
#include "raylib.h"

inline constexpr uint8_t KIT_ANY_ARCHIVE = 255;

enum KitPictureStyle : uint8_t {
    PIC_TILE,        // one flat box per frame, labelled with the name or the frame number
    PIC_BLANK,       // fully transparent
    PIC_OVERLAY,     // transparent but for a small labelled box (layers stacked at (0, 0))
    PIC_TOOLTIP,     // a tooltip piece: rows 0-1 edge, 2-11 body, 12 edge
    PIC_VIEW_FRAME,  // opaque, with the 2D view's place (110, 49, 420 x 261) left clear
    PIC_OUTLINE,     // a 2-pixel frame, clear inside; brighter the higher the last number of the name
};

// A picture of columns x rows frames of frameWidth x frameHeight pixels (a single picture is 1 x 1).
struct KitPictureRule {
    uint8_t archive;  // PackArchiveId or KIT_ANY_ARCHIVE
    const char* pattern;
    int16_t frameWidth, frameHeight;
    uint8_t columns, rows;
    uint8_t style;
    Color color;  // alpha 0: the colour of the name's group
    const char* rowLabels = nullptr;  // "|"-separated labels drawn on each row's frames in place of numbers
};

int CountKitPictureRules();
const KitPictureRule* GetKitPictureRule(int index);
// The first rule whose archive and pattern match the entry; null when none does.
const KitPictureRule* FindKitPictureRule(const PackEntry& entry);
