// What a drawable component gets when the renderer asks it to draw: calls in the space of the
// pass (world units under a camera, or canvas units under a canvas). The renderer maps them to
// pixels, rasterises and caches art and text, and batches by atlas. The null backend only counts.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct SpriteDraw {
    const Sprite* sprite = nullptr;   // null: a plain rectangle of `color`
    Affine2 transform;                // local → pass space
    Rect rect;                        // the picture's rectangle in local space
    Color color = Color::white();     // tint (multiplies the art)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;             // 0..1 of the picture shown
    int fillOrigin = 0;               // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;      // fit the art inside rect without stretching
    float cornerRadius = 0;           // plain rectangles (no sprite): rounded corners of this radius
};

struct TextDraw {
    std::string text;
    std::string font = "bold";        // "bold", "medium" or "regular" (the rounded family)
    float size = 36;                  // letter height in pass units
    Color color = Color::white();
    TextAlign align = TextAlign::MiddleCenter;
    Affine2 transform;                // local → pass space
    Rect rect;                        // the label's rectangle in local space
    bool wrap = false;                // break lines at the rectangle's width
    bool bestFit = false;             // shrink to fit the rectangle
    Color outlineColor = Color::clear();  // an outline is drawn when alpha > 0
    float outlineWidth = 0;               // in pass units
    Color shadowColor = Color::clear();   // a drop shadow is drawn when alpha > 0
    Vector2 shadowOffset{2, -2};
};

class DrawContext {
public:
    virtual ~DrawContext() = default;
    virtual void DrawSprite(const SpriteDraw& d) = 0;
    virtual void DrawText(const TextDraw& d) = 0;
    /// Clips later draws to a local rectangle (a scroll view) until PopClip.
    virtual void PushClip(const Affine2& transform, Rect rect) = 0;
    virtual void PopClip() = 0;
    /// The natural size of an art file in world units (SVG size / pixelsPerUnit); {1,1} if unknown.
    virtual Vector2 SpriteSize(const Sprite& s) = 0;
    /// True while nothing is drawn and only the art the draws will need is gathered: when a scene
    /// has loaded, every drawable of it (hidden ones too) is asked once this way.
    virtual bool prewarming() const { return false; }
    /// Has the art a draw like `d` would need made ahead, on the art worker, without drawing it
    /// (a picture a control is about to swap to).
    virtual void Prepare(const SpriteDraw&) {}
};

/// A component the renderer draws: world sprites under the camera, or user-interface graphics
/// under a canvas. `sortingOrder` orders world drawables (then z, then creation order); under a
/// canvas the order of the hierarchy decides.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawContext& ctx) = 0;
    /// Under a canvas: called after the object's children were drawn (a mask pops its clip here).
    virtual void DrawAfterChildren(DrawContext&) {}
    virtual int sortingOrder() const { return 0; }
    /// In the world: part of the static background (sky, far layers). The renderer draws the
    /// leading static draws of a frame once into a texture and blits it while they stay the same.
    virtual bool isStaticBackground() const { return false; }
};

}  // namespace engine
