#include "slicing/FruitCutEffect.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "slicing/JuicerController.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kSpringTime = 0.5f;  // the halves spring apart for this long
constexpr float kFlyEnd = 0.6f;      // the flight's progress runs at twice the frame time up to here
constexpr float kLandedScale = 0.8f; // how big the halves are when they drop into the jug

// Closes a fraction `f` of the gap to `goal`: fast at first, slowing as it gets near.
Vector3 Toward(Vector3 from, Vector3 goal, float f) { return from + (goal - from) * f; }

// Turns a world z rotation toward `goal` the short way round, by the fraction `t`.
float TurnToward(float from, float goal, float t) {
    float delta = engine::Mathf::Repeat(goal - from + 180.f, 360.f) - 180.f;
    return from + delta * t;
}

void Turn(GameObject* half, float goalZ, float t) {
    engine::Transform* tr = half->transform();
    Vector3 e = tr->eulerAngles();
    tr->SetEulerAngles({e.x, e.y, TurnToward(e.z, goalZ, t)});
}

}  // namespace

void FruitCutEffect::Start() {
    GameObject* jugPoint = GameObject::FindWithTag("JugPoint");
    Target = jugPoint;
    if (!jugPoint) engine::LogWarning("FruitCutEffect: nothing is tagged \"JugPoint\"; the halves will not reach a jug");
    StartSequence(Flight());
    if (jugPoint) {
        rightSideRotation = jugPoint->transform()->eulerAngles();
        LeftSideRotation = rightSideRotation + Vector3{0, 0, 180};
    }
    if (!CutSplashClips.empty() && SoundManager::instance) {
        int pick = engine::Random::Range(0, static_cast<int>(CutSplashClips.size()));
        SoundManager::instance->PlayFruitCut(CutSplashClips[static_cast<size_t>(pick)]);
    }
}

void FruitCutEffect::SpringStep(float i) {
    float f = std::min(i, 1.f);
    if (GameObject* right = RightSideFruite.get(); right && rightPoint) {
        right->transform()->SetPosition(Toward(right->transform()->position(), rightPoint->transform()->position(), f));
        Turn(right, rightPoint->transform()->rotationZ(), f);
    }
    if (GameObject* left = LeftSideFruite.get(); left && leftPoint) {
        left->transform()->SetPosition(Toward(left->transform()->position(), leftPoint->transform()->position(), f));
        Turn(left, leftPoint->transform()->rotationZ(), f);
    }
}

void FruitCutEffect::FlyStep(float i) {
    GameObject* target = Target.get();
    if (!target) return;
    Vector3 goal = target->transform()->position();
    float slow = std::min(i, 1.f);
    float fast = std::min(4 * i, 1.f);
    // The left half is pulled in four times harder, so it drops in first and the right one trails.
    auto fly = [&](GameObject* half, float goalZ, float f) {
        if (!half) return;
        engine::Transform* tr = half->transform();
        Turn(half, goalZ, fast);
        tr->localScale = Toward(tr->localScale, Vector3::one() * kLandedScale, slow);
        tr->SetPosition(Toward(tr->position(), goal, f));
    };
    fly(RightSideFruite.get(), rightSideRotation.z, slow);
    fly(LeftSideFruite.get(), LeftSideRotation.z, fast);
}

void FruitCutEffect::Land() {
    if (RightSideFruite) RightSideFruite->SetActive(false);
    if (LeftSideFruite) LeftSideFruite->SetActive(false);
    GameObject* target = Target.get();
    engine::Transform* jug = target ? target->transform()->parent() : nullptr;
    if (jug) {
        if (auto* anim = jug->gameObject()->GetComponent<engine::Animator>()) anim->SetTrigger("JuiceIn");
        if (auto* juicer = jug->gameObject()->GetComponent<JuicerController>()) juicer->FluidFillUp(FruiteIndex);
        else engine::LogWarning("FruitCutEffect: the \"JugPoint\" object's parent has no JuicerController; the portion is lost");
    }
    // The halves are gone and the portion is counted: nothing of this effect is left to show.
    engine::Destroy(gameObject());
}

engine::Sequence FruitCutEffect::Flight() {
    // Spring apart: the first step runs at once with i = 0; later frames add the frame time first.
    float i = 0;
    SpringStep(i);
    for (;;) {
        co_await engine::NextFrame();
        // A frame without game time (the game paused) runs no step: each step closes a part of the
        // gap, so running it anyway would creep the halves along while nothing else moves.
        if (engine::Time::deltaTime <= 0) continue;
        i += engine::Time::deltaTime;
        if (i >= kSpringTime) break;
        SpringStep(i);
    }
    // Fly to the jug, starting over from 0 in the frame the spring ended.
    i = 0;
    FlyStep(i);
    for (;;) {
        co_await engine::NextFrame();
        if (engine::Time::deltaTime <= 0) continue;
        i += 2 * engine::Time::deltaTime;
        if (i >= kFlyEnd) break;
        FlyStep(i);
    }
    Land();
}

}  // namespace game
