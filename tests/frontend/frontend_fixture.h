// Helpers of the front-end window tests: key taps through the real frame loop, a stored settings
// file, and a small interface archive of flat-coloured pictures.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/archive_fixture.h"
#include "raylib.h"
#include "support/config_fixture.h"
#include "support/game_harness.h"

namespace frontend_fixture {

// Pushed events reach raylib at the end of the next frame, so a key is seen down one frame later.
inline void Press(int key) {
    PushKeyDown(key);
    RunFrames(2);
}

inline void Release(int key) {
    PushKeyUp(key);
    RunFrames(2);
}

inline void Tap(int key) {
    Press(key);
    Release(key);
}

inline void TapPad(int button) {
    SetPadButton(button, true);
    RunFrames(2);
    SetPadButton(button, false);
    RunFrames(2);
}

// The pointer to a point of the virtual screen (the window is twice its size).
inline void MovePointerTo(int x, int y) {
    PushMouseMove(2 * x + 1, 2 * y + 1);
    RunFrames(2);
}

// A left click at a point of the virtual screen; settle frames run after the release.
inline void ClickPointAt(int x, int y, int settle = 2) {
    MovePointerTo(x, y);
    PushMouseButton(MOUSE_BUTTON_LEFT, true);
    RunFrames(2);
    PushMouseButton(MOUSE_BUTTON_LEFT, false);
    RunFrames(settle);
}

inline std::vector<uint8_t> ReadConfig() { return archive_fixture::ReadWholeFile("data/config.dat"); }

// The first-run defaults: a stored file, so the run is not a first run.
inline void WriteDefaultConfig() { config_fixture::WriteConfigBytes(config_fixture::DefaultConfigBytes()); }

// The defaults with the tutorials done, for tests that stay on a host screen of the tutorials.
inline void WriteTutorialsDoneConfig() { config_fixture::WriteTutorialsDoneConfig(); }

inline std::vector<uint8_t> PngBytes(const Image& image) {
    int size = 0;
    unsigned char* data = ExportImageToMemory(image, ".png", &size);
    std::vector<uint8_t> bytes(data, data + size);
    MemFree(data);
    return bytes;
}

inline std::vector<uint8_t> FlatPng(int width, int height, Color colour) {
    Image image = GenImageColor(width, height, colour);
    std::vector<uint8_t> bytes = PngBytes(image);
    UnloadImage(image);
    return bytes;
}

// A sheet of columns x rows frames; frame n is filled with colourOf(n).
template <typename ColourOf>
std::vector<uint8_t> SheetPng(int columns, int rows, int frameWidth, int frameHeight, ColourOf colourOf) {
    Image image = GenImageColor(columns * frameWidth, rows * frameHeight, BLANK);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ImageDrawRectangle(&image, c * frameWidth, r * frameHeight, frameWidth, frameHeight,
                               colourOf(r * columns + c));
        }
    }
    std::vector<uint8_t> bytes = PngBytes(image);
    UnloadImage(image);
    return bytes;
}

struct KitPicture {
    std::string name;
    std::vector<uint8_t> png;
};

// Writes data/gui.zkd with the pictures, in the order given.
inline void WriteInterfaceArchive(const std::vector<KitPicture>& pictures) {
    std::vector<uint8_t> bytes;
    archive_fixture::AppendHeader(bytes);
    for (const KitPicture& p : pictures) archive_fixture::AppendEntry(bytes, p.name, p.png);
    mkdir("data", 0755);
    archive_fixture::WriteWholeFile("data/gui.zkd", bytes);
}

inline bool Near(Color a, Color b, int tolerance = 3) { return SameColor(a, b, tolerance); }

}  // namespace frontend_fixture
