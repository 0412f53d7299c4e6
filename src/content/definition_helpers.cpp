// Small helpers shared by the spell, song and item definitions.
#include "content/definition_helpers.h"

#include <cstring>

// Copies definition text and searches effect bytes for an inflict triple; the two helpers share no
// state.
char* CopyDefinitionText(const char* text) {
    if (text == nullptr) text = "";
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

int FindInflictTriple(const uint8_t* effectBytes, int affliction) {
    for (int t = 0; t < kInflictTripleCount; ++t) {
        const uint8_t* triple = effectBytes + kInflictBase + 3 * t;
        // Read as signed, a chance of 200 is -56, so that triple is passed over.
        if (static_cast<int8_t>(triple[0]) == affliction && static_cast<int8_t>(triple[1]) > 0) return t;
    }
    return -1;
}
