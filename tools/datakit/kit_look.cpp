// The look the role table and the drawing routines share.
#include "kit_look.h"

#include "kit_contrast.h"

Color KitMaterialColour(uint8_t material) {
    switch (material) {
        case MAT_PARCHMENT: return kKitParchment;
        case MAT_WOOD: return kKitWood;
        case MAT_METAL: return kKitMetal;
        case MAT_BOOK: return kKitParchment;
        case MAT_RADIAL: return kKitWood;
        default: return kKitStone;
    }
}

// Searches outward from base in steps of 1%, so the first colour that passes is the smallest
// change; step 0 tests base itself and step 100 tests plain black and white.
Color ChooseKitBodyColour(const char* entryName, Color base, int column) {
    // Darker first: the game's text is mostly light.
    for (int step = 0; step <= 100; ++step) {
        const float amount = static_cast<float>(step) / 100.0f;
        const Color darker = KitTone(base, -amount);
        if (KitBodyMeetsContrast(entryName, darker, column)) return darker;
        const Color lighter = KitTone(base, amount);
        if (KitBodyMeetsContrast(entryName, lighter, column)) return lighter;
    }
    // Reached when not even black or white passes, so the result can still fail the contrast test.
    return base;
}

int KitButtonState(const KitFrame& f) {
    switch (f.param) {
        case STATES_BY_COLUMN: return f.columns > 1 ? f.column % 4 : 0;
        case STATES_BY_ROW: return f.rows > 1 ? f.row % 4 : 0;
        // Columns 0 and 1 give state 0, columns 4 and 5 give state 2, and column 8 starts again at
        // 0.
        case STATES_PAIRED: return (f.column / 2) % 4;
        default: return 0;
    }
}
