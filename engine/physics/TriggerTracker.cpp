#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <cstring>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SweptContact.h"

namespace engine {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A box grown by a little more than Box2D's overlap test allows between shapes that count as
// overlapping, so shapes that overlap always have boxes that do.
b2AABB Widened(b2AABB box) {
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return box;
}

b2AABB PathBox(const b2Fixture& f, const BodyRecord& b) {
    b2AABB start, end, both;
    f.GetShape()->ComputeAABB(&end, b.to.Xf(), 0);
    // A body that stood still (most of a board at rest) has one box; the same pose makes the same box.
    if (std::memcmp(&b.from, &b.to, sizeof b.from) == 0) return end;
    f.GetShape()->ComputeAABB(&start, b.from.Xf(), 0);
    both.Combine(start, end);
    return both;
}

}  // namespace

void TriggerTracker::Detect(PhysicsWorld& world) {
    entries_.clear();
    boxes_.clear();
    meetings_.clear();
    if (world.liveTriggers_ == 0) {  // a board of solid balls: nothing to look for
        overlapping_.clear();
        return;
    }
    stills_.clear();
    stillBoxes_.clear();
    bool anyTrigger = false, staticTrigger = false, stillSweeps = false;
    for (auto& up : world.bodies_) {
        BodyRecord& b = *up;
        if (b.dead || !b.live || !b.body) continue;
        bool moving = b.body->GetType() != b2_staticBody;
        for (ShapeRecord* s : b.shapes) {
            anyTrigger = anyTrigger || s->trigger;
            if (!moving) {
                staticTrigger = staticTrigger || s->trigger;
                if (s->trigger) {
                    stillSweeps = stillSweeps || b.sweeps;
                    for (b2Fixture* f : s->fixtures) {
                        stills_.push_back({s, f, &b, true});
                        stillBoxes_.push_back(Widened(PathBox(*f, b)));
                    }
                }
                continue;
            }
            for (b2Fixture* f : s->fixtures) {
                entries_.push_back({s, f, &b, s->trigger});
                boxes_.push_back(PathBox(*f, b));
            }
        }
    }
    if (!anyTrigger) {
        overlapping_.clear();
        return;
    }

    // Moving against moving: both paths count, so compare the boxes of both whole paths (sorted
    // along x, so only boxes that meet are looked at; the pairs and what they find are the same
    // as comparing every pair, the earlier entry first).
    sweep_.ForEachPair(boxes_, [this](uint32_t i, uint32_t j) {
        const Entry& a = entries_[i];
        const Entry& b = entries_[j];
        if (a.body != b.body && (a.trigger || b.trigger)) Test(a, *b.shape, *b.fixture, *b.body);
    });

    // Moving against still: the world's tree finds what lies along the path.
    struct Along : b2QueryCallback {
        TriggerTracker* self;
        const Entry* entry;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) return true;  // done above
            auto* other = reinterpret_cast<ShapeRecord*>(f->GetUserData().pointer);
            if (!other || !other->body || !(entry->trigger || other->trigger)) return true;
            self->Test(*entry, *other, *f, *other->body);
            return true;
        }
    } along;
    along.self = this;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.trigger && !staticTrigger) continue;
        if (!e.trigger && !e.body->sweeps && !stillSweeps) {
            // A solid that is not swept meets a still trigger only where they overlap at the end
            // of the step, and then their boxes there meet: the few still triggers are looked at
            // directly, without a walk through every fixture of the tree (a ball-sort board's
            // balls against its tubes' tap outlines).
            for (size_t k = 0; k < stills_.size(); ++k)
                if (b2TestOverlap(boxes_[i], stillBoxes_[k])) Test(e, *stills_[k].shape, *stills_[k].fixture, *stills_[k].body);
            continue;
        }
        along.entry = &e;
        world.world_->QueryAABB(&along, boxes_[i]);
    }

    // One verdict per pair of colliders (a collider may have several pieces).
    std::sort(meetings_.begin(), meetings_.end(), [](const Meeting& a, const Meeting& b) { return a.key < b.key; });
    std::vector<uint64_t> next;
    for (size_t i = 0; i < meetings_.size();) {
        Meeting m = meetings_[i];
        size_t j = i + 1;
        for (; j < meetings_.size() && meetings_[j].key == m.key; ++j) {
            m.touched = m.touched || meetings_[j].touched;
            m.overlapping = m.overlapping || meetings_[j].overlapping;
        }
        i = j;
        bool already = std::binary_search(overlapping_.begin(), overlapping_.end(), m.key);
        if (m.touched && !already) enters_.push_back({m.first, m.second});
        if (m.overlapping) next.push_back(m.key);
    }
    overlapping_.swap(next);
}

