// On every fruit and on the basket: makes the cut effects when a blade passes through it.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Prefab.h"

namespace game {

class FruitCutHandler : public engine::Behaviour {
public:
    engine::Prefab CutEffect;         // a fruit's halves flying to the jug
    engine::Prefab CutEffect2;        // the basket's effect
    engine::Prefab SpecialCutEffect;  // splash made at every cut
    bool isBasket = false;            // this object is the basket

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
