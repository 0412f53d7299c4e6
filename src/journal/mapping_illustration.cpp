// The Mapping pages' scripted demonstrations on the demo map: the map buttons with zooming, writing a note
// and auto-walk.
#include "journal/mapping_illustration.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "assets/gfx_registry.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "exploration/game_screen_assets.h"
#include "journal/tutorial_clocks.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"

namespace {

// Plays three looping demonstrations whose picture depends only on the shared mapping clock, the
// window and the input device; nothing is remembered between frames. Each draw function reduces
// the clock to a frame within its loop, and helpers turn that frame into clicks, zoom, cursor
// position, typed letters or a step along a path. The frame numbers in the click table, the cursor
// keyframes and the drawing code belong together, so a change of timing in one place usually needs
// the others changed too. Everything is placed relative to the window's illustration corner and
// faded with its content alpha.
struct Click {
    int frame, button;
};
// Two clicks on button 1, then two on button 0, so the zoom goes 1, 2, 1, 0 and the loop ends as
// it began. The clicks must fall while GetMappingButtonsCursor rests on the same button: frames 62
// to 170 and 240 to 350.
constexpr Click kButtonClicks[] = {{80, 1}, {150, 1}, {260, 0}, {330, 0}};
constexpr int kClickShown = 8;
// The zoom changes 4 frames into the 8 for which the button looks pressed.
constexpr int kClickLands = 4;

constexpr const char* kButtonNames[5][2] = {
    {"Zoom In", ""}, {"Zoom Out", ""}, {"Move the Map", ""}, {"Auto-Walk", ""}, {"Notes", ""},
};
constexpr const char* kButtonKeys[5] = {"+", "-", "Tab", "Tab", "N"};
constexpr const char* kButtonDescriptions[5][2] = {
    {"A closer look", ""}, {"See more of the map", ""}, {"Drag it, centre it", ""},
    {"Walk to a square", ""}, {"Write on the map", ""},
};
constexpr const char* kNoteText[2] = {"Locked chest", ""};
// For each button, the pad glyph's frame at rest and then its frame while pressed.
constexpr int kButtonGlyphs[5][2] = {{106, 105}, {94, 93}, {97, 98}, {109, 110}, {130, 129}};

constexpr Color kNameColour{255, 244, 182, 255};
constexpr Color kStepColour{127, 106, 79, 255};

// The second text of a pair is the Slovenian one; the first serves every other language and is
// also handed over as the fallback.
const char* Local(const char* const pair[2]) {
    return TextOrFallback(gLanguage == LANGUAGE_SLOVENIAN ? pair[1] : pair[0], pair[0]);
}

Color WithAlpha(Color c, unsigned char a) { return Color{c.r, c.g, c.b, a}; }

bool OnGamepad() { return gInput.device == INPUT_GAMEPAD; }

int32_t MappingClock() { return gTutorialClocks[CLOCK_MAPPING]; }

// The clock within a loop; the shared clock never wraps.
int LoopFrame(int loop) { return static_cast<int>(static_cast<uint32_t>(MappingClock()) % static_cast<uint32_t>(loop)); }

void DrawText5(const char* text, float x, float y, Color colour) {
    const Font font = UsableFont(GetGameFont(FONT_5X7));
    DrawTextEx(font, text, Vector2{x, y}, static_cast<float>(GameFontSize(FONT_5X7)), 1.0f, colour);
}

// Uses the same font, size and spacing as DrawText3, so the measured width matches the drawn text;
// the caret and the trimming of the note rely on that.
float Measure3(const char* text) {
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    return MeasureTextEx(font, text, static_cast<float>(GameFontSize(FONT_3X6)), 1.0f).x;
}

void DrawText3(const char* text, float x, float y, Color colour) {
    const Font font = UsableFont(GetGameFont(FONT_3X6));
    DrawTextEx(font, text, Vector2{x, y}, static_cast<float>(GameFontSize(FONT_3X6)), 1.0f, colour);
}

// The position is cut to whole pixels, so a slow movement advances in one-pixel steps.
void DrawPointerCell(int cell, float x, float y, unsigned char alpha) {
    DrawSpriteFrame(GetLoadedGfxSprite(kGfxDemoPointer), static_cast<int32_t>(x), static_cast<int32_t>(y),
                    Color{255, 255, 255, alpha}, cell, 0, 0, 0.0f, 1.0f);
}

}  // namespace

