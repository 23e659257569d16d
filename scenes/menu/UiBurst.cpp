/*
 * Builds and runs bursts of pictures that start over whenever their object is activated. The two
 * builders only assemble the pieces and leave the object inactive, so a caller starts a run by
 * activating it. For a UiBurst, OnEnable then gathers the children and throws them, and Update
 * moves them until the time is up and deactivates the object, which readies it for the next
 * activation. RewardFlight leaves the motion to kit::CoinBurst and only gives it the two ends and
 * the pieces.
 */
#include "scenes/menu/UiBurst.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "scenes/kit/CoinBurst.h"
#include "scenes/kit/Kit.h"

namespace scenes::menu {

using namespace engine;

void UiBurst::OnEnable() {
    age_ = 0;
    pieces_.clear();
    // The list is rebuilt from the children on each activation, so a child added between runs
    // joins the next one.
    for (Transform* c : transform()->children()) {
        Piece p;
        p.t = Ref<RectTransform>(static_cast<RectTransform*>(c));
        p.image = Ref<Image>(c->gameObject()->GetComponent<Image>());
        // With direction 90 and spread 140 the angle falls between 20 and 160 degrees, turned into
        // radians for cos and sin.
        float a = (direction + Random::Range(-spread / 2, spread / 2)) * 3.14159265f / 180.f;
        float v = Random::Range(speed.x, speed.y);
        p.velocity = {std::cos(a) * v, std::sin(a) * v};
        p.spin = Random::Range(-540.f, 540.f);
        p.t->anchoredPosition = {0, 0};
        if (p.image) p.image->color = p.image->color.WithAlpha(1);
        pieces_.push_back(p);
    }
}

void UiBurst::Update() {
    const float dt = Time::deltaTime;
    age_ += dt;
    // Leaving here also keeps the fade below from dividing by zero when seconds is 0.
    if (age_ >= seconds) {
        gameObject()->SetActive(false);
        return;
    }
    // Opaque for the first 60% of the life, then linear to 0: with 1.6 seconds the fade starts at
    // 0.96 and is at half by 1.28.
    const float fade = age_ > seconds * 0.6f ? 1 - (age_ - seconds * 0.6f) / (seconds * 0.4f) : 1;
    for (Piece& p : pieces_) {
        if (!p.t) continue;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * (1 - 0.8f * dt);  // air
        p.t->anchoredPosition = p.t->anchoredPosition + p.velocity * dt;
        p.t->localEulerAngles.z += p.spin * dt;
        if (p.image) p.image->color = p.image->color.WithAlpha(fade);
    }
}

UiBurst* UiBurst::Make(Transform* parent, const char* name, Vector2 at, int count, float pieceSize) {
    GameObject* go = kit::Node(parent, name, {{0.5f, 0.5f}, at, {0, 0}});
    static const char* shapes[] = {"rect", "circle", "star", "curl"};
    static const char* colours[] = {"#ff3b5c", "#ffc93c", "#3da5ff", "#4cd964", "#9b5de5", "#ff9f1c"};
    for (int i = 0; i < count; ++i) {
        // Four shapes against six colours repeat a pairing only after 12 pieces: piece 13 is a
        // circle in the second colour, as piece 1 is.
        Sprite art("ui/confetti_" + std::string(shapes[i % 4]), {{"COLOR", colours[i % 6]}});
        Image* piece = kit::Picture(go->transform(), "Piece" + std::to_string(i), art, {{0.5f, 0.5f}, {0, 0}, {pieceSize, pieceSize}});
        piece->preserveAspect = true;
        // Flying pieces must not take the taps meant for what lies under them.
        piece->raycastTarget = false;
    }
    auto* burst = go->AddComponent<UiBurst>();
    go->SetActive(false);
    return burst;
}

GameObject* RewardFlight(Transform* parent, const char* name, const char* icon, Vector2 from, Vector2 to, float pieceSize) {
    GameObject* go = kit::Node(parent, name, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* burst = go->AddComponent<kit::CoinBurst>();
    burst->from = from;
    burst->to = to;
    for (int i = 0; i < 8; ++i) {
        Image* c = kit::Icon(go->transform(), std::string("Piece") + std::to_string(i), icon, {{0.5f, 0.5f}, {0, 0}, {pieceSize, pieceSize}});
        burst->coinsFlying.emplace_back(static_cast<RectTransform*>(c->transform()));
    }
    go->SetActive(false);
    return go;
}

}  // namespace scenes::menu
