// First-match lookups by id over the fixed world tables.
#pragma once

#include <cstdint>

// The first record with this id; ids below 1 (the free markers and "none") find nothing.
template <typename Table>
auto FindRecordById(Table& table, int32_t id) -> decltype(&table[0]) {
    if (id < 1) return nullptr;
    for (auto& record : table) {
        if (record.id == id) return &record;
    }
    return nullptr;
}

// The same for tables packed from slot 0: the scan stops at the first free slot (id -1).
template <typename Table>
auto FindPackedRecordById(Table& table, int32_t id) -> decltype(&table[0]) {
    if (id < 1) return nullptr;
    for (auto& record : table) {
        if (record.id == -1) break;
        if (record.id == id) return &record;
    }
    return nullptr;
}
