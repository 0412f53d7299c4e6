// The intro cutscene of every new game: a narration typed over the darkened view, a cross-fade to the mage,
// and his speech typed by its pause codes while the recording plays; then exploration pixelates in.
#include "frontend/intro_cutscene.h"

#include "assets/fonts.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/paths.h"
#include "core/render_targets.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/view_camera.h"
#include "exploration/game_hud.h"
#include "raylib.h"
#include "ui/pad_glyphs.h"
#include "ui/screen_draw.h"
#include "ui/text_draw.h"
#include "ui/transitions.h"
#include "view/view2d.h"
#include "view/view3d.h"
#include "view/view3d_camera.h"
#include "world/world_state.h"

IntroCutsceneState gIntroCutscene;

namespace {

IntroFrameTimeFn gFrameTimeSource = nullptr;

// The cross-fade, the narration and the speech all take their step from here, so a replaced source
// moves them together. The sprite players are updated without it.
float FrameTime() { return gFrameTimeSource ? gFrameTimeSource() : GetFrameTime(); }

// The order must match IntroPicture, because Picture and the loading loop use the same index.
// AddFrames also relies on the seven stars (3 to 9) and each set of three spins (10 to 12, 13 to
// 15) being consecutive.
const char* const kPictureNames[kIntroPictureCount] = {
    "intro-mage_back.png",   "intro-mage.png",        "intro-mage_hand.png",   "intro-mage_star1.png",
    "intro-mage_star2.png",  "intro-mage_star3.png",  "intro-mage_star4.png",  "intro-mage_star5.png",
    "intro-mage_star6.png",  "intro-mage_star7.png",  "intro-mage_spin1a.png", "intro-mage_spin1b.png",
    "intro-mage_spin1c.png", "intro-mage_spin2a.png", "intro-mage_spin2b.png", "intro-mage_spin2c.png",
    "intro-mage_eyes.png",   "intro-mage_talk.png",
};

const SpriteImage* Picture(int index) { return LoadedOrNull(gIntroCutscene.pictures[static_cast<size_t>(index)]); }

Font IntroFont() { return UsableFont(GetGameFont(FONT_5X7)); }

// Measures one letter as a string of its own and cuts the width to whole pixels. The 1-pixel gap
// between letters is not part of it; LayoutIntroText adds that.
int LetterWidth(char letter, void*) {
    const char text[2] = {letter, '\0'};
    const Font font = IntroFont();
    return static_cast<int>(MeasureTextEx(font, text, static_cast<float>(GameFontSize(FONT_5X7)), 1.0f).x);
}

void PlaceLetter(char letter, int x, int y, void*) {
    // The cast keeps bytes above 127 from turning into negative code points where char is signed.
    // Each byte is drawn as one code point.
    DrawTextCodepoint(IntroFont(), static_cast<unsigned char>(letter), Vector2{static_cast<float>(x),
                      static_cast<float>(y)}, static_cast<float>(GameFontSize(FONT_5X7)), kIntroTextColour);
}

// A centred picture (nothing when it is missing) at the given alpha.
void DrawCentred(const SpriteImage* picture, unsigned char alpha) {
    if (!picture) return;
    // Each picture is centred by its own size, so layers of different sizes share one centre: a
    // width of 100 starts at x 270.
    DrawSpriteFrame(picture, kIntroMageX - picture->texture.width / 2, kIntroMageY - picture->texture.height / 2,
                    Color{255, 255, 255, alpha}, 0, 0, 0, 0.0f, 1.0f);
}

void DrawPlayerCentred(const SpriteAnimPlayer& player, unsigned char alpha) {
    DrawCentred(player.currentSprite, alpha);
}

// Takes count consecutive pictures from first and starts frame i at i * step. The stars start at
// 0, 20 and so on to 120 with length 140, while the spins start at 0, 20 and 40 with length 80,
// which leaves 40 after the third start.
void AddFrames(SpriteAnimPlayer& player, int first, int count, int step, int32_t length, bool running) {
    InitSpriteAnimPlayer(&player);
    for (int i = 0; i < count; ++i) AddSpriteAnimFrame(&player, Picture(first + i), i * step, -1, 1.0f, 0.0f);
    player.length = length;
    player.loop = running ? 1 : 0;
    player.running = running ? 1 : 0;
}

// Must run after the pictures are loaded, since the frames are given the pointers that Picture
// returns at that moment.
void BuildPlayers() {
    IntroCutsceneState& s = gIntroCutscene;
    AddFrames(s.star, INTRO_STAR1, 7, 20, 140, true);
    AddFrames(s.spin1, INTRO_SPIN1A, 3, 20, 80, true);
    AddFrames(s.spin2, INTRO_SPIN2A, 3, 20, 80, true);
    InitSpriteAnimPlayer(&s.talk);
    // Twelve frames of 10 swap the talking picture with the plain mage, which fills the length of
    // 120 exactly.
    for (int i = 0; i < 12; ++i) {
        AddSpriteAnimFrame(&s.talk, Picture(i % 2 == 0 ? INTRO_TALK : INTRO_MAGE), i * 10, -1, 1.0f, 0.0f);
    }
    s.talk.length = 120;
    s.talk.autoStartFlag = 1;
    s.talk.autoStartDelay = 20;
    s.talk.autoStartChance = 30;
    InitSpriteAnimPlayer(&s.eyes);
    AddSpriteAnimFrame(&s.eyes, Picture(INTRO_EYES), 0, -1, 1.0f, 0.0f);
    s.eyes.length = 20;
    s.eyes.autoStartFlag = 1;
    s.eyes.autoStartDelay = 55;
    s.eyes.autoStartChance = 25;
}

void LoadSpeechSound() {
    SoundSlot& slot = gIntroCutscene.speechSound;
    if (slot.sound.frameCount > 0) {
        StopSound(slot.sound);
        UnloadSound(slot.sound);
    }
    // Cleared before the early returns, so that without an audio device or a usable path the slot
    // holds no old sound and its frame count of 0 tells UpdateIntroSpeech there is nothing to
    // stop.
    slot = SoundSlot{};
    if (!IsAudioDeviceReady()) return;
    char archive[kPathSize];
    if (!FormatPath(archive, sizeof archive, "%s/data/snd.zkd", gArchiveBase)) return;
    LoadSoundFromArchive(&slot, archive, ".wav", "intro-speech.wav", -1, kIntroSpeechVolume);
}

// fadeProgress needs no reset here: RunIntroCutscene works it out again from fadeTime before the
// first fade frame is drawn.
void StartCrossFade() {
    gIntroCutscene.crossFading = true;
    gIntroCutscene.fadeTime = 0.0f;
}

// The tint reaches the 3D view alone. The 2D view takes none, so callers darken it with ShadeView.
void DrawView(Color tint) {
    if (gViewCamera.is3D) {
        DrawDungeonView3DTargets(tint);
    } else {
        DrawDungeonView2D();
    }
}

// alpha must lie within 0 to 255, or the cast wraps it round.
void ShadeView(int alpha) {
    DrawRectangleRec(kViewRect, Color{0, 0, 0, static_cast<unsigned char>(alpha)});
}

void DrawPrompt() {
    const Font font = IntroFont();
    const int size = GameFontSize(FONT_5X7);
    if (gInput.device == INPUT_GAMEPAD) {
        const char* text = GetText(gLanguage, "continueTXT");
        const int w = static_cast<int>(MeasureTextEx(font, text, static_cast<float>(size), 1.0f).x);
        // Centres glyph and text as one block, with 20 pixels kept for the glyph: a text 100 wide
        // puts the glyph at 259 and the text from 279 to 379.
        const int x = 319 - (w + 20) / 2;
        DrawPadGlyphFaceDown(x, kIntroPromptY - 4,
                             IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN) ? 1 : 0);
        DrawTextAligned(font, text, x + 20, kIntroPromptY, size, 1.0f, kIntroTextColour, 0, 0, 0);
        return;
    }
    // Any device other than the pad or the keyboard gets the mouse wording.
    const char* text = GetText(gLanguage, gInput.device == INPUT_KEYBOARD ? "pressSpaceContinueTXT"
                                                                          : "clickMouseContinueTXT");
    DrawTextAligned(font, text, 319, kIntroPromptY, size, 1.0f, kIntroTextColour, 1, 0, 0);
}