// The button shown as pressed, or -1: frames 80 to 87 give 1 and frame 88 gives -1. The click
// windows don't overlap, so the first match is the only one.
int GetMappingDemoStep(int frame) {
    for (const Click& c : kButtonClicks) {
        if (frame >= c.frame && frame < c.frame + kClickShown) return c.button;
    }
    return -1;
}

// Counts afresh from the start of the loop on each call, so no zoom level has to be stored or
// reset when the loop restarts. Frame 83 gives 0, 84 gives 1, 154 gives 2, 264 gives 1 and 334
// gives 0.
int CountMappingDemoClicks(int frame) {
    int zoom = 0;
    for (const Click& c : kButtonClicks) {
        if (frame < c.frame + kClickLands) continue;
        if (c.button == 1) ++zoom;
        if (c.button == 0) --zoom;
    }
    return std::clamp(zoom, 0, 2);
}

MappingButtonSize GetMappingButtonSize(const SpriteImage* sheet) {
    // A usable size even without the picture, so the text and the cursor keep their places.
    if (!sheet || sheet->frameWidth <= 0 || sheet->frameHeight <= 0) return MappingButtonSize{21, 31};
    return MappingButtonSize{sheet->frameWidth, std::min(sheet->frameHeight, kMappingButtonSlotHeight)};
}

Vector2 GetMappingButtonsCursor(int frame, MappingButtonSize size) {
    const float px = 255.0f, py = 96.0f;
    const float bx = static_cast<float>(12 + size.fw / 2);
    const float b0 = static_cast<float>(2 + size.fh / 2);
    // 33 is the distance between buttons and must match the one in DrawMappingIllustration. With
    // the fallback size of 21 by 31 the cursor stops at (22, 50) on button 1 and (22, 17) on
    // button 0.
    const float b1 = static_cast<float>(33 + 2 + size.fh / 2);
    const DemoKeyframe keys[] = {{0, px, py},   {15, px, py},  {62, bx, b1},  {170, bx, b1},
                                 {240, bx, b0}, {350, bx, b0}, {400, px, py}, {420, px, py}};
    // The 8 is the length of keys and must follow any change to it.
    return GetDemoMapCursor(keys, 8, frame);
}

// One letter every 5 frames from frame 80: frame 84 still gives 0, 85 gives 1, and 12 letters take
// until frame 140. The result never exceeds kMappingNoteMax, which the caller's buffer depends on.
int GetMappingNoteLength(int frame, int textLength) {
    if (frame < 80) return 0;
    return std::min({(frame - 80) / 5, textLength, kMappingNoteMax});
}

// Follows the cursor keyframes of the notes page: 111 while the cursor travels, 85 at rest, 86
// during the click and -1 for no glyph, as while the note is typed.
int GetMappingNotesGlyph(int frame) {
    if (frame < 15) return 85;
    if (frame < 60) return 111;
    if (frame < 68) return 85;
    if (frame < 76) return 86;
    if (frame < 80) return 85;
    if (frame < 200) return -1;
    if (frame < 240) return 111;
    return -1;
}

// Facing is 0 for smaller y, 1 for larger x, 2 for larger y and 3 for smaller x. It looks along
// the step that leaves the point; a path too short to have a step gives 1.
int GetDemoPathFacing(const DemoMapPoint* path, int count, int point) {
    if (!path || count <= 1) return 1;
    point = std::clamp(point, 0, count - 1);
    DemoMapPoint from = path[point], to = path[point];
    if (point + 1 < count) {
        to = path[point + 1];
    } else {
        // The last point has no next step, so the one that led to it counts. At least two points
        // exist here, which keeps point - 1 valid.
        from = path[point - 1];
    }
    if (to.x > from.x) return 1;
    if (to.x < from.x) return 3;
    if (to.y < from.y) return 0;
    return 2;
}

// The frame numbers differ from the facing values: 2 for larger x, 0 for smaller x, 3 for smaller
// y and 1 otherwise.
int GetDemoFootprintFrame(const DemoMapPoint* path, int count, int point) {
    if (!path || point <= 0 || point >= count) return 1;
    const DemoMapPoint previous = path[point - 1];
    // Compares the points on both sides, so a corner takes its sideways direction: from (9, 9)
    // over (10, 9) to (10, 8) gives 2. The last point is compared with its predecessor alone.
    const DemoMapPoint next = point + 1 < count ? path[point + 1] : path[point];
    if (next.x > previous.x) return 2;
    if (next.x < previous.x) return 0;
    if (next.y < previous.y) return 3;
    return 1;
}

