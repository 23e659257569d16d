#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/WorldQuery.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Box2D caps every body at this much travel (and turn) per step; a kinematic body asked to go
// further is placed there instead of being driven there.
constexpr float kMaxDrive = 0.95f * b2_maxTranslation;
constexpr float kMaxTurn = 0.95f * b2_maxRotation;

float WrapPi(float a) { return std::remainder(a, 2 * b2_pi); }

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Affine2& m) {
    return Finite(m.a) && Finite(m.b) && Finite(m.c) && Finite(m.d) && Finite(m.tx) && Finite(m.ty);
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b))); }

bool SamePose(const Pose& a, const Pose& b) {
    return Near(a.p.x, b.p.x) && Near(a.p.y, b.p.y) && std::fabs(WrapPi(a.angle - b.angle)) <= 1e-5f;
}

/// The pose of a world matrix, its angle taken close to `near` so a spin never jumps by a turn.
Pose PoseOf(const Affine2& m, float near) {
    Pose p;
    p.p.Set(m.tx, m.ty);
    p.angle = near + WrapPi(std::atan2(m.b, m.a) - near);
    return p;
}

/// The inverse of a matrix's rotation and translation (its scale left out), without trigonometry.
Affine2 RigidInverse(const Affine2& m) {
    float len = std::sqrt(m.a * m.a + m.b * m.b);
    float cs = len > 1e-12f ? m.a / len : 1.f, sn = len > 1e-12f ? m.b / len : 0.f;
    Affine2 r{cs, -sn, sn, cs, 0, 0};
    r.tx = -(cs * m.tx + sn * m.ty);
    r.ty = -(-sn * m.tx + cs * m.ty);
    return r;
}

/// Equal to the bit (so a value that is not a number still equals itself).
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameRoot(const RootPose& a, const RootPose& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameBits(const Pose& a, const Pose& b) {
    return SameBits(a.p.x, b.p.x) && SameBits(a.p.y, b.p.y) && SameBits(a.angle, b.angle);
}

bool SameFrame(const Affine2& x, const Affine2& y) {
    return Near(x.a, y.a) && Near(x.b, y.b) && Near(x.c, y.c) && Near(x.d, y.d) && Near(x.tx, y.tx) &&
           Near(x.ty, y.ty);
}

Pose PoseOf(const b2Body& body) { return {body.GetPosition(), body.GetAngle()}; }

b2BodyType ToBox2D(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic: return b2_dynamicBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// Trigger contacts are found by TriggerTracker along each body's path; Box2D only has to handle
// the solid pairs, so sensor pairs never become Box2D contacts at all.
class SolidOnlyFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

}  // namespace

struct PhysicsWorld::Scratch {
    SolidOnlyFilter filter;
    ShapeList described;
    std::vector<ShapePiece> built;
};

GameObject* BodyRecord::object() const {
    if (component) return component->gameObject();
    return loneShape ? loneShape->gameObject() : nullptr;
}

PhysicsWorld::PhysicsWorld() : triggers_(std::make_unique<TriggerTracker>()), scratch_(std::make_unique<Scratch>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (only at shutdown) must not reach back into it.
    for (auto& b : bodies_)
        if (b->component) { b->component->world_ = nullptr; b->component->record_ = nullptr; }
    for (auto& s : shapes_)
        if (s->component) { s->component->world_ = nullptr; s->component->record_ = nullptr; }
}

int PhysicsWorld::liveBodyCount() const { return world_ ? world_->GetBodyCount() : 0; }

bool PhysicsWorld::InLiveScene(const GameObject* go, Engine& engine) {
    // Objects of a scene still loading in the background wait until it goes live.
    const Scene* s = go->scene();
    return s == &engine.activeScene() || s == &engine.persistentScene();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(PhysicsBody* body) {
    auto rec = std::make_unique<BodyRecord>();
    rec->serial = nextSerial_++;
    rec->component = body;
    body->world_ = this;
    body->record_ = rec.get();
    bodies_.push_back(std::move(rec));
    ++bodyEpoch_;
}

void PhysicsWorld::Add(PhysicsShape* shape) {
    auto rec = std::make_unique<ShapeRecord>();
    rec->serial = nextSerial_++;
    rec->component = shape;
    shape->world_ = this;
    shape->record_ = rec.get();
    shapes_.push_back(std::move(rec));
}

void PhysicsWorld::Remove(PhysicsBody* body) {
    BodyRecord* rec = body->record_;
    body->record_ = nullptr;
    if (!rec) return;
    DestroyBody(*rec);
    rec->dead = true;
    rec->component = nullptr;
    needsCompact_ = true;
    ++bodyEpoch_;  // its colliders look for another body (or stand alone) at the next sync
}

void PhysicsWorld::Remove(PhysicsShape* shape) {
    ShapeRecord* rec = shape->record_;
    shape->record_ = nullptr;
    if (!rec) return;
    DropFixtures(*rec);
    if (rec->body) {
        auto& list = rec->body->shapes;
        list.erase(std::remove(list.begin(), list.end(), rec), list.end());
    }
    if (rec->own) {
        DestroyBody(*rec->own);
        rec->own->dead = true;
        rec->own->loneShape = nullptr;
        rec->own = nullptr;
    }
    rec->body = nullptr;
    rec->dead = true;
    rec->component = nullptr;
    needsCompact_ = true;
}

void PhysicsWorld::DestroyBody(BodyRecord& b) {
    // Fixtures go with the body; the colliders that had them rebuild elsewhere.
    for (auto& s : shapes_) {
        if (s->body != &b) continue;
        s->fixtures.clear();
        s->pieces.clear();
        s->live = false;
        s->body = nullptr;
    }
    b.shapes.clear();
    if (b.body && world_) world_->DestroyBody(b.body);
    b.body = nullptr;
    b.live = false;
}

void PhysicsWorld::DropFixtures(ShapeRecord& s) {
    if (s.body && s.body->body) {
        for (b2Fixture* f : s.fixtures) s.body->body->DestroyFixture(f);
        if (!s.fixtures.empty()) s.body->massDirty = true;
    }
    s.fixtures.clear();
    s.pieces.clear();
    s.live = false;
}

void PhysicsWorld::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->dead; }), bodies_.end());
    shapes_.erase(std::remove_if(shapes_.begin(), shapes_.end(), [](const auto& s) { return s->dead; }), shapes_.end());
}

