// Moves the weapon carousel a page left or right with the two arrows, in a short scroll of ten
// steps, and lights the dot and the buy button of the page the scroll bar shows.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Scrollbar;
}

namespace game {

class swipeController : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr float kStep = 0.01425f;   // one of the ten steps of an arrow scroll
    static constexpr int kSteps = 10;
    static constexpr float kStepWait = 0.0025f;

    engine::Ref<engine::Scrollbar> scrollbar;  // the carousel's position, 0 (first page) to 1 (last)
    std::vector<ObjectRef> panelsDot;          // 8 page dots
    std::vector<ObjectRef> buyButtons;         // 8: the buy button of each page
    ObjectRef leftBtn, rightBtn;               // the arrows
    engine::AudioClip tick;                    // an arrow press
    bool canPress = false;                     // false while an arrow scroll runs

    void Start() override { canPress = true; }

    /// The arrows: 0 left, 1 right. Ignored while a scroll runs.
    void DotsBtnAction(int ID);
    /// Lights the page the scroll bar shows (and its arrows).
    void ScrollControl();
    /// The page a scroll value shows (0..7).
    static int PageOf(float value);

private:
    engine::Sequence ScrollAnimation(std::string name);
    void DotsHandler();
};

}  // namespace game
