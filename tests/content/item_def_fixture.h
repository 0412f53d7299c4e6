// Item definitions built for the panel tests, freed when they go out of scope.
#pragma once

#include <cstdint>
#include <memory>

#include "content/item_defs.h"

struct DefDeleter {
    void operator()(ItemDef* def) const { FreeItemDef(def); }
};
using DefPtr = std::unique_ptr<ItemDef, DefDeleter>;

// A definition of the category whose block is the given record, byte for byte.
template <typename Block>
DefPtr MakeItem(uint8_t category, const Block& block, const char* description = "", const char* name = "Thing") {
    ItemBasics basics;
    basics.id = 1;
    basics.name = name;
    basics.description = description;
    return DefPtr(NewItemDef(basics, category, reinterpret_cast<const uint8_t*>(&block), sizeof block));
}

// A definition without its category block.
inline DefPtr MakeBare(uint8_t category, const char* description = "") {
    ItemBasics basics;
    basics.id = 1;
    basics.name = "Thing";
    basics.description = description;
    DefPtr def(NewItemDef(basics, category, nullptr, 0));
    delete[] def->categoryData;
    def->categoryData = nullptr;
    def->dataSize = 0;
    return def;
}