// Phase 1: steps the narration and draws its letters and, once complete, the prompt.
void UpdateIntroNarration() {
    IntroNarrationState& n = gIntroCutscene.narration;
    // The order of the test matters: IsIntroSkipPressed sets the keyboard latch, so asking during
    // the start delay would use up a key press that has no effect.
    const bool skip = IntroNarrationTakesSkip(n) && IsIntroSkipPressed();
    // On the frame that ends the narration no text is drawn; the cross-fade shows from the next
    // frame.
    if (StepIntroNarration(n, FrameTime(), skip)) {
        StartCrossFade();
        return;
    }
    if (n.startDelay < kIntroNarrationStartDelay) return;
    // The whole text is laid out and revealed merely limits what is drawn, so a word is on its
    // final line from its first letter and does not jump down while it is typed.
    LayoutIntroText(n.text, 0, n.length, n.revealed, kIntroNarrationTop, IntroScreenLayout(), PlaceLetter, nullptr);
    if (n.complete) DrawPrompt();
}

void UpdateIntroSpeech() {
    IntroCutsceneState& c = gIntroCutscene;
    IntroSpeechState& s = c.speech;
    // An empty speech must still be stepped, because its start delay is what finishes it and lets
    // the cutscene end.
    if (s.length <= 0 || s.finished) {
        StepIntroSpeech(s, FrameTime(), false, IntroScreenLayout());
        return;
    }
    const bool skip = IntroSpeechTakesSkip(s) && IsIntroSkipPressed();
    StepIntroSpeech(s, FrameTime(), skip, IntroScreenLayout());
    // The recording would otherwise play on after its text is gone. The stop is counted even when
    // no sound is loaded.
    if (skip) {
        if (c.speechSound.sound.frameCount > 0) StopSound(c.speechSound.sound);
        ++c.speechStops;
    }
    if (s.finished || s.startDelay < kIntroSpeechStartDelay) return;
    // Draws the current segment alone. A pause leaves the segment's bounds and revealed count as
    // they are, so the finished segment stays on screen until the next one begins.
    LayoutIntroText(s.text, s.segmentStart, s.segmentEnd, s.revealed, s.topLine, IntroScreenLayout(), PlaceLetter,
                    nullptr);
}

