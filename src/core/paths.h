// Base directories and path formatting for every file the game reads or writes.
#pragma once

#include <cstddef>

constexpr size_t kPathSize = 999;

extern char gArchiveBase[kPathSize];
extern char gSaveBase[kPathSize];
extern char gDefinitionsBase[kPathSize];

// Formats pattern (one %s for the base) into out; false when it does not fit, and out is then empty.
bool FormatPath(char* out, size_t outSize, const char* pattern, const char* base);

// Points the bases at the working directory, creates data/ and data/tmp/, and copies the roster
// template when the roster is missing.
void InitDataDirectories();
// The same with an explicit base (tests, tools).
void InitDataDirectoriesAt(const char* base);
