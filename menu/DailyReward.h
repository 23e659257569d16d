// The marker on the menu's daily button: it appears once 23 hours have passed since the first
// launch and is hidden by the daily button until the next check.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class DailyReward : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rewardsNotification;  // the marker
    engine::Ref<engine::Text> remainingText;              // not written here
    double nextRewardDelay = 23;                          // hours
    float checkForRewardDelay = 1;                        // seconds between checks
    bool isRewardReady = false;

    void Start() override;
    /// The daily button: hides the marker until the next check.
    void OnClaimButtonClick();

private:
    engine::Sequence CheckSequence();
    engine::SequenceHandle check_{};
};

}  // namespace game
