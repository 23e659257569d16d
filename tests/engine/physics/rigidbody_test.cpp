// Rigid bodies of the planar world: gravity, pushes, kinematic bodies led by their transforms,
// teleports, constraints and solid collisions.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// Steps small scenes of rigid bodies and compares their position, velocity and spin with values
// worked out by hand. A test sets fields or queues pushes on a body, runs frames of kStep seconds,
// then reads the results from the body and its transform. Each frame of that length is expected to
// run one physics step, which is why the formulas count steps. Dynamic bodies write their
// transforms, while kinematic ones are driven by them, so the two groups of tests move things in
// opposite directions. Changing kStep also alters contact timing and how long bodies have to
// settle.
constexpr float kStep = 0.02f;

struct FallCase {
    const char* name;
    bool useGravity;
    // Multiplies gravity only while useGravity is true.
    float gravityScale;
    int steps;
};
// Cases print by name (the default would print their padding bytes, which Valgrind flags).
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyFall : public ::testing::TestWithParam<FallCase> {};

}  // namespace

TEST_P(RigidbodyFall, FallsTheDistanceOfSemiImplicitEuler) {
    QuietLog quiet;
    Engine e;
    const FallCase& c = GetParam();
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("stone", {0, 10}, 0.25f, false, &rb);
    rb->useGravity = c.useGravity;
    rb->gravityScale = c.gravityScale;
    Frames(e, c.steps);

    // v_k = v_{k-1} + g h; y_k = y_{k-1} + v_k h, so after N steps y drops g h² N(N+1)/2.
    float g = c.useGravity ? 9.81f * c.gravityScale : 0.f;
    float n = static_cast<float>(c.steps);
    // For the plain case the drop is 9.81 * 0.0004 * 50 * 51 / 2 = 5.003. The continuous formula g
    // t² / 2 would give 4.905, far outside the tolerance, so this pins the order in which velocity
    // and position are updated.
    EXPECT_NEAR(go->transform()->position().y, 10 - g * kStep * kStep * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(rb->velocity.y, -g * kStep * n, 1e-3f);
    // The formula holds only if every frame ran exactly one step, so the count is checked too.
    EXPECT_EQ(Physics3D::Get().world().stepCount(), static_cast<uint64_t>(c.steps));
}

// The last two cases cancel gravity separately: one by the flag with scale 1, the other by scale 0
// with the flag on.
INSTANTIATE_TEST_SUITE_P(Cases, RigidbodyFall,
                         ::testing::Values(FallCase{"plain", true, 1, 50}, FallCase{"double", true, 2, 25},
                                           FallCase{"noGravity", false, 1, 30}, FallCase{"floating", true, 0, 30}));

TEST(Rigidbody, GlobalGravityIsASetting) {
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("stone", {0, 0}, 0.25f, false, &rb);
    rb->useGravity = true;
    Physics3D::Get().gravity = {3, 0, 0};
    Frames(e, 10);
    EXPECT_NEAR(rb->velocity.x, 3 * kStep * 10, 1e-4f);
    EXPECT_GT(go->transform()->position().x, 0.f);
    // No fall in y shows that the new vector replaced the default gravity instead of adding to it.
    EXPECT_NEAR(go->transform()->position().y, 0.f, 1e-6f);
}

namespace {

struct PushCase {
    const char* name;
    ForceMode mode;
    float amount;
    float expectedVelocity;   // after one step, mass 4
};
// Cases print by name (the default would print their padding bytes, which Valgrind flags).
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyPush : public ::testing::TestWithParam<PushCase> {};

}  // namespace

TEST_P(RigidbodyPush, GivesTheExpectedVelocityOnceAtTheNextStep) {
    Engine e;
    const PushCase& c = GetParam();
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("fruit", {0, 0}, 0.5f, false, &rb);
    rb->mass = 4;
    rb->AddForce({c.amount, 0, 0}, c.mode);
    // AddForce only queues the push; the velocity field stays as it was until a frame runs.
    EXPECT_EQ(rb->velocity.x, 0.f) << "pushes wait for the step";
    e.Frame(kStep);
    EXPECT_NEAR(rb->velocity.x, c.expectedVelocity, 1e-5f);
    // The new velocity already moves the body within the same step: for the impulse, 0.5 * 0.02 =
    // 0.01.
    EXPECT_NEAR(go->transform()->position().x, c.expectedVelocity * kStep, 1e-5f);
    e.Frame(kStep);
    // A push left in the queue would be applied again here and double the velocity.
    EXPECT_NEAR(rb->velocity.x, c.expectedVelocity, 1e-5f) << "a push is used up by one step";
}

// With mass 4, an impulse of 2 gives 2 / 4 = 0.5 and a force of 100 gives 100 * 0.02 / 4 = 0.5.
// The other two modes ignore mass: a velocity change of 3 gives 3, and an acceleration of 50 gives
// 50 * 0.02 = 1.
INSTANTIATE_TEST_SUITE_P(Cases, RigidbodyPush,
                         ::testing::Values(PushCase{"impulse", ForceMode::Impulse, 2, 0.5f},
                                           PushCase{"velocityChange", ForceMode::VelocityChange, 3, 3},
                                           PushCase{"force", ForceMode::Force, 100, 100 * kStep / 4},
                                           PushCase{"acceleration", ForceMode::Acceleration, 50, 50 * kStep}));

TEST(Rigidbody, VelocityFieldDrivesTheBodyAndIsReadBack) {
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("fruit", {0, 0}, 0.5f, false, &rb);
    rb->velocity = {2, -1, 0};
    rb->angularVelocity = {0, 0, 1};
    Frames(e, 5);
    EXPECT_NEAR(go->transform()->position().x, 2 * 5 * kStep, 1e-5f);
    EXPECT_NEAR(go->transform()->position().y, -1 * 5 * kStep, 1e-5f);
    // One radian per second for 0.1 s is 5.73 degrees. The factor 0.99 is a rough allowance for
    // drag, and the 0.1 degree tolerance is wider than that one percent.
    EXPECT_NEAR(go->transform()->rotationZ(), 5 * kStep * Mathf::Rad2Deg * 0.99f, 0.1f);  // angular drag 0.05
    EXPECT_NEAR(rb->velocity.x, 2, 1e-5f);
}

TEST(Rigidbody, TorqueImpulseTurnsUnlessRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        // Created inside the loop so the frozen pass starts with a fresh world, untouched by the
        // free one.
        Engine e;
        Rigidbody* rb = nullptr;
        GameObject* go = Box("blade", {0, 0}, {1, 0.2f}, false, &rb);
        if (frozen) rb->constraints = RigidbodyConstraints::FreezeRotation;
        rb->AddTorque({0, 0, 0.5f}, ForceMode::Impulse);
        Frames(e, 5);
        if (frozen) {
            EXPECT_EQ(go->transform()->rotationZ(), 0.f);
            EXPECT_EQ(rb->angularVelocity.z, 0.f);
        } else {
            // Only lower bounds, because the exact spin depends on the box's moment of inertia.
            EXPECT_GT(go->transform()->rotationZ(), 1.f);
            EXPECT_GT(rb->angularVelocity.z, 0.f);
        }
    }
}

