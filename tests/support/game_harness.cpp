// Drives the real game in a window under test.
#include "support/game_harness.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/app.h"
#include "core/input.h"
#include "core/render_targets.h"

void OpenTestWindow() {
    InitWindow(gWindowWidth, gWindowHeight, "Vellomire - The Search for Quendrik");
    SetExitKey(KEY_NULL);
    CreateRenderTargets();
    SetTargetFPS(0);
}

bool StartUpGameForTest() {
    bool ok = StartUpGame();
    SetTargetFPS(0);
    return ok;
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunOneFrame();
}

void RunFrameWith(void (*fn)()) {
    gPointerSuppressed = false;
    UpdateInputDevice();
    gTooltipRequest = TooltipRequest{nullptr, -1, -1};
    ClearFramePresented();
    fn();
    if (!WasFramePresented()) PresentScreenFrame();
}

static SDL_Scancode ScancodeOf(int key) {
    if (key >= KEY_A && key <= KEY_Z) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - KEY_A));
    if (key >= KEY_ONE && key <= KEY_NINE) return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - KEY_ONE));
    if (key >= KEY_F1 && key <= KEY_F12) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (key - KEY_F1));
    if (key >= KEY_KP_1 && key <= KEY_KP_9) return static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (key - KEY_KP_1));
    switch (key) {
        case KEY_ZERO: return SDL_SCANCODE_0;
        case KEY_KP_0: return SDL_SCANCODE_KP_0;
        case KEY_SPACE: return SDL_SCANCODE_SPACE;
        case KEY_ESCAPE: return SDL_SCANCODE_ESCAPE;
        case KEY_ENTER: return SDL_SCANCODE_RETURN;
        case KEY_KP_ENTER: return SDL_SCANCODE_KP_ENTER;
        case KEY_TAB: return SDL_SCANCODE_TAB;
        case KEY_BACKSPACE: return SDL_SCANCODE_BACKSPACE;
        case KEY_DELETE: return SDL_SCANCODE_DELETE;
        case KEY_INSERT: return SDL_SCANCODE_INSERT;
        case KEY_RIGHT: return SDL_SCANCODE_RIGHT;
        case KEY_LEFT: return SDL_SCANCODE_LEFT;
        case KEY_DOWN: return SDL_SCANCODE_DOWN;
        case KEY_UP: return SDL_SCANCODE_UP;
        case KEY_PAGE_UP: return SDL_SCANCODE_PAGEUP;
        case KEY_PAGE_DOWN: return SDL_SCANCODE_PAGEDOWN;
        case KEY_HOME: return SDL_SCANCODE_HOME;
        case KEY_END: return SDL_SCANCODE_END;
        case KEY_COMMA: return SDL_SCANCODE_COMMA;
        case KEY_PERIOD: return SDL_SCANCODE_PERIOD;
        case KEY_MINUS: return SDL_SCANCODE_MINUS;
        case KEY_EQUAL: return SDL_SCANCODE_EQUALS;
        case KEY_SLASH: return SDL_SCANCODE_SLASH;
        case KEY_SEMICOLON: return SDL_SCANCODE_SEMICOLON;
        case KEY_APOSTROPHE: return SDL_SCANCODE_APOSTROPHE;
        case KEY_LEFT_BRACKET: return SDL_SCANCODE_LEFTBRACKET;
        case KEY_RIGHT_BRACKET: return SDL_SCANCODE_RIGHTBRACKET;
        case KEY_BACKSLASH: return SDL_SCANCODE_BACKSLASH;
        case KEY_GRAVE: return SDL_SCANCODE_GRAVE;
        case KEY_LEFT_SHIFT: return SDL_SCANCODE_LSHIFT;
        case KEY_RIGHT_SHIFT: return SDL_SCANCODE_RSHIFT;
        case KEY_LEFT_CONTROL: return SDL_SCANCODE_LCTRL;
        case KEY_RIGHT_CONTROL: return SDL_SCANCODE_RCTRL;
        case KEY_LEFT_ALT: return SDL_SCANCODE_LALT;
        case KEY_RIGHT_ALT: return SDL_SCANCODE_RALT;
        case KEY_KP_ADD: return SDL_SCANCODE_KP_PLUS;
        case KEY_KP_SUBTRACT: return SDL_SCANCODE_KP_MINUS;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

static void PushKey(int key, bool down) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = ScancodeOf(key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

void PushKeyDown(int raylibKey) { PushKey(raylibKey, true); }
void PushKeyUp(int raylibKey) { PushKey(raylibKey, false); }

void PushText(const char* utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void PushMouseMove(int windowX, int windowY) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.motion.x = windowX;
    e.motion.y = windowY;
    SDL_PushEvent(&e);
}

static Uint8 SdlMouseButton(int raylibButton) {
    switch (raylibButton) {
        case MOUSE_BUTTON_RIGHT: return SDL_BUTTON_RIGHT;
        case MOUSE_BUTTON_MIDDLE: return SDL_BUTTON_MIDDLE;
        default: return SDL_BUTTON_LEFT;
    }
}

void PushMouseButton(int raylibButton, bool down) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.button.button = SdlMouseButton(raylibButton);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

void PushMouseWheel(float dy) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.preciseY = dy;
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

static SDL_Joystick* gPad = nullptr;
static SDL_GameController* gPadController = nullptr;
static int gPadDevice = -1;
static Uint8 gPadHat = SDL_HAT_CENTERED;

// Sets the raw control behind a controller binding; value is -1..1 for axes, 0/1 otherwise.
static void SetBoundControl(SDL_GameControllerButtonBind bind, bool isTrigger, float value) {
    switch (bind.bindType) {
        case SDL_CONTROLLER_BINDTYPE_BUTTON:
            SDL_JoystickSetVirtualButton(gPad, bind.value.button, value > 0.5f ? 1 : 0);
            break;
        case SDL_CONTROLLER_BINDTYPE_HAT:
            if (value > 0.5f) gPadHat = static_cast<Uint8>(gPadHat | bind.value.hat.hat_mask);
            else gPadHat = static_cast<Uint8>(gPadHat & ~bind.value.hat.hat_mask);
            SDL_JoystickSetVirtualHat(gPad, bind.value.hat.hat, gPadHat);
            break;
        case SDL_CONTROLLER_BINDTYPE_AXIS: {
            float raw;
            if (isTrigger) {
                // A trigger's 0..1 spans the whole raw range.
                if (value < 0.0f) value = 0.0f;
                raw = -32768.0f + value * 65535.0f;
            } else {
                raw = value * 32767.0f;
            }
            SDL_JoystickSetVirtualAxis(gPad, bind.value.axis, static_cast<Sint16>(raw));
            break;
        }
        default:
            break;
    }
}

bool AttachVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.nhats = 1;
    desc.name = name;
    gPadDevice = SDL_JoystickAttachVirtualEx(&desc);
    if (gPadDevice < 0) return false;
    gPad = SDL_JoystickOpen(gPadDevice);
    gPadController = SDL_GameControllerOpen(gPadDevice);
    if (!gPad || !gPadController) return false;
    gPadHat = SDL_HAT_CENTERED;
    // SDL picks the controller layout from the name, so every control goes through its binding.
    SetBoundControl(SDL_GameControllerGetBindForAxis(gPadController, SDL_CONTROLLER_AXIS_TRIGGERLEFT), true, 0.0f);
    SetBoundControl(SDL_GameControllerGetBindForAxis(gPadController, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), true, 0.0f);
    return true;
}

void DetachVirtualPad() {
    if (gPadController) SDL_GameControllerClose(gPadController);
    if (gPad) SDL_JoystickClose(gPad);
    if (gPadDevice >= 0) SDL_JoystickDetachVirtual(gPadDevice);
    gPad = nullptr;
    gPadController = nullptr;
    gPadDevice = -1;
}

static int SdlPadButton(int raylibButton) {
    switch (raylibButton) {
        case GAMEPAD_BUTTON_LEFT_FACE_UP: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case GAMEPAD_BUTTON_LEFT_FACE_RIGHT: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case GAMEPAD_BUTTON_LEFT_FACE_DOWN: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case GAMEPAD_BUTTON_LEFT_FACE_LEFT: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case GAMEPAD_BUTTON_RIGHT_FACE_UP: return SDL_CONTROLLER_BUTTON_Y;
        case GAMEPAD_BUTTON_RIGHT_FACE_RIGHT: return SDL_CONTROLLER_BUTTON_B;
        case GAMEPAD_BUTTON_RIGHT_FACE_DOWN: return SDL_CONTROLLER_BUTTON_A;
        case GAMEPAD_BUTTON_RIGHT_FACE_LEFT: return SDL_CONTROLLER_BUTTON_X;
        case GAMEPAD_BUTTON_LEFT_TRIGGER_1: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case GAMEPAD_BUTTON_RIGHT_TRIGGER_1: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case GAMEPAD_BUTTON_MIDDLE_LEFT: return SDL_CONTROLLER_BUTTON_BACK;
        case GAMEPAD_BUTTON_MIDDLE: return SDL_CONTROLLER_BUTTON_GUIDE;
        case GAMEPAD_BUTTON_MIDDLE_RIGHT: return SDL_CONTROLLER_BUTTON_START;
        case GAMEPAD_BUTTON_LEFT_THUMB: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case GAMEPAD_BUTTON_RIGHT_THUMB: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
        default: return -1;
    }
}

void SetPadButton(int raylibButton, bool down) {
    if (!gPad) return;
    // The triggers are axes on a game controller.
    if (raylibButton == GAMEPAD_BUTTON_LEFT_TRIGGER_2) {
        SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, down ? 1.0f : 0.0f);
        return;
    }
    if (raylibButton == GAMEPAD_BUTTON_RIGHT_TRIGGER_2) {
        SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, down ? 1.0f : 0.0f);
        return;
    }
    int b = SdlPadButton(raylibButton);
    if (b < 0) return;
    SetBoundControl(SDL_GameControllerGetBindForButton(gPadController, static_cast<SDL_GameControllerButton>(b)),
                    false, down ? 1.0f : 0.0f);
}

