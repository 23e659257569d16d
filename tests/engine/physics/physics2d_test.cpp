// The ball-sort board: balls stack in a tube, trigger enters reach OnTriggerEnter2D, kinematic
// bodies move by velocity or MovePosition, and bad outlines are reported instead of crashing.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// The same step that Frames uses by default, so 50 frames make one second.
constexpr float kStep = 0.02f;

class Board : public ::testing::Test {
protected:
    // Declared before the engine, so the log is cleared before the engine is built and stays quiet
    // until after it is torn down.
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_F(Board, BallsDroppedIntoATubeStackUpAndSettle) {
    constexpr float r = 0.25f;
    // The tube leaves 0.06 beside a ball 0.5 across, so balls cannot pass each other or lie side
    // by side.
    Tube("tube", 0, 0, 0.56f, 3);
    std::vector<Rigidbody2D*> bodies;
    std::vector<GameObject*> balls;
    for (int i = 0; i < 5; ++i) {
        Rigidbody2D* rb = nullptr;
        // Dropped one above the other, a little off centre, so they must jostle into line.
        balls.push_back(Ball("ball" + std::to_string(i), {0.02f * static_cast<float>(i % 2 ? 1 : -1), 1 + 0.6f * static_cast<float>(i)}, r, &rb));
        bodies.push_back(rb);
    }
    Frames(e, 250);  // five seconds
    std::vector<Vector2> at;
    for (GameObject* b : balls) {
        Vector2 p = b->transform()->position().xy();
        // The walls stand 0.28 from the middle, so a centre can be at most 0.03 off; the other
        // 0.02 is slack for the solver.
        EXPECT_LT(std::fabs(p.x), 0.28f - r + 0.02f) << b->name << " stays inside the walls";
        at.push_back(p);
    }
    // Sorted by height, so that neighbours in the list are neighbours in the stack for the loop
    // below.
    std::sort(at.begin(), at.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    EXPECT_NEAR(at[0].y, r, 0.02f) << "the lowest rests on the bottom";
    // Measured centre to centre, not by height: balls leaning on opposite walls touch at a slant,
    // which brings their heights closer than two radii.
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(Vector2::Distance(at[i], at[i - 1]), 2 * r, 0.02f) << "ball " << i << " rests on the one below";
    for (Rigidbody2D* rb : bodies) {
        EXPECT_LT(rb->velocity.Magnitude(), 0.05f);
        EXPECT_TRUE(rb->IsSleeping()) << "a ball at rest is left alone by the solver";
    }
    // A push wakes the stack again.
    bodies.back()->AddForce({0, 3}, ForceMode2D::Impulse);
    // One step is enough to see the push, and gravity has had little time to eat into the upward
    // speed.
    e.Frame(kStep);
    EXPECT_FALSE(bodies.back()->IsSleeping());
    EXPECT_GT(bodies.back()->velocity.y, 1.f);
}

TEST_F(Board, BallsAtRestInsideATubeFollowWhatGameCodeDoesToTheTubeOrToThem) {
    // As on the game's board: the balls are the tube's children, so their poses hang on it.
    constexpr float r = 0.25f;
    GameObject* tube = Tube("tube", 0, 0, 0.56f, 3);
    std::vector<GameObject*> balls;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 3; ++i) {
        Rigidbody2D* rb = nullptr;
        GameObject* b = Ball("ball" + std::to_string(i), {0, 0.5f + 0.6f * static_cast<float>(i)}, r, &rb);
        // Keeps the world pose. The tube stands at the origin, so local and world positions are
        // equal until it is moved.
        b->transform()->SetParent(tube->transform(), true);
        balls.push_back(b);
        bodies.push_back(rb);
    }
    Frames(e, 250);
    // Stops the test here if a ball is awake, since what follows is about bodies the solver is
    // leaving alone.
    for (Rigidbody2D* rb : bodies) ASSERT_TRUE(rb->IsSleeping());
    // A copy, not a reference: it must keep the resting height while the ball's own pose changes
    // later.
    const Vector3 rest = balls[1]->transform()->localPosition;

    // The tube moves: every ball asleep in it goes along, and stays there.
    tube->transform()->localPosition = {2, 0, 0};
    // Several frames rather than one, so a ball that went along but then slid back to its old
    // place would be caught.
    Frames(e, 5);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_NEAR(bodies[i]->position().x, 2, 1e-3f) << balls[i]->name;
        EXPECT_NEAR(balls[i]->transform()->position().x, 2, 1e-3f) << balls[i]->name;
    }
    // Queries must see the move as well: the middle ball is found at its new place and nothing is
    // left at the old one. The tube's y is 0, so the local height serves as the world height.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{2, rest.y})->gameObject(), balls[1]);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0, rest.y}), nullptr);

