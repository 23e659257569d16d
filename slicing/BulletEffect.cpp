#include "slicing/BulletEffect.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/SuperKind.h"
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Prefs.h"
#include "slicing/BonusLevelController.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"

namespace game {

using engine::Prefs;

namespace {

constexpr const char* kDestroyerTag = "WeaponDestroyer";
constexpr float kSuperScale = 1.5f;  // how much bigger a charged M weapon and its blades are drawn
constexpr int kFullCharge = 5;


/// The saved charge, held to 0..5: a tampered save must not index past the dots or grow for ever.
int Points() { return std::clamp(Prefs::GetInt(keys::CurrentSuperPoints, 0), 0, kFullCharge); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void ShowDots(GameManager* gm, int last, bool on) {
    if (!gm) return;
    int n = std::min(last + 1, static_cast<int>(gm->superDots.size()));
    for (int i = 0; i < n; ++i) Show(gm->superDots[static_cast<size_t>(i)], on);
}

void HideAllDots(GameManager* gm) {
    if (gm) ShowDots(gm, static_cast<int>(gm->superDots.size()) - 1, false);
}

void ShrinkBy(engine::Transform* t, float f) {
    if (t) t->localScale = t->localScale / f;
}

engine::Ref<engine::GameObject> LauncherBlade(bool second) {
    WeaponsShootingController* launcher = WeaponsShootingController::instance.get();
    if (!launcher) return {};
    return second ? launcher->weapon3 : launcher->weapon2;
}

void ShowSideBlades(bool on) {
    Show(LauncherBlade(false), on);
    Show(LauncherBlade(true), on);
}

}  // namespace

// Runs after the physics step of every fixed step (it is made after the physics world, by the
// first blade), when every contact of that step has been delivered. A blade made in this frame has
// not started yet, so its own FixedUpdate would not run before the next step.
class BladeFlights : public engine::Subsystem {
public:
    // The list outlives the engine (it is static); nothing of this run may be settled in the next.
    ~BladeFlights() override { BulletEffect::pendingEnds_.clear(); }
    void OnFixedStep(float) override { BulletEffect::SettlePending(); }
};

void BulletEffect::OnEnable() {
    engine::Engine::current().System<BladeFlights>();
    isMiss = true;
    textShow = true;
    fruiteCutted = 0;
    if (!WeaponBlades.empty() && WeaponRenderer) {
        int index = Prefs::GetInt(keys::SelectedWeapon, 0);
        if (index < 0 || index >= static_cast<int>(WeaponBlades.size())) index = 0;  // the launcher logs it
        WeaponRenderer->sprite = WeaponBlades[static_cast<size_t>(index)];
    }

    superDotsCount = Points();
    if (superDotsCount >= 4) {
        GameManager* gm = GameManager::instance.get();
        if (SuperFlag(SuperKind::M) && WeaponRenderer) {
            engine::Transform* t = WeaponRenderer->transform();
            t->localScale = t->localScale * kSuperScale;
        }
        if (SuperFlag(SuperKind::T)) ShowSideBlades(true);
        if (gm && SuperFlag(SuperKind::Hot)) Show(gm->hot_bg, true);
        if (gm && SuperFlag(SuperKind::Cold)) Show(gm->cold_bg, true);
    }
    threeShot = Points() >= kFullCharge;
}

void BulletEffect::OnTriggerEnter(engine::Collider& col) {
    if (flightOver_) return;
    engine::GameObject* other = col.gameObject();
    if (!other) return;
    if (other->CompareTag(kDestroyerTag)) {
        // Contacts of one step arrive in no particular order along the path, and a fruit on the rim
        // overlaps the log: the end of the flight waits until every contact of this step is in, so
        // a blade that went through a fruit into the log in one step is not taken for a miss.
        if (!endPending_) pendingEnds_.push_back(SelfRef<BulletEffect>());
        endPending_ = true;
        return;
    }
    // Blades flying side by side are not fruit; nothing in the engine keeps them apart but this.
    if (other->GetComponent<BulletEffect>()) return;

    Slash();
    isMiss = false;
    fruiteCutted += 1;
    Prefs::AddInt(keys::FruitCount, 1);
    if (GameManager* gm = GameManager::instance.get()) gm->FruitsRemaining(1);
    engine::Destroy(other);
    fruitCut.Invoke();
}

void BulletEffect::OnTriggerEnter2D(engine::Collider2D& col) {
    if (engine::GameObject* other = col.gameObject()) engine::Destroy(other);
}

void BulletEffect::SettlePending() {
    std::vector<engine::Ref<BulletEffect>> due;
    due.swap(pendingEnds_);
    for (const auto& ref : due)
        if (BulletEffect* blade = ref.get(); blade && blade->endPending_) blade->EndFlight();
}

void BulletEffect::EndFlight() {
    endPending_ = false;
    if (flightOver_) return;
    flightOver_ = true;
    GameManager* gm = GameManager::instance.get();

    if (isMiss) {
        // A blade made at a full charge only empties the charge when it misses.
        bool loses = !threeShot && gm && !gm->levelOver() && !BonusLevelController::Instance;
        Bounce(loses);
        if (!threeShot && gm) gm->CheckLevelFail(true);
    } else {
        Slash();
    }

    if (textShow) {
        int tier = fruiteCutted >= 6 ? 3 : fruiteCutted == 5 ? 2 : fruiteCutted == 4 ? 1 : fruiteCutted == 3 ? 0 : -1;
        if (tier >= 0 && gm) gm->ShowMessage(tier);
        textShow = false;
    }
    if (fruiteCutted >= 1) {
        if (gm) gm->ShowCoinAnim();
        SuperCharge();
    } else if (Points() >= kFullCharge) {
        // A charged blade that met nothing spends the charge all the same: its look ends with it.
        Discharge();
    } else {
        Prefs::SetInt(keys::CurrentSuperPoints, 0);  // the dots stay as they are until the next point
    }
    engine::Destroy(gameObject());
}

void BulletEffect::Bounce(bool lossThuds) {
    // The miss is felt: the blade glances off the log and drops away, the picture gives a short
    // shake, and the thud sounds (the loss plays its own).
    if (WeaponBounceObj) {
        engine::GameObject* go = engine::Instantiate(WeaponBounceObj, transform()->position(), 0);
        auto* sr = go->GetComponentInChildren<engine::SpriteRenderer>();
        if (sr && WeaponRenderer) {
            sr->sprite = WeaponRenderer->sprite;
            sr->transform()->localScale = WeaponRenderer->transform()->localScale;
        }
    }
    if (engine::Camera* cam = engine::Camera::main()) cam->Shake(0.18f, 0.09f);
    if (!lossThuds && MissClip && SoundManager::instance) SoundManager::instance->PlayGeneraClip(MissClip);
}

void BulletEffect::Slash() {
    if (WeaponCutSlashObj) engine::Instantiate(WeaponCutSlashObj, transform()->position(), 0);
}

void BulletEffect::SuperCharge() {
    if (SuperFlag(SuperKind::T)) {
        if (threeShot) {
            Prefs::SetInt(keys::CurrentSuperPoints, 0);
            GameManager* gm = GameManager::instance.get();
            if (gm) Show(gm->superParticle2, false);
            ShowSideBlades(false);
            HideAllDots(gm);
        }
        AddPoint();
    }
    if (SuperFlag(SuperKind::M) || SuperFlag(SuperKind::Hot) || SuperFlag(SuperKind::Cold)) AddPoint();
}

void BulletEffect::AddPoint() {
    superDotsCount = Points();
    if (superDotsCount >= kFullCharge) Discharge();

    GameManager* gm = GameManager::instance.get();
    int p = Points();
    ShowDots(gm, p, true);
    if (p >= 4) {
        // The charge is full now: the next shot gets the weapon's power.
        if (SuperFlag(SuperKind::M)) {
            if (gm) gm->ChargedLook(true);
        } else if (SuperFlag(SuperKind::T)) {
            if (gm) Show(gm->superParticle2, true);
            ShowSideBlades(true);
        }
    }
    Prefs::SetInt(keys::CurrentSuperPoints, p + 1);
}

void BulletEffect::Discharge() {
    Prefs::SetInt(keys::CurrentSuperPoints, 0);
    GameManager* gm = GameManager::instance.get();
    HideAllDots(gm);
    if (SuperFlag(SuperKind::M)) {
        if (gm) gm->ChargedLook(false);
        if (WeaponRenderer) ShrinkBy(WeaponRenderer->transform(), kSuperScale);
    } else if (SuperFlag(SuperKind::T)) {
        if (gm) Show(gm->superParticle2, false);
        ShowSideBlades(false);
    }
    if (gm && SuperFlag(SuperKind::Hot)) Show(gm->hot_bg, false);
    if (gm && SuperFlag(SuperKind::Cold)) Show(gm->cold_bg, false);
    threeShot = false;
}

}  // namespace game
