// Headless movement world: the view fixture's empty world, a current map, six swimmers, a fresh classic-2D camera,
// status line and settings, and the bump sound's slot watched for plays.
#pragma once

#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "audio/sound.h"
#include "core/input.h"
#include "core/settings.h"
#include "core/view_camera.h"
#include "exploration/party_movement.h"
#include "party/party.h"
#include "ui/status_toast.h"
#include "view/view_world_fixture.h"
#include "world/locks_traps.h"

namespace movement_fixture {

inline constexpr float kUnplayed = -5.0f;
inline constexpr int32_t kFootstepSound = 29;

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_fixture::ClearViewWorld();
        gLocks.fill(LockRecord{});
        ResetViewCamera();
        // The view mode is no part of the camera reset: classic 2D unless a test asks for another.
        gViewCamera.is3D = false;
        gViewCamera.isSmooth2D = false;
        gStatusToast = StatusToast{};
        gSettings = Settings{};
        gInput.keyboardLatch = 0;
        gNpcCheckRequested = 0;
        for (int i = 0; i < kPartySize; ++i) {
            savedMembers_[i] = gParty.members[i];
            members_[i] = Character{};
            std::strcpy(members_[i].name, "Swimmer");
            members_[i].stamina = members_[i].staminaMax = 50;
            members_[i].hitPoints = members_[i].hitPointsMax = 30;
            members_[i].physicalSkills[SKILL_SWIMMING] = 99;
            gParty.members[i] = &members_[i];
        }
        gParty.stepCounter = 0;
        gParty.arrivedByTeleport = 1;
        gParty.ownsBoat = 0;
        gParty.boatMap = 3;
        gParty.boatX = 31;
        gParty.boatY = 22;
        map_ = view_fixture::MakeCurrentMap(5, 10, 10, 1);
        map_->footstepSound = kFootstepSound;
        ArmSounds();
    }
    void TearDown() override {
        for (int i = 0; i < kPartySize; ++i) gParty.members[i] = savedMembers_[i];
        view_fixture::ClearViewWorld();
        ResetViewCamera();
        gViewCamera.is3D = false;
        gViewCamera.isSmooth2D = false;
    }

    // The bump and footstep slots forget their last play; a play sets their volume again.
    static void ArmSounds() {
        for (int32_t id : {kBumpSound, kFootstepSound, 28}) {
            gSoundSlots[id].baseVolume = 1.0f;
            gSoundSlots[id].volume = kUnplayed;
        }
    }
    static bool Played(int32_t id) { return gSoundSlots[id].volume != kUnplayed; }
    static void ShowOtherLine() { ShowStatusToast(kStatusDefaultFrames, "%s", "Other"); }
    static std::string Line() { return gStatusToast.frames > 0 ? gStatusToast.text : ""; }

    MapRecord* map_ = nullptr;
    std::array<Character, kPartySize> members_{};
    std::array<Character*, kPartySize> savedMembers_{};
};

}  // namespace movement_fixture
