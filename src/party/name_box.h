// The name box that finishes a character, the cancel hold that abandons it, and the common exit.
#pragma once

#include <cstdint>

#include "raylib.h"

struct MessageWindow;

// Text of the box and the cancel notice, and the captions of its buttons away from the focus.
inline constexpr Color kNameBoxText{255, 244, 182, 255};
inline constexpr Color kNameBoxCaption{124, 96, 63, 255};

enum NameBoxResult : int32_t {
    NAME_BOX_NONE = 0,
    NAME_BOX_CANCELLED = 1,
    NAME_BOX_SAVED = 2,
};

inline constexpr int kCancelHoldFrames = 160;
inline constexpr int kSaveHoldFrames = 40;
inline constexpr int kMenuInputLatchFrames = 90;

// Made once, then closed and without a close control of its own on every load of the sheet.
void PrepareNameBox();
void FreeNameBoxButtons();
const MessageWindow& GetNameBox();

void UpdateNameDialog();
void CloseNameDialog(int32_t result);
// Appends the creation record when save is true, then resets the sheet's state and returns to the main menu,
// which counts the roster again; the sheet unloads itself at the end of its frame. False, with nothing
// changed, when the roster cannot take the record.
bool LeaveCreationSheet(bool save);
// The cancel hold of one sheet frame; leaves without saving when it reaches 160.
void RunCreationCancelHold(bool popupOpen);
void DrawCancelCreationNotice();