    // Game code lifts the top ball by hand: its body is put there, wakes, and falls back on the stack.
    Frames(e, 250);
    // Asleep again before the next change, so the wake seen below can be put down to the lift.
    ASSERT_TRUE(bodies[2]->IsSleeping());
    const float top = balls[2]->transform()->localPosition.y;
    // Writes the transform alone and tells the body nothing; the next frame has to notice the
    // difference and carry it over.
    balls[2]->transform()->localPosition.y = top + 1;
    e.Frame(kStep);
    EXPECT_FALSE(bodies[2]->IsSleeping());
    // One step of falling costs far less than the 0.1 allowed here, so a body left on the stack
    // fails clearly.
    EXPECT_GT(bodies[2]->position().y, top + 0.9f);
    // Three seconds, ample for a fall of one unit and for the bounce to die down.
    Frames(e, 150);
    EXPECT_NEAR(balls[2]->transform()->localPosition.y, top, 0.02f);
    EXPECT_NEAR(bodies[2]->position().y, balls[2]->transform()->position().y, 1e-4f);

    // A nudge too small to move a body asleep is put back: the body's pose is what stands.
    Frames(e, 250);
    ASSERT_TRUE(bodies[0]->IsSleeping());
    const Vector3 held = balls[0]->transform()->localPosition;
    balls[0]->transform()->localPosition.x = held.x + 1e-6f;
    e.Frame(kStep);
    // Compared exactly, because a tolerance of the usual size would accept the nudged value as the
    // old one.
    EXPECT_EQ(balls[0]->transform()->localPosition.x, held.x);
}

