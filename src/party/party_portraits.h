// The portrait column of the six party members: drawing, hit tests, hand and backpack hovers, and the
// portrait pictures the screens draw them with.
#pragma once

#include <cstdint>

#include "party/party.h"

struct SpriteImage;

inline constexpr int kPortraitSize = 48;
inline constexpr int kBarWidth = 73;
inline constexpr int kMaxPortraitPictures = 99;
inline constexpr uint8_t kNoPortraitSlot = 255;

struct PortraitSlotPlace {
    int x, y;        // portrait corner
    int handX;       // weapon and shield icons
    int barX, barY;  // Hit Point bar; Stamina and Mana 7 and 14 below
};

// Slot 0..5; slots 0, 2, 4 are the left column.
const PortraitSlotPlace& GetPortraitSlotPlace(int slot);
bool IsMemberPresent(const Character* member);
bool HasItem(const ItemSlot& slot);

// Pure hit tests on a party and a pointer position (edges included).
uint8_t PortraitSlotAt(const Party& party, int px, int py);
ItemSlot HandItemAt(const Party& party, int px, int py);
ItemSlot BackpackItemAt(const Party& party, int ox, int oy, int px, int py);
// Filled width u of a bar; the rest (kBarWidth - u) is covered. Full when current >= maximum (unsigned).
int BarFillWidth(int32_t current, int32_t maximum);
// Corner of affliction icon number k (0-based among the shown ones) of a slot.
void AfflictionIconPlace(int slot, int k, int* x, int* y);

// The same on the main party and the input layer's pointer.
int GetPortraitIndexUnderCursor();
Character* GetPortraitMemberUnderCursor();
void UpdateHandSlotHover();
void UpdateBackpackHover(int ox, int oy);

// A copy of the hovered item; empty when nothing is hovered.
extern ItemSlot gHoveredItem;
// The level-up mark; filled by the in-game screen assets, null until then.
extern SpriteImage* gLevelUpPicture;

// Loads "port-%d.png" from 1 while the portrait archive has it, at most capacity; the count loaded.
int LoadPortraitPictures(SpriteImage* table, int capacity);
void FreePortraitPictures(SpriteImage* table, int count);
// The table a loaded screen draws portraits from; null when that screen is gone.
void SetPortraitTable(const SpriteImage* table, int count);
// Portrait p: the screen's table while set, else GFX 603 + p when loaded; null for none.
const SpriteImage* GetPortraitPicture(int p);

void DrawPartyPortraits();
