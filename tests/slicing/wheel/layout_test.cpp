// Laying out a level's fruits, the map level's basket and its burst, and the cut effects a blade
// sets off when it passes through a fruit or the basket.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "slicing/BulletEffect.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/LevelGenerator.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;

// A template whose build step adds nothing, so a copy is recognised by its name alone. rotationZ
// gives the template a turn of its own, which the cut tests look for in the copies.
Prefab Named(const std::string& name, float rotationZ = 0) {
    Prefab p;
    p.name = name;
    p.eulerAngles = {0, 0, rotationZ};
    p.build = [](GameObject&) {};
    return p;
}

// Spreads n places evenly round a circle, starting at the bottom and going counter-clockwise.
// Ring(4) gives, up to rounding, (0, -1.55), (1.55, 0), (0, 1.55) and (-1.55, 0).
std::vector<Vector3> Ring(int n, float radius = 1.55f) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({radius * std::sin(a), -radius * std::cos(a), 0});
    }
    return out;
}

struct LevelRig {
    test::Harness h;
    GameObject* level = nullptr;
    GameObject* basketParent = nullptr;
    game::LevelGenerator* gen = nullptr;

    LevelRig(int places, bool map, std::vector<int> draws) {
        // Queued before the generator exists, because it draws while it starts. The order matters:
        // a normal level draws its two kinds, while a map level draws the basket's place, two
        // kinds and then the burst template.
        for (int d : draws) h.random().QueueInt(d);
        basketParent = GameObject::Create("basket_parent");
        level = GameObject::Create("Level");
        // Kept inactive while the fields are filled in, so the generator starts with its ring,
        // kinds and templates already in place.
        level->SetActive(false);
        level->transform()->localPosition = {0, 2, 0};
        level->transform()->localEulerAngles = {0, 0, 30};  // already turned a little when it starts
        gen = level->AddComponent<game::LevelGenerator>();
        gen->InitializePoints = Ring(places);
        for (const char* kind : {"kindA", "kindB", "kindC"}) gen->Fruits.push_back(Named(kind));
        gen->mapLevel = map;
        gen->fruitBasket = Named("basket");
        gen->fruitBasket.position = {0.4f, 2.2f, 0};  // where the template stands (not where it bursts)
        gen->basket_particles = {Named("burstA"), Named("burstB")};
        gen->smoke_particle = Named("smoke");
        gen->basket_parent = basketParent;
        level->SetActive(true);
        h.Frames(1);
    }

    std::vector<GameObject*> Placed() const {
        std::vector<GameObject*> out;
        for (Transform* t : level->transform()->children()) out.push_back(t->gameObject());
        return out;
    }
    int Under(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (Transform* t : basketParent->transform()->children()) n += t->gameObject()->name == name;
        return n;
    }
    int Shown() const {
        int n = 0;
        for (GameObject* g : Placed()) n += g->activeSelf();
        return n;
    }
};

TEST(FruitLayout, EightPlacesShowTheTwoDrawnKindsTakingTurns) {
    struct Case {
        int a, b;
    };
    for (Case c : {Case{2, 0}, Case{1, 1}}) {  // the two draws may name the same kind
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        LevelRig rig(8, false, {c.a, c.b});
        std::vector<GameObject*> fruits = rig.Placed();
        ASSERT_EQ(fruits.size(), 8u);
        const std::string names[] = {"kindA", "kindB", "kindC"};
        for (size_t i = 0; i < fruits.size(); ++i) {
            // Even places take the first draw and odd places the second: draws 2,0 give kindC,
            // kindA, kindC and so on, and draws 1,1 give kindB everywhere.
            EXPECT_EQ(fruits[i]->name, names[i % 2 == 0 ? c.a : c.b]) << "place " << i;
            // At its place relative to the turning generator, and upright in the world.
            Vector3 p = fruits[i]->transform()->localPosition;
            EXPECT_NEAR(p.x, rig.gen->InitializePoints[i].x, 1e-4f);
            EXPECT_NEAR(p.y, rig.gen->InitializePoints[i].y, 1e-4f);
            // The level is turned by 30 degrees, so an upright fruit has to carry a local turn of
            // -30 to cancel it.
            EXPECT_NEAR(fruits[i]->transform()->rotationZ(), 0, 1e-3f);
        }
        EXPECT_EQ(rig.Shown(), 8);
    }
}

