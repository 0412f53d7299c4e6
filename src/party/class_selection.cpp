// The class selection screen: twelve profession buttons, those the race forbids disabled.
#include "party/class_selection.h"

#include "core/game_state.h"
#include "party/creation_state.h"
#include "party/race_class_rules.h"
#include "party/selection_panel.h"
#include "rlgl.h"
#include "ui/ui_button.h"

namespace {

// Runs the profession step of character creation on top of the shared selection panel.
// UpdateClassSelectionScreen is the per-frame entry: it loads the panel when needed, lets the
// panel code run the frame, then either returns to race selection or applies the chosen class and
// moves on to the creation sheet. Both ways out unload the panel. The functions here share gPanel,
// and a button's index is its profession number.
constexpr const char* kClassDescriptions[kClassCount] = {
    "Fighters live by the sword, the axe and the mace. They wear any armour, carry any shield and stand in the "
    "front rank, where their strength and stamina keep the rest of the party alive.",
    "Knights are sworn warriors of noble orders. Heavily armoured and skilled with lance and sword, they also "
    "learn a little divine magic to heal and protect their companions.",
    "Ninjas are silent killers trained in hidden schools. They strike with bare hands and thrown blades, move "
    "unseen and learn a few spells of alchemy and shadow.",
    "Samurai are disciplined warriors who master the blade and the way of the mind. Later in life they learn the "
    "arcane arts of the mage as well.",
    "Archers are masters of the bow and the crossbow. They strike from the back rank before the enemy can close "
    "in, and their keen eyes find what others miss.",
    "Thieves pick locks, disarm traps and scout the way ahead. In battle they prefer a short blade and a quick "
    "strike from the shadows.",
    "Mages study the arcane arts. Frail in body, they command the most destructive spells of all and grow more "
    "powerful with every level of Magic they master.",
    "Priests serve the gods with prayers of healing and protection. They wear light armour, wield blunt weapons "
    "and keep the party alive through the hardest fights.",
    "Alchemists brew potions, mix poisons and cast spells drawn from the secrets of nature. Their crafting pot is "
    "as much a weapon as any sword.",
    "Jesters juggle, sing and mock their foes into confusion. Only the Himsha have the wit and the nerve for this "
    "strange and dangerous calling.",
    "Pikemen fight with long spears and carry two shields, one on the arm and one on the back. They hold the line "
    "against any charge.",
    "Bards are wandering musicians whose songs lift the spirits of their friends and break the courage of their "
    "enemies. They fight well enough with a light blade.",
};

const SelectionKind kClassKind{kClassCount, GetClassName, "selCharProfession", kClassDescriptions, nullptr};

SelectionPanel gPanel;

// The reset must come first, because the class is applied to the same scratch party and a later
// reset would undo what it put there.
void ChooseClass(int profession) {
    ResetParty(&gScratchParty);
    ApplyCharacterClass(&gScratchParty, &gCreationRecord, profession);
}

}  // namespace

void LoadClassSelectionScreen() {
    LoadSelectionPanel(&gPanel, kClassKind);
    for (int i = 0; i < gPanel.count; ++i) {
        // The race is read only at loading. Leaving the screen unloads the panel, so a return with
        // another race works the buttons out again.
        gPanel.buttons[i]->disabled = IsClassAllowedForRace(gCreationRecord.race, i) ? 0 : 1;
    }
}

void UnloadClassSelectionScreen() {
    if (!gPanel.loaded) return;
    // Drawing is batched, so queued quads may still use the panel's textures; they are flushed
    // before those are freed.
    rlDrawRenderBatchActive();
    UnloadSelectionPanel(&gPanel);
}

bool IsClassSelectionLoaded() { return gPanel.loaded != 0; }

const MessageWindow& GetClassDescriptionBox() { return gPanel.box; }

const UiButton* GetClassButton(int profession) {
    // An index outside the panel's buttons gives null, so callers have to test the result.
    return profession >= 0 && profession < gPanel.count ? gPanel.buttons[profession] : nullptr;
}

int HandleClassSelectionKeys() { return HandleSelectionKeys(&gPanel); }
int HandleClassSelectionPad() { return HandleSelectionPad(&gPanel); }

void OpenClassDescription(int profession) { OpenSelectionDescription(&gPanel, kClassKind, profession); }

void UpdateClassSelectionScreen() {
    // Loading on demand lets the screen be entered by a change of gGameState alone.
    if (!gPanel.loaded) LoadClassSelectionScreen();
    const SelectionResult result = RunSelectionFrame(&gPanel, kClassKind);
    // Back is tested before the choice, so it wins if one frame reports both and no class is
    // applied.
    if (result.back) {
        UnloadClassSelectionScreen();
        gGameState = STATE_RACE_SELECT;
        return;
    }
    // A negative choice means nothing was picked this frame; the panel stays loaded for the next
    // one.
    if (result.chosen < 0) return;
    ChooseClass(result.chosen);
    // Unloaded here as race selection unloads itself, so nothing piles up over many creations.
    UnloadClassSelectionScreen();
    gGameState = STATE_CREATION_SHEET;
}
