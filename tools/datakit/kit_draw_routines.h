// The drawing routine of each role, one file each (kit_draw_*.cpp).
#pragma once

#include "kit_paint.h"

void DrawKitPanel(const KitFrame& f);
void DrawKitWindowPiece(const KitFrame& f);
void DrawKitBackdrop(const KitFrame& f);
void DrawKitButton(const KitFrame& f);
void DrawKitSliceButton(const KitFrame& f);
void DrawKitArrow(const KitFrame& f);
void DrawKitCloseBox(const KitFrame& f);
void DrawKitCheckBox(const KitFrame& f);
void DrawKitCursor(const KitFrame& f);
void DrawKitIcon(const KitFrame& f);
void DrawKitPortrait(const KitFrame& f);
void DrawKitMonster(const KitFrame& f);
void DrawKitBar(const KitFrame& f);
void DrawKitTitleLayer(const KitFrame& f);
void DrawKitFocusMark(const KitFrame& f);
void DrawKitTexture(const KitFrame& f);
void DrawKitEffect(const KitFrame& f);
void DrawKitMapTile(const KitFrame& f);
void DrawKitLogo(const KitFrame& f);
// The creation sheet: the wood panel with the sheet's fixed furniture at its hot spots.
void DrawKitCreationSheet(const KitFrame& f);
// The in-game frame: opaque, with the view's place (110, 49, 420 x 261) left clear.
void DrawKitViewFrame(Image* image);
