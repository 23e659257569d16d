/*
 * Keeps the demo's two counts and shows them: drops are stored in Prefs and outlast the visit,
 * while hits live in a member and start at zero. Start asks for the music, fills the labels and
 * launches an endless caption coroutine. Balls report back from their trigger callback through the
 * static instance.
 */
#include "scenes/demo/DemoController.h"

#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Toast.h"

namespace scenes {

using namespace engine;

void DemoController::Start() {
    if (game::SoundManager::instance) game::SoundManager::instance->PlayBGClip();
    ShowCounts();
    StartSequence(CycleCaption());
}

void DemoController::ShowCounts() {
    if (dropsText) dropsText->text = "Drops: " + std::to_string(Prefs::GetInt("DemoDrops", 0));
    if (hitsText) hitsText->text = "Hits: " + std::to_string(hits_);
}

void DemoController::Drop() {
    Prefs::SetInt("DemoDrops", Prefs::GetInt("DemoDrops", 0) + 1);
    float x = Random::Range(-2.2f, 2.2f);
    Instantiate(ballPrefab, {x, 5.6f, 0}, 0);
    ShowCounts();
}

void DemoController::Hit() {
    ++hits_;
    ShowCounts();
    if (sfx) sfx->PlayOneShot(AudioClip::Load("coin"));
    if (burst) {
        burst->transform()->SetPosition(ring->position());
        burst->Play();
    }
}

void DemoController::DemoReward() {
    if (game::SoundManager::instance) game::SoundManager::instance->RewardConfirmed();
    Toast::Show("Thanks for watching!", 2, Color::white(), ToastPosition::MiddleCenter);
}

Sequence DemoController::CycleCaption() {
    static const char* hints[] = {"Tap the green button", "Balls fall through the ring", "Every drop is saved",
                                  "Art, text, tweens, physics, sound"};
    // The index wraps at the four hints (0, 1, 2, 3, 0), and the wait in each turn is what lets
    // the endless loop give control back.
    for (int i = 0;; i = (i + 1) % 4) {
        if (captionText) captionText->text = hints[i];
        co_await Wait(2.0f);
    }
}

void DemoBall::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->name == "Ring" && DemoController::instance) DemoController::instance->Hit();
    // The ring does not remove a ball, so one that scored keeps falling until it gets here.
    if (other.gameObject()->name == "Floor") Destroy(gameObject());
}

}  // namespace scenes
