// A new adventure: the party's battle settings, the world tables, the built-in world, the map and content
// files and the start position, built from scratch.
#pragma once

struct WorldState;

// Frees the front end's screens once a new game takes over from them; set by the start-up (the world cannot
// reach the screens), skipped while null.
using FrontEndRelease = void (*)();
void SetNewGameFrontEndRelease(FrontEndRelease release);
// Resets what the screens keep of a game left before (the exploration state) when a new game starts; set by
// the start-up, skipped while null.
using ScreenStateReset = void (*)();
void SetNewGameScreenStateReset(ScreenStateReset reset);

// Builds the whole world and places the party on map 1 at (6, 2), facing +y, by day. Unless a saved-game
// load is pending it also starts the intro with a fade in and unloads the main menu.
void StartNewGame();
// The main menu's quick start: the first six roster characters with their starting kits, then a new game.
// With five roster characters or fewer it does nothing, unless a load is pending: then the party is left
// as it is and the new game is built for the load to land on.
void StartQuickGame();
// The world state and the world tables back to their free state; event records dropped are freed.
void ResetWorld(WorldState* world);
// Every ActorDef slot cleared, the built-ins installed, then the actor files read over them.
void SetUpMonsterTypes();
// Every map slot with an id above 0 takes its map file, when there is a readable one.
void LoadAllMapFiles();
// As LoadAllMapFiles, for the slots that also have a name.
void ReloadExistingMapFiles();