// Phase 2: the mage with his animated layers, then the speech.
void DrawIntroMage() {
    IntroCutsceneState& c = gIntroCutscene;
    DrawCentred(Picture(INTRO_BACK), 255);
    DrawCentred(Picture(INTRO_MAGE), 255);
    if (IsIntroSpeechTalking(c.speech)) {
        // Starts the player again whenever it has stopped, so the mouth keeps moving for as long
        // as the mage talks.
        if (!c.talk.running) StartSpriteAnimPlayer(&c.talk, nullptr);
        DrawPlayerCentred(c.talk, 255);
    } else {
        StopSpriteAnimPlayer(&c.talk);
    }
    DrawCentred(Picture(INTRO_HAND), 255);
    DrawPlayerCentred(c.spin1, 255);
    DrawPlayerCentred(c.spin2, 255);
    DrawPlayerCentred(c.star, 255);
    // The player serves as a timer here: the eyes picture itself is fixed and shows while the
    // player runs.
    if (c.eyes.running) DrawCentred(Picture(INTRO_EYES), 255);
    // Comes last so that the letters lie over the mage. It also steps the speech, so the talking
    // test above sees the state left by the previous frame.
    UpdateIntroSpeech();
}

void DrawCrossFade() {
    const IntroCutsceneState& c = gIntroCutscene;
    const float p = c.fadeProgress;
    // The view fades out over the first half, and the mage fades in from 0.4 to the end, so both
    // show between 0.4 and 0.5. At 0.45 the view is at 0.1 and the mage at about 0.083, an alpha
    // of 21.
    const float a = p < 0.5f ? 1.0f - 2.0f * p : 0.0f;
    const float m = p > 0.4f ? (p - 0.4f) / 0.6f : 0.0f;
    if (a > 0.0f) {
        if (gViewCamera.is3D) {
            const auto grey = static_cast<unsigned char>(255.0f * a);
            DrawDungeonView3DTargets(Color{grey, grey, grey, 255});
        } else {
            DrawDungeonView2D();
            // Starts at the narration's own shade, so the 2D view does not jump, and deepens to
            // full black: progress 0.25 gives a = 0.5 and a shade of 203.
            ShadeView(static_cast<int>(kIntroViewShade + (255 - kIntroViewShade) * (1.0f - a)));
        }
    }
    if (m > 0.0f) {
        const auto alpha = static_cast<unsigned char>(255.0f * m);
        DrawCentred(Picture(INTRO_BACK), alpha);
        DrawCentred(Picture(INTRO_MAGE), alpha);
        DrawCentred(Picture(INTRO_HAND), alpha);
        DrawPlayerCentred(c.spin1, alpha);
        DrawPlayerCentred(c.spin2, alpha);
        // Squaring makes the star lag behind the other layers: at m = 0.5 they have alpha 127 and
        // the star 63.
        DrawPlayerCentred(c.star, static_cast<unsigned char>(255.0f * m * m));
    }
}

}  // namespace

