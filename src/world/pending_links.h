// Stand-ins for services being built elsewhere; removed with this file once the real ones are in.
#pragma once

#include <cstdint>

struct Character;

// Roster file: the number of character records; 0 here.
int32_t CountRosterCharacters();
// Roster file: reads record index into the character; nothing here.
void LoadRosterCharacter(Character* character, int32_t index);
// Roster file: appends the character as a new record; false here.
bool AppendRosterCharacter(const Character* character);
// Map file: merges the file's cells and door placements into the map slot; false here.
bool LoadMapFile(const char* path, int32_t mapIndex);
// Map file: writes the map slot as a map file; false here.
bool SaveMapFile(const char* path, int32_t mapIndex, bool leaveOutExplored);
// Content container: replaces the world tables from the content file; false here.
bool LoadGameContent();
// 3D camera: puts the camera at rest in the cell, looking along the facing.
void PlaceCameraAtCell(int32_t x, int32_t y, int32_t facing, bool snap);
