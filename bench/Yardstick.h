// The yardstick of the drawing benchmarks: one full-screen blended textured layer — what a bare
// SDL program pays to draw one screen of pixels — drawn on the same backend at the same size, and
// timed to the GPU's finish. A scene's frame is read as so many of these.
#pragma once

#include "engine/render/RenderBackend.h"

namespace bench {

class Yardstick {
public:
    /// Makes a half-transparent texture the size of the backend's surface.
    explicit Yardstick(engine::RenderBackend& backend);
    ~Yardstick();
    Yardstick(const Yardstick&) = delete;
    Yardstick& operator=(const Yardstick&) = delete;

    /// One frame: clear, the layer, wait for the GPU. Returns its time in milliseconds.
    double Frame();

private:
    engine::RenderBackend& backend_;
    engine::TextureId texture_ = 0;
    engine::PixelSize size_;
};

}  // namespace bench