namespace {

// One setting of the two switches and the outcome it must give. Either switch alone is enough to
// have the ball swept; it passes through when both are off.
struct ThinWallCase {
    const char* name;
    bool continuousPhysics;  // the world's setting
    bool bullet;             // the ball is marked continuous
    bool stopped;            // the wall holds it
};
// GoogleTest finds this through the type's namespace, so it has to stay in the same one as
// ThinWallCase.
void PrintTo(const ThinWallCase& c, std::ostream* os) { *os << c.name; }

class ThinWall : public ::testing::TestWithParam<ThinWallCase> {
protected:
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_P(ThinWall, AFastBallIsSweptAgainstStillWallsUnlessTheWorldAndTheBallBothSayNot) {
    const ThinWallCase& c = GetParam();
    Physics2D::Get().continuousPhysics = c.continuousPhysics;
    // Without gravity the ball flies straight along y = 0, and the wall is the one thing that can
    // alter its course.
    Physics2D::Get().gravity = {0, 0};
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->localPosition = {1, 0, 0};
    // The wall covers x from 0.95 to 1.05. The first step would take the ball from 0 to 1.8, and
    // with a radius of 0.05 it touches the wall at neither end, so looking at the end positions
    // alone would miss it.
    wall->AddComponent<BoxCollider2D>()->size = {0.1f, 4};
    Rigidbody2D* rb = nullptr;
    Ball("ball", {0, 0}, 0.05f, &rb);
    rb->continuous = c.bullet;
    rb->velocity = {90, 0};  // 1.8 units a step: from one side of the wall to the other in one step
    Frames(e, 3);
    // The wall's centre divides the outcomes: a held ball stays short of 1, while a free one is at
    // about 5.4 after three steps.
    EXPECT_EQ(rb->position().x < 1, c.stopped) << "the ball is at " << rb->position().x;
}

INSTANTIATE_TEST_SUITE_P(Cases, ThinWall,
                         ::testing::Values(ThinWallCase{"swept by default", true, false, true},
                                           ThinWallCase{"switched off", false, false, false},
                                           ThinWallCase{"switched off but the ball is a bullet", false, true, true}));

TEST_F(Board, TriggerEntersReachOnTriggerEnter2DOncePerPass) {
    Rigidbody2D* rb = nullptr;
    GameObject* ball = Ball("ball", {0, 3}, 0.2f, &rb);
    // The gate has a collider but no Rigidbody2D, and must still be told of the ball.
    GameObject* gate = GameObject::Create("gate");
    auto* box = gate->AddComponent<BoxCollider2D>();
    box->size = {2, 0.05f};  // thin: a falling ball crosses it in about one step
    box->isTrigger = true;
    auto* ballLog = ball->AddComponent<TriggerLog>();
    auto* gateLog = gate->AddComponent<TriggerLog>();
    Frames(e, 60);
    // Comparing whole lists checks name and number at once: a second enter during the same pass
    // would fail here.
    EXPECT_EQ(ballLog->enters, std::vector<std::string>{"gate"});
    EXPECT_EQ(gateLog->enters, std::vector<std::string>{"ball"});
    EXPECT_LT(ball->transform()->position().y, -1.f) << "a trigger does not hold it up";
}

TEST_F(Board, KinematicBodiesMoveByVelocityAndPushBalls) {
    Rigidbody2D* lift = nullptr;
    GameObject* paddle = GameObject::Create("paddle");
    paddle->transform()->localPosition = {0, -1, 0};
    lift = paddle->AddComponent<Rigidbody2D>();
    lift->bodyType = RigidbodyType2D::Kinematic;
    // A kinematic body ignores gravity and the ball's weight, so 50 steps of 0.02 at speed 1 take
    // it from -1 to 0.
    lift->velocity = {0, 1};
    paddle->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
    Rigidbody2D* rb = nullptr;
    GameObject* ball = Ball("ball", {0, -0.5f}, 0.25f, &rb);
    Frames(e, 50);  // one second: the paddle rises a unit, carrying the ball
    EXPECT_NEAR(paddle->transform()->position().y, 0, 1e-4f);
    // Half the paddle's height plus the ball's radius, above a paddle centred on 0. The ball
    // started a little above the paddle and has to be met and lifted.
    EXPECT_NEAR(ball->transform()->position().y, 0.1f + 0.25f, 0.03f);
}

TEST_F(Board, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    Rigidbody2D* rb = nullptr;
    GameObject* ball = Ball("ball", {0, 0}, 0.25f, &rb);
    // Kinematic, so gravity adds nothing and the velocity checked below can be exactly zero.
    rb->bodyType = RigidbodyType2D::Kinematic;
    e.Frame(kStep);
    rb->MovePosition({0.5f, 1});
    rb->MoveRotation(30);
    // Covering about 1.12 units in one step takes a speed near 56, so a velocity left behind would
    // be plain to see.
    e.Frame(kStep);
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 1, 1e-4f);
    EXPECT_NEAR(ball->transform()->rotationZ(), 30, 1e-2f);
    EXPECT_EQ(rb->velocity, Vector2(0, 0)) << "the move lent a velocity for one step only";
    // A further frame with no move asked for: a leftover velocity would carry the ball on to about
    // x = 1.
    e.Frame(kStep);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
    rb->MovePosition({40, 0});  // further than one step can go: placed there
    e.Frame(kStep);
    EXPECT_NEAR(rb->position().x, 40, 1e-4f);
}

TEST_F(Board, StaticAndUnsimulatedBodiesStayPut) {
    Rigidbody2D* still = nullptr;
    GameObject* a = Ball("still", {0, 0}, 0.25f, &still);
    // The body type is changed after Ball has made a dynamic body, and before the first frame
    // runs.
    still->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* off = nullptr;
    GameObject* b = Ball("off", {2, 0}, 0.25f, &off);
    off->simulated = false;
    Rigidbody2D* faller = nullptr;
    GameObject* c = Ball("faller", {0, 2}, 0.25f, &faller);
    Frames(e, 100);
    // Exact zeros: neither body may drift, not even by a rounding error.
    EXPECT_EQ(a->transform()->position().y, 0.f);
    EXPECT_EQ(b->transform()->position().y, 0.f);
    // Two radii of 0.25. The faller comes down dead centre, so it balances on the static ball
    // instead of rolling off.
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.03f) << "it landed on the static ball";
    // Switched on in mid-run, to show that the flag is followed after the start as well.
    off->simulated = true;
    Frames(e, 10);
    EXPECT_LT(b->transform()->position().y, 0.f) << "simulated again: it falls";
}

TEST_F(Board, ABallMadeFromAPrefabLikeChildColliderMovesWithItsParentBody) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->localPosition = {0, 2, 0};
    auto* rb = ball->AddComponent<Rigidbody2D>();
    // No gravity, so the height stays at 2 and the points asked about below can be worked out from
    // the velocity alone.
    rb->gravityScale = 0;
    rb->velocity = {1, 0};
    GameObject* skin = GameObject::Create("skin", ball->transform());
    skin->transform()->localPosition = {0.5f, 0, 0};
    // The collider sits on the child, which has no body of its own, so it has to join the
    // parent's.
    skin->AddComponent<CircleCollider2D>()->radius = 0.2f;
    Frames(e, 50);
    EXPECT_NEAR(ball->transform()->position().x, 1, 1e-4f);
    // One second at speed 1 puts the ball at x = 1, and the child's offset of 0.5 puts the
    // circle's centre at 1.5. The hit names the child, while its attached body is the parent's.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2})->gameObject(), skin);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2})->attachedRigidbody(), rb);
}

