// The launcher's rhythm and the fire control: hold to fire at the reload rate, counted in physics
// steps whatever the frame rate; nothing while shooting is blocked; presses on the display and
// above the play area do not fire; Space does.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"
#include "scenes/kit/Kit.h"
#include "slicing/BulletEffect.h"
#include "tests/slicing/blades/BladeRig.h"

namespace {

using engine::Input;
using engine::Vector2;
using test::BladeRig;

// Counts physics steps and notes the step each new blade appeared in. Added after the launcher,
// so it steps after it; it takes every blade away at once, so no flight ends and the level goes on.
class ShotClock : public engine::Behaviour {
public:
    int steps = 0;
    std::vector<int> shotSteps;

    void FixedUpdate() override {
        ++steps;
        for (engine::Behaviour* b : engine::Engine::current().behaviours()) {
            auto* blade = dynamic_cast<game::BulletEffect*>(b);
            if (!blade || blade->destroyPending() || !seen_.insert(blade->id().index).second) continue;
            shotSteps.push_back(steps);
            engine::Destroy(blade->gameObject());
        }
    }

private:
    std::set<uint32_t> seen_;
};

ShotClock* AddClock() { return engine::GameObject::Create("ShotClock")->AddComponent<ShotClock>(); }

struct RhythmCase {
    float reload;
    float frameSeconds;
    int stepsBetween;  // the reload rounded up to whole 0.02 s steps
};
void PrintTo(const RhythmCase& c, std::ostream* os) { *os << "reload " << c.reload << " s, frames of " << c.frameSeconds << " s"; }

class HoldToFire : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(HoldToFire, FiresOncePerReloadInPhysicsSteps) {
    const RhythmCase& c = GetParam();
    BladeRig rig(c.frameSeconds);
    rig.Build();
    rig.launcher->WeaponReloadTime = c.reload;
    rig.launcher->reloadDelay = static_cast<float>(engine::Time::time) + c.reload;
    ShotClock* clock = AddClock();
    rig.launcher->Shoot(true);
    rig.h.Run(2.4f);

    ASSERT_GE(clock->shotSteps.size(), 4u);
    EXPECT_EQ(clock->shotSteps.front(), c.stepsBetween);
    for (size_t i = 1; i < clock->shotSteps.size(); ++i)
        EXPECT_EQ(clock->shotSteps[i] - clock->shotSteps[i - 1], c.stepsBetween) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, HoldToFire,
                         ::testing::Values(RhythmCase{0.4f, 1 / 60.f, 20}, RhythmCase{0.4f, 1 / 30.f, 20},
                                           RhythmCase{0.4f, 1 / 240.f, 20}, RhythmCase{0.4f, 0.1f, 20},
                                           RhythmCase{0.4f, 0.25f, 20}, RhythmCase{0.25f, 1 / 60.f, 13},
                                           RhythmCase{0.25f, 0.25f, 13}));

TEST(FireControl, NothingFiresWhileShootingIsBlocked) {
    BladeRig rig;
    rig.Build();
    ShotClock* clock = AddClock();
    rig.h.Frames(1);
    game::WeaponsShootingController::canShoot = false;  // paused, won or lost
    rig.launcher->Shoot(true);
    rig.h.Run(1.5f);
    EXPECT_TRUE(clock->shotSteps.empty());
    game::WeaponsShootingController::canShoot = true;
    rig.h.Frames(2);
    EXPECT_EQ(clock->shotSteps.size(), 1u) << "the reload long passed, so the first step fires";
}

TEST(FireControl, HoldInThePlayAreaOrSpaceFires) {
    BladeRig rig;
    rig.Build([] {
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->transform()->localPosition = {0, 0, -10};
    });
    ShotClock* clock = AddClock();

    rig.h.Hold({360, 600}, 1.f);  // shots at 0.4 s and 0.8 s
    EXPECT_EQ(clock->shotSteps.size(), 2u);
    rig.h.Run(1.f);
    EXPECT_EQ(clock->shotSteps.size(), 2u) << "letting go stops the shots";

    Input::QueueKeyDown(engine::KeyCode::Space);
    rig.h.Run(0.5f);
    Input::QueueKeyUp(engine::KeyCode::Space);
    rig.h.Run(1.f);
    EXPECT_EQ(clock->shotSteps.size(), 4u) << "Space fires at once (the reload had passed) and 0.4 s later";
}

TEST(FireControl, PressesOnTheDisplayDoNotFire) {
    BladeRig rig;
    rig.Build([&] {
        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        // A control of the display (kit pictures let taps through; buttons and panels do not).
        scenes::kit::Picture(rig.canvas, "PauseButton", engine::Sprite(), {{0, 0}, {100, 100}, {200, 200}})->raycastTarget = true;
    });
    ShotClock* clock = AddClock();
    rig.h.Hold({100, 100}, 1.f);   // on a control of the display
    EXPECT_TRUE(clock->shotSteps.empty());
    rig.h.Hold({360, 1250}, 1.f);  // above the play area, where the heads-up display sits
    EXPECT_TRUE(clock->shotSteps.empty());
    rig.h.Hold({360, 700}, 0.1f);
    EXPECT_EQ(clock->shotSteps.size(), 1u);
}

TEST(FireControl, QuickTapAtAHighFrameRateStillFires) {
    // At 240 frames a second most frames run no physics step; a tap must still reach one.
    for (int delay = 0; delay < 5; ++delay) {
        BladeRig rig(1 / 240.f);
        rig.Build();
        ShotClock* clock = AddClock();
        rig.h.Run(0.5f);
        rig.h.Frames(delay);
        rig.h.TapScreen({360, 600});
        rig.h.Run(0.1f);
        EXPECT_EQ(clock->shotSteps.size(), 1u) << "delay " << delay;
    }
}

}  // namespace
