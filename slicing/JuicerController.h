// The juice jug: shows the chosen juicer, stacks one coloured layer per fruit that lands, reports
// the count to the level, and plays its completion when the level's fruits are all in.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class JuicerController : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> JugRenderer;             // the jug's picture
    std::vector<engine::Sprite> JugSprites;                      // one per juicer index
    std::vector<engine::Ref<engine::GameObject>> juicerFluidAll; // one fluid stack per juicer index
    engine::Ref<engine::GameObject> JuicerFluidFill;             // the stack in use
    std::vector<engine::Color> JuiceColors;                      // by fruit colour index
    std::vector<engine::Ref<engine::GameObject>> FruiteInEffect; // splash by fruit colour index
    engine::AudioClip FruitAddClip;                              // a fruit landing
    engine::Ref<engine::GameObject> JuiceCompleteAnimObj;        // completion animation
    int fillAmount = 0;                                          // portions received this level

    void Start() override;
    /// Adds one portion of colour `colorIndex` (dropped when every layer is already shown).
    void FluidFillUp(int colorIndex);
    /// Starts the completion sequence.
    void JuiceCompleteAnim();
    /// Counts a finished juice whose completion was cut short by leaving the level.
    void OnDestroy() override;

private:
    engine::Sequence CompleteSequence();
    static void CountJuices(int n);  // "JuicesCount" += n
    int completionPending_ = 0;      // completions started and not yet counted
};

}  // namespace game
