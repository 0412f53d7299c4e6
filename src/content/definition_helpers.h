// Small helpers shared by the spell, song and item definitions.
#pragma once

#include <cstdint>

// Inflict triples (affliction, chance, strength) start at byte 14 of spell and song effects.
constexpr int kInflictBase = 14;
constexpr int kInflictTripleCount = 6;

// A heap copy of text (an empty text for null), freed with delete[].
char* CopyDefinitionText(const char* text);

// Index of the first of the six triples at bytes 14-31 whose affliction (signed) equals the affliction
// and whose chance (signed) is above 0; -1 when none.
int FindInflictTriple(const uint8_t* effectBytes, int affliction);
