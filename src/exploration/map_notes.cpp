// The automap's notes: up to 20 labels per map, written in a small editor on the map.
#include "exploration/map_notes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/fonts.h"
#include "core/input.h"
#include "ui/screen_draw.h"
#include "ui/status_toast.h"
#include "ui/text_draw.h"
#include "ui/text_entry.h"

NoteEditorState gNoteEditor = [] {
    NoteEditorState s{};
    s.index = -1;
    return s;
}();

namespace {

constexpr float kAnchorMin = -1.0f;
constexpr float kAnchorMax = 300.0f;
constexpr int kNoteCountWarn = 16;

Font NoteFont() { return UsableFont(GetGameFont(FONT_3X6)); }
int NoteFontSize() { return GameFontSize(FONT_3X6); }

int NoteLength(const char* text) { return static_cast<int>(strnlen(text, kMapNoteMaxLength)); }

struct ScreenPoint {
    int x, y;
};
ScreenPoint NoteScreenPoint(const AutomapLayout& layout, float x, float y) {
    const Vector2 p = AutomapCellToScreen(layout, x, y);
    return ScreenPoint{static_cast<int>(p.x), static_cast<int>(p.y)};
}

bool AnchorOnScreen(const AutomapLayout& layout, ScreenPoint p) {
    return p.x >= layout.x0 + 40 && p.x <= layout.x0 + 298 && p.y >= layout.y0 + 46 && p.y <= layout.y0 + 189;
}

}  // namespace

int MeasureMapNoteText(const char* text) {
    return static_cast<int>(MeasureTextEx(NoteFont(), text, static_cast<float>(NoteFontSize()), 1.0f).x);
}

int CountMapNotes(const MapRecord* map) {
    if (!map) return 0;
    int count = 0;
    for (const MapNote& note : map->notes) count += note.used ? 1 : 0;
    return count;
}

bool IsMapNoteAnchorUsable(const MapNote& note) {
    return std::isfinite(note.x) && std::isfinite(note.y) && note.x >= kAnchorMin && note.x <= kAnchorMax &&
           note.y >= kAnchorMin && note.y <= kAnchorMax;
}

int FindMapNoteAt(const MapRecord* map, const AutomapLayout& layout, int px, int py, NoteWidthFn measure) {
    if (!map) return -1;
    for (int i = 0; i < kMapNotes; ++i) {
        const MapNote& note = map->notes[i];
        if (!note.used || !IsMapNoteAnchorUsable(note)) continue;
        char text[kMapNoteMaxLength + 1] = {};
        std::memcpy(text, note.text, static_cast<size_t>(NoteLength(note.text)));
        const ScreenPoint s = NoteScreenPoint(layout, note.x, note.y);
        const int w = measure ? measure(text) : 0;
        if (px >= s.x - 2 && px <= s.x + 4 + w && py >= s.y - 5 && py <= s.y + 5) return i;
    }
    return -1;
}

bool BeginNoteEdit(const MapRecord* map, const AutomapLayout& layout, int px, int py, bool padDevice,
                   NoteWidthFn measure) {
    NoteEditorState& e = gNoteEditor;
    const int hit = FindMapNoteAt(map, layout, px, py, measure);
    std::memset(e.text, 0, sizeof(e.text));
    if (hit >= 0) {
        const MapNote& note = map->notes[hit];
        e.index = hit;
        e.anchorX = note.x;
        e.anchorY = note.y;
        std::memcpy(e.text, note.text, static_cast<size_t>(NoteLength(note.text)));
    } else {
        if (CountMapNotes(map) >= kMapNotes) {
            ShowStatusToast(kStatusDefaultFrames, "No more notes (max %d)", kMapNotes);
            return false;
        }
        const Vector2 anchor = AutomapScreenToCell(layout, static_cast<float>(px), static_cast<float>(py));
        e.index = -1;
        e.anchorX = anchor.x;
        e.anchorY = anchor.y;
    }
    e.open = 1;
    e.done = 0;
    e.backspaceCounter = 0;
    e.blink = 0;
    if (padDevice) BeginTextEntry(e.text, kMapNoteMaxLength, NoteLength(e.text), OnNoteEntryDone);
    return true;
}

void StepNoteTyping(NoteEditorState* e, const NoteTyping& typing) {
    int length = NoteLength(e->text);
    for (int i = 0; i < typing.charCount; ++i) {
        const int c = typing.chars[i];
        if (c < 32 || c > 125 || length >= kMapNoteMaxLength) continue;
        e->text[length++] = static_cast<char>(c);
        e->text[length] = '\0';
    }
    if (!typing.backspaceDown) {
        e->backspaceCounter = 0;
        return;
    }
    bool erase = false;
    if (e->backspaceCounter == 0) {
        erase = true;
        e->backspaceCounter = 1;
    } else if (++e->backspaceCounter > kNoteBackspaceRepeat) {
        erase = true;
        e->backspaceCounter = 1;
    }
    if (erase && length > 0) e->text[length - 1] = '\0';
}

void CloseNoteEditor() {
    NoteEditorState& e = gNoteEditor;
    if (gTextEntry.active && gTextEntry.buffer == e.text) EndTextEntry();
    e.open = 0;
    e.done = 0;
    e.index = -1;
    e.backspaceCounter = 0;
}

