// One blade in flight: decides what each contact means (a fruit cut, the end of a good flight, or
// a miss that loses the level) and drives the super-weapon charge.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Event.h"

namespace game {

class BulletEffect : public engine::Behaviour {
public:
    static inline engine::Event<> fruitCut;            // raised once per fruit cut

    engine::Ref<engine::SpriteRenderer> WeaponRenderer; // the blade's own sprite
    std::vector<engine::Sprite> WeaponBlades;           // one per weapon index
    engine::Prefab WeaponCutSlashObj;                   // slash effect made at each contact
    engine::Prefab WeaponBounceObj;                     // a missed blade glancing off the log and falling (takes the blade's picture)
    engine::AudioClip MissClip;                         // its thud, when no loss plays one
    bool isMiss = true;                                 // no fruit touched yet
    int fruiteCutted = 0;                               // fruits this blade cut
    bool textShow = true;                               // the praise may still be shown
    bool threeShot = false;                             // made at a full charge: cannot lose the level
    int superDotsCount = 0;                             // working copy of "CurrentSuperPoints"

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& col) override;
    void OnTriggerEnter2D(engine::Collider2D& col) override;

private:
    friend class BladeFlights;
    /// Ends the flights that met a flight-ending object in the step just taken.
    static void SettlePending();
    void EndFlight();
    void Slash();
    void Bounce(bool lossThuds);
    void SuperCharge();
    void AddPoint();
    void Discharge();

    bool endPending_ = false;  // met a flight-ending object this step; settled once the step's contacts are in
    bool flightOver_ = false;  // the flight has ended; later contacts mean nothing
    static inline std::vector<engine::Ref<BulletEffect>> pendingEnds_;  // blades with endPending_ set
};

}  // namespace game
