// The launcher at the bottom of the fruit-slicing scene: turns the held fire control into blades
// at a fixed reload rate, and makes the three-blade shot of a charged T-kind weapon.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class WeaponsShootingController : public engine::Behaviour {
public:
    static inline bool canShoot = false;                           // shooting allowed
    static inline engine::Ref<WeaponsShootingController> instance; // the live launcher

    engine::Ref<engine::SpriteRenderer> WeaponRenderer;            // the blade resting on the launcher
    engine::Ref<engine::SpriteRenderer> Weapon2Rend, Weapon3Rend;  // the blades of weapon2 / weapon3
    std::vector<engine::Sprite> WeaponBlades;                      // one per weapon index
    float WeaponReloadTime = 0.4f;                                 // seconds between two shots
    float Speed1 = 50;                                             // impulse of an ordinary blade
    float Speed2 = 50;                                             // impulse of a gun-kind blade
    engine::Prefab Bullet;                                         // the blade template
    engine::Vector3 InitializePoint;                               // where blades appear
    engine::AudioClip ShootClip;                                   // shot sound
    float reloadDelay = 0;                                         // earliest game time of the next shot
    bool shootInput = false;                                       // the fire control is held
    engine::Ref<engine::GameObject> superAbilityPanel;             // super-weapon display
    engine::Ref<engine::GameObject> weapon2, weapon3;              // extra blades of a charged three-blade shot

    void OnEnable() override;
    void FixedUpdate() override;
    /// True while the fire control is held, false when it is released.
    void Shoot(bool shoot);

private:
    void Fire();
    void MakeBlade(engine::Vector3 at, float impulse);
    double stepTime_ = 0;  // game time of the latest physics step (Time::time only moves per frame)
};

}  // namespace game
