// The content container "gamedata.zkd": the world content sections gathered in one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/byte_io.h"

inline constexpr size_t kContentContainerMaxSize = 64u * 1024u * 1024u;
inline constexpr uint8_t kContentContainerVersion = 1;
inline constexpr int kContainerSectionNameSize = 64;  // 63 characters and a terminator
inline constexpr uint32_t kContainerMaxDirectoryEntries = 32;
inline constexpr int kContainerSectionKinds = 16;

// One gathered section: its name and the complete bytes of its section file.
struct ContainerSection {
    char name[kContainerSectionNameSize] = {};
    std::vector<uint8_t> bytes;
};

// Runs the section writer and appends (name, bytes) to the list.
void AddContainerSection(std::vector<ContainerSection>* list, const char* name, void (*write)(ByteWriter&));

// The sixteen sections, in their fixed order, as one container; returns the number of sections.
int WriteContentContainerBytes(ByteWriter& w);
// False when the file cannot be written (an existing container stays whole).
bool SaveContentContainer(const char* path);

// Dispatches every directory entry whose bytes lie inside the data to its section reader by exact name.
// True when at least one section loaded. Reads nothing but the given bytes and writes no file.
bool LoadContentContainerBytes(const uint8_t* data, size_t size);
bool LoadContentContainer(const char* path);

// "%s/data/content/gamedata.zkd" below the definitions base. Only the developer build calls the saver.
bool SaveGameContent();
// The container when it can be opened, else the single files encounters.zke, chests.zkc and lang.zkl.
bool LoadGameContent();
