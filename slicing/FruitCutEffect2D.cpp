#include "slicing/FruitCutEffect2D.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kHold = 0.5f;        // the sprite sits still this long before it moves
constexpr float kDriftPart = 0.3f;   // the slow part of the way, at half speed
constexpr float kDriftRate = 0.5f;
constexpr float kDashRate = 5.f;     // then the rest of the way in a dash
constexpr float kEndScale = 1.2f;

}  // namespace

void FruitCutEffect2D::Start() {
    Target = GameObject::FindWithTag("JugPoint");
    if (!Target) engine::LogWarning("FruitCutEffect2D: nothing is tagged \"JugPoint\"; the sprite stays where it is");
    StartPos = transform()->position();
    StartSequence(Drift());
}

engine::Sequence FruitCutEffect2D::Drift() {
    co_await engine::Wait(kHold);
    float i = 0;
    for (;;) {
        GameObject* target = Target.get();
        if (!target) co_return;
        if (engine::Time::deltaTime <= 0) {  // paused: the scale would creep on with no time passing
            co_await engine::NextFrame();
            continue;
        }
        // The test looks at i before the step: a slow drift over the first 30 %, then a dash.
        i += engine::Time::deltaTime * (i <= kDriftPart ? kDriftRate : kDashRate);
        float f = std::min(i, 1.f);
        engine::Transform* tr = transform();
        tr->localScale = tr->localScale + (Vector3::one() * kEndScale - tr->localScale) * f;
        tr->SetPosition(StartPos + (target->transform()->position() - StartPos) * f);
        if (i >= 1) {
            if (engine::Transform* jug = target->transform()->parent())
                if (auto* anim = jug->gameObject()->GetComponent<engine::Animator>()) anim->SetTrigger("JuiceIn");
            // Only a splash: this variant never adds a portion.
            gameObject()->SetActive(false);
            engine::Destroy(gameObject());
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
