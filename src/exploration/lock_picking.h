// Lock picking (stand-in until the lock-picking screen exists).
#pragma once

struct LockRecord;

// Sets up the lock-picking screen on a lock; the caller switches to it.
void StartLockPicking(LockRecord* lock);
