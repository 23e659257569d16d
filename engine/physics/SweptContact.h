// Finds whether two shapes met at any moment of a step, not just at its end: a blade moving a unit
// per step would otherwise jump clean over a small fruit. Each shape moves in a straight line and
// turns evenly between its poses; the test closes the gap by conservative advancement.
#pragma once

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include "engine/physics/PhysicsRecords.h"

namespace engine {

class SweptContact {
public:
    /// How far the shape reaches from its body's origin (bounds how fast a turn moves it).
    static float Reach(const b2Shape& shape);
    /// Whether `a` (moving a0 → a1) and `b` (moving b0 → b1) touched at any time in between.
    static bool Touched(const b2Shape& a, const Pose& a0, const Pose& a1, const b2Shape& b, const Pose& b0,
                        const Pose& b1);
};

}  // namespace engine
