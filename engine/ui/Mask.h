// Clips everything drawn under its object to the object's rectangle (a scroll view's viewport),
// and keeps the pointer from reaching the clipped-away parts of its children.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Mask : public Behaviour, public Drawable {
public:
    /// Whether a canvas point is inside the clipping rectangle.
    bool Contains(Vector2 canvasPoint) const;

    ~Mask() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawContext& ctx) override;
    void DrawAfterChildren(DrawContext& ctx) override;

private:
    bool pushed_ = false;  // a clip of ours is on the renderer's stack (pops stay balanced)
};

}  // namespace engine
