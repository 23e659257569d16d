/*
 * Runs the bonus round on timers and sequences. A repeating call fires both cannons, and each shot
 * is a sequence that carries its fruit until it flies out or is destroyed. Hits arrive through
 * FillImageOnHit, whose overlapping fill sequences share one bar. The hit that finds it full stops
 * the volleys and starts a chain: diamonds after 2 seconds, the panel after 4, the next level
 * after 5.
 */
#include "slicing/BonusLevelController.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/core/Time.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "slicing/GameManager.h"

namespace game {

namespace {
constexpr float kFirstVolley = 2.f;      // seconds after the start
constexpr float kVolleyEvery = 0.3f;
constexpr float kFruitSpeed = 20.f;      // units a second along the fruit's own up
constexpr float kGone = 12.f;            // world height above which a fruit is removed
constexpr int kFillSteps = 6;
constexpr float kFillStep = 0.005f;
constexpr float kFillWait = 0.075f;
constexpr int kBonusDiamonds = 10;
constexpr const char* kVolleys = "StartCannons";
}  // namespace

void BonusLevelController::Start() {
    Instance = SelfRef<BonusLevelController>();
    InvokeRepeating([this] { StartCannons(); }, kFirstVolley, kVolleyEvery, kVolleys);
    if (jug) jug->SetActive(false);
    if (fillBar) fillBar->SetActive(true);
}

void BonusLevelController::OnDestroy() {
    // Clears the slot only if it still holds this object, so a newer instance keeps it.
    if (Instance.get() == this) Instance = nullptr;
}

void BonusLevelController::StartCannons() {
    StartSequence(StartFiring());
    StartSequence(StartFiring2());
}

engine::Sequence BonusLevelController::StartFiring() {
    return Flight(cannon1, 1.f, cannon1Anim, smoke1);
}

engine::Sequence BonusLevelController::StartFiring2() {
    return Flight(cannon2, -1.f, cannon2Anim, smoke2);
}

// The refs are taken by value because the sequence outlives the call that starts it; reference
// parameters could dangle after the first wait.
engine::Sequence BonusLevelController::Flight(engine::Ref<engine::GameObject> cannon, float tilt,
                                              engine::Ref<engine::Animator> anim, engine::Ref<engine::ParticleEffect> smoke) {
    if (Fruits.empty() || !cannon) co_return;
    const engine::Prefab& kind = Fruits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Fruits.size())))];
    // Whole degrees; the sign of tilt picks the side, so -1 with a draw of 25 gives -25.
    int b = engine::Random::Range(20, 30);
    engine::Vector3 at = cannon->transform()->position() + engine::Vector3{0, 0.3f, 0};
    engine::Ref<engine::GameObject> fruit = engine::Instantiate(kind, at, tilt * static_cast<float>(b));
    fruit->SetActive(true);
    if (smoke) smoke->Play();
    if (anim) anim->SetTrigger("Shoot");
    if (SoundManager::instance) SoundManager::instance->PlayGeneraClip(SoundManager::instance->cannonClip);

    // Straight along its own up, tilted b degrees from the vertical, until it is out of sight (or
    // a blade took it).
    for (;;) {
        co_await engine::NextFrame();
        // Looked up again after every wait, since the fruit may have been destroyed in between.
        engine::GameObject* f = fruit.get();
        if (!f) co_return;
        engine::Vector2 up = f->transform()->up();
        f->transform()->Translate(engine::Vector3{up.x, up.y, 0} * (kFruitSpeed * engine::Time::deltaTime));
        if (f->transform()->position().y > kGone) {
            engine::Destroy(f);
            co_return;
        }
    }
}

void BonusLevelController::FillImageOnHit() {
    StartSequence(FillBarSlowly());  // runs its first step at once
    // Tested right after that first step, and only then: a bar filled by a hit's later steps
    // completes at the next hit.
    if (completed_ || !fillingBar || fillingBar->fillAmount < 1.f) return;
    // Set before the timers are scheduled, so later hits return above and the diamonds are paid
    // once.
    completed_ = true;
    // Ends new volleys only; fruits already in flight have their own sequences.
    CancelInvoke(kVolleys);
    if (cannon1) cannon1->SetActive(false);
    if (cannon2) cannon2->SetActive(false);
    Invoke([this] { PlayDiamondAnim(); }, 2.f);
    Invoke([this] { BonusComplete(); }, 4.f);
}

engine::Sequence BonusLevelController::FillBarSlowly() {
    for (int i = 0; i < kFillSteps; ++i) {
        // A bar at 0.98 when hit stands at 0.985 in the completion test; the later steps then
        // clamp it to 1, and the next hit completes the bonus.
        if (engine::Image* bar = fillingBar.get()) bar->fillAmount = std::clamp(bar->fillAmount + kFillStep, 0.f, 1.f);
        co_await engine::Wait(kFillWait);
    }
}

void BonusLevelController::PlayDiamondAnim() {
    // Paid whether or not an animation object is set.
    Wallet::AddDiamonds(kBonusDiamonds);
    if (diamonds) diamonds->SetActive(true);
}

void BonusLevelController::BonusComplete() {
    Invoke([this] { complete(); }, 1.f);
    engine::Prefs::AddInt(keys::BonusLevelCount, 1);
    if (bonusCompletePanel) bonusCompletePanel->SetActive(true);
}

void BonusLevelController::complete() {
    if (GameManager::instance) GameManager::instance->BtnAction("next");
}

}  // namespace game
