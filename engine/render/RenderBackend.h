// Where frames are drawn: the SDL window, the offscreen renderer for screenshots, or the null
// backend of tests, which only counts.
#pragma once

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
};

/// Draws nothing.
class NullRender : public RenderBackend {};

}  // namespace engine