MappingWalkStep GetMappingWalkStep(int frame, const DemoMapPoint* path, int count) {
    if (frame < 116 || count <= 0) return MappingWalkStep{0, 1};
    // Each point lasts 18 frames: frames 116 to 133 give point 0 and 134 gives point 1. After the
    // last point the party stays there.
    const int point = std::min((frame - 116) / 18, count - 1);
    return MappingWalkStep{point, GetDemoPathFacing(path, count, point)};
}

void MappingButtonsArea(int32_t* width, int32_t* height) {
    *width = kMappingButtonsWidth;
    *height = kMappingButtonsHeight;
}

void MappingSmallArea(int32_t* width, int32_t* height) {
    *width = kMappingSmallWidth;
    *height = kMappingSmallHeight;
}

void DrawMappingIllustration(MessageWindow* window) {
    const int x = window->illustrationX;
    const int y = window->illustrationY;
    const float A = std::clamp(window->contentAlpha, 0.0f, 1.0f);
    const unsigned char a = DemoAlphaByte(A);
    // One frame number drives the pressed button, the cursor and the zoom, which keeps them in
    // step.
    const int c = LoopFrame(kMappingButtonsLoop);
    const SpriteImage* sheet = GetGameScreenPicture(GSP_MAP_SIDE_BUTTONS);
    const MappingButtonSize size = GetMappingButtonSize(sheet);
    const Vector2 cursor = GetMappingButtonsCursor(c, size);
    const float cx = static_cast<float>(x) + cursor.x, cy = static_cast<float>(y) + cursor.y;
    const int pressed = GetMappingDemoStep(c);
    const bool pad = OnGamepad();
    char line[64];
    for (int i = 0; i < 5; ++i) {
        const int by = y + 33 * i;
        // Tests the demonstration's own cursor, not the real pointer, against the button's
        // rectangle. The right and lower edges are excluded, and with a pad nothing is hovered.
        const bool hovered = !pad && cx >= static_cast<float>(x + 12) && cx < static_cast<float>(x + size.fw + 12) &&
                             cy >= static_cast<float>(by) && cy < static_cast<float>(by + size.fh);
        const int state = pressed == i ? 2 : (hovered ? 1 : 0);
        if (sheet) {
            // Three frames a button, at rest, hovered and pressed: button 1 pressed is frame 5.
            Rectangle source = SpriteFrameSource(*sheet, 3 * i + state, 0, 0);
            // Cuts a frame taller than its slot instead of squeezing it, since the target below
            // takes the same height.
            source.height = static_cast<float>(size.fh);
            DrawSpriteTexturePro(*sheet, source,
                                 Rectangle{static_cast<float>(x + 12), static_cast<float>(by), source.width,
                                           source.height},
                                 Vector2{0, 0}, 0.0f, Color{255, 255, 255, a});
        }
        if (pad) {
            DrawSpriteFrame(CurrentPadGlyphSheet(), x + 3, by, Color{255, 255, 255, a},
                            kButtonGlyphs[i][pressed == i ? 1 : 0], 0, 0, 0.0f, 1.0f);
        }
        const char* name = Local(kButtonNames[i]);
        if (pad) {
            std::snprintf(line, sizeof line, "%s", name);
        } else {
            // Only without a pad does the key follow the name, as in "Zoom In (+)".
            std::snprintf(line, sizeof line, "%s (%s)", name, kButtonKeys[i]);
        }
        DrawText5(line, static_cast<float>(x + size.fw + 18), static_cast<float>(by + 5), WithAlpha(kNameColour, a));
        DrawText5(Local(kButtonDescriptions[i]), static_cast<float>(x + size.fw + 18), static_cast<float>(by + 17),
                  WithAlpha(kMappingDescriptionColour, a));
    }
    DemoMapView view;
    InitDemoMapView(&view, x + 160, y + 5, 190, 152, 11, 7, CountMappingDemoClicks(c));
    DrawDemoMap(view, a, 9, 9, 1, a);
    // Drawn last so that the pointer lies over the buttons and the map; it sinks one pixel while a
    // button is pressed.
    if (!pad && !gPointerSuppressed) {
        DrawPointerCell(0, cx, cy + (pressed >= 0 ? 1.0f : 0.0f), a);
    }
}

