// The root of a user-interface tree: a screen-space rectangle covering the whole screen (origin
// bottom left, y up): 720 × 1280 reference units, longer on the side the window's shape adds
// (see ScreenFit), so pieces anchored to an edge stay at that edge. Canvases draw after the world,
// lowest sortingOrder first; the event system routes the pointer top-most first (and is made by
// the first canvas). A canvas under another canvas is its own layer, drawn and hit in its own turn.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"

namespace engine {

class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 720;    // the screen layouts are made for
    static constexpr float kReferenceHeight = 1280;

    int sortingOrder = 0;   // higher draws on top and gets the pointer first

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Live canvases in drawing order (lowest sortingOrder first, then the order they went live).
    /// Transient — do not store.
    static std::vector<Canvas*> Ordered();
    /// A root UI object with a Canvas: the usual way to start a screen.
    static Canvas* Create(const std::string& name, int sortingOrder = 0);
    /// A root canvas's rectangle becomes the screen's (the Screen calls it when the window changes
    /// shape); a canvas under another is left as laid out.
    void CoverScreen();

private:
    void Leave();  // out of the UI index
};

}  // namespace engine
