// A label: text in the rounded font family, placed in its rectangle by the alignment, with an
// optional outline and drop shadow so it stays readable on busy backgrounds. The renderer caches
// the rendered text, so an unchanged label costs nothing per frame.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;                              // UTF-8
    std::string font = "bold";                     // "bold", "medium" or "regular"
    float fontSize = 36;                           // letter height in canvas units
    TextAlign alignment = TextAlign::MiddleCenter; // where the text sits in the rectangle
    bool wrap = false;                             // break lines at the rectangle's width
    bool bestFit = false;                          // shrink to fit the rectangle
    Color outlineColor = Color::clear();           // an outline is drawn when alpha > 0
    float outlineWidth = 0;                        // canvas units
    Color shadowColor = Color::clear();            // a drop shadow is drawn when alpha > 0
    Vector2 shadowOffset{2, -2};                   // canvas units

    void Draw(DrawContext& ctx) override;
    /// What Draw would hand the renderer this frame (dumps and tests read it).
    TextDraw MakeDraw() const;
};

}  // namespace engine
