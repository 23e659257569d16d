// Ray and overlap queries of both worlds: the collider under a point and nothing outside it, the
// top one among several, filters, and what a query sees between steps.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// Places balls, boxes, spheres and polygons at known coordinates, then asks Physics2D and
// Physics3D what lies at a point, inside a circle or along a ray. An Engine exists before any
// object is made, and the queries go through static calls that act on the current world. Only the
// still-collider test runs a frame; elsewhere the answers must come from objects that have never
// been stepped. Expected values follow from the shapes' sizes, so moving or resizing an object
// means working out its query points again.
constexpr float kStep = 0.02f;

struct PointCase {
    const char* name;
    Vector2 point;
    const char* expected;   // object name, or "" for nothing
};
// Cases print by name (the default would print their padding bytes, which Valgrind flags).
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a new fixture, so it builds its own board in its own Engine. The quiet member is
// declared first, so it is constructed before the engine and outlives it.
class OverlapPointPicks : public ::testing::TestWithParam<PointCase> {
protected:
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_P(OverlapPointPicks, TheColliderUnderThePointAndNothingOutside) {
    // A ball, a turned box and a concave L on the board; the queries come before any step.
    Ball("ball", {0, 0}, 0.5f);
    GameObject* box = GameObject::Create("box");
    box->transform()->localPosition = {3, 0, 0};
    box->transform()->localEulerAngles = {0, 0, 45};
    box->AddComponent<BoxCollider2D>()->size = {1, 1};
    GameObject* ell = GameObject::Create("ell");
    ell->transform()->localPosition = {6, 0, 0};
    // Points are local to the object at x = 6: ellFoot at 7.8 is local (1.8, 0.5), in the foot,
    // while ellNotch is local (1.5, 1.5), in the bite between foot and arm.
    ell->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

    const PointCase& c = GetParam();
    Collider2D* hit = Physics2D::OverlapPoint(c.point);
    if (*c.expected == 0) {
        EXPECT_EQ(hit, nullptr) << (hit ? hit->gameObject()->name : "");
    } else {
        // Must be ASSERT, since the next lines dereference hit.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->name, c.expected);
        // The collider's own test has to agree with the world query that returned it.
        EXPECT_TRUE(hit->OverlapPoint(c.point));
    }
}

// The corner and notch misses lie inside the shape's bounding box, so a bounds check alone would
// wrongly report a hit. (3.45, 0.45) would also be inside the box if its 45 degree turn were
// ignored; turned, it is outside because 0.45 + 0.45 exceeds 0.707.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapPointPicks,
    ::testing::Values(PointCase{"ballCentre", {0, 0}, "ball"}, PointCase{"ballRim", {0.45f, 0}, "ball"},
                      PointCase{"ballCornerOutside", {0.4f, 0.4f}, ""},   // 0.57 from the centre
                      PointCase{"turnedBoxTip", {3.68f, 0}, "box"},       // the diagonal reaches 0.707
                      PointCase{"turnedBoxCornerOutside", {3.45f, 0.45f}, ""},
                      PointCase{"ellFoot", {7.8f, 0.5f}, "ell"}, PointCase{"ellArm", {6.5f, 1.8f}, "ell"},
                      PointCase{"ellNotch", {7.5f, 1.5f}, ""}, PointCase{"empty", {-3, 0}, ""}));

TEST(Overlap, TopColliderIsTheLowestZThenTheNewest) {
    Engine e;
    GameObject* back = Ball("back", {0, 0}, 0.5f);
    GameObject* front = Ball("front", {0.2f, 0}, 0.5f);
    GameObject* newest = Ball("newest", {-0.2f, 0}, 0.5f);
    back->transform()->localPosition.z = 1;
    front->transform()->localPosition.z = -1;
    // The origin is at most 0.2 from each centre, so all three balls of radius 0.5 cover it and
    // only the ordering is under test.
    auto all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject(), front);
    EXPECT_EQ(all[1]->gameObject(), newest);
    EXPECT_EQ(all[2]->gameObject(), back);
    // Front now ties with newest at z = 0, so creation order decides; back stays behind at z = 1.
    front->transform()->localPosition.z = 0;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), newest) << "same z: the one made last is on top";
}

