// A small stand for the blade tests: the real launcher part of the Gameplay scene (launcher, blade
// template, flight-ending objects, weapon figure) with a level controller and a sound service,
// plus fruits placed by hand on the blades' paths.
#pragma once

#include <functional>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"
#include "tests/support/Harness.h"

namespace test {

class BladeRig {
public:
    static constexpr const char* kPraiseClip = "star";  // every praise message plays it

    explicit BladeRig(float frameSeconds = 1 / 60.f);
    ~BladeRig();

    /// Builds the stand; `extra` runs inside the same build (fields set before anything wakes).
    void Build(const std::function<void()>& extra = {});
    /// A fruit: a kinematic body with a trigger circle, as the wheel's fruits are.
    engine::GameObject* Fruit(engine::Vector3 at, float radius = 0.4f, engine::Transform* parent = nullptr);
    /// Holds the trigger until one shot has gone off, then lets go. False if nothing fired in 2 s.
    bool FireOnce();
    /// Runs frames until no blade is in flight (at most `seconds`). False if one still flies.
    bool RunUntilLanded(float seconds = 3);

    /// Blades in flight now.
    std::vector<engine::GameObject*> Blades() const;
    /// Shots fired so far (a three-blade shot is one).
    int Shots();
    int Points() const;
    int FruitCount() const;
    int Praises() { return h.audio().PlayCount(kPraiseClip); }
    /// Timed sequences of the level controller running now (praise timers, coin animations).
    size_t ControllerSequences() const;

    Harness h;
    float frameSeconds;  // seconds a frame
    engine::DataFile weapons;
    game::GameManager* gm = nullptr;
    game::WeaponsShootingController* launcher = nullptr;
    engine::Transform* canvas = nullptr;
    engine::GameObject* coinAnim = nullptr;
    std::vector<engine::GameObject*> dots;
    std::vector<engine::GameObject*> messages;

private:
    static Harness::Options Opts(float frameSeconds);
};

}  // namespace test