void SetIntroFrameTimeSource(IntroFrameTimeFn source) { gFrameTimeSource = source; }

// LetterWidth ignores its user data, so that field stays null.
IntroTextLayout IntroScreenLayout() {
    IntroTextLayout layout;
    layout.letterWidth = LetterWidth;
    layout.lineHeight = GameFontSize(FONT_5X7);
    return layout;
}

int CountIntroLines(const char* text, int start, int end) {
    return CountIntroLines(text, start, end, IntroScreenLayout());
}

bool IsIntroSkipPressed() {
    // Keys count while held, so without the latch one press would complete the narration on one
    // frame and end it on the next.
    const bool keyHeld = IsKeyDown(KEY_ESCAPE) || IsKeyDown(KEY_ENTER) || IsKeyDown(KEY_SPACE);
    if (keyHeld && gInput.keyboardLatch == 0) {
        gInput.keyboardLatch = kIntroSkipLatchFrames;
        return true;
    }
    // A release is reported for a single frame, so mouse and pad need no latch.
    if (IsMouseButtonReleased(MOUSE_BUTTON_LEFT) || IsMouseButtonReleased(MOUSE_BUTTON_RIGHT)) return true;
    return gInput.device == INPUT_GAMEPAD && IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
}

void LoadIntroCutscene() {
    IntroCutsceneState& c = gIntroCutscene;
    c.phase = 1;
    // Must not be 2, or the change to phase 2 that starts the speech could be missed.
    c.previousPhase = 0;
    // The state keeps this pointer and makes no copy, so the text must stay valid while the
    // narration runs.
    ResetIntroNarration(c.narration, GetText(gLanguage, "startGameTXT"));
    c.speech = IntroSpeechState{};
    c.crossFading = false;
    c.fadeTime = 0.0f;
    c.fadeProgress = 0.0f;
    c.finished = false;
    c.speechStarts = 0;
    c.speechStops = 0;
    LoadSpeechSound();
    char archive[kPathSize];
    FormatGuiArchivePath(archive, sizeof archive);
    for (int i = 0; i < kIntroPictureCount; ++i) {
        SpriteImage& picture = c.pictures[static_cast<size_t>(i)];
        // Frees the picture of an earlier run before its slot is filled again. With no archive
        // path the slots stay empty and the drawing skips them.
        UnloadPicture(&picture);
        if (archive[0] != '\0') LoadSpriteImageFromArchive(&picture, SPRITE_SINGLE, archive, kPictureNames[i], 0, 0);
    }
    BuildPlayers();
    // Set even when pictures are missing, so the narration does not restart every frame.
    c.loaded = true;
}