void TriggerTracker::Test(const Entry& e, ShapeRecord& other, b2Fixture& fixture, BodyRecord& otherBody) {
    uint64_t key = PairKey(e.shape->serial, other.serial);
    const b2Shape& a = *e.fixture->GetShape();
    const b2Shape& b = *fixture.GetShape();
    bool overlapping = b2TestOverlap(&a, 0, &b, 0, e.body->to.Xf(), otherBody.to.Xf());
    bool touched = overlapping;
    // The path only matters for a pair that is not already known to overlap.
    if (!touched && (e.body->sweeps || otherBody.sweeps) &&
        !std::binary_search(overlapping_.begin(), overlapping_.end(), key))
        touched = SweptContact::Touched(a, e.body->from, e.body->to, b, otherBody.from, otherBody.to);
    if (!touched) return;
    bool firstIsEntry = e.shape->serial < other.serial;
    ObjectId mine = e.shape->component->id(), theirs = other.component->id();
    meetings_.push_back({key, firstIsEntry ? mine : theirs, firstIsEntry ? theirs : mine, touched, overlapping});
}

bool TriggerTracker::Deliverable(const PhysicsShape* shape) {
    if (!shape || shape->destroyPending() || !shape->enabled) return false;
    GameObject* go = shape->gameObject();
    if (!go || !go->activeInHierarchy()) return false;
    const ShapeRecord* s = shape->record_;
    if (!s || !s->body) return false;
    const PhysicsBody* body = s->body->component;
    return !body || !body->destroyPending();
}

void TriggerTracker::SendAll(ObjectId from, ObjectId other) {
    auto* self = static_cast<PhysicsShape*>(Object::Find(from));
    if (!self) return;
    // Every behaviour on the collider's object, and on its rigid body's object when that is a
    // parent; the list is taken first because a callback may add or remove components.
    std::vector<Ref<Behaviour>> receivers;
    GameObject* go = self->gameObject();
    for (Behaviour* b : go->GetComponents<Behaviour>()) receivers.push_back(b);
    const ShapeRecord* rec = self->record_;
    if (rec && rec->body && rec->body->component) {
        GameObject* bodyObject = rec->body->component->gameObject();
        if (bodyObject && bodyObject != go)
            for (Behaviour* b : bodyObject->GetComponents<Behaviour>()) receivers.push_back(b);
    }
    for (const Ref<Behaviour>& r : receivers) {
        // The meeting happened: both sides hear it even when a callback has just destroyed one of
        // them (destruction waits for the end of the frame). A receiver switched off meanwhile
        // does not, and a side that is gone altogether ends the delivery.
        self = static_cast<PhysicsShape*>(Object::Find(from));
        auto* them = static_cast<PhysicsShape*>(Object::Find(other));
        if (!self || !them) return;
        Behaviour* b = r.get();
        if (b && b->isActiveAndEnabled()) self->SendTriggerEnter(*b, *them);
    }
}

void TriggerTracker::Deliver() {
    std::vector<Enter> enters;
    enters.swap(enters_);
    for (const Enter& e : enters) {
        // A side undone by an earlier meeting's callback meets nothing more this step (a fruit
        // cut by one blade is not cut again by a second one).
        if (!Deliverable(static_cast<PhysicsShape*>(Object::Find(e.first))) ||
            !Deliverable(static_cast<PhysicsShape*>(Object::Find(e.second))))
            continue;
        SendAll(e.first, e.second);
        SendAll(e.second, e.first);
    }
}

void TriggerTracker::Retain(const std::vector<uint32_t>& keep) {
    auto kept = [&](uint32_t serial) { return std::binary_search(keep.begin(), keep.end(), serial); };
    overlapping_.erase(std::remove_if(overlapping_.begin(), overlapping_.end(),
                                      [&](uint64_t k) {
                                          return !kept(static_cast<uint32_t>(k >> 32)) ||
                                                 !kept(static_cast<uint32_t>(k));
                                      }),
                       overlapping_.end());
    enters_.clear();
}

}  // namespace engine