// The cursor travels to the note's place in frames 15 to 60 and clicks at 68. The note's mark
// appears at 72 and its letters from 80, and the cursor moves away from 200 to 240.
void DrawMappingNotesIllustration(MessageWindow* window) {
    const int x = window->illustrationX;
    const int y = window->illustrationY;
    const float A = std::clamp(window->contentAlpha, 0.0f, 1.0f);
    const unsigned char a = DemoAlphaByte(A);
    const int b = LoopFrame(kMappingNotesLoop);
    const bool pad = OnGamepad();
    DemoMapView view;
    InitDemoMapViewWith(&view, x + 1, y + 1, 133, 114, 17, 3, 0, GetLoadedGfxSprite(kGfxDemoMapIcons), nullptr,
                        nullptr);
    DrawDemoMap(view, a, 0, 0, -1, 0);

    const float nx = static_cast<float>(x) + 61.0f, ny = static_cast<float>(y) + 48.5f;
    // The mark and the caret show 8 frames before the first letter.
    if (b >= 72) {
        const char* text = Local(kNoteText);
        int n = GetMappingNoteLength(b, static_cast<int>(std::strlen(text)));
        char shown[kMappingNoteMax + 1];
        // n exceeds neither the text's length nor kMappingNoteMax, so the copy and the NUL after
        // it fit.
        std::memcpy(shown, text, static_cast<size_t>(n));
        // The loop below removes letters from the end until the note stays left of x + 132, inside
        // the map's right edge. Without it a longer translation would run out of the picture.
        shown[n] = '\0';
        while (n > 0 && Measure3(shown) + nx + 4.0f > static_cast<float>(x + 132)) shown[--n] = '\0';
        // Full until frame 320, then gone over 40 frames: at 340 half of it is left.
        const float noteAlpha = A * (b < 320 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(b - 320) / 40.0f));
        const unsigned char na = DemoAlphaByte(noteAlpha);
        DrawRectangle(static_cast<int>(nx) - 1, static_cast<int>(ny) - 1, 3, 3, WithAlpha(kMappingNoteColour, na));
        DrawText3(shown, nx + 4.0f, ny - 3.0f, WithAlpha(kMappingNoteColour, na));
        if (b < 189) {
            // The tested bit flips about every 15 frames, which makes the caret blink: it is
            // hidden at frame 80 and shown at frame 90.
            if (((137 * b) & 2048) == 0) {
                DrawRectangle(static_cast<int>(nx + Measure3(shown) + 5.0f), static_cast<int>(ny - 3.0f), 2,
                              GameFontSize(FONT_3X6), WithAlpha(kMappingNoteColour, na));
            }
            char counter[16];
            // Letters still free out of the maximum, counted after any trimming above.
            std::snprintf(counter, sizeof counter, "%d/%d", kMappingNoteMax - n, kMappingNoteMax);
            DrawText3(counter, nx + 2.0f, ny - 12.0f, WithAlpha(kMappingCounterColour, na));
        }
    }

    const float px0 = static_cast<float>(x + 17), py0 = static_cast<float>(y + 103);
    const float px1 = static_cast<float>(x + 104), py1 = static_cast<float>(y + 101);
    const DemoKeyframe keys[] = {{0, px0, py0}, {15, px0, py0}, {60, nx, ny},
                                 {200, nx, ny}, {240, px1, py1}, {360, px1, py1}};
    const Vector2 cursor = GetDemoMapCursor(keys, 6, b);
    const float fade = FadeRamp(static_cast<float>(b), 15.0f, 300.0f, 320.0f) * A;
    if (fade <= 0.0f) return;
    const unsigned char pa = DemoAlphaByte(fade);
    // The pointer is hidden while the note is being written, from frame 72 to 189.
    if (b < 72 || b > 189) {
        // The click lowers the pointer by one pixel; with a pad the glyph shows the press instead.
        const bool click = b >= 68 && b <= 75 && !pad;
        DrawPointerCell(7, cursor.x - 5.0f, cursor.y - (click ? 16.0f : 17.0f), pa);
    }
    if (pad) {
        const int glyph = GetMappingNotesGlyph(b);
        if (glyph >= 0) {
            // 111 selects the moving form; 85 and 86 become 0 and 1, at rest and pressed.
            DrawTutorialPadGlyph(static_cast<int>(cursor.x), static_cast<int>(cursor.y), glyph == 111,
                                 glyph == 111 ? 0 : glyph - 85, Color{255, 255, 255, pa});
        }
    }
}

