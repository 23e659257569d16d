// Trigger contacts, found by the engine itself after each step rather than by Box2D's sensors
// (which see only where bodies end a step, so a fast blade would skip a small fruit). It keeps
// the pairs that overlap, turns each new meeting into one enter, and delivers the enters once the
// step is over, when callbacks may move or destroy things freely.
#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/object/Object.h"
#include "engine/physics/BoxSweep.h"

namespace engine {

class PhysicsShape;
class PhysicsWorld;
struct BodyRecord;
struct ShapeRecord;

class TriggerTracker {
public:
    /// Finds the trigger pairs that touched during the step just taken; new meetings become enters.
    void Detect(PhysicsWorld& world);
    /// Calls OnTriggerEnter on both sides of each new meeting, in a fixed order; a side destroyed or
    /// switched off by an earlier callback gets no more calls and is no longer reported to others.
    void Deliver();
    /// Forgets every pair with a collider not in `keep` (serials, sorted).
    void Retain(const std::vector<uint32_t>& keep);
    /// Pairs overlapping at the end of the latest step.
    size_t overlappingCount() const { return overlapping_.size(); }

private:
    struct Entry {
        ShapeRecord* shape;
        b2Fixture* fixture;
        BodyRecord* body;
        bool trigger;
    };
    struct Meeting {
        uint64_t key;     // lower serial in the high half
        ObjectId first, second;
        bool touched;     // met at some moment of the step
        bool overlapping; // still overlap at its end
    };
    struct Enter {
        ObjectId first, second;
    };

    void Test(const Entry& e, ShapeRecord& other, b2Fixture& fixture, BodyRecord& otherBody);
    static bool Deliverable(const PhysicsShape* shape);
    static void SendAll(ObjectId from, ObjectId other);

    std::vector<uint64_t> overlapping_;   // sorted pair keys
    std::vector<Entry> entries_;
    std::vector<b2AABB> boxes_;           // one per entry: covers its whole path of the step
    std::vector<Entry> stills_;           // the pieces of still triggers
    std::vector<b2AABB> stillBoxes_;      // one per still piece, a little wider than it
    BoxSweep sweep_;
    std::vector<Meeting> meetings_;
    std::vector<Enter> enters_;
};

}  // namespace engine