void PhysicsWorld::EnsureWorld() {
    if (world_) return;
    world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world_->SetContactFilter(&scratch_->filter);
    appliedGravity_ = gravity;
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
    bool fresh = Engine::exists() && &scene == &Engine::current().activeScene();
    // What belongs to the scene is about to be destroyed: forget it now, so its destructors find
    // nothing to undo.
    for (auto& s : shapes_) {
        if (s->dead || !s->component) continue;
        GameObject* go = s->component->gameObject();
        if (go && go->scene() != &scene) continue;
        Remove(s->component);
    }
    for (auto& b : bodies_) {
        if (b->dead || !b->component) continue;
        GameObject* go = b->component->gameObject();
        if (go && go->scene() != &scene) continue;
        PhysicsBody* c = b->component;
        Remove(c);
        c->world_ = nullptr;  // its destructor has nothing left to do here
    }
    Compact();
    if (fresh && world_) {
        // A new scene gets a new world; what survives the load (objects kept across loads) is
        // rebuilt into it at the next sync.
        for (auto& s : shapes_) {
            s->fixtures.clear();
            s->pieces.clear();
            s->live = false;
            s->body = nullptr;
        }
        for (auto& b : bodies_) {
            b->body = nullptr;
            b->live = false;
            b->shapes.clear();
        }
        world_.reset();
    }
    std::vector<uint32_t> keep;
    for (auto& s : shapes_) keep.push_back(s->serial);
    std::sort(keep.begin(), keep.end());
    triggers_->Retain(keep);
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Sync() {
    if (!Engine::exists()) return;
    EnsureWorld();
    Compact();
    Engine& engine = Engine::current();
    SyncBodies(engine, false);
    SyncShapes(engine);
    for (auto& b : bodies_)
        if (b->massDirty && !b->dead) UpdateMass(*b);
}

void PhysicsWorld::SyncBody(BodyRecord& b, Engine& engine, bool forStep) {
    b.shapes.clear();
    b.hasTrigger = false;
    GameObject* go = b.object();
    if (!go) return;
    BodySettings s;
    if (b.component) s = b.component->Settings();
    else s.kind = BodyKind::Static;
    bool live = s.simulated && go->activeInHierarchy() && InLiveScene(go, engine);
    Affine2 m;
    Transform* t = go->transform();
    RootPose sig{t->localPosition.x, t->localPosition.y, t->localEulerAngles.z, t->localScale.x, t->localScale.y};
    bool root = t->parent() == nullptr;
    if (live && root && b.body && b.body->IsEnabled() && b.sigValid && SameRoot(sig, b.sig)) {
        // A root object nobody moved since the last sync (the usual case): nothing to push.
        BodySettingsChanged(b, s);
        return;
    }
    if (live && !root && b.body && b.body->IsEnabled() && b.stillStamp != 0) {
        // A child nobody moved since a sync that found nothing to push, with its body where it
        // was then: this sync would find the same.
        t->localToWorldMatrix();
        if (t->worldStamp() == b.stillStamp && SameBits(PoseOf(*b.body), b.stillBody) && SameBits(b.synced, b.stillSynced)) {
            BodySettingsChanged(b, s);
            return;
        }
    }
    b.stillStamp = 0;
    b.sigValid = false;
    if (live) {
        m = t->localToWorldMatrix();
        if (!Finite(m)) {
            if (!(b.warned & BodyRecord::kWarnPose))
                LogWarning("Physics: ", go->name, " has a position, rotation or scale that is not a finite number; ",
                "its body is left out until it is fixed");
            b.warned |= BodyRecord::kWarnPose;
            live = false;
        }
    }
    if (!live) {
        if (b.body && b.body->IsEnabled()) b.body->SetEnabled(false);
        b.live = false;
        return;
    }
    b.world = m;
    if (root) {
        b.sig = sig;
        b.sigValid = true;
    }
    bool fresh = false;
    if (!b.body) {
        Pose p = PoseOf(m, 0);
        b2BodyDef def;
        def.type = ToBox2D(s.kind);
        def.position = p.p;
        def.angle = p.angle;
        def.gravityScale = s.gravityScale;
        def.linearDamping = s.linearDamping;
        def.angularDamping = s.angularDamping;
        def.fixedRotation = s.freezeRotation;
        def.bullet = s.continuous;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = world_->CreateBody(&def);
        b.applied = s;
        b.massDirty = true;
        fresh = true;
    } else if (!b.body->IsEnabled()) {
        Pose p = PoseOf(m, b.body->GetAngle());
        b.body->SetTransform(p.p, p.angle);
        b.body->SetEnabled(true);
        fresh = true;
    }
    b.live = true;
    Pose now = PoseOf(*b.body);
    Pose wanted = PoseOf(m, now.angle);
    if (fresh) {
        // Just made or switched back on: it starts here, with nothing swept behind it.
        b.synced = b.from = b.to = now;
        b.velocityKnown = false;  // whatever the fields hold is pushed in once
    }

    BodySettingsChanged(b, s);

    if (s.followsTransform) {
        // The transform leads. A step drives the body there (see ApplyPushes); a query between
        // steps simply finds it there.
        if (!forStep && !SamePose(wanted, now)) b.body->SetTransform(wanted.p, wanted.angle);
        b.synced = wanted;
    } else if (!SamePose(wanted, b.synced)) {
        // Game code moved the object since the physics last wrote it: a teleport.
        b.body->SetTransform(wanted.p, wanted.angle);
        b.body->SetAwake(true);
        b.synced = wanted;
    } else if (!root && !fresh) {
        b.stillStamp = t->worldStamp();
        b.stillBody = now;
        b.stillSynced = b.synced;
    }
}

void PhysicsWorld::BodySettingsChanged(BodyRecord& b, const BodySettings& s) {
    b2BodyType type = ToBox2D(s.kind);
    if (b.body->GetType() != type) {
        b.body->SetType(type);
        b.massDirty = true;
    }
    if (s.gravityScale != b.applied.gravityScale) b.body->SetGravityScale(s.gravityScale);
    if (s.linearDamping != b.applied.linearDamping) b.body->SetLinearDamping(s.linearDamping);
    if (s.angularDamping != b.applied.angularDamping) b.body->SetAngularDamping(s.angularDamping);
    if (s.freezeRotation != b.body->IsFixedRotation()) b.body->SetFixedRotation(s.freezeRotation);
    if (s.continuous != b.body->IsBullet()) b.body->SetBullet(s.continuous);
    if (s.mass != b.applied.mass) b.massDirty = true;
    b.applied = s;
}

void PhysicsWorld::SyncBodies(Engine& engine, bool forStep) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& b = *bodies_[i];
        if (!b.dead) SyncBody(b, engine, forStep);
    }
}

