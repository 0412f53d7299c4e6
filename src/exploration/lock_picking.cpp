// Lock-picking stand-in.
#include "exploration/lock_picking.h"

void StartLockPicking(LockRecord*) {}
