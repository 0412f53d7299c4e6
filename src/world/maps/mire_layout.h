// The block layout of map 10 (x 11..38, y 29..36) that maps 17, 19 and 27 reuse with their own wall codes.
#pragma once

#include <cstdint>

struct MapRecord;

// Places the layout's blocks on rows fromRow..36, code A and code B standing for the layout's two kinds.
void PlaceMireLayout(MapRecord* map, uint8_t codeA, uint8_t codeB, int32_t fromRow);
