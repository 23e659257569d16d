/*
 * Times one full-screen blended quad on a backend it borrows, which must outlive it. The
 * constructor fills a texture of the surface's size once, so Frame pays for drawing and not for
 * the upload. Each call starts the clock before the clear and stops at the time the backend
 * recorded for the frame's end.
 */
#include "bench/Yardstick.h"

#include <chrono>
#include <vector>

namespace bench {

using namespace engine;

Yardstick::Yardstick(RenderBackend& backend) : backend_(backend), size_(backend.OutputSize()) {
    texture_ = backend_.CreateTexture(size_.width, size_.height);
    // A soft pattern at half opacity, so the layer is really blended and really sampled.
    std::vector<uint8_t> px(size_t(size_.width) * size_t(size_.height) * 4);
    for (int y = 0; y < size_.height; ++y)
        for (int x = 0; x < size_.width; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(size_.width) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / size_.width);
            p[1] = uint8_t(y * 255 / size_.height);
            p[2] = uint8_t((x ^ y) & 0xff);
            p[3] = 128;
        }
    backend_.UpdateTexture(texture_, {0, 0, size_.width, size_.height}, px.data(), size_.width * 4);
}

Yardstick::~Yardstick() {
    if (texture_) backend_.DestroyTexture(texture_);
}

double Yardstick::Frame() {
    // The caller's setting is put back after EndFrame, so scenes drawn in between keep their own.
    bool finish = backend_.finishEachFrame;
    backend_.finishEachFrame = true;
    auto start = std::chrono::steady_clock::now();
    backend_.BeginFrame(Color::Hex(0x1b2233));
    float w = float(size_.width), h = float(size_.height);
    RenderVertex v[4];
    v[0].x = 0, v[0].y = 0, v[0].u = 0, v[0].v = 0;
    v[1].x = w, v[1].y = 0, v[1].u = 1, v[1].v = 0;
    v[2].x = 0, v[2].y = h, v[2].u = 0, v[2].v = 1;
    v[3].x = w, v[3].y = h, v[3].u = 1, v[3].v = 1;
    // Corners 1 and 2 are the shared diagonal, so the two triangles cover the screen once.
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    backend_.DrawTriangles(texture_, v, 4, idx, 6, true);
    backend_.EndFrame();
    backend_.finishEachFrame = finish;
    return std::chrono::duration<double, std::milli>(backend_.lastFrameDone() - start).count();
}

}  // namespace bench
