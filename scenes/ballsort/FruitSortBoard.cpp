// The world of the ball-sort puzzle: the background, the tube styles (a tube is its look, a tap
// outline over it and the hover spot above it, and the glass walls and floor the balls rest on),
// the five ball templates, confetti, and the tutorial's pointing hand.
#include <algorithm>
#include <string>

#include "ballsort/BallManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/Backdrop.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "scenes/ballsort/BallSortArt.h"
#include "scenes/ballsort/CentreTubes.h"
#include "scenes/ballsort/ClearSound.h"
#include "scenes/ballsort/FruitSortParts.h"

namespace scenes::ballsort {

using namespace engine;

namespace {

// A tube in its own units (drawn at kTubeScale): 1.72 wide and 6.44 tall, centred on its object.
constexpr float kHalfHeight = 3.22f;
constexpr float kInner = 0.72f;          // half the inside width
constexpr float kFloor = -3.10f;         // top of the floor the bottom ball rests on
constexpr float kBallRadius = 0.68f;     // a whisker under half the 1.4 pitch, so stacks settle cleanly
constexpr float kPitch = 1.4f;

Prefab TubePrefab(const TubeStyle& style) {
    Prefab p;
    p.name = "Tube";
    p.scale = {layout::kTubeScale, layout::kTubeScale, 1};
    Sprite art = TubeSprite(style);
    p.build = [art](GameObject& go) {
        go.tag = "Tube";
        // One still body carries the outline and the glass (a body of their own each would be two).
        go.AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
        auto* sr = go.AddComponent<SpriteRenderer>();
        sr->sprite = art;
        sr->sortingOrder = -1;  // behind its balls
        sr->staticBackground = true;  // tubes never move: they are drawn into the background once
        // The glass: one line down the left side, across the floor and up the right.
        auto* walls = go.AddComponent<EdgeCollider2D>();
        constexpr float r = 0.06f;  // a little thickness, so a falling ball never slips through
        walls->points = {{-kInner - r, kHalfHeight}, {-kInner - r, kFloor - r}, {kInner + r, kFloor - r}, {kInner + r, kHalfHeight}};
        walls->edgeRadius = r;
        walls->friction = 0.05f;
    };
    return p;
}

Prefab BallPrefab(const BallColour& colour, int index) {
    Prefab p;
    p.name = "Ball_" + std::to_string(index + 1);
    Sprite art = BallSprite(colour);
    std::string tag = p.name;
    p.build = [art, tag](GameObject& go) {
        go.tag = tag;
        go.AddComponent<SpriteRenderer>()->sprite = art;
        auto* col = go.AddComponent<CircleCollider2D>();
        col->radius = kBallRadius;
        col->friction = 0.05f;
        col->bounciness = 0.f;
        auto* rb = go.AddComponent<Rigidbody2D>();
        rb->gravityScale = 2.5f;  // a lively drop, not a slow float
        rb->constraints = RigidbodyConstraints2D::FreezeRotation;  // marks stay upright
    };
    return p;
}

// One colour of paper pieces of one shape.
void Paper(GameObject& parent, const std::string& shape, const std::string& colour, int count, float speed) {
    GameObject* go = GameObject::Create(shape + colour, parent.transform());
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->sprite = Sprite("ui/confetti_" + shape, {{"COLOR", colour}});
    fx->particleSize = {0.6f, 0.6f};  // the burst is made at the tube's half scale
    fx->burstCount = count;
    fx->speed = {speed * 0.5f, speed};
    fx->direction = 90;
    fx->spread = 110;
    fx->gravity = {0, -7};
    fx->drag = 1.2f;
    fx->lifetime = {0.9f, 1.5f};
    fx->spin = {-540, 540};
    fx->startScale = 1;
    fx->endScale = 0.6f;
    fx->endColor = Color::white().WithAlpha(0);
    fx->sortingOrder = 20;
}

Prefab ConfettiPrefab() {
    Prefab p;
    p.name = "confetti";
    p.build = [](GameObject& go) {
        const char* shapes[] = {"rect", "star", "circle", "curl"};
        const char* colours[] = {"#ff3b5c", "#ffd23f", "#3da5ff", "#4cd964"};
        for (int i = 0; i < 4; ++i) Paper(go, shapes[i], colours[i], 10, 7.5f);
        go.AddComponent<ClearSound>();
        Destroy(&go, 2.5f);
    };
    return p;
}

}  // namespace

float layout::TubeSpacing() {
    const float width = Screen::size().x / 100.f;  // world units: 100 reference pixels a unit
    const float spread = width * 0.7f / static_cast<float>(game::BallManager::kMaxTubes);
    return std::clamp(spread, kTubeSpacing, kWideTubeSpacing);
}

Vector2 layout::TubePosition(int i, float spacing) {
    // 0 and 1 either side of the middle, then 2 and 3 outside them, and so on.
    float slot = static_cast<float>(i / 2) + 0.5f;
    return {(i % 2 == 0 ? -slot : slot) * spacing, kTubeY};
}

void BuildBoard(Context& ctx) {
    game::BallManager& bm = *ctx.bm;

    // A ball dropped from the hover spot reaches the floor at under 14 units a second, under 0.28
    // a step, and a step must carry it its radius and the glass's (0.37 at half scale) to pass
    // through a wall: the board needs no time-of-impact pass, which was a fifth of its physics.
    Physics2D::Get().continuousPhysics = false;

    GameObject* back = GameObject::Create("Background", ctx.world);
    back->transform()->localPosition = {0, 0, 50};
    auto* backdrop = back->AddComponent<Backdrop>();  // it fills the view on every screen shape
    backdrop->sprite = Sprite("ballsort/board_bg");
    backdrop->sideSprite = Sprite("ballsort/board_bg_side");  // its glow once, behind the tubes
    backdrop->staticBackground = true;  // drawn once and blitted while the board is up

    GameObject* tubes = GameObject::Create("tubeParent", ctx.world);
    tubes->AddComponent<CentreTubes>();
    bm.tubeParent = Ref<GameObject>(tubes);
    for (const TubeStyle& s : ctx.content->styles) bm.allTube_Data.push_back({TubePrefab(s)});
    for (size_t c = 0; c < ctx.content->colours.size(); ++c)
        bm.allBalls.push_back(BallPrefab(ctx.content->colours[c], static_cast<int>(c)));
    const float spacing = layout::TubeSpacing();  // the row keeps to it as the window changes (CentreTubes)
    for (int i = 0; i < game::BallManager::kMaxTubes; ++i) bm.tubePos.push_back(layout::TubePosition(i, spacing));
    // A tube's tap outline: its glass and up over the hover spot, so a tap on a lifted ball is a
    // tap on its tube (the balls in it lie inside it too). Looked up by the board itself, not a
    // trigger in the physics world, which would test every ball against every tube each step.
    const float top = game::BallManager::kHoverHeight + kPitch * 0.6f;
    bm.tapArea = {-0.86f, -kHalfHeight, 1.72f, top + kHalfHeight};
    for (int k = 0; k < 4; ++k) bm.ballPos_y.push_back(kFloor + kBallRadius + 0.02f + kPitch * static_cast<float>(k));
    bm.confetti = ConfettiPrefab();
}

}  // namespace scenes::ballsort
