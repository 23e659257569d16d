// A piece of the engine that takes part in the frame (physics, tweens, UI routing, drawing, ...).
// Subsystems are made on first use through Engine::System<T>() and called in the order they were
// made, at the phases of the frame they override.
#pragma once

namespace engine {

class Scene;
class GameObject;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// 1. after the input events are applied (UI routing, pointer-driven controls)
    virtual void OnInput() {}
    /// 2. each fixed step, after every FixedUpdate (physics step, then trigger callbacks)
    virtual void OnFixedStep(float /*dt*/) {}
    /// 5. once per frame, after scheduled calls and sequences
    virtual void OnTweens() {}
    /// 6b. after every LateUpdate
    virtual void OnLateUpdate() {}
    /// 7b. after the destruction queue and any scene switch
    virtual void OnEndOfFrame() {}
    /// 8. drawing
    virtual void OnRender() {}
    /// A scene is about to be destroyed (its objects are still there).
    virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace engine
