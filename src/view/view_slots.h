// The view-slot name tables: every 2D picture of a graphics set is named from a set prefix and a slot name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kClassicSlotCount = 14;
inline constexpr int kFullSlotCount = 38;
inline constexpr int kFloorObjectSlotCount = 21;
inline constexpr int kChestSlotCount = 19;
inline constexpr int kFloorPositionCount = 25;

// Layout flag of wall, fountain and portcullis sets: loaders take the classic table when it is not 0,
// getters read the classic array only when it is exactly 1.
inline constexpr uint8_t kClassicLayout = 1;

// Loaders of wall, fountain and portcullis sets: store the flag and a non-zero code; returns the layout
// loaded (kClassicLayout for any flag but 0, else 0).
template <typename Set>
uint8_t StoreLayoutAndCode(Set* set, uint8_t code, uint8_t classic) {
    set->classic = classic;
    if (code != 0) set->code = code;
    return classic != 0 ? kClassicLayout : 0;
}

// Getters: item slot of the classic items when the flag is exactly 1, else of the full items; null for a
// slot outside the array read.
template <typename ClassicItems, typename FullItems>
auto SelectViewSlot(uint8_t classic, ClassicItems& classicItems, FullItems& fullItems, uint8_t slot) {
    using Pointer = decltype(&classicItems[0]);
    if (classic == kClassicLayout) return slot < classicItems.size() ? &classicItems[slot] : Pointer{};
    return slot < fullItems.size() ? &fullItems[slot] : Pointer{};
}

extern const std::array<const char*, kClassicSlotCount> ClassicViewSlots;
extern const std::array<const char*, kFullSlotCount> FullViewSlots;
extern const std::array<const char*, kFloorObjectSlotCount> FloorObjectSlots;
// Only the five centre entries (0, 1, 4, 7, 12) name pictures; the others are empty strings.
extern const std::array<const char*, kChestSlotCount> ChestSlots;
extern const std::array<int, 5> kChestCentreSlots;
extern const std::array<int, 5> kFloorObjectCentreSlots;
// Far row first, the party's own cell last.
extern const std::array<const char*, kFloorPositionCount> FloorPositions;

// printf into a fixed buffer; false when the text did not fit (the buffer then holds an empty string).
[[gnu::format(printf, 3, 4)]] bool FormatEntryName(char* out, size_t outSize, const char* format, ...);