TEST(FruitLayout, AMapLevelShowsOnlyTheBasketUntilItBurstsOnce) {
    // Draws: basket place 3, kinds 0 and 1, burst template 1.
    LevelRig rig(6, true, {3, 0, 1, 1});
    std::vector<GameObject*> placed = rig.Placed();
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_EQ(placed[3]->name, "basket");
    EXPECT_EQ(placed[0]->name, "kindA");
    EXPECT_EQ(placed[1]->name, "kindB");
    // fruitList leaves the basket out: six places less one.
    EXPECT_EQ(rig.gen->fruitList.size(), 5u);
    EXPECT_EQ(rig.Shown(), 1);
    EXPECT_EQ(rig.gen->basket_particle.name, "burstB");

    const Vector3 basketAt = placed[3]->transform()->position();
    game::BulletEffect::fruitCut.Invoke();  // the blade cut the basket
    game::BulletEffect::fruitCut.Invoke();  // and something else in the same step: still one burst
    // 0.08 s and then 0.12 s bracket the burst's delay of about a tenth of a second.
    rig.h.Run(0.08f);
    EXPECT_EQ(rig.Under("burstB"), 0);
    rig.h.Run(0.04f);
    ASSERT_EQ(rig.Under("burstB"), 1);
    GameObject* burst = rig.basketParent->transform()->GetChild(0)->gameObject();
    Vector3 at = burst->transform()->position();
    EXPECT_NEAR(at.x, basketAt.x, 1e-4f);  // where the basket was cut, not the template's place
    EXPECT_NEAR(at.y, basketAt.y, 1e-4f);
    // Keeps the two checks above meaningful. Place 3 of 6 is the top of the ring, which the
    // 30-degree turn and the level's offset bring to about (-0.78, 3.34), well away from the
    // template's (0.4, 2.2).
    EXPECT_GT(std::fabs(at.x - 0.4f) + std::fabs(at.y - 2.2f), 0.1f);
    EXPECT_NEAR(at.z, 26, 1e-4f);

    rig.h.Run(0.46f);  // 0.58 s
    EXPECT_EQ(rig.Under("smoke"), 0);
    rig.h.Run(0.04f);  // 0.62 s
    ASSERT_EQ(rig.Under("smoke"), 5);
    // One puff on every hidden fruit, wherever the wheel has carried it.
    for (Transform* t : rig.basketParent->transform()->children()) {
        if (t->gameObject()->name != "smoke") continue;
        bool onAFruit = false;
        // Only x and y are compared, so a puff may lie at a different depth from its fruit.
        for (const Ref<GameObject>& f : rig.gen->fruitList)
            onAFruit = onAFruit || (f->transform()->position() - t->position()).xy().Magnitude() < 1e-3f;
        EXPECT_TRUE(onAFruit);
    }
    // The smoke comes first: the fruits under it stay hidden for about another half second.
    EXPECT_EQ(rig.Shown(), 1);

    rig.h.Run(0.46f);  // 1.08 s
    EXPECT_EQ(rig.Shown(), 1);
    EXPECT_TRUE(rig.gen->mapLevel);
    rig.h.Run(0.04f);  // 1.12 s
    // Five fruits and the basket. The cut was only announced through the event and no blade
    // touched the basket, so it is still active.
    EXPECT_EQ(rig.Shown(), 6);
    EXPECT_FALSE(rig.gen->mapLevel);

    // Later cuts start nothing more.
    game::BulletEffect::fruitCut.Invoke();
    // Longer than the whole 1.1 s sequence, so a second run would have added to the one burst and
    // five puffs.
    rig.h.Run(1.5f);
    EXPECT_EQ(rig.basketParent->transform()->childCount(), 6);
}

TEST(FruitLayout, AGeneratorStopsListeningWhenItIsSwitchedOff) {
    LevelRig rig(4, true, {0, 0, 0, 0});
    rig.level->SetActive(false);
    game::BulletEffect::fruitCut.Invoke();
    // Switching on again must not replay the cut that was announced while the generator was off.
    rig.level->SetActive(true);
    rig.h.Run(1.5f);
    EXPECT_EQ(rig.basketParent->transform()->childCount(), 0);
    // Still just the basket: the fruits were not revealed, and no second basket was laid out.
    EXPECT_EQ(rig.Shown(), 1);
}

// ---------------------------------------------------------------- cut effects

struct CutRig {
    test::Harness h;
    GameObject* wheel = nullptr;
    GameObject* fruit = nullptr;

    explicit CutRig(bool basket) {
        wheel = GameObject::Create("Wheel");
        wheel->transform()->localPosition = {0, 2, 0};
        // Differs from the 30 degrees of the Halves template, so a turn inherited from the wheel
        // cannot pass for the template's own.
        wheel->transform()->localEulerAngles = {0, 0, 50};
        fruit = Target("Fruit", {0.3f, -1.5f, 0}, basket);
        // Touching it, as fruits on a full ring do, but off the blade's path.
        GameObject* neighbour = Target("Neighbour", {}, false);
        // The centres are about 0.71 apart, less than the two radii of 0.4 together, so the fruits
        // touch. The blade passes 0.7 to the side, beyond the 0.55 at which it would touch the
        // neighbour.
        neighbour->transform()->SetPosition(fruit->transform()->position() + Vector3{0.7f, 0.1f, 0});
        // The log, riding the wheel too: a kinematic trigger that overlaps every fruit.
        GameObject* log = GameObject::Create("WheelLog", wheel->transform());
        log->tag = "WeaponDestroyer";
        log->AddComponent<Rigidbody>()->isKinematic = true;
        auto* c = log->AddComponent<SphereCollider>();
        c->isTrigger = true;
        // The fruit's centre is about 1.53 from the hub, within the 1.7 that the two radii add up
        // to, so log and fruit overlap from the start.
        c->radius = 1.3f;
        h.Frames(3);  // the kinematic meetings happen here, and must make nothing
    }

