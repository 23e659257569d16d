// Small helpers shared by the physics tests: objects with bodies and colliders in one line, and a
// behaviour that writes down the trigger enters it receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

/// Writes down every trigger enter, by the other object's name, with the step it came in.
struct TriggerLog : Behaviour {
    std::vector<std::string> enters;                      // other object's name, in order
    std::vector<uint64_t> steps;                          // Physics3D/2D step count at each enter
    std::function<void(TriggerLog&, GameObject&)> onEnter;  // optional action inside the callback

    void OnTriggerEnter(Collider& other) override { Record(*other.gameObject(), Physics3D::Get().world().stepCount()); }
    void OnTriggerEnter2D(Collider2D& other) override {
        Record(*other.gameObject(), Physics2D::Get().world().stepCount());
    }
    int count() const { return static_cast<int>(enters.size()); }

private:
    void Record(GameObject& other, uint64_t step) {
        enters.push_back(other.name);
        steps.push_back(step);
        if (onEnter) onEnter(*this, other);
    }
};

/// An object at `at` with a sphere collider of `radius` (and a Rigidbody when `body`).
inline GameObject* Sphere(const std::string& name, Vector2 at, float radius, bool trigger, Rigidbody** body = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = Vector3(at.x, at.y, 0);
    if (body) {
        *body = go->AddComponent<Rigidbody>();
        (*body)->useGravity = false;
    }
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return go;
}

inline GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger, Rigidbody** body = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = Vector3(at.x, at.y, 0);
    if (body) {
        *body = go->AddComponent<Rigidbody>();
        (*body)->useGravity = false;
    }
    auto* c = go->AddComponent<BoxCollider>();
    c->size = Vector3(size.x, size.y, 1);
    c->isTrigger = trigger;
    return go;
}

/// A ball on the board: a dynamic circle.
inline GameObject* Ball(const std::string& name, Vector2 at, float radius, Rigidbody2D** body = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = Vector3(at.x, at.y, 0);
    auto* rb = go->AddComponent<Rigidbody2D>();
    if (body) *body = rb;
    go->AddComponent<CircleCollider2D>()->radius = radius;
    return go;
}

/// An open-topped tube of static two-sided edges, `width` wide inside, bottom at `bottom`.
inline GameObject* Tube(const std::string& name, float x, float bottom, float width, float height) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = Vector3(x, bottom, 0);
    auto* e = go->AddComponent<EdgeCollider2D>();
    float h = width / 2;
    e->points = {{-h, height}, {-h, 0}, {h, 0}, {h, height}};
    return go;
}

inline void Frames(Engine& e, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) e.Frame(dt);
}

/// Quiets the log for a test and clears it.
struct QuietLog {
    QuietLog() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
    ~QuietLog() { LogBuffer::echoToStderr = true; }
};

}  // namespace physics_test