TEST(Overlap, FiltersTriggersLayersAndWhatIsSwitchedOff) {
    Engine e;
    GameObject* trigger = Ball("trigger", {0, 0}, 0.5f);
    trigger->GetComponent<Collider2D>()->isTrigger = true;
    GameObject* layered = Ball("layered", {2, 0}, 0.5f);
    layered->layer = 5;
    Rigidbody2D* rb = nullptr;
    Ball("unsimulated", {4, 0}, 0.5f, &rb);
    rb->simulated = false;
    GameObject* inactive = Ball("inactive", {6, 0}, 0.5f);
    inactive->SetActive(false);
    GameObject* disabled = Ball("disabled", {8, 0}, 0.5f);
    disabled->GetComponent<Collider2D>()->enabled = false;

    // Shows the trigger is found by default, so the null after the switch can only come from the
    // setting.
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    Physics2D::Get().queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The mask holds one bit per layer: 1 << 5 admits layer 5 alone, and its complement admits
    // every layer but that one.
    EXPECT_NE(Physics2D::OverlapPoint({2, 0}, 1 << 5), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, ~(1 << 5)), nullptr);
    // One ball for each way of leaving the queries: an unsimulated body, an inactive object and a
    // disabled collider.
    for (float x : {4.f, 6.f, 8.f}) EXPECT_EQ(Physics2D::OverlapPoint({x, 0}), nullptr) << x;
    inactive->SetActive(true);
    EXPECT_NE(Physics2D::OverlapPoint({6, 0}), nullptr) << "back in the world once active";
}

TEST(Overlap, SeesStillCollidersWhereTheirTransformsAreNow) {
    Engine e;
    GameObject* tube = GameObject::Create("tube");
    tube->AddComponent<BoxCollider2D>()->size = {1, 3};
    // Puts the tube in the world at the origin first, so the queries below would find it there if
    // they used the stepped position.
    e.Frame(kStep);
    tube->transform()->localPosition = {5, 0, 0};  // slid in by a tween, say, between steps
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    ASSERT_NE(Physics2D::OverlapPoint({5, 1}), nullptr);
    tube->transform()->localScale = {2, 1, 1};
    // Doubling x moves the right edge from 5.5 to 6, so 5.9 is a hit only if the new scale is
    // used.
    EXPECT_NE(Physics2D::OverlapPoint({5.9f, 0}), nullptr) << "scaling the object scales its collider";
}

TEST(Overlap, CircleFindsWhatItTouches) {
    Engine e;
    Sphere("near", {1, 0}, 0.5f, false);
    Sphere("far", {3, 0}, 0.5f, false);
    // The near sphere starts at x = 0.5, so a circle of 0.6 reaches its edge but not its centre,
    // and one of 0.4 stops short.
    auto hits = Physics3D::OverlapCircleAll({0, 0}, 0.6f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject()->name, "near");
    EXPECT_EQ(Physics3D::OverlapCircle({0, 0}, 0.4f), nullptr);
    EXPECT_EQ(Physics3D::OverlapCircleAll({2, 0}, 2).size(), 2u);
}

TEST(Raycast, FindsTheNearestColliderWithPointNormalAndDistance) {
    Engine e;
    Box("wall", {5, 0}, {1, 4}, false);
    Sphere("fruit", {2, 0}, 0.5f, true);
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still be 1.5 world units (2 minus
    // the radius), not a fraction of the direction vector.
    ASSERT_TRUE(Physics3D::Raycast({0, 0, 0}, {2, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "fruit");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());

    // With triggers ignored the same ray passes through the fruit and reaches the wall's near face
    // at 5 - 0.5 = 4.5.
    Physics3D::Get().queriesHitTriggers = false;
    ASSERT_TRUE(Physics3D::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
    EXPECT_NEAR(hit.distance, 4.5f - 0.01f, 0.02f);  // Box2D keeps a hair of skin round polygons
    // The limit of 3 ends the ray before the wall at 4.5.
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 0}, {1, 0, 0}, hit, 3));
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_FALSE(Physics3D::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no ray";
    EXPECT_FALSE(Physics3D::Raycast({NAN, 0, 0}, {1, 0, 0}, hit));
}

TEST(Raycast, OnTheBoardReadsAsFalseWhenItMisses) {
    Engine e;
    Rigidbody2D* rb = nullptr;
    Ball("ball", {0, 3}, 0.5f, &rb);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}));
    // The ball's lower edge is at 3 - 0.5 = 2.5, beyond the limit of 2.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 2.f));

    // No direction asks what is at the point, as a tap on the board does.
    RaycastHit2D tap = Physics2D::Raycast({0.2f, 3.1f}, {0, 0});
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap.rigidbody(), rb);
    // The tap returns the queried point itself at distance 0, not a point on the rim. The extra
    // parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ(tap.point, (Vector2{0.2f, 3.1f}));
    EXPECT_EQ(tap.distance, 0.f);
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {0, 0})) << "nothing there";
}
