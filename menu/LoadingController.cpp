/*
 * Starts a scene load in the background with activation held, then runs a timed percentage count.
 * LoadLevel shows the picture and caption and starts LoadSequence, which keeps the load in
 * operatios and brings up the continue button when the count ends. Wait releases the held load,
 * and LoadNext reaches it after a click and a short delay.
 */
#include "menu/LoadingController.h"

#include "core/AdsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void LoadingController::Start() {
    instance = SelfRef<LoadingController>();
    if (StartToContinueBtn) StartToContinueBtn->gameObject()->SetActive(false);
    if (!sceneOnStart.empty()) LoadLevel(sceneOnStart);
}

void LoadingController::LoadLevel(const std::string& SceneName) {
    Show(LoadingImage, true);
    Show(loadingTxt, true);
    StartSequence(LoadSequence(SceneName));
}

std::string LoadingController::ProgressLabel(float progress) {
    // The product stays a float on purpose: the running sum of 0.02s gives 9% on the fifth step,
    // and players have seen that count for years.
    float percent = progress * 100.f;
    return std::to_string(static_cast<int>(percent)) + "%";
}

// Takes the name by value because the sequence lives on across its waits, after the string
// LoadLevel was given may be gone.
engine::Sequence LoadingController::LoadSequence(std::string SceneName) {
    operatios = engine::SceneManager::LoadSceneAsync(SceneName);
    operatios->allowSceneActivation = false;  // the menu stays on screen until the player goes on
    float progress = kStepProgress;
    int steps = 0;
    if (ProgressText) ProgressText->text = ProgressLabel(progress);
    while (true) {
        co_await engine::Wait(kStepSeconds);
        // The first label, 2%, is set before the loop, so the check comes before the addition: 49
        // passes add a step, and the fiftieth wait ends the count without a 51st label.
        if (++steps >= kSteps) break;
        progress += kStepProgress;
        if (ProgressText) ProgressText->text = ProgressLabel(progress);
    }
    if (StartToContinueBtn) {
        StartToContinueBtn->gameObject()->SetActive(true);
        StartToContinueBtn->onClick.AddListener([SceneName] { engine::SceneManager::LoadScene(SceneName); });
    }
    Show(loadingTxt, false);
    if (ProgressText) ProgressText->text = "100%";
}

void LoadingController::LoadNext() {
    if (MainMenuController::instance) MainMenuController::instance->ClickPlay();
    Invoke([this] { Wait(); }, 0.5f, "Wait");
}

void LoadingController::Wait() {
    if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
    // Before the first LoadLevel there is no held load, and this does nothing.
    if (operatios) operatios->allowSceneActivation = true;
}

}  // namespace game
