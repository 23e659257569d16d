/*
 * Makes copies of prefabs inside a build bracket and passes destroy and keep requests to the
 * engine, ignoring null targets.
 */
#include "engine/object/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Engine& e = Engine::current();
    e.BeginBuild();
    GameObject* go = prefab.ui ? GameObject::CreateUI(prefab.name, parent) : GameObject::Create(prefab.name, parent);
    Transform* t = go->transform();
    t->localPosition = prefab.position;
    t->localEulerAngles = prefab.eulerAngles;
    t->localScale = prefab.scale;
    // Runs after the default pose is set, so the build function can read or override it.
    if (prefab.build) prefab.build(*go);
    e.EndBuild();
    return go;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotationZ, Transform* parent) {
    Engine& e = Engine::current();
    // This outer bracket encloses the one in the inner Instantiate, so lifecycle calls wait until
    // the final position and rotation are in place.
    e.BeginBuild();
    GameObject* go = Instantiate(prefab, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles({prefab.eulerAngles.x, prefab.eulerAngles.y, rotationZ});
    e.EndBuild();
    return go;
}

void Destroy(Object* target, float delay) {
    if (target) Engine::current().RequestDestroy(target, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::current().KeepAcrossLoads(object);
}

}  // namespace engine
