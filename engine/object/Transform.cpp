/*
 * Turns local poses into world matrices and back, and keeps the ordered child lists of the tree.
 * World reads such as position and rotationZ go through localToWorldMatrix, which brings the
 * parent's matrix up to date and then reuses or remakes its own. World writes go the other way,
 * through the parent's inverse matrix or rotation, and change only local fields. A removed child
 * may leave a hole in the list, which the next children() call closes before anyone reads it.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/object/GameObject.h"
#include "engine/object/Holes.h"

namespace engine {

// Scales, then rotates, then moves. With 90 degrees and scale (2, 3), the local x axis becomes (0,
// 2) and the y axis (-3, 0), up to rounding.
Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// Applies o first and then this map, so a world matrix is parent * local.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A map squashed flat has no inverse, so the identity comes back; SetPosition under a
    // zero-scaled parent then stores the world x, y unchanged as local.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine2::RotationDegrees() const { return std::atan2(b, a) * Mathf::Rad2Deg; }

Vector2 Affine2::Scale() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    // The sign of a mirrored map goes to y: scale (-1, 1) without rotation reads as (1, -1), and
    // RotationDegrees gives the matching half turn.
    float sy = sx > 1e-9f ? det / sx : 0.f;
    return {sx, sy};
}

namespace {

// Unlike ==, this takes a NaN as equal to itself, so a NaN pose does not force a remake on every
// call, and it tells -0 from 0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Vector2 a, Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

uint64_t nextWorldStamp = 0;

}  // namespace

const Affine2& Transform::localToWorldMatrix() const {
    Vector2 position = EffectiveLocalPosition();
    // Must run before the parent's stamp is read, since it may remake that matrix and change the
    // stamp.
    const Affine2* parentWorld = parent_ ? &parent_->localToWorldMatrix() : nullptr;
    uint64_t parentStamp = parent_ ? parent_->cache_.stamp : 0;
    float degrees = localEulerAngles.z;
    Vector2 scale{localScale.x, localScale.y};
    WorldCache& c = cache_;
    // Bit for bit the same inputs make bit for bit the same matrix, so a kept one is exact.
    if (c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp && SameBits(c.position, position) &&
        SameBits(c.degrees, degrees) && SameBits(c.scale, scale))
        return c.world;
    Affine2 local = Affine2::TRS(position, degrees, scale);
    c.world = parentWorld ? *parentWorld * local : local;
    c.position = position;
    c.degrees = degrees;
    c.scale = scale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    // Stamps come from one counter shared by all transforms, so another parent at a reused address
    // cannot match parentStamp by chance.
    c.stamp = ++nextWorldStamp;
    return c.world;
}

Vector3 Transform::position() const {
    Vector2 p = localToWorldMatrix().Apply({0, 0});
    return {p.x, p.y, worldZ()};
}

float Transform::worldZ() const {
    float z = localPosition.z;
    for (Transform* t = parent_; t; t = t->parent_) z += t->localPosition.z;
    return z;
}

void Transform::SetPosition(Vector3 world) {
    Vector2 local = parent_ ? parent_->localToWorldMatrix().Inverse().Apply(world.xy()) : world.xy();
    float parentZ = parent_ ? parent_->worldZ() : 0.f;
    localPosition = {local.x, local.y, world.z - parentZ};
}

float Transform::rotationZ() const { return localToWorldMatrix().RotationDegrees(); }

void Transform::SetEulerAngles(Vector3 world) {
    float parentRot = parent_ ? parent_->rotationZ() : 0.f;
    localEulerAngles = {world.x, world.y, world.z - parentRot};
}

Vector3 Transform::lossyScale() const {
    Vector2 s = localToWorldMatrix().Scale();
    return {s.x, s.y, localScale.z};
}

Vector2 Transform::up() const { return localToWorldMatrix().ApplyVector({0, 1}).Normalized(); }
Vector2 Transform::right() const { return localToWorldMatrix().ApplyVector({1, 0}).Normalized(); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = localToWorldMatrix().Apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = worldToLocalMatrix().Apply(world.xy());
    return {p.x, p.y, world.z - position().z};
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    // The world pose is read before Reparent, because afterwards it would be worked out from the
    // new parent.
    Vector3 worldPos = position();
    float worldRot = rotationZ();
    Vector3 worldScale = lossyScale();
    gameObject()->Reparent(newParent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        float parentRot = parent_ ? parent_->rotationZ() : 0.f;
        localEulerAngles.z = worldRot - parentRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent scale gives 0
        // instead of a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale.z};
    }
}

void Transform::AddChild(Transform* child) {
    child->slot_ = children_.size();
    children_.push_back(child);
}

void Transform::RemoveChild(Transform* child) { holes::Punch(children_, child->slot_, child, childHoles_); }

void Transform::CloseChildren() const {
    holes::Close(children_, childHoles_, [](Transform& t, size_t i) { t.slot_ = i; });
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject()->RootIndex();
    auto& sib = parent_->children();
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->children();  // closes any holes first
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase: of three children two remain, so the 1 << 30 from SetAsLastSibling
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    for (size_t i = 0; i < sib.size(); ++i) sib[i]->slot_ = i;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with the name is taken without going back: if two are called Panel and
        // only the second holds next, "Panel/next" finds nothing.
        for (Transform* c : cur->children()) {
            if (c->gameObject()->name == part) { next = c; break; }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

std::string Transform::Path() const {
    std::string p = gameObject()->name;
    for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
    return p;
}

}  // namespace engine
