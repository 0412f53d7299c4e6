// The intro cutscene of every new game: a narration typed over the darkened view, a cross-fade to the mage,
// and his speech typed by its pause codes while the recording plays; then exploration pixelates in.
#pragma once

#include <array>
#include <cstdint>

#include "assets/anim_player.h"
#include "assets/sprite.h"
#include "audio/sound.h"
#include "frontend/intro_rules.h"
#include "raylib.h"

inline constexpr int kIntroPictureCount = 18;
inline constexpr int kIntroSkipLatchFrames = 60;
inline constexpr int kIntroMageX = 320;
inline constexpr int kIntroMageY = 179;
inline constexpr int kIntroPromptY = 288;
inline constexpr int kIntroViewShade = 151;  // the black over the view while the narration shows
inline constexpr float kIntroSpeechVolume = 0.5f;
inline constexpr Color kIntroTextColour = WHITE;  // the narration, the speech and the prompts

enum IntroPicture : int {
    INTRO_BACK = 0,
    INTRO_MAGE = 1,
    INTRO_HAND = 2,
    INTRO_STAR1 = 3,  // to INTRO_STAR1 + 6
    INTRO_SPIN1A = 10,
    INTRO_SPIN2A = 13,
    INTRO_EYES = 16,
    INTRO_TALK = 17,
};

struct IntroCutsceneState {
    int32_t phase = 1;
    int32_t previousPhase = 0;
    bool crossFading = false;
    float fadeTime = 0.0f;
    float fadeProgress = 0.0f;
    bool finished = false;
    bool loaded = false;
    std::array<SpriteImage, kIntroPictureCount> pictures{};
    SpriteAnimPlayer star{}, spin1{}, spin2{}, talk{}, eyes{};
    SoundSlot speechSound{};
    uint32_t speechStarts = 0;  // this new game's plays and stops of the recording (test seam: a null audio
    uint32_t speechStops = 0;   // device plays a sound out at once)
    IntroNarrationState narration{};
    IntroSpeechState speech{};
};
extern IntroCutsceneState gIntroCutscene;

// The frame time the intro steps by, in seconds; null restores raylib's GetFrameTime.
using IntroFrameTimeFn = float (*)();
void SetIntroFrameTimeSource(IntroFrameTimeFn source);

// Phase 1 with the narration reset, the speech sound (the previous one stopped and unloaded first), the 18
// pictures and the five players. Sets the loaded flag even when pictures are missing.
void LoadIntroCutscene();
bool IsIntroCutsceneLoaded();
// Frees the pictures and the players and clears the loaded flag; the speech sound stays loaded.
void UnloadIntroCutscene();
void RunIntroCutscene();

// Escape, Enter or Space held while the keyboard latch is 0 (which then holds it for 60 frames), mouse
// button 0 or 1 released, or pad button 7 released while the pad is the active device.
bool IsIntroSkipPressed();
// The layout the intro draws with: the 5x7 font at its base size, letters measured through the text layer.
IntroTextLayout IntroScreenLayout();
// Lines the text between the two positions takes as the intro draws it.
int CountIntroLines(const char* text, int start, int end);
