// The base of everything the user interface draws under a canvas (images, labels). It carries the
// colour and whether the pointer can hit it, and works out how its controls above it change its
// look (a pressed button's tint and press-in scale, a disabled button's dimming) before drawing.
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour, public Drawable {
public:
    Color color = Color::white();   // the graphic's own colour (tints the art)
    bool raycastTarget = true;      // whether the pointer hits it (a hit blocks whatever is below)
    bool staticBackground = false;  // seldom changes: drawn into the static background and blitted while unchanged

    /// Whether a canvas point falls on this graphic (rotation and scale included).
    virtual bool Raycast(Vector2 canvasPoint) const;
    /// The rectangle transform of this graphic, or nullptr on a non-UI object. Transient — do not store.
    RectTransform* rectTransform() const;

    /// How the graphic is drawn this frame: local → canvas transform and the colour after tints.
    struct Look {
        Affine2 transform;               // with the press-in scale of any control above
        Color color = Color::white();    // color × state tints × dimming
    };
    /// The look of this graphic, taking every control above it into account.
    Look ComputeLook() const;

    ~Graphic() override;
    void OnEnable() override;
    void OnDisable() override;
    bool isStaticBackground() const override { return staticBackground; }
};

}  // namespace engine