BodyRecord* PhysicsWorld::NewStaticFor(ShapeRecord& s) {
    auto rec = std::make_unique<BodyRecord>();
    rec->serial = nextSerial_++;
    rec->loneShape = s.component;
    BodyRecord* raw = rec.get();
    bodies_.push_back(std::move(rec));
    return raw;
}

void PhysicsWorld::SyncShapes(Engine& engine) {
    liveTriggers_ = 0;
    for (size_t i = 0; i < shapes_.size(); ++i) {
        ShapeRecord& s = *shapes_[i];
        if (s.dead) continue;
        SyncShape(s, engine);
        if (s.live && s.trigger) ++liveTriggers_;
    }
    liveContinuous_ = false;
    for (auto& b : bodies_) {
        if (b->dead) continue;
        b->sweeps = b->applied.continuous || (b->applied.kind == BodyKind::Dynamic && b->hasTrigger);
        liveContinuous_ = liveContinuous_ || (b->live && b->applied.continuous);
    }
}

void PhysicsWorld::SyncShape(ShapeRecord& s, Engine& engine) {
    PhysicsShape* c = s.component;
    GameObject* go = c->gameObject();
    if (!go) return;

    // Which body carries it: looked up again only when bodies came or went, or it was re-parented.
    uint64_t chain = 1469598103934665603ull;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        chain = (chain ^ t->id().index) * 1099511628211ull;
        chain = (chain ^ t->id().generation) * 1099511628211ull;
    }
    if (s.epochSeen != bodyEpoch_ || s.chainKey != chain) {
        s.bodyComponent = c->FindBody();
        s.epochSeen = bodyEpoch_;
        s.chainKey = chain;
    }
    BodyRecord* target = s.bodyComponent ? s.bodyComponent->record_ : nullptr;
    if (target) {
        if (s.own) {
            if (s.body == s.own) DropFixtures(s);
            DestroyBody(*s.own);
            s.own->dead = true;
            s.own->loneShape = nullptr;
            s.own = nullptr;
            needsCompact_ = true;
        }
    } else {
        if (!s.own) {
            s.own = NewStaticFor(s);
            SyncBody(*s.own, engine, false);
        } else if (!s.own->body || !s.own->live) {
            SyncBody(*s.own, engine, false);
        }
        target = s.own;
    }
    if (s.body != target) {
        DropFixtures(s);
        s.body = target;
    }
    bool active = c->enabled && go->activeInHierarchy() && InLiveScene(go, engine);
    if (!active || !target->live || !target->body) {
        DropFixtures(s);
        return;
    }

    // The outline in body space: the collider's own matrix seen from the body's pose.
    GameObject* bodyObject = target->object();
    Affine2 world = go == bodyObject ? target->world : go->transform()->localToWorldMatrix();
    Affine2 frame = RigidInverse(target->world) * world;

    ShapeList& described = scratch_->described;
    described.clear();
    c->Describe(described);
    // Most steps nothing about the outline changed: the same description seen through the same
    // frame, with the same material, needs no work at all.
    bool unchanged = s.live && SameFrame(frame, s.frame) && described.size() == s.described.size() &&
                     s.trigger == c->isTrigger && SameBits(s.friction, c->friction) &&
                     SameBits(s.bounciness, c->bounciness) && SameBits(s.density, c->density);
    for (size_t i = 0; unchanged && i < described.size(); ++i)
        unchanged = ShapeBuilder::Same(described[i], s.described[i]);
    if (unchanged) {
        target->shapes.push_back(&s);
        if (s.trigger) target->hasTrigger = true;
        return;
    }
    s.described = described;
    s.frame = frame;

    std::vector<ShapePiece>& built = scratch_->built;
    built.clear();
    const char* problem = described.empty() ? "its outline is empty" : nullptr;
    for (const ShapePiece& piece : described) {
        ShapePiece p = ShapeBuilder::Transformed(piece, frame);
        if (const char* why = ShapeBuilder::Clean(p)) problem = why;
        else built.push_back(p);
    }
    if (problem && !s.warned) {
        s.warned = true;
        LogWarning("Physics: ", c->TypeName(), " on ", go->name, ": ", problem,
            built.empty() ? "; it takes no part in physics" : "; that part is left out");
    }

    bool same = s.live && s.trigger == c->isTrigger && SameBits(s.friction, c->friction) &&
                SameBits(s.bounciness, c->bounciness) && SameBits(s.density, c->density) &&
                s.pieces.size() == built.size();
    for (size_t i = 0; same && i < built.size(); ++i) same = ShapeBuilder::Same(s.pieces[i], built[i]);
    if (!same) {
        DropFixtures(s);
        s.pieces = built;
        s.trigger = c->isTrigger;
        s.friction = c->friction;
        s.bounciness = c->bounciness;
        s.density = c->density;
        BuildFixtures(s);
    }
    s.live = true;
    target->shapes.push_back(&s);
    if (s.trigger) target->hasTrigger = true;
}

