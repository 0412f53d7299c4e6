// Placeholder frame for screens that are not built yet.
#include "core/stub_screen.h"

#include "core/render_targets.h"
#include "raylib.h"

void RunPlaceholderScreen(const char* name) {
    BeginScreenTarget();
    ClearBackground(BLACK);
    DrawText(name, 10, 10, 20, RAYWHITE);
    PresentScreenFrame();
}
