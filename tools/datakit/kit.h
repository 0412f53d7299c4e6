// The placeholder data kit: generators that make a source file for every packer entry, and their helpers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "assets/packer.h"
#include "raylib.h"

// A generator makes the source files of the packer entries it claims and, optionally, loose files that go
// into the data folder beside the archives. Adding one: a new file defining a KitGenerator, and its line in
// kit_generators.cpp.
struct KitGenerator {
    const char* name;
    // True when this generator makes the source of the entry.
    bool (*claims)(const PackEntry& entry);
    // Writes the entry's source file at path (its folders exist); false on failure.
    bool (*make)(const PackEntry& entry, const char* path);
    // Writes loose files into dataDir; null when the generator writes none.
    bool (*makeDataFiles)(const char* dataDir);
};

// The generators in the order they are asked; the first that claims an entry makes it.
int CountKitGenerators();
const KitGenerator* GetKitGenerator(int index);
const KitGenerator* FindKitGenerator(const PackEntry& entry);

// True when the entry is left out of the kit on purpose; every entry is made now.
bool IsKitEntrySkipped(const PackEntry& entry);

// ---------------------------------------------------------------------------------------------------------
// Matching

// Glob match of an entry name ("*", "?" and "[...]" as in shell patterns).
bool KitNameMatches(const char* pattern, const char* name);
// A colour that depends only on the text, from a fixed palette of distinct mid-tone colours.
Color KitGroupColor(const char* text);
// The same colour made darker or lighter (factor below or above 1).
Color KitShade(Color c, float factor);

// ---------------------------------------------------------------------------------------------------------
// Drawing on CPU images (no window needed)

inline constexpr int KIT_GLYPH_WIDTH = 3;
inline constexpr int KIT_GLYPH_HEIGHT = 5;

// Width in pixels of a label in the kit's 3x5 glyphs (1 pixel between letters).
int MeasureKitLabel(const char* text);
// Draws the label; letters are upper-cased, characters without a glyph draw as a gap.
void DrawKitLabel(Image* image, const char* text, int x, int y, Color color);
// Draws the label centred in the rectangle when it fits; false when it does not.
bool DrawKitLabelCentred(Image* image, const char* text, int x, int y, int width, int height, Color color);
// A flat box with a 1-pixel border in a darker shade.
void DrawKitBox(Image* image, int x, int y, int width, int height, Color fill);
// The number just before ".png" (the frame of an animation); 0 when there is none.
int KitTrailingNumber(const char* name);
// The entry name without its folder and extension, for labels.
void FormatKitLabel(char* out, size_t outSize, const char* entryName);
// The r-th "|"-separated label of the list, or empty when there is none (or no list).
void KitRowLabel(const char* labels, int r, char* out, size_t outSize);

// Writes the image as PNG; false on failure.
bool ExportKitImage(const Image& image, const char* path);

// ---------------------------------------------------------------------------------------------------------
// Files

// Creates the folder and its parents.
bool MakeKitFolders(const char* path);
// Creates the folders above the file.
bool MakeKitParentFolders(const char* filePath);
bool CopyKitFile(const char* from, const char* to);
bool WriteKitFile(const char* path, const void* data, size_t size);
// The installed path of a DejaVu face ("DejaVuSans.ttf"); false, with a message, when it is missing.
bool FindDejaVuFace(const char* face, char* out, size_t outSize);

// ---------------------------------------------------------------------------------------------------------
// Looks

// On: every picture is the old labelled box carrying its name or frame numbers (--labels, for debugging).
void SetKitLabels(bool on);
bool AreKitLabelsOn();

// ---------------------------------------------------------------------------------------------------------
// Items

// The category (ItemCategory) of the kit's item with this id; 0 when the kit has none.
uint8_t FindKitItemCategory(int32_t id);
