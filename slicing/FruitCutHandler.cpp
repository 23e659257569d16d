#include "slicing/FruitCutHandler.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

namespace {

// Only something flying at the wheel cuts. Fruits, the basket and the log all ride the wheel as
// kinematic bodies and touch one another all the time; those meetings are not cuts.
bool IsThrown(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    return body && !body->isKinematic;
}

}  // namespace

void FruitCutHandler::OnTriggerEnter(Collider& other) {
    if (!IsThrown(other)) return;
    Transform* self = transform();
    const Vector3 here = self->position();
    // Every effect takes the fruit effect's own rotation, so splashes and halves line up.
    const float turn = CutEffect.eulerAngles.z;

    if (SpecialCutEffect) Instantiate(SpecialCutEffect, here, turn, self->parent());
    if (isBasket) {
        // The basket's effect lives far off screen; it only has to bring the basket's portion home.
        if (CutEffect2) Instantiate(CutEffect2, {100, 100, 0}, turn);
    } else if (CutEffect) {
        Instantiate(CutEffect, here, turn);
    }
}

}  // namespace game
