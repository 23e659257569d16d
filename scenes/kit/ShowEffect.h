// How a pop-up comes on screen each time it is shown: the backdrop fades in, the card (or the
// whole object) pops in with an overshoot, in real time, and the pop-up sound plays. Praise
// words, the coin burst and every panel carry one, so each appears the same lively way. A modal
// panel opening over another folds the one beneath away until it closes.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace scenes::kit {

class ShowEffect : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pop;   // what pops in; empty: this object
    engine::Ref<engine::Image> backdrop;  // faded in from clear to its own alpha; may be empty
    float seconds = 0.35f;                // length of the pop
    bool sound = true;                    // the pop-up sound with it
    bool modal = false;                   // a panel: it folds away a modal panel open beneath it

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Cover();

    float backdropAlpha_ = 1;  // the backdrop's alpha as built, the fade's goal
    engine::Tween pop_, fade_;  // this showing's pop and fade, finished if it is hidden first
    std::vector<engine::Ref<engine::Transform>> covered_;  // the panels folded away while this one is up
};

/// How a panel made by PopUpPanel comes on: with the pop-up sound or without (a command that
/// opens it plays its own), and whether it is modal (ShowEffect::modal).
struct PopUp {
    bool sound = true;
    bool modal = false;
};

/// A kit::Panel that pops in over its fading backdrop each time it is shown; hidden at start.
engine::GameObject* PopUpPanel(engine::Transform* parent, const std::string& name, const std::string& title,
                               engine::Vector2 card, const std::string& header, PopUp how = {});

}  // namespace scenes::kit