    GameObject* Target(const std::string& name, Vector3 local, bool basket) {
        GameObject* go = GameObject::Create(name, wheel->transform());
        go->transform()->localPosition = local;
        auto* body = go->AddComponent<Rigidbody>();
        body->isKinematic = true;
        auto* c = go->AddComponent<SphereCollider>();
        c->isTrigger = true;
        c->radius = 0.4f;
        auto* cut = go->AddComponent<game::FruitCutHandler>();
        // Each template has its own name, so a test can tell which one was used. Only Halves has a
        // turn.
        cut->CutEffect = Named("Halves", 30);
        cut->CutEffect2 = Named("BasketPortion");
        cut->SpecialCutEffect = Named("Splash");
        cut->isBasket = basket;
        return go;
    }

    /// A blade flying up through the fruit.
    void Shoot() {
        Vector3 at = fruit->transform()->position();
        GameObject* blade = GameObject::Create("Blade");
        // Starts 3 units below the fruit. At 50 units a second, six frames of a sixtieth carry the
        // blade about 5 units, right through and out above.
        blade->transform()->localPosition = {at.x, at.y - 3, 0};
        auto* body = blade->AddComponent<Rigidbody>();
        body->useGravity = false;
        // The blade covers about 0.83 units a frame, roughly the fruit's own width, so the hit
        // should not depend on where a single step ends.
        body->continuous = true;
        body->velocity = {0, 50, 0};
        auto* c = blade->AddComponent<SphereCollider>();
        c->isTrigger = true;
        c->radius = 0.15f;
        h.Frames(6);
        Destroy(blade);
        h.Frames(1);
    }
};

std::vector<GameObject*> ChildrenNamed(Transform* under, const std::string& name) {
    std::vector<GameObject*> out;
    for (Transform* t : under->children())
        if (t->gameObject()->name == name) out.push_back(t->gameObject());
    return out;
}

std::vector<GameObject*> RootsNamed(const std::string& name) {
    std::vector<GameObject*> out;
    // An object already marked for destruction can still be listed among the roots, so it is left
    // out of the result.
    for (GameObject* g : Engine::current().activeScene().rootObjects())
        if (g->name == name && !g->destroyPending()) out.push_back(g);
    return out;
}

TEST(CutEffects, ABladeThroughAFruitMakesItsSplashAndItsHalves) {
    CutRig rig(false);
    // Nothing may exist before the shot: the rig has already run three frames with the fruit
    // touching both its neighbour and the log.
    EXPECT_TRUE(ChildrenNamed(rig.wheel->transform(), "Splash").empty());
    EXPECT_TRUE(RootsNamed("Halves").empty());
    const Vector3 at = rig.fruit->transform()->position();
    rig.Shoot();

    std::vector<GameObject*> splash = ChildrenNamed(rig.wheel->transform(), "Splash");
    // Exactly one also shows that the neighbour was not cut.
    ASSERT_EQ(splash.size(), 1u);  // on the wheel, where the fruit was, turned like the halves
    EXPECT_NEAR((splash[0]->transform()->position() - at).xy().Magnitude(), 0, 0.05f);
    // The Splash template has no turn, so these 30 degrees come from the Halves template and are
    // not added to the wheel's 50.
    EXPECT_NEAR(splash[0]->transform()->rotationZ(), 30, 0.01f);
    std::vector<GameObject*> halves = RootsNamed("Halves");
    ASSERT_EQ(halves.size(), 1u);
    EXPECT_EQ(halves[0]->transform()->parent(), nullptr);
    EXPECT_NEAR((halves[0]->transform()->position() - at).xy().Magnitude(), 0, 0.05f);
    EXPECT_NEAR(halves[0]->transform()->rotationZ(), 30, 0.01f);
    EXPECT_TRUE(RootsNamed("BasketPortion").empty());
}

TEST(CutEffects, ABladeThroughTheBasketSendsItsPortionFromFarAway) {
    CutRig rig(true);
    rig.Shoot();
    // The basket leaves a splash on the wheel just as a fruit does; only the second effect
    // differs, with BasketPortion taking the place of Halves.
    EXPECT_EQ(ChildrenNamed(rig.wheel->transform(), "Splash").size(), 1u);
    EXPECT_TRUE(RootsNamed("Halves").empty());
    std::vector<GameObject*> portion = RootsNamed("BasketPortion");
    ASSERT_EQ(portion.size(), 1u);
    Vector3 p = portion[0]->transform()->position();
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f);
    // The portion's own template is not turned either: it too takes the angle of Halves.
    EXPECT_NEAR(portion[0]->transform()->rotationZ(), 30, 0.01f);
}

}  // namespace