void PhysicsWorld::BuildFixtures(ShapeRecord& s) {
    b2FixtureDef def;
    def.density = Finite(s.density) ? std::max(0.f, s.density) : 0.f;
    def.friction = Finite(s.friction) ? std::max(0.f, s.friction) : 0.f;
    def.restitution = Finite(s.bounciness) ? std::max(0.f, s.bounciness) : 0.f;
    def.isSensor = s.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    for (const ShapePiece& p : s.pieces)
        if (b2Fixture* f = ShapeBuilder::MakeFixture(*s.body->body, p, def)) s.fixtures.push_back(f);
    s.body->massDirty = true;
}

void PhysicsWorld::UpdateMass(BodyRecord& b) {
    b.massDirty = false;
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    // The colliders decide where the mass sits and how it resists turning; the rigid body's own
    // mass field decides how much there is.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float mass = b.applied.mass;
    if (!(mass > 0) || !Finite(mass)) {
        GameObject* go = b.object();
        if (!(b.warned & BodyRecord::kWarnMass))
            LogWarning("Physics: the mass of ", go ? go->name : std::string("a body"), " is ", mass,
            "; it must be above zero, so 1 is used");
        b.warned |= BodyRecord::kWarnMass;
        mass = 1;
    }
    if (md.mass > 0) {
        md.I *= mass / md.mass;
        md.mass = mass;
    } else {
        md.mass = mass;
        md.center.SetZero();
        md.I = 0.125f * mass;  // a disc half a unit across, for a body with no solid outline
    }
    b.body->SetMassData(&md);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::ApplyPushes(BodyRecord& b, float dt) {
    b2Body& body = *b.body;
    PhysicsBody* c = b.component;
    const BodySettings& s = b.applied;

    if (s.kind == BodyKind::Static || !c) {
        b.from = b.to = PoseOf(body);
    } else if (s.followsTransform) {
        // Driven from where the last step left it to where the transform is now, so what it hits
        // on the way is pushed properly and swept for triggers.
        Pose at = b.to;
        if (!SamePose(PoseOf(body), at)) body.SetTransform(at.p, at.angle);
        Pose want = b.synced;
        want.angle = at.angle + WrapPi(want.angle - at.angle);
        b2Vec2 d = want.p - at.p;
        float turn = want.angle - at.angle;
        if (d.Length() <= kMaxDrive && std::fabs(turn) <= kMaxTurn) {
            body.SetLinearVelocity((1 / dt) * d);
            body.SetAngularVelocity(turn / dt);
            b.from = at;
        } else {
            // Further than a body can travel in one step: taken as a jump, not a sweep.
            body.SetTransform(want.p, want.angle);
            body.SetLinearVelocity(b2Vec2_zero);
            body.SetAngularVelocity(0);
            b.from = want;
        }
    } else {
        bool dynamic = s.kind == BodyKind::Dynamic;
        Vector2 v = c->LinearVelocity();
        float w = c->AngularVelocity();
        // Only a velocity that game code changed (or a push) reaches the body: setting one, even
        // the same, keeps waking it, and a ball at rest could never fall asleep. Compared in the
        // component's own units, since degrees to radians and back is not exact.
        bool changedV = !b.velocityKnown || !SameBits(v.x, b.storedV.x) || !SameBits(v.y, b.storedV.y);
        bool changedW = !b.velocityKnown || !SameBits(w, b.storedW);
        if (dynamic) {
            changedV = changedV || c->pendingVelocityChange_.x != 0 || c->pendingVelocityChange_.y != 0;
            changedW = changedW || c->pendingAngularVelocityChange_ != 0;
            v += c->pendingVelocityChange_;
            w += c->pendingAngularVelocityChange_;
        }
        if (!Finite(v) || !Finite(w)) {
            GameObject* go = b.object();
            if (!(b.warned & BodyRecord::kWarnVelocity))
                LogWarning("Physics: the velocity of ", go ? go->name : std::string("a body"),
                    " is not a finite number; it is set to zero");
            b.warned |= BodyRecord::kWarnVelocity;
            v = {};
            w = 0;
            changedV = changedW = true;
        }
        if (changedV) body.SetLinearVelocity({v.x, v.y});
        if (changedW) body.SetAngularVelocity(w);
        if (dynamic) {
            Vector2 j = c->pendingImpulse_, f = c->pendingForce_;
            if (Finite(j) && (j.x != 0 || j.y != 0)) body.ApplyLinearImpulseToCenter({j.x, j.y}, true);
            if (Finite(f) && (f.x != 0 || f.y != 0)) body.ApplyForceToCenter({f.x, f.y}, true);
            if (Finite(c->pendingAngularImpulse_) && c->pendingAngularImpulse_ != 0)
                body.ApplyAngularImpulse(c->pendingAngularImpulse_, true);
            if (Finite(c->pendingTorque_) && c->pendingTorque_ != 0) body.ApplyTorque(c->pendingTorque_, true);
        }
        if (c->hasMoveTarget_ || c->hasMoveRotation_) {
            // Moved by velocity for this one step (so it pushes what is in the way), then given
            // back its own velocity; too far for one step, it is placed there.
            b.keptVelocity = body.GetLinearVelocity();
            b.keptAngular = body.GetAngularVelocity();
            Pose now = PoseOf(body);
            b2Vec2 target = c->hasMoveTarget_ ? b2Vec2(c->moveTarget_.x, c->moveTarget_.y) : now.p;
            float angle = c->hasMoveRotation_ ? now.angle + WrapPi(c->moveRotation_ * Mathf::Deg2Rad - now.angle)
                                              : now.angle;
            if (Finite(Vector2{target.x, target.y}) && Finite(angle)) {
                b2Vec2 d = target - now.p;
                if (d.Length() <= kMaxDrive && std::fabs(angle - now.angle) <= kMaxTurn) {
                    body.SetLinearVelocity((1 / dt) * d);
                    body.SetAngularVelocity((angle - now.angle) / dt);
                    b.restoreVelocity = true;
                } else {
                    body.SetTransform(target, angle);
                }
                body.SetAwake(true);
            }
        }
        b2Vec2 lv = body.GetLinearVelocity();
        if ((s.freezeX && lv.x != 0) || (s.freezeY && lv.y != 0)) {
            if (s.freezeX) lv.x = 0;
            if (s.freezeY) lv.y = 0;
            body.SetLinearVelocity(lv);
        }
        b.from = PoseOf(body);
        b.freezeAt = b.from;
    }
    if (c) {
        c->pendingForce_ = c->pendingImpulse_ = c->pendingVelocityChange_ = {};
        c->pendingTorque_ = c->pendingAngularImpulse_ = c->pendingAngularVelocityChange_ = 0;
        c->hasMoveTarget_ = c->hasMoveRotation_ = false;
    }
}

void PhysicsWorld::Step(float dt) {
    if (!Engine::exists() || !(dt > 0)) return;
    EnsureWorld();
    Compact();
    Engine& engine = Engine::current();
    if (!(gravity == appliedGravity_) && Finite(gravity)) {
        world_->SetGravity({gravity.x, gravity.y});
        appliedGravity_ = gravity;
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
    }
    SyncBodies(engine, true);
    SyncShapes(engine);
    Compact();
    for (auto& b : bodies_) {
        if (b->dead) continue;
        if (b->massDirty) UpdateMass(*b);
        if (b->live && b->body) ApplyPushes(*b, dt);
    }
    world_->SetContinuousPhysics(continuousPhysics || liveContinuous_);
    world_->Step(dt, velocityIterations, positionIterations);
    ++steps_;
    AfterStep(dt);
    triggers_->Detect(*this);
    triggers_->Deliver();
}

void PhysicsWorld::AfterStep(float) {
    for (auto& up : bodies_) {
        BodyRecord& b = *up;
        if (b.dead || !b.live || !b.body || b.applied.kind == BodyKind::Static || !b.component) continue;
        b2Body& body = *b.body;
        const BodySettings& s = b.applied;
        Pose now = PoseOf(body);
        b2Vec2 v = body.GetLinearVelocity();
        if (s.freezeX || s.freezeY) {
            // Box2D has no per-axis lock: hold the frozen coordinate where the step began.
            if (s.freezeX) { now.p.x = b.freezeAt.p.x; v.x = 0; }
            if (s.freezeY) { now.p.y = b.freezeAt.p.y; v.y = 0; }
            body.SetTransform(now.p, now.angle);
            body.SetLinearVelocity(v);
        }
        float w = body.GetAngularVelocity();
        if (b.restoreVelocity) {
            b.restoreVelocity = false;
            v = b.keptVelocity;
            w = b.keptAngular;
            body.SetLinearVelocity(v);
            body.SetAngularVelocity(w);
        }
        b.to = now;
        b.component->StoreVelocity({v.x, v.y}, w);
        b.storedV = b.component->LinearVelocity();
        b.storedW = b.component->AngularVelocity();
        b.velocityKnown = true;
        if (s.followsTransform) continue;  // its transform leads; nothing to write back

        GameObject* go = b.object();
        Transform* t = go->transform();
        float degrees = WrapPi(now.angle) * Mathf::Rad2Deg;
        if (!t->parent()) {
            t->localPosition.x = now.p.x;
            t->localPosition.y = now.p.y;
            t->localEulerAngles.z = degrees;
            // What the transform now says, so the next sync knows nobody touched it since.
            b2Rot q(now.angle);
            float sx = t->localScale.x, sy = t->localScale.y;
            b.world = {q.c * sx, q.s * sx, -q.s * sy, q.c * sy, now.p.x, now.p.y};
            b.sig = {now.p.x, now.p.y, degrees, sx, sy};
            b.sigValid = true;
        } else {
            // Writing back the pose last written, onto a transform whose matrix is still the one
            // that write made, would write the very same values (and z, which the matrix leaves
            // out, is checked as written): a body at rest skips it.
            t->localToWorldMatrix();
            float worldZ = t->worldZ(), parentZ = t->parent()->worldZ();
            bool same = b.wroteStamp != 0 && t->worldStamp() == b.wroteStamp && SameBits(now, b.wrotePose) &&
                        SameBits(worldZ - parentZ, t->localPosition.z);
            if (!same) {
                t->SetPosition({now.p.x, now.p.y, worldZ});
                t->SetEulerAngles({t->localEulerAngles.x, t->localEulerAngles.y, degrees});
                t->localToWorldMatrix();
                b.wroteStamp = t->worldStamp();
                b.wrotePose = now;
            }
        }
        b.synced = now;
    }
}

// ---------------------------------------------------------------- component questions

bool PhysicsWorld::IsSleeping(const PhysicsBody& body) const {
    const BodyRecord* b = body.record_;
    return b && b->body && b->body->GetType() != b2_staticBody && !b->body->IsAwake();
}

void PhysicsWorld::WakeUp(PhysicsBody& body) {
    if (BodyRecord* b = body.record_; b && b->body) b->body->SetAwake(true);
}

Vector2 PhysicsWorld::Position(const PhysicsBody& body) const {
    const BodyRecord* b = body.record_;
    if (b && b->body && b->live) return {b->body->GetPosition().x, b->body->GetPosition().y};
    return body.gameObject() ? body.transform()->position().xy() : Vector2{};
}

float PhysicsWorld::RotationDegrees(const PhysicsBody& body) const {
    const BodyRecord* b = body.record_;
    if (b && b->body && b->live) return b->body->GetAngle() * Mathf::Rad2Deg;
    return body.gameObject() ? body.transform()->rotationZ() : 0.f;
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float maxDistance, int layerMask, Hit& hit) {
    Sync();
    return WorldQuery::Raycast(*world_, origin, direction, maxDistance, layerMask, queriesHitTriggers, hit);
}

std::vector<PhysicsShape*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    Sync();
    return WorldQuery::OverlapPoint(*world_, point, layerMask, queriesHitTriggers);
}

std::vector<PhysicsShape*> PhysicsWorld::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    Sync();
    return WorldQuery::OverlapCircle(*world_, centre, radius, layerMask, queriesHitTriggers);
}

bool PhysicsWorld::ShapeContains(const PhysicsShape& shape, Vector2 point) {
    Sync();
    const ShapeRecord* s = shape.record_;
    if (!s || !s->live || !Finite(point)) return false;
    for (const b2Fixture* f : s->fixtures)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

}  // namespace engine
