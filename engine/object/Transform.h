// Position, rotation and scale of a GameObject, relative to its parent, with the ordered list of
// children. The game is planar: world maths uses x, y and the z rotation (degrees, counter-clockwise).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

/// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 TRS(Vector2 t, float degrees, Vector2 s);
    Affine2 operator*(const Affine2& o) const;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 Inverse() const;
    float RotationDegrees() const;
    Vector2 Scale() const;
};

class Transform : public Component {
public:
    Vector3 localPosition;                 // relative to the parent (z orders sprites only)
    Vector3 localEulerAngles;              // degrees; z is the planar rotation
    Vector3 localScale = Vector3::one();

    /// World position (for a RectTransform: canvas units).
    Vector3 position() const;
    /// position().z alone (a sum of local z values up the tree; no matrix needed).
    float worldZ() const;
    virtual void SetPosition(Vector3 world);
    /// World z rotation in degrees.
    float rotationZ() const;
    Vector3 eulerAngles() const { return {localEulerAngles.x, localEulerAngles.y, rotationZ()}; }
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    /// The object's up and right directions in the world.
    Vector2 up() const;
    Vector2 right() const;
    void Rotate(Vector3 euler) { localEulerAngles += euler; }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    /// The world matrix. It is kept between calls and made again only when this transform's
    /// local pose or parent, or anything above it, changed since (checked on every call, so
    /// writing the public fields directly is fine).
    const Affine2& localToWorldMatrix() const;
    /// Tells one world matrix from another: a number that changes whenever localToWorldMatrix()
    /// makes the matrix again (read it after that call; 0 before the first).
    uint64_t worldStamp() const { return cache_.stamp; }
    Affine2 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// Parent and children. Transient — do not store the pointers; keep Ref<Transform>.
    Transform* parent() const { return parent_; }
    Transform* root() const;
    /// Re-parents (nullptr = scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children().size()); }
    Transform* GetChild(int i) const { return children().at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const {
        if (childHoles_) CloseChildren();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Descendant by a '/' separated path of names ("Panel/next"), or nullptr.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    /// Names from the root down, joined by '/'.
    std::string Path() const;

protected:
    /// The local position the world matrix uses; RectTransform derives it from its anchors.
    virtual Vector2 EffectiveLocalPosition() const { return localPosition.xy(); }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    void AddChild(Transform* child);
    void RemoveChild(Transform* child);
    void CloseChildren() const;

    Transform* parent_ = nullptr;
    size_t slot_ = 0;                           // where it sits in its parent's children or its scene's roots
    mutable std::vector<Transform*> children_;  // may hold holes left by removed children until read
    mutable bool childHoles_ = false;

    // The kept world matrix and what it was made from: the local pose bit for bit, the parent
    // and the stamp of the parent's matrix then. Every remade matrix gets a new stamp.
    struct WorldCache {
        Affine2 world;
        Vector2 position;
        float degrees = 0;
        Vector2 scale;
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: nothing kept yet
    };
    mutable WorldCache cache_;
};

}  // namespace engine
