// What a rigid body component asks of its physics body before each step. Rigidbody and Rigidbody2D
// fill one in from their own fields, so the world below them works the same for both kinds.
#pragma once

namespace engine {

enum class BodyKind { Dynamic, Kinematic, Static };

struct BodySettings {
    BodyKind kind = BodyKind::Dynamic;  // how the body moves
    bool followsTransform = false;      // a kinematic body that goes wherever its transform is put
    bool simulated = true;              // false: the body and its colliders sit out completely
    float mass = 1;                     // kilograms; the colliders only decide how it is spread
    float gravityScale = 1;             // multiplies the world's gravity (0: floats)
    float linearDamping = 0;            // slows the body down over time
    float angularDamping = 0.05f;       // slows its spin down over time
    bool freezeRotation = false;        // never turns
    bool freezeX = false;               // never moves along x
    bool freezeY = false;               // never moves along y
    bool continuous = false;            // its path is swept each step, so it cannot skip thin things
};

}  // namespace engine
