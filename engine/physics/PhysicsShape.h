// The part Collider and Collider2D share: trigger flag, surface material, the link to their physics
// world, and the outline each concrete collider describes. Game code uses the derived classes.
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/physics/ShapePiece.h"

namespace engine {

class Behaviour;
class PhysicsBody;
class PhysicsWorld;
struct ShapeRecord;

class PhysicsShape : public Component {
public:
    bool isTrigger = false;    // reports OnTriggerEnter instead of pushing things
    bool enabled = true;       // a disabled collider takes no part in contacts or queries
    float friction = 0.4f;     // 0 slides like ice; touching pairs use the geometric mean
    float bounciness = 0;      // 0 stops dead, 1 bounces back at full speed
    float density = 1;         // only how the body's mass is spread between its colliders

    ~PhysicsShape() override;

    /// Whether a world point lies inside this collider (as of the latest physics state).
    bool OverlapPoint(Vector2 point) const;

protected:
    explicit PhysicsShape(PhysicsWorld& world);

    /// The outline in the collider's own space (before its transform's scale and pose).
    virtual void Describe(ShapeList& out) const = 0;
    /// The rigid body this collider moves with (on its object or a parent), or nullptr.
    virtual PhysicsBody* FindBody() const = 0;
    /// Calls the trigger callback of `receiver` that matches this kind of collider.
    virtual void SendTriggerEnter(Behaviour& receiver, PhysicsShape& other) = 0;

    /// The class name, for log lines ("SphereCollider").
    virtual const char* TypeName() const = 0;

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    PhysicsWorld* world_ = nullptr;   // cleared if the world goes first
    ShapeRecord* record_ = nullptr;   // owned by the world
};

}  // namespace engine
