#include "slicing/LevelGenerator.h"

#include "engine/core/Log.h"
#include "engine/object/Transform.h"
#include "engine/services/Random.h"
#include "slicing/BulletEffect.h"

namespace game {

using namespace engine;

void LevelGenerator::OnEnable() {
    // The event is static and outlives us, so the listener holds a checked handle, never `this`.
    Ref<LevelGenerator> self = SelfRef<LevelGenerator>();
    listener_ = BulletEffect::fruitCut.AddListener([self] {
        if (LevelGenerator* g = self.get()) g->BasketCut();
    });
}

void LevelGenerator::OnDisable() {
    if (listener_ != 0) BulletEffect::fruitCut.RemoveListener(listener_);
    listener_ = 0;
}

void LevelGenerator::Start() {
    // No places is a level without a wheel to fill (the bonus level): nothing to lay out, nothing wrong.
    if (InitializePoints.empty()) return;
    if (Fruits.empty()) {
        LogWarning("LevelGenerator ", gameObject()->name, ": has fruit places but no fruit kind; nothing laid out");
        return;
    }

    if (!mapLevel) {
        DrawKinds();
        for (size_t i = 0; i < InitializePoints.size(); ++i)
            MakeAt(Fruits[static_cast<size_t>(i % 2 == 0 ? Fruite01 : Fruite02)], i);
        return;
    }

    // Map level: one place holds the basket, the others hold fruits that wait, hidden, behind it.
    basketIndex = Random::Range(0, static_cast<int>(InitializePoints.size()));
    DrawKinds();
    fruitList.clear();
    for (size_t i = 0; i < InitializePoints.size(); ++i) {
        if (static_cast<int>(i) == basketIndex) {
            basket_ = MakeAt(fruitBasket, i);
        } else {
            GameObject* fruit = MakeAt(Fruits[static_cast<size_t>(i % 2 == 0 ? Fruite01 : Fruite02)], i);
            fruitList.emplace_back(fruit);
        }
    }
    for (const Ref<GameObject>& fruit : fruitList)
        if (fruit) fruit->SetActive(false);
    if (!basket_particles.empty())
        basket_particle = basket_particles[static_cast<size_t>(Random::Range(0, static_cast<int>(basket_particles.size())))];
}

void LevelGenerator::DrawKinds() {
    // Two draws that may coincide: a level shows one or two kinds, taking turns around the ring.
    const int kinds = static_cast<int>(Fruits.size());
    Fruite01 = Random::Range(0, kinds);
    Fruite02 = Random::Range(0, kinds);
}

GameObject* LevelGenerator::MakeAt(const Prefab& prefab, size_t place) {
    // Places are given relative to the generator, which turns with the wheel, so the fruits ride it.
    Transform* self = transform();
    GameObject* go = Instantiate(prefab, self->TransformPoint(InitializePoints[place]), 0.f, self);
    if (place < InitializeScales.size()) go->transform()->localScale = go->transform()->localScale * InitializeScales[place];
    return go;
}

void LevelGenerator::BasketCut() {
    if (!mapLevel || burstStarted_) return;
    burstStarted_ = true;
    // The burst comes out where the basket was cut (it is gone by the time the burst shows).
    burstAt_ = basket_ ? basket_->transform()->position() : fruitBasket.position;
    StartSequence(BasketBurst());
}

Sequence LevelGenerator::BasketBurst() {
    // The parent is looked up again after every wait: it may have gone in the meantime.
    auto parent = [this]() -> Transform* { return basket_parent ? basket_parent->transform() : nullptr; };

    co_await Wait(0.1f);
    // In front of the wheel, where the basket was.
    if (basket_particle) Instantiate(basket_particle, {burstAt_.x, burstAt_.y, 26.f}, 0.f, parent());

    co_await Wait(0.5f);
    for (const Ref<GameObject>& fruit : fruitList)
        if (fruit && smoke_particle) Instantiate(smoke_particle, fruit->transform()->position(), 0.f, parent());

    co_await Wait(0.5f);
    for (const Ref<GameObject>& fruit : fruitList)
        if (fruit) fruit->SetActive(true);
    mapLevel = false;
}

}  // namespace game
