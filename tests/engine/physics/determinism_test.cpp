// A fixed run gives a fixed hash of positions: the same scene played twice, even with another run
// in between, lands every body on the same bits; a nudge of one body changes the hash.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

void Mix(uint64_t& h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
}

/// Balls poured into two tubes while blades are thrown through a row of fruits that break on a
/// hit; returns the hash of every position and angle, frame by frame.
uint64_t PlayedHash(float nudge) {
    QuietLog quiet;
    Engine e;
    std::vector<GameObject*> watched;
    Tube("left", -1, 0, 0.56f, 4);
    Tube("right", 1, 0, 0.56f, 4);
    for (int i = 0; i < 12; ++i) {
        float x = (i % 2 ? 1.f : -1.f) + 0.03f * static_cast<float>(i % 3) - 0.03f;
        watched.push_back(Ball("ball" + std::to_string(i), {x + (i == 5 ? nudge : 0.f), 4.5f + 0.7f * static_cast<float>(i)}, 0.25f));
    }
    int broken = 0;
    for (int i = 0; i < 6; ++i) {
        GameObject* fruit = Sphere("fruit" + std::to_string(i), {-2.5f + static_cast<float>(i), 6}, 0.2f, false);
        fruit->AddComponent<TriggerLog>()->onEnter = [&broken](TriggerLog& self, GameObject&) {
            ++broken;
            Destroy(self.gameObject());
        };
    }
    for (int i = 0; i < 3; ++i) {
        Rigidbody* rb = nullptr;
        GameObject* blade = Box("blade" + std::to_string(i), {-4, 5.6f + 0.4f * static_cast<float>(i)}, {0.6f, 0.08f}, true, &rb);
        rb->useGravity = true;
        rb->AddForce({60 + 10 * static_cast<float>(i), 6, 0}, ForceMode::VelocityChange);
        rb->AddTorque({0, 0, 25}, ForceMode::VelocityChange);
        watched.push_back(blade);
    }
    uint64_t h = 1469598103934665603ull;
    for (int frame = 0; frame < 300; ++frame) {
        e.Frame(1 / 60.f);
        for (GameObject* go : watched) {
            Vector3 p = go->transform()->position();
            Mix(h, p.x);
            Mix(h, p.y);
            Mix(h, go->transform()->rotationZ());
        }
    }
    Mix(h, static_cast<float>(broken));
    EXPECT_GT(broken, 0) << "the blades must reach the fruits for the run to mean anything";
    return h;
}

}  // namespace

TEST(Determinism, AFixedRunGivesAFixedHashOfPositions) {
    uint64_t first = PlayedHash(0);
    uint64_t other = PlayedHash(0.001f);
    uint64_t again = PlayedHash(0);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other) << "a millimetre's nudge must show in the hash";
}
