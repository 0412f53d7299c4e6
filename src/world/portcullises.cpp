// The portcullis table.
#include "world/portcullises.h"

#include "world/world_sound.h"

// Keeps the gate table, finds gates by id and starts their movement. Raise, lower and toggle only
// set a direction and clear the tick; the frame stays as it is.
std::array<PortcullisRecord, kPortcullisSlots> gPortcullises;

void InitPortcullisRecord(PortcullisRecord* portcullis) {
    if (portcullis) *portcullis = PortcullisRecord{};
}

PortcullisRecord* FindPortcullisById(uint8_t id) {
    for (PortcullisRecord& portcullis : gPortcullises) {
        // An id of 0 or below ends the scan, so a record behind a gap is not found.
        if (portcullis.id <= 0) break;
        // Id 257 also answers to 1; the lower slot wins when two ids share their low bits.
        if ((portcullis.id & 0xFF) == id) return &portcullis;
    }
    return nullptr;
}

namespace {

void StartMoving(PortcullisRecord* portcullis, int8_t direction) {
    portcullis->direction = direction;
    portcullis->tick = 0;
}

}  // namespace

void RaisePortcullis(PortcullisRecord* portcullis, uint8_t silent) {
    if (!portcullis || portcullis->frame != 0 || portcullis->direction != 0) return;
    StartMoving(portcullis, 1);
    if (!silent) PlayWorldSound(kPortcullisSound);
}

void LowerPortcullis(PortcullisRecord* portcullis, uint8_t silent) {
    if (!portcullis || portcullis->frame != portcullis->lastFrame || portcullis->direction != 0) return;
    StartMoving(portcullis, -1);
    if (!silent) PlayWorldSound(kPortcullisSound);
}

void TogglePortcullis(PortcullisRecord* portcullis, uint8_t silent) {
    if (!portcullis) return;
    if (portcullis->direction != 0) {
        // The frame is kept, so a gate turned at frame 2 goes back from there.
        StartMoving(portcullis, static_cast<int8_t>(-portcullis->direction));
    } else if (portcullis->frame == 0) {
        StartMoving(portcullis, 1);
    } else if (portcullis->frame == portcullis->lastFrame) {
        StartMoving(portcullis, -1);
    }
    if (!silent) PlayWorldSound(kPortcullisSound);
}
