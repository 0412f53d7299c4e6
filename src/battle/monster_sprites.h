// The monsters on the battle screen: their walk and animations, their drawing with the battle effect, and
// the targeting panel's markers.
#pragma once

// Walks every present monster towards its place and steps one of its animations.
void AnimateMonsterApproach();
// Draws groups 1 and 0 over the view, and the running battle effect at its layer.
void DrawBattleMonsters();
// Clears the 20 markers and lays them out again.
void ResetMonsterSprites();
// Refills the markers from the living monsters.
void LayOutMonsterSprites();
// The targeting panel's picture; null while missing.
struct SpriteImage;
const SpriteImage* GetTargetingPanelPicture();
