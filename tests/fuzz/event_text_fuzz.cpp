// Feeds arbitrary page texts and member names through the event panel's text: the scout's prefix, the member
// names, the 999-byte bound and the typing cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "exploration/cell_triggers.h"
#include "exploration/event_panel.h"
#include "party/party.h"
#include "raylib.h"
#include "world/events.h"

namespace {

// Splits each input into a scout difficulty byte, a byte that picks a timer and a buffer size, a
// fixed block of member names, and page text from whatever is left. The page is built once into a
// full buffer and cut at several timer values; its raw bytes then go through name substitution
// alone. A missing terminator or a cut longer than its source aborts.
constexpr size_t kNameBytes = kPartySize * (kCharacterNameSize - 1);

void CheckText(const char* text, size_t size) {
    const void* end = std::memchr(text, 0, size);
    if (!end) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetTraceLogLevel(LOG_NONE);
    if (size < 2 + kNameBytes) return 0;
    static Character members[kPartySize];
    for (int i = 0; i < kPartySize; ++i) {
        members[i] = Character{};
        std::memcpy(members[i].name, data + 2 + static_cast<size_t>(i) * (kCharacterNameSize - 1), kCharacterNameSize - 1);
        members[i].name[kCharacterNameSize - 1] = '\0';
        members[i].hitPoints = 1;
        members[i].physicalSkills[SKILL_SCOUTING] = static_cast<uint8_t>(i + 1);
        gParty.members[i] = &members[i];
    }
    const char* page = reinterpret_cast<const char*>(data + 2 + kNameBytes);
    const size_t pageSize = size - 2 - kNameBytes;
    std::vector<char> text(page, page + pageSize);
    text.push_back('\0');

    EventRecord* event = NewAreaEvent(1, 1, 1, 0, 0, 1, 1, 0);
    AddEventText(event, text.data());
    event->scoutDifficulty = data[0];
    static char full[kEventTextSize];
    static char shown[kEventTextSize];
    BuildEventPageText(*event, 1, full, kEventTextSize);
    CheckText(full, sizeof full);
    if (std::strlen(full) > kEventTextSize - 1) std::abort();
    // The last value runs from -20 to 235: a byte of 0 gives a negative timer, 255 one above 180.
    for (int32_t timer : {180, 179, 100, 2, 1, 0, static_cast<int32_t>(data[1]) - 20}) {
        CutTypedText(full, timer, shown, kEventTextSize);
        CheckText(shown, sizeof shown);
        if (std::strlen(shown) > std::strlen(full)) std::abort();
    }
    // The names alone, in place in a buffer of any size.
    static char small[64];
    // Runs from 1 to 64; a byte of 64 gives 1, which leaves room for the terminator only.
    const size_t cap = 1 + data[1] % sizeof small;
    // The fill wipes zeros left by earlier inputs, so a terminator found within cap comes from
    // this run.
    std::memset(small, 'z', sizeof small);
    const size_t copy = pageSize < cap - 1 ? pageSize : cap - 1;
    std::memcpy(small, page, copy);
    small[copy] = '\0';
    SubstituteMemberNames(small, cap);
    CheckText(small, cap);
    FreeEvent(event);
    // These pointers lead into this function's static array, so the party is emptied before
    // returning.
    for (Character*& member : gParty.members) member = nullptr;
    return 0;
}