void SetPadAxis(int raylibAxis, float value) {
    if (!gPad) return;
    SDL_GameControllerAxis axis;
    switch (raylibAxis) {
        case GAMEPAD_AXIS_LEFT_X: axis = SDL_CONTROLLER_AXIS_LEFTX; break;
        case GAMEPAD_AXIS_LEFT_Y: axis = SDL_CONTROLLER_AXIS_LEFTY; break;
        case GAMEPAD_AXIS_RIGHT_X: axis = SDL_CONTROLLER_AXIS_RIGHTX; break;
        case GAMEPAD_AXIS_RIGHT_Y: axis = SDL_CONTROLLER_AXIS_RIGHTY; break;
        case GAMEPAD_AXIS_LEFT_TRIGGER: axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT; break;
        case GAMEPAD_AXIS_RIGHT_TRIGGER: axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT; break;
        default: return;
    }
    if (value > 1.0f) value = 1.0f;
    if (value < -1.0f) value = -1.0f;
    bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    SetBoundControl(SDL_GameControllerGetBindForAxis(gPadController, axis), trigger, value);
}

Image ReadScreenTarget() { return ReadRenderTarget(gTargets.screen); }

Image ReadRenderTarget(RenderTexture2D target) {
    Image img = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&img);
    return img;
}

