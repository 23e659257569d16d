// The base of behaviours drawn in the world under the camera (SpriteRenderer, ParticleEffect, and
// game pieces that draw themselves). It lets each of them keep a plain `sortingOrder` field, as the
// game code expects, while the renderer reads the order through Drawable.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/render/DrawContext.h"

namespace engine {

class WorldDrawable : public Behaviour, public Drawable {
public:
    int sortingOrder() const final { return SortingOrderValue(); }

protected:
    /// The order this drawable sorts by (its `sortingOrder` field).
    virtual int SortingOrderValue() const = 0;
};

}  // namespace engine
