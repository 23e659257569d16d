#include "slicing/WeaponsShootingController.h"

#include <cmath>

#include "core/SaveKeys.h"
#include "core/SuperKind.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Prefs.h"
#include "slicing/GameManager.h"

namespace game {

using engine::Prefs;

namespace {

// Step times are sums of 0.02; a hair of slack keeps 0.4 s of reload from costing a 21st step.
constexpr double kSlack = 1e-4;

// The side blades of the three-blade shot fly this far either side of the middle one.
constexpr float kSideOffset = 0.85f;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

/// The blade of weapon `index`, or blade 0 (with one line in the log) when the save names a weapon
/// the table does not have — a tampered or stale "SelectedWeapon" must not take the level down.
const engine::Sprite* BladeFor(const std::vector<engine::Sprite>& blades, int index) {
    if (blades.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(blades.size())) {
        engine::LogWarning("Launcher: \"SelectedWeapon\" is ", index, " but there are ", blades.size(),
                    " blades; showing blade 0");
        index = 0;
    }
    return &blades[static_cast<size_t>(index)];
}

void ShowBlade(const engine::Ref<engine::SpriteRenderer>& renderer, const engine::Sprite* sprite) {
    if (renderer && sprite) renderer->sprite = *sprite;
}

}  // namespace

void WeaponsShootingController::OnEnable() {
    const engine::Sprite* blade = BladeFor(WeaponBlades, Prefs::GetInt(keys::SelectedWeapon, 0));
    ShowBlade(WeaponRenderer, blade);
    ShowBlade(Weapon2Rend, blade);
    ShowBlade(Weapon3Rend, blade);

    instance = SelfRef<WeaponsShootingController>();
    canShoot = true;
    // The reload is timed in physics steps: Time::time moves once a frame, so a long frame covering
    // several steps would otherwise fire at most once and hold-to-fire would follow the frame rate.
    stepTime_ = engine::Time::time;
    reloadDelay = static_cast<float>(stepTime_ + WeaponReloadTime);

    bool super = SuperFlag(SuperKind::M) || SuperFlag(SuperKind::T) || SuperFlag(SuperKind::Hot) ||
                 SuperFlag(SuperKind::Cold);
    if (super) Show(superAbilityPanel, true);
}

void WeaponsShootingController::FixedUpdate() {
    stepTime_ += engine::Time::fixedDeltaTime;
    bool reloaded = stepTime_ + kSlack >= reloadDelay;
    if (reloaded && WeaponRenderer) WeaponRenderer->gameObject()->SetActive(true);
    if (shootInput && canShoot && reloaded) {
        Fire();
        reloadDelay = static_cast<float>(stepTime_ + WeaponReloadTime);
    }
}

void WeaponsShootingController::Shoot(bool shoot) { shootInput = shoot; }

void WeaponsShootingController::Fire() {
    if (SoundManager::instance) SoundManager::instance->PlayGeneraClip(ShootClip);
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        Show(gm->toturial, false);
        // The weapon figure kicks back with every shot.
        if (gm->weaponAnimator) gm->weaponAnimator->SetTrigger("Shoot");
    }

    bool gun = SuperFlag(SuperKind::G);
    float impulse = gun ? Speed2 : Speed1;
    // A gun keeps its blade in view; any other weapon shows an empty launcher until it reloads.
    if (!gun && WeaponRenderer) WeaponRenderer->gameObject()->SetActive(false);
    MakeBlade(InitializePoint, impulse);

    if (SuperFlag(SuperKind::T) && Prefs::GetInt(keys::CurrentSuperPoints, 0) >= 5) {
        MakeBlade(InitializePoint + engine::Vector3{kSideOffset, 0, 0}, Speed1);
        MakeBlade(InitializePoint - engine::Vector3{kSideOffset, 0, 0}, Speed1);
    }
    Show(weapon2, false);
    Show(weapon3, false);
}

void WeaponsShootingController::MakeBlade(engine::Vector3 at, float impulse) {
    if (!Bullet) return;
    engine::GameObject* blade = engine::Instantiate(Bullet, at, 0);
    if (!blade) return;
    // Along the template's own up, so a launcher turned in the scene shoots where it points.
    float turn = Bullet.eulerAngles.z * engine::Mathf::Deg2Rad;
    engine::Vector3 up{-std::sin(turn), std::cos(turn), 0};
    if (auto* body = blade->GetComponent<engine::Rigidbody>()) body->AddForce(up * impulse, engine::ForceMode::Impulse);
}

}  // namespace game