namespace {

// One way to spoil an object, with a word that the line reported about it must contain.
struct BadCase {
    const char* name;
    std::function<void(GameObject&)> spoil;
    const char* logged;
};
// Cases print by name (the default would print their padding bytes, which Valgrind flags).
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The log is cleared for each case, so lines from an earlier case are not counted in this one.
class BadOutlines : public ::testing::TestWithParam<BadCase> {
protected:
    QuietLog quiet;
    Engine e;
};

}  // namespace

TEST_P(BadOutlines, AreReportedOnceAndLeftOutWithoutACrash) {
    const BadCase& c = GetParam();
    GameObject* go = GameObject::Create("thing");
    // Added before the spoiling, because some cases fetch this body to damage its velocity or
    // mass.
    go->AddComponent<Rigidbody2D>();
    c.spoil(*go);
    Ball("witness", {5, 3}, 0.25f);  // the rest of the world carries on
    // Ten frames, so that a fault reported afresh at each step would show up as extra lines.
    Frames(e, 10);
    int lines = 0;
    for (const std::string& l : LogBuffer::Lines())
        if (l.find(c.logged) != std::string::npos && l.find("thing") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << "one clear line naming the object";
    // Nothing may be found at the origin, where the object stands unless its case moved it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_LT(GameObject::Find("witness")->transform()->position().y, 3.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadOutlines,
    ::testing::Values(
        BadCase{"zeroRadius", [](GameObject& g) { g.AddComponent<CircleCollider2D>()->radius = 0; }, "radius"},
        BadCase{"flatBox", [](GameObject& g) { g.AddComponent<BoxCollider2D>()->size = {1, 0}; }, "thin"},
        BadCase{"nanBox", [](GameObject& g) { g.AddComponent<BoxCollider2D>()->size = {NAN, 1}; }, "finite"},
        BadCase{"pointPolygon",
                [](GameObject& g) { g.AddComponent<PolygonCollider2D>()->points = {{0, 0}, {0, 0}, {0, 0}}; }, "empty"},
        BadCase{"zeroScale",
                [](GameObject& g) {
                    g.AddComponent<CircleCollider2D>();
                    // The radius itself is left alone; the scale shrinks it to nothing, which is
                    // why the report speaks of the radius.
                    g.transform()->localScale = {0, 0, 1};
                },
                "radius"},
        BadCase{"nanPosition",
                [](GameObject& g) {
                    g.AddComponent<CircleCollider2D>();
                    g.transform()->localPosition = {NAN, 0, 0};
                },
                "finite"},
        BadCase{"nanVelocity",
                [](GameObject& g) {
                    g.GetComponent<Rigidbody2D>()->velocity = {NAN, 0};
                    // Here the circle is sound and the velocity is at fault. Far from the origin,
                    // it cannot be hit by the check that nothing lies at (0, 0), whether or not it
                    // is kept.
                    g.transform()->localPosition = {0, -50, 0};
                    g.AddComponent<CircleCollider2D>();
                },
                "velocity"},
        BadCase{"zeroMass",
                [](GameObject& g) {
                    g.GetComponent<Rigidbody2D>()->mass = 0;
                    // Moved away for the same reason as in the velocity case: the circle is sound,
                    // and just the mass is wrong.
                    g.transform()->localPosition = {0, -50, 0};
                    g.AddComponent<CircleCollider2D>();
                },
                "mass"}));

TEST_F(Board, LongOutlinesAreCutIntoPiecesBox2DAccepts) {
    // A twelve-cornered disc is more than one physics polygon may hold.
    GameObject* go = GameObject::Create("wheel");
    // Box2D allows at most 8 corners in one polygon by default, so twelve have to be split over
    // several shapes.
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // Drops whatever points the collider starts with, so the outline is exactly the twelve corners
    // below.
    poly->points.clear();
    for (int i = 0; i < 12; ++i) {
        // Corners 30 degrees apart on a circle of radius 1, counter-clockwise from (1, 0).
        float a = static_cast<float>(i) * 30 * Mathf::Deg2Rad;
        poly->points.push_back({std::cos(a), std::sin(a)});
    }
    e.Frame(kStep);
    // Just inside the corner at (1, 0); the next check takes the middle. Together they would show
    // a piece lost at the rim or at the centre.
    EXPECT_NE(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    // About 1.11 from the centre, so outside the disc, yet inside its bounding box: a box put in
    // place of the outline would fail here.
    EXPECT_EQ(Physics2D::OverlapPoint({0.99f, 0.5f}), nullptr);
    // Cutting the outline up is ordinary work and must not be reported as a fault.
    for (const std::string& l : LogBuffer::Lines()) EXPECT_EQ(l.find("Physics"), std::string::npos) << l;
}
