// The world matrix is kept between calls: after any change to a transform, its parents or its
// place in the tree, what it says must be what composing the local poses afresh says.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/object/RectTransform.h"

using namespace engine;

namespace {

// The world matrix worked out from scratch, from the local fields alone.
Affine2 Composed(const Transform* t) {
    Affine2 m;
    for (; t; t = t->parent()) {
        Affine2 local = Affine2::TRS(t->localPosition.xy(), t->localEulerAngles.z, t->localScale.xy());
        m = local * m;
    }
    return m;
}

void ExpectSame(const Affine2& got, const Affine2& want) {
    EXPECT_FLOAT_EQ(got.a, want.a);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.c, want.c);
    EXPECT_FLOAT_EQ(got.d, want.d);
    EXPECT_NEAR(got.tx, want.tx, 1e-4f);
    EXPECT_NEAR(got.ty, want.ty, 1e-4f);
}

TEST(TransformWorldMatrix, FollowsEveryChangeAboveAndBelowAfterBeingRead) {
    Engine e;
    GameObject* grand = GameObject::Create("grand");
    GameObject* parent = GameObject::Create("parent", grand->transform());
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject* other = GameObject::Create("other");
    other->transform()->localPosition = {5, -2, 0};
    other->transform()->localEulerAngles.z = 90;
    Transform* t = child->transform();
    t->localPosition = {1, 0, 0};

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"own position", [&] { t->localPosition.x = 2; }},
        {"own rotation", [&] { t->localEulerAngles.z = 30; }},
        {"own scale", [&] { t->localScale = {2, 0.5f, 1}; }},
        {"parent moved", [&] { parent->transform()->localPosition = {0, 3, 0}; }},
        {"grandparent turned", [&] { grand->transform()->Rotate({0, 0, 45}); }},
        {"grandparent scaled", [&] { grand->transform()->localScale = {3, 3, 1}; }},
        {"world position set", [&] { t->SetPosition({-1, 4, 0}); }},
        {"re-parented keeping the local pose", [&] { t->SetParent(other->transform(), false); }},
        {"new parent moved", [&] { other->transform()->Translate({1, 1, 0}); }},
        {"re-parented keeping the world pose", [&] { t->SetParent(grand->transform(), true); }},
        {"made a root", [&] { t->SetParent(nullptr, false); }},
        {"put back under a parent", [&] { t->SetParent(parent->transform(), false); }},
        {"parent re-parented under another", [&] { parent->transform()->SetParent(other->transform(), false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)t->localToWorldMatrix();  // read (and keep) before the change
        c.apply();
        ExpectSame(t->localToWorldMatrix(), Composed(t));
        ExpectSame(parent->transform()->localToWorldMatrix(), Composed(parent->transform()));
    }
    if (t->parent() == nullptr) FAIL() << "the last change should leave the child under its parent";
    EXPECT_NEAR(t->position().x, Composed(t).tx, 1e-4f);
}

TEST(TransformWorldMatrix, AUiChildFollowsItsParentsRectangle) {
    Engine e;
    GameObject* panel = GameObject::CreateUI("panel");
    auto* pr = static_cast<RectTransform*>(panel->transform());
    pr->sizeDelta = {200, 100};
    GameObject* corner = GameObject::CreateUI("corner", pr);
    auto* cr = static_cast<RectTransform*>(corner->transform());
    cr->anchorMin = cr->anchorMax = {1, 1};  // the parent's top right corner
    Vector2 before = cr->localToWorldMatrix().Apply({0, 0});
    pr->sizeDelta = {400, 300};  // the corner moves with the rectangle, though no pose field changed
    Vector2 after = cr->localToWorldMatrix().Apply({0, 0});
    EXPECT_FLOAT_EQ(after.x - before.x, 100);
    EXPECT_FLOAT_EQ(after.y - before.y, 100);
}

TEST(TransformWorldMatrix, AParentMadeAfterAnotherWasDestroyedIsNotMistakenForIt) {
    Engine e;
    GameObject* keep = GameObject::Create("keep");
    Transform* t = keep->transform();
    for (int round = 0; round < 4; ++round) {
        GameObject* p = GameObject::Create("p");
        p->transform()->localPosition = {static_cast<float>(round), 0, 0};
        t->SetParent(p->transform(), false);
        EXPECT_FLOAT_EQ(t->position().x, static_cast<float>(round));
        t->SetParent(nullptr, false);
        Destroy(p);
        e.Frame(1 / 60.f);  // gone at the frame's end: the next parent may well take its memory
    }
}

}  // namespace
