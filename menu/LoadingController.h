// The loading screen: a picture with a count over the screen while the next scene builds in the
// background. The count is paced by time (50 steps, about 5 s), not by the load, and the built
// scene is held back until the player taps the continue button.
#pragma once

#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LoadingController : public engine::Behaviour {
public:
    static inline engine::Ref<LoadingController> instance;  // the live loading screen

    engine::Ref<engine::GameObject> LoadingImage;      // the full-screen loading picture
    engine::Ref<engine::GameObject> loadingTxt;        // the caption shown while the count runs
    engine::Ref<engine::Text> ProgressText;            // "2%" … "99%", then "100%"
    engine::Ref<engine::Button> StartToContinueBtn;    // hidden until the count ends
    std::shared_ptr<engine::AsyncOperation> operatios; // the last background load, held
    /// Loaded as soon as the screen starts (a screen that is shown to load the puzzle). The menu's
    /// screen waits for a play command instead, so its builder empties this.
    std::string sceneOnStart = "FruitSort";

    static constexpr int kSteps = 50;            // counted labels before the button shows
    static constexpr float kStepSeconds = 0.1f;  // game time between two labels
    static constexpr float kStepProgress = 0.02f;

    /// Registers, hides the continue button and loads `sceneOnStart` (if any).
    void Start() override;

    /// Shows the picture and caption and starts loading `SceneName` in the background, held.
    void LoadLevel(const std::string& SceneName);
    /// The continue control's action: the menu's click, then Wait after 0.5 s of game time.
    void LoadNext();
    /// Hides the advert MREC, then lets the held scene replace this one.
    void Wait();

    /// The label for a progress value: its integer percent in 32-bit floating point, then "%".
    static std::string ProgressLabel(float progress);

private:
    engine::Sequence LoadSequence(std::string SceneName);
};

}  // namespace game