bool IsIntroCutsceneLoaded() { return gIntroCutscene.loaded; }

void UnloadIntroCutscene() {
    IntroCutsceneState& c = gIntroCutscene;
    for (SpriteImage& picture : c.pictures) UnloadPicture(&picture);
    // The players refer to the pictures just freed, so they are reset along with them.
    for (SpriteAnimPlayer* player : {&c.star, &c.spin1, &c.spin2, &c.talk, &c.eyes}) InitSpriteAnimPlayer(player);
    c.loaded = false;
}

void RunIntroCutscene() {
    IntroCutsceneState& c = gIntroCutscene;
    // 1. The cross-fade and the layers that already show in it.
    if (c.crossFading) {
        c.fadeTime += FrameTime();
        // Progress 1 is reached after 2.5 seconds; 1.25 seconds gives 0.5. Reaching it sets phase
        // 2 on the same frame, so the speech starts below without a gap.
        c.fadeProgress = c.fadeTime / kIntroCrossFadeLength;
        if (c.fadeProgress >= 1.0f) {
            c.fadeProgress = 1.0f;
            c.crossFading = false;
            c.phase = 2;
        }
        // Keeps the layers that the fade shows moving; the talk and eyes players wait for phase 2.
        UpdateSpriteAnimPlayer(&c.star);
        UpdateSpriteAnimPlayer(&c.spin1);
        UpdateSpriteAnimPlayer(&c.spin2);
    }
    // 2-3. The speech starts with phase 2; its end finishes the cutscene.
    if (c.phase == 2 && c.previousPhase != 2) {
        // Runs on the first frame of phase 2 alone, because previousPhase is brought up to date
        // just below. With effects off the speech is still typed, without the recording.
        StartIntroSpeech(c.speech, GetText(gLanguage, "speechDataTXT"), IntroScreenLayout());
        if (gSettings.effectsOn) {
            PlaySoundSlot(&c.speechSound, false);
            ++c.speechStarts;
        }
    }
    c.previousPhase = c.phase;
    if (c.phase == 2) {
        for (SpriteAnimPlayer* player : {&c.star, &c.spin1, &c.spin2, &c.talk, &c.eyes}) {
            UpdateSpriteAnimPlayer(player);
        }
        // Read before this frame's drawing steps the speech, so a speech that ends while being
        // drawn closes the cutscene on the next frame.
        if (c.speech.finished) c.finished = true;
    }
    // 4. The 3D view at rest on the party's cell.
    if (gViewCamera.is3D) {
        AimViewCamera(0.0f, 0.0f);
        // Done before the screen target is opened, so the view's own targets are ready when
        // DrawView or DrawCrossFade draws them.
        RenderDungeonView3D();
    }
    // 5-6.
    BeginScreenTarget();
    ClearBackground(BLACK);
    if (c.crossFading) {
        DrawCrossFade();
    } else if (c.phase == 2) {
        DrawIntroMage();
    } else {
        DrawView(WHITE);
        // Lies between the view and the narration, so the view is darkened and the letters are
        // not.
        ShadeView(kIntroViewShade);
        UpdateIntroNarration();
    }
    DrawGameHud();
    DrawPartyPanel();
    if (IsPixelateFadeActive()) UpdatePixelateFade();
    if (IsMouseActiveDevice()) DrawGamePointer();
    PresentScreenFrame();
    // 7.
    if (c.finished) {
        // Waits until the frame has been presented, as the drawing above still uses the pictures.
        // finished stays set until LoadIntroCutscene clears it, so a new run has to load first.
        UnloadIntroCutscene();
        StartPixelateFade(FADE_IN);
        gWorld.inGameScreen = SCREEN_EXPLORATION;
    }
}