TEST(Rigidbody, FrozenAxisHoldsItsCoordinate) {
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("bead", {1, 5}, 0.2f, false, &rb);
    // Gravity gives the frozen axis something to resist: unfrozen, the bead would drop about 0.22
    // in ten steps. Motion along x must go on unhindered.
    rb->useGravity = true;
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    rb->velocity = {3, 0, 0};
    Frames(e, 10);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 5);
    EXPECT_EQ(rb->velocity.y, 0.f);
    EXPECT_NEAR(go->transform()->position().x, 1 + 3 * 10 * kStep, 1e-4f);
}

TEST(Rigidbody, KinematicBodyIsLedByItsTransform) {
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* wheel = Box("wheel", {0, 0}, {1, 1}, false, &rb);
    rb->isKinematic = true;
    rb->useGravity = true;  // a kinematic body takes no notice
    // Lets the body exist at the origin first, so all ten moves below are driven steps.
    e.Frame(kStep);
    for (int i = 1; i <= 10; ++i) {
        wheel->transform()->localPosition = {0.1f * static_cast<float>(i), 0, 0};
        wheel->transform()->localEulerAngles = {0, 0, 9.f * static_cast<float>(i)};
        e.Frame(kStep);
        EXPECT_NEAR(rb->position().x, 0.1f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(rb->position().y, 0, 1e-6f);
    }
    // The velocity is derived from the last move: 0.1 units in 0.02 s is 5 units per second, and 9
    // degrees per step is about 7.85 radians per second.
    EXPECT_NEAR(rb->velocity.x, 0.1f / kStep, 1e-3f) << "the velocity it was driven with";
    EXPECT_NEAR(rb->angularVelocity.z, 9 * Mathf::Deg2Rad / kStep, 1e-3f);
    EXPECT_NEAR(wheel->transform()->position().x, 1.0f, 1e-6f) << "its transform is never written over";
    // Where the transform is, the queries find it (even between steps).
    wheel->transform()->localPosition = {3, 0, 0};
    EXPECT_EQ(Physics3D::OverlapPoint({3, 0}), wheel->GetComponent<Collider>());
    // The last step left the wheel at x = 1, so a query using the stepped pose would still find it
    // here.
    EXPECT_EQ(Physics3D::OverlapPoint({1, 0}), nullptr);
}

TEST(Rigidbody, KinematicChildOfARotatingParentFollowsIt) {
    Engine e;
    GameObject* pivot = GameObject::Create("pivot");
    Rigidbody* rb = nullptr;
    GameObject* fruit = Sphere("fruit", {0, 0}, 0.2f, false, &rb);
    rb->isKinematic = true;
    fruit->transform()->SetParent(pivot->transform(), false);
    fruit->transform()->localPosition = {2, 0, 0};
    for (int i = 1; i <= 45; ++i) {
        // Only the parent turns; the fruit's local position never changes, so its body has to
        // follow the world pose worked out through the hierarchy.
        pivot->transform()->localEulerAngles = {0, 0, 4.f * static_cast<float>(i)};  // past 180°
        e.Frame(kStep);
    }
    // 45 frames of 4 degrees end at 180, which puts the fruit on the opposite side, at about (-2,
    // 0).
    float a = 180 * Mathf::Deg2Rad;
    EXPECT_NEAR(rb->position().x, 2 * std::cos(a), 1e-4f);
    EXPECT_NEAR(rb->position().y, 2 * std::sin(a), 1e-4f);
}

TEST(Rigidbody, KinematicBodyPushesDynamicOnesAside) {
    Engine e;
    Rigidbody* paddle = nullptr;
    GameObject* p = Box("paddle", {-1, 0}, {0.2f, 2}, false, &paddle);
    paddle->isKinematic = true;
    Rigidbody* ball = nullptr;
    GameObject* b = Sphere("ball", {0, 0}, 0.25f, false, &ball);
    for (int i = 1; i <= 30; ++i) {
        // Moves 0.05 per step, so the right face, starting at -0.9, reaches the ball's edge at
        // -0.25 after 13 steps and pushes it for the rest.
        p->transform()->localPosition = {-1 + 0.05f * static_cast<float>(i), 0, 0};
        e.Frame(kStep);
    }
    // The paddle's right face ended at 0.6; the ball stays ahead of it, not inside it.
    EXPECT_GT(b->transform()->position().x, 0.6f + 0.25f - 0.02f);
    EXPECT_GT(ball->velocity.x, 0.f);
}

TEST(Rigidbody, MovingTheTransformOfADynamicBodyTeleportsIt) {
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("fruit", {0, 0}, 0.2f, false, &rb);
    rb->velocity = {1, 0, 0};
    Frames(e, 3);
    go->transform()->localPosition = {10, 10, 0};
    e.Frame(kStep);
    // The jump does not count as motion: the body keeps its velocity of 1 and advances 1 * 0.02
    // from the new place, ending at 10.02.
    EXPECT_NEAR(go->transform()->position().x, 10 + kStep, 1e-5f);
    EXPECT_NEAR(go->transform()->position().y, 10, 1e-5f);
}

TEST(Rigidbody, SolidBodiesRestOnEachOther) {
    Engine e;
    Box("floor", {0, -0.5f}, {10, 1}, false);  // static: no rigid body
    Rigidbody* rb = nullptr;
    GameObject* crate = Box("crate", {0, 3}, {1, 1}, false, &rb);
    rb->useGravity = true;
    // Three seconds in all; the fall of 2.5 units takes about 0.7 s, and the rest lets the crate
    // settle. The floor's top is at y = 0, so the crate's centre rests at half its height, 0.5.
    Frames(e, 150);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->velocity.y, 0, 0.01f);
}

TEST(Rigidbody, MassSpreadsByColliderButTotalsTheField) {
    Engine e;
    Rigidbody* rb = nullptr;
    GameObject* go = Sphere("heavy", {0, 0}, 2.f, false, &rb);
    rb->mass = 0.5f;
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    e.Frame(kStep);
    // Impulse over mass is 1 / 0.5 = 2. The radius of 2 covers an area of about 12.6, so a mass
    // taken from area at unit density would give only about 0.08.
    EXPECT_NEAR(rb->velocity.x, 2.f, 1e-5f) << "a big collider does not make a heavy body";
    (void)go;
}
