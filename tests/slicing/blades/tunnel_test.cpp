// No tunnelling: the fastest blade of the weapon table against the smallest fruit of the fruit
// table, at slow, fast and stalling frame rates, grazing and head on, at every phase of a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Prefs.h"
#include "scenes/gameplay/GameplayParts.h"
#include "slicing/BulletEffect.h"
#include "tests/slicing/blades/BladeRig.h"

namespace {

using test::BladeRig;
namespace layout = scenes::gameplay::layout;

constexpr float kBladeHalfWidth = 0.16f;  // the blade's trigger is 0.32 wide

float SmallestFruit() {
    engine::DataFile fruits = engine::DataFile::Load(std::string(PULPWHEEL_CONTENT_DIR) + "/data/fruits.json");
    float r = 1e9f;
    engine::DataNode kinds = fruits.root()["kinds"];
    for (size_t i = 0; i < kinds.size(); ++i) r = std::min(r, kinds[i]["radius"].Float(1e9f));
    return r;
}

// Where each blade was at the last physics step it still flew in (its flight ended in the next).
class FlightRecorder : public engine::Behaviour {
public:
    std::map<uint32_t, float> lastY;
    void FixedUpdate() override {
        for (engine::Behaviour* b : engine::Engine::current().behaviours())
            if (auto* blade = dynamic_cast<game::BulletEffect*>(b); blade && !blade->destroyPending())
                lastY[blade->id().index] = blade->transform()->position().y;
    }
};

// Every blade is the fastest one the table can fire.
void Fastest(BladeRig& rig) {
    float top = std::max(rig.launcher->Speed1, rig.launcher->Speed2);
    rig.launcher->Speed1 = rig.launcher->Speed2 = top;
}

TEST(NoTunnelling, TheFastestBladeIsAboutAUnitAStep) {
    BladeRig rig;
    rig.Build();
    float top = std::max(rig.launcher->Speed1, rig.launcher->Speed2);
    EXPECT_GE(top * 0.02f, 1.f) << "the test must use a blade at least as fast as the design's";
    EXPECT_LE(top * 0.02f, 1.9f) << "the physics caps a step's travel at 2 units";
}

TEST(NoTunnelling, SmallestFruitIsCutAtEveryFrameRateOffsetAndPhase) {
    const float r = SmallestFruit();
    ASSERT_LT(r, 1.f);
    const float frames[] = {1 / 30.f, 1 / 60.f, 1 / 240.f, 0.1f, 0.25f};
    const float offsets[] = {0, 0.2f, 0.4f, r + kBladeHalfWidth - 0.02f};  // the last one only grazes
    for (float frame : frames) {
        for (float d : offsets) {
            for (int phase = 0; phase < 6; ++phase) {
                BladeRig rig(frame);
                rig.Build([&] {
                    for (int k = 0; k < 4; ++k)
                        rig.Fruit({layout::kLauncher.x + d, -3.4f + 0.9f * static_cast<float>(k) + 0.22f * static_cast<float>(phase), 0}, r);
                });
                Fastest(rig);
                auto* rec = engine::GameObject::Create("Recorder")->AddComponent<FlightRecorder>();
                ASSERT_TRUE(rig.FireOnce());
                ASSERT_TRUE(rig.RunUntilLanded());
                SCOPED_TRACE(testing::Message() << "frame " << frame << " offset " << d << " phase " << phase);
                EXPECT_EQ(rig.FruitCount(), 4);
                EXPECT_FALSE(rig.gm->levelOver());
                ASSERT_EQ(rec->lastY.size(), 1u);
                EXPECT_LT(rec->lastY.begin()->second, layout::kWheelCenter.y + layout::kWheelRadius)
                    << "the flight ends in the log, not past it";
            }
        }
    }
}

TEST(NoTunnelling, ThinFlightEndingObjectsAndTheHighStopperEndEveryFlight) {
    const float frames[] = {1 / 30.f, 1 / 240.f, 0.25f};
    for (float frame : frames) {
        for (int phase = 0; phase < 6; ++phase) {
            // A bar a fiftieth of a unit thick across the path ends the flight there (with the log
            // taken away, a blade that slipped through would fly on to the stopper above the screen).
            BladeRig rig(frame);
            float barY = -2.6f + 0.22f * static_cast<float>(phase);
            rig.Build([&] {
                engine::GameObject* bar = engine::GameObject::Create("Bar");
                bar->tag = "WeaponDestroyer";
                bar->transform()->localPosition = {0, barY, 0};
                bar->AddComponent<engine::Rigidbody>()->isKinematic = true;
                auto* box = bar->AddComponent<engine::BoxCollider>();
                box->isTrigger = true;
                box->size = {3, 0.02f, 1};
            });
            engine::GameObject::Find("WheelLog")->SetActive(false);
            Fastest(rig);
            auto* rec = engine::GameObject::Create("Recorder")->AddComponent<FlightRecorder>();
            ASSERT_TRUE(rig.FireOnce());
            ASSERT_TRUE(rig.RunUntilLanded());
            SCOPED_TRACE(testing::Message() << "frame " << frame << " phase " << phase);
            ASSERT_EQ(rec->lastY.size(), 1u);
            EXPECT_LT(rec->lastY.begin()->second, barY + 1.5f);
            EXPECT_TRUE(rig.gm->levelOver()) << "it cut nothing: a miss";
        }
    }
    // A blade fired beside the wheel ends at the stopper above the screen.
    for (float frame : frames) {
        BladeRig rig(frame);
        rig.Build();
        Fastest(rig);
        rig.launcher->InitializePoint = {3, layout::kLauncher.y, 0};
        auto* rec = engine::GameObject::Create("Recorder")->AddComponent<FlightRecorder>();
        ASSERT_TRUE(rig.FireOnce());
        ASSERT_TRUE(rig.RunUntilLanded());
        ASSERT_EQ(rec->lastY.size(), 1u);
        EXPECT_GT(rec->lastY.begin()->second, 5.5f) << "well past the wheel, into the stopper";
        EXPECT_LT(rec->lastY.begin()->second, 9.5f) << "and no further than the stopper";
    }
}

}  // namespace
