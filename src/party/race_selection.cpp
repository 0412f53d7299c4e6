// The race selection screen: nine race buttons with their descriptions and pictures.
#include "party/race_selection.h"

#include <algorithm>
#include <cstdio>

#include "assets/sprite.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "party/creation_state.h"
#include "party/race_class_rules.h"
#include "party/selection_panel.h"
#include "raylib.h"
#include "rlgl.h"
#include "ui/screen_draw.h"

namespace {

// Runs the race step of character creation on top of the shared selection panel.
// UpdateRaceSelectionScreen is the per-frame entry: it loads the pictures on first use and hands
// one frame to RunSelectionFrame. It then goes back to the main menu, stays, or writes the chosen
// race into gCreationRecord and moves on to the class screen. The panel and the race pictures live
// in file-level state, released whenever the screen is left. Button order, description order,
// picture number and race value are one and the same index, so they must change together.
constexpr const char* kRaceDescriptions[kRaceCount] = {
    "Humans are the most common folk of Vellomire. They learn every trade, fit into every profession and make up "
    "for the gifts of the older races with stubborn will and quick wits.",
    "The Voolk are tall, grey-skinned hunters of the northern steppes. Strong and hardy, they are fearsome in "
    "battle but slow to master the arts of the mind.",
    "Giants are the largest of all the races, slow to anger and slower to forget. Their strength is legendary, "
    "and few weapons or spells can bring one of them down.",
    "The Melnar are a slender forest people with keen eyes and long lives. They are gifted archers and natural "
    "students of magic, though their bodies are frail.",
    "The Nerkai live in the deep caves beneath the mountains. Small, quick and sure-footed in the dark, they make "
    "excellent scouts, thieves and fighters with short blades.",
    "The Mrmmuck are squat, amphibian folk of the southern marshes. They swim like fish, shrug off poison and "
    "have a surprising talent for brewing and alchemy.",
    "The Koranum are a proud warrior people from the eastern deserts. Disciplined and tireless, they value honour "
    "above all and make loyal knights and samurai.",
    "The Kehk Grawur are horned, heavy-boned mountain dwellers. Their thick hides turn aside blows, and their "
    "wild strength suits them to the axe and the spear.",
    "The Himsha are small, cat-like wanderers with quick hands and quicker tongues. They are born entertainers, "
    "and only among them are true jesters found.",
};

SelectionPanel gPanel;
SpriteImage gRacePictures[kRaceCount];

// The box shows the race's picture beside the text when it is loaded.
void PrepareRaceBox(MessageWindow* box, int race) {
    // An unknown race or a picture that did not load gives an illustration of 0 by 0. The callback
    // is set even then, because DrawRacePictureInBox makes its own checks before drawing.
    const SpriteImage* picture = race >= 0 && race < kRaceCount ? LoadedOrNull(gRacePictures[race]) : nullptr;
    box->illustrationWidth = picture ? picture->texture.width : 0;
    box->illustrationHeight = picture ? picture->texture.height : 0;
    box->illustrationCallback = DrawRacePictureInBox;
}

const SelectionKind kRaceKind{kRaceCount, GetRaceName, "selCharRace", kRaceDescriptions, PrepareRaceBox};
const SelectionKind& Kind() { return kRaceKind; }

void ChooseRace(int race) { InitCharacterForRace(&gCreationRecord, race); }

}  // namespace

void LoadRaceSelectionScreen() {
    LoadSelectionPanel(&gPanel, Kind());
    char gui[kPathSize];
    FormatGuiArchivePath(gui, sizeof gui);
    for (int i = 0; i < kRaceCount; ++i) {
        char name[32];
        // Race 0 takes cc-race0.png and race 8 takes cc-race8.png.
        std::snprintf(name, sizeof name, "cc-race%d.png", i);
        LoadSpriteImageFromArchive(&gRacePictures[i], SPRITE_SINGLE, gui, name, 0, 0);
    }
}

void UnloadRaceSelectionScreen() {
    if (!gPanel.loaded) return;
    // rlgl queues draws by texture id, so the pending batch is submitted before the textures it
    // may refer to are released.
    rlDrawRenderBatchActive();
    UnloadSelectionPanel(&gPanel);
    for (SpriteImage& s : gRacePictures) UnloadPicture(&s);
}

bool IsRaceSelectionLoaded() { return gPanel.loaded != 0; }

const MessageWindow& GetRaceDescriptionBox() { return gPanel.box; }

int HandleRaceSelectionKeys() { return HandleSelectionKeys(&gPanel); }
int HandleRaceSelectionPad() { return HandleSelectionPad(&gPanel); }

void OpenRaceDescription(int race) { OpenSelectionDescription(&gPanel, Kind(), race); }

void DrawRacePictureInBox(MessageWindow* box) {
    const int race = box->value;
    if (race < 0 || race >= kRaceCount || gRacePictures[race].texture.id == 0) return;
    const SpriteImage& picture = gRacePictures[race];
    const Texture2D& t = picture.texture;
    const int top = box->y + 16;
    const int lowest = box->y + box->height - 21;
    // A picture too tall for the box is cut at the bottom, not scaled. In a box 200 high, lowest -
    // top is 163, so a picture of 180 rows shows its upper 163.
    const int rows = std::min(t.height, lowest - top);
    if (rows <= 0) return;
    // Full opacity is 153 of 255, and a box half faded in gives 76. The clamp keeps the later cast
    // to unsigned char in range.
    const float alpha = 153.0f * std::clamp(box->contentAlpha, 0.0f, 1.0f);
    const Rectangle source{0, 0, static_cast<float>(t.width), static_cast<float>(rows)};
    // The picture's right edge stays 12 pixels inside the box, whatever its width.
    const Vector2 at{static_cast<float>(box->x + box->width - 12 - t.width), static_cast<float>(top)};
    DrawSpriteTexturePro(picture, source, Rectangle{at.x, at.y, source.width, source.height}, Vector2{0, 0}, 0.0f,
                         Color{255, 255, 255, static_cast<unsigned char>(alpha)});
}

void UpdateRaceSelectionScreen() {
    if (!gPanel.loaded) LoadRaceSelectionScreen();
    const SelectionResult result = RunSelectionFrame(&gPanel, Kind());
    if (result.back) {
        UnloadRaceSelectionScreen();
        gGameState = STATE_MAIN_MENU;
        // The bit is added with |= so that entry work already queued for the menu is kept.
        gMainMenuEntryWork |= MENU_ENTRY_HOVER_CREATE;
        return;
    }
    if (result.chosen < 0) return;
    // The record is reset for the race before the state changes, so the class screen starts from a
    // prepared character.
    ChooseRace(result.chosen);
    UnloadRaceSelectionScreen();
    gGameState = STATE_CLASS_SELECT;
}