Color RenderTargetPixel(RenderTexture2D target, int x, int y) {
    Image img = ReadRenderTarget(target);
    Color c = GetImageColor(img, x, y);
    UnloadImage(img);
    return c;
}

Color ScreenPixel(int x, int y) {
    Image img = ReadScreenTarget();
    Color c = GetImageColor(img, x, y);
    UnloadImage(img);
    return c;
}

bool SameColor(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

int CountLitPixels() {
    Image img = ReadScreenTarget();
    int lit = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Color c = GetImageColor(img, x, y);
            lit += c.r != 0 || c.g != 0 || c.b != 0;
        }
    }
    UnloadImage(img);
    return lit;
}

bool AttachRestingPad(const char* name, void (*frame)()) {
    if (!AttachVirtualPad(name)) return false;
    SetPadAxis(GAMEPAD_AXIS_LEFT_TRIGGER, -1.0f);
    SetPadAxis(GAMEPAD_AXIS_RIGHT_TRIGGER, -1.0f);
    for (int i = 1; i <= kPadWaitFrames; ++i) {
        if (frame) RunFrameWith(frame);
        else RunOneFrame();
        if (i >= 3 && IsGamepadAvailable(0) && !IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_TRIGGER_2) &&
            !IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_TRIGGER_2)) {
            return true;
        }
    }
    return false;
}