// The route to the cell under the cursor is previewed until frame 86, then footprints replace it,
// and from 116 the party walks. Each change comes 4 frames after one of the two clicks at 82 and
// 112.
void DrawMappingWalkIllustration(MessageWindow* window) {
    const int x = window->illustrationX;
    const int y = window->illustrationY;
    const float A = std::clamp(window->contentAlpha, 0.0f, 1.0f);
    const int f = LoopFrame(kMappingWalkLoop);
    const bool pad = OnGamepad();
    DemoMapView view;
    InitDemoMapViewWith(&view, x + 1, y + 1, 133, 114, 11, 9, 0, GetLoadedGfxSprite(kGfxDemoMapIcons), nullptr,
                        nullptr);
    const float px0 = static_cast<float>(x + 15), py0 = static_cast<float>(y + 105);
    // The cursor's resting place has to lie over cell (14, 7), the fixed goal used from frame 86
    // on; otherwise the route would jump when the preview ends.
    const float tx = static_cast<float>(x) + 124.5f, ty = static_cast<float>(y) + 29.5f;
    const DemoKeyframe keys[] = {{0, px0, py0}, {15, px0, py0}, {70, tx, ty}, {340, tx, ty}};
    const Vector2 cursor = GetDemoMapCursor(keys, 4, f);

    DemoMapPoint path[kDemoMapPathMax];
    int count = 0;
    const bool walking = f >= 86;
    if (walking) {
        count = FindDemoMapPath(9, 9, 14, 7, path);
    } else if (f >= 15) {
        const DemoMapHit hit = DemoMapScreenToCell(view, cursor.x, cursor.y);
        // Off the map or outside the view there is no route, so count stays 0 and only the party
        // is drawn.
        if (hit.found && hit.inView) count = FindDemoMapPath(9, 9, hit.x, hit.y, path);
    }
    MappingWalkStep step{0, 1};
    if (walking) step = GetMappingWalkStep(f, path, count);
    // An empty path has no point 0 to read, so the party then stays at its starting cell (9, 9).
    const DemoMapPoint party = count > 0 ? path[step.point] : DemoMapPoint{9, 9};
    const float J = FadeRamp(static_cast<float>(f), 15.0f, 300.0f, 340.0f) * A;
    const unsigned char ja = DemoAlphaByte(J);
    DrawDemoMap(view, DemoAlphaByte(A), party.x, party.y, step.facing, ja);

    if (!walking) {
        // Leaves out the first cell, where the party stands, and the last, which gets the cross.
        for (int i = 1; i + 1 < count; ++i) {
            const DemoMapPoint p = DemoMapCellToScreen(view, path[i].x, path[i].y);
            DrawCircle(p.x + 9, p.y + 9, 4.0f, Color{0, 0, 0, ja});
        }
        if (count > 0) {
            const DemoMapPoint p = DemoMapCellToScreen(view, path[count - 1].x, path[count - 1].y);
            const int mx = p.x + 9, my = p.y + 9;
            DrawLine(mx - 5, my - 5, mx + 5, my + 5, Color{0, 0, 0, ja});
            DrawLine(mx - 5, my + 5, mx + 5, my - 5, Color{0, 0, 0, ja});
        }
    } else {
        const SpriteImage* shoes = GetLoadedGfxSprite(kGfxDemoFootprints);
        // Starts after the party's point, so the footprints vanish as it reaches them.
        for (int i = step.point + 1; i < count; ++i) {
            const DemoMapPoint p = DemoMapCellToScreen(view, path[i].x, path[i].y);
            if (shoes) {
                DrawSpriteFrame(shoes, p.x, p.y, Color{255, 255, 255, ja}, GetDemoFootprintFrame(path, count, i), 0, 0,
                                0.0f, 19.0f / 21.0f);
            } else {
                DrawCircle(p.x + 9, p.y + 9, 4.0f, WithAlpha(kStepColour, ja));
            }
        }
    }

    // The pointer has a fade of its own, earlier than the party's, and is gone for most of the
    // walk. Nothing but the pointer and its glyph may follow the return below.
    const float fade = FadeRamp(static_cast<float>(f), 15.0f, 120.0f, 140.0f) * A;
    if (fade <= 0.0f) return;
    const unsigned char pa = DemoAlphaByte(fade);
    // Two clicks of 8 frames each; the pointer sinks by a pixel, or with a pad the glyph changes
    // to its pressed form.
    const bool click = (f >= 82 && f < 90) || (f >= 112 && f < 120);
    DrawPointerCell(6, cursor.x, cursor.y + (click && !pad ? 1.0f : 0.0f), pa);
    if (pad) {
        const bool moving = f >= 15 && f < 70;
        DrawTutorialPadGlyph(static_cast<int>(cursor.x), static_cast<int>(cursor.y), moving, click ? 1 : 0,
                             Color{255, 255, 255, pa});
    }
}
