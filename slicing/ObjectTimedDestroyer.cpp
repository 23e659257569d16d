#include "slicing/ObjectTimedDestroyer.h"

#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"

namespace game {

void ObjectTimedDestroyer::OnEnable() {
    // A scheduled call follows game time and ends with this object, so nothing outlives it.
    Invoke([this] { engine::Destroy(gameObject()); }, DestroyDelay);
}

}  // namespace game