void CommitNoteEdit(MapRecord* map) {
    NoteEditorState& e = gNoteEditor;
    const int length = NoteLength(e.text);
    if (map && length > 0) {
        int slot = e.index;
        if (slot < 0) {
            for (int i = 0; i < kMapNotes && slot < 0; ++i) {
                if (!map->notes[i].used) slot = i;
            }
        }
        if (slot >= 0 && slot < kMapNotes) {
            MapNote& note = map->notes[slot];
            if (e.index < 0) {
                note.x = e.anchorX;
                note.y = e.anchorY;
            }
            note.used = 1;
            std::memset(note.text, 0, sizeof(note.text));
            std::memcpy(note.text, e.text, static_cast<size_t>(length));
        }
    } else if (map && e.index >= 0 && e.index < kMapNotes) {
        MapNote& note = map->notes[e.index];
        note.used = 0;
        std::memset(note.text, 0, sizeof(note.text));
    }
    CloseNoteEditor();
}

void OnNoteEntryDone() { gNoteEditor.done = 1; }

bool UpdateNoteEditor(MapRecord* map, bool virtualPointer) {
    NoteEditorState& e = gNoteEditor;
    if (!e.open) return false;
    e.blink = (e.blink + 1) % kNoteBlinkPeriod;
    const bool keyboardUp = gTextEntry.active && gTextEntry.buffer == e.text;
    if (gInput.device == INPUT_GAMEPAD) {
        if (keyboardUp) {
            UpdateOnScreenKeyboard();
        } else if (IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ||
                   IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2)) {
            BeginTextEntry(e.text, kMapNoteMaxLength, NoteLength(e.text), OnNoteEntryDone);
        }
    }
    const bool osk = gTextEntry.active && gTextEntry.buffer == e.text;
    if (!osk && !keyboardUp) {
        int chars[16];
        int count = 0;
        for (int c = GetCharPressed(); c != 0 && count < 16; c = GetCharPressed()) chars[count++] = c;
        StepNoteTyping(&e, NoteTyping{chars, count, IsKeyDown(KEY_BACKSPACE)});
    }
    if (e.done || (!osk && !keyboardUp && IsKeyReleased(KEY_ENTER))) {
        CommitNoteEdit(map);
        return true;
    }
    const bool secondary = virtualPointer ? IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_UP) ||
                                                IsKeyReleased(KEY_PERIOD)
                                          : IsMouseButtonReleased(MOUSE_BUTTON_RIGHT);
    if (IsKeyReleased(KEY_ESCAPE) || IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT) || secondary) {
        CloseNoteEditor();
        return true;
    }
    return false;
}

void DrawDottedRect(int x, int y, int width, int height, Color colour) {
    for (int i = 0; i < width; i += 2) {
        DrawPixel(x + i, y, colour);
        DrawPixel(x + i, y + height - 1, colour);
    }
    for (int j = 0; j < height; j += 2) {
        DrawPixel(x, y + j, colour);
        DrawPixel(x + width - 1, y + j, colour);
    }
}

void DrawMapNoteLabel(int x, int y, const char* text, bool cursor, int limit) {
    DrawRectangle(x - 1, y - 1, 3, 3, BLACK);
    char shown[kMapNoteMaxLength + 1] = {};
    int length = NoteLength(text);
    std::memcpy(shown, text, static_cast<size_t>(length));
    int width = MeasureMapNoteText(shown);
    while (length > 0 && x + 4 + width > limit) {
        shown[--length] = '\0';
        width = MeasureMapNoteText(shown);
    }
    const Font font = NoteFont();
    const int size = NoteFontSize();
    DrawTextEx(font, shown, Vector2{static_cast<float>(x + 4), static_cast<float>(y - 3)}, static_cast<float>(size),
               1.0f, BLACK);
    const int barX = x + 4 + width + 1;
    if (cursor && gNoteEditor.blink <= 29 && barX + 2 <= limit - 3) DrawRectangle(barX, y - 3, 2, size, BLACK);
}

void DrawMapNotes(const MapRecord* map, const AutomapLayout& layout, bool noteMode, int pointerX, int pointerY) {
    if (!map) return;
    const NoteEditorState& e = gNoteEditor;
    const int limit = layout.x0 + 298;
    for (int i = 0; i < kMapNotes; ++i) {
        const MapNote& note = map->notes[i];
        if (!note.used || !IsMapNoteAnchorUsable(note) || (e.open && e.index == i)) continue;
        const ScreenPoint s = NoteScreenPoint(layout, note.x, note.y);
        if (!AnchorOnScreen(layout, s)) continue;
        DrawMapNoteLabel(s.x, s.y, note.text, false, limit);
    }
    if (noteMode && !e.open) {
        const int hit = FindMapNoteAt(map, layout, pointerX, pointerY);
        if (hit >= 0) {
            const MapNote& note = map->notes[hit];
            const ScreenPoint s = NoteScreenPoint(layout, note.x, note.y);
            char text[kMapNoteMaxLength + 1] = {};
            std::memcpy(text, note.text, static_cast<size_t>(NoteLength(note.text)));
            const int w = MeasureMapNoteText(text);
            DrawDottedRect(s.x - 3, s.y - 4, w + 4 + 5 + 3, 4 + 2 + 1, kNoteFrameColour);
        }
    }
    if (!e.open) return;
    if (std::isfinite(e.anchorX) && std::isfinite(e.anchorY)) {
        const ScreenPoint s = NoteScreenPoint(layout, e.anchorX, e.anchorY);
        DrawMapNoteLabel(s.x, s.y, e.text, true, limit);
        const int length = NoteLength(e.text);
        char count[16];
        std::snprintf(count, sizeof(count), "%d/%d", kMapNoteMaxLength - length, kMapNoteMaxLength);
        DrawTextEx(NoteFont(), count, Vector2{static_cast<float>(s.x + 2), static_cast<float>(s.y - 12)},
                   static_cast<float>(NoteFontSize()), 1.0f, length < kNoteCountWarn ? kNoteCountGrey : kNoteCountRed);
    }
    if (gTextEntry.active && gTextEntry.buffer == e.text) DrawOnScreenKeyboard();
}
