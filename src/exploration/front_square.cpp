// Front-square stand-ins: nothing is used, and the floor-item strip keeps what it holds.
#include "exploration/front_square.h"

void InteractWithFront() {}
void ListFloorItemsAt(int32_t, int32_t, int32_t) {}
