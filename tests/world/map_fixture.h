// Puts the global map table back to free, never-reset slots between tests.
#pragma once

#include "world/map_record.h"

inline void ClearMapTable() {
    for (MapRecord& map : gMaps) {
        map.id = 0;
        OpenAllMapCells(&map);
        map.cells.present = 0;
        map.encounterStepCounter = 0;
    }
}
