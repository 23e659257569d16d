// The screen the game is laid out on, as the window shapes it (see ScreenFit): read from the
// render service once a frame, before the UI routes the pointer, so root canvases, the camera and
// the mouse agree on its size. Made on first use through Engine::current().System<Screen>().
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/render/ScreenFit.h"

namespace engine {

class Screen : public Subsystem {
public:
    /// The current engine's screen in screen units (720 × 1280 when there is no engine).
    static Vector2 size();
    /// The current engine's fit of the screen to its render surface.
    static ScreenFit fit();

    void OnInput() override { Refresh(); }
    /// Reads the render surface's size again; when the screen changed shape, root canvases are
    /// stretched to it at once.
    void Refresh();

private:
    ScreenFit fit_;
    bool read_ = false;
};

}  // namespace engine
