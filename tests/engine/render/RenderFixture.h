// A test engine with the null backend recording geometry, a renderer, and a temporary content
// folder that tests write small SVG files into.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"
#include "engine/services/Services.h"

namespace rendertest {

inline engine::Services NullServices(engine::PixelSize size) {
    engine::Services s;
    s.render = std::make_unique<engine::NullRender>(size);
    return s;
}

/// An SVG of one filled rectangle, `w` × `h` user units.
inline std::string BoxSvg(int w, int h, const std::string& fill = "#3080ff") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

/// An engine drawing with OpenGL offscreen (360 × 640 unless said), or nullptr when there is none.
inline std::unique_ptr<engine::Engine> OffscreenEngine(int width = 360, int height = 640) {
    engine::SdlRenderDef def;
    def.headless = true;
    def.width = width;
    def.height = height;
    std::unique_ptr<engine::SdlRender> sdl = engine::SdlRender::Create(def);
    if (!sdl || !sdl->accelerated()) return nullptr;
    engine::Services services;
    services.render = std::move(sdl);
    return std::make_unique<engine::Engine>(std::move(services));
}

class RenderTest : public ::testing::Test {
protected:
    explicit RenderTest(engine::PixelSize size = {720, 1280}) : e(NullServices(size)) {
        engine::LogBuffer::echoToStderr = false;
        engine::LogBuffer::Clear();
        backend = static_cast<engine::NullRender*>(e.services().render.get());
        backend->recordGeometry = true;
        renderer = &e.System<engine::Renderer>();
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("pulpwheel-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "art");
        renderer->SetContentRoot(dir.string());
    }
    ~RenderTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void WriteArt(const std::string& name, const std::string& text) {
        auto path = dir / "art" / (name + ".svg");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    /// Every vertex of the last frame, in drawing order.
    std::vector<engine::RenderVertex> Vertices() const {
        std::vector<engine::RenderVertex> out;
        for (const auto& b : backend->batches) out.insert(out.end(), b.vertices.begin(), b.vertices.end());
        return out;
    }

    /// Area (pixels) of the triangles of the last frame whose vertices all have this colour,
    /// weighted by their mean alpha (a soft rim counts for what it covers).
    double AreaOf(uint8_t r, uint8_t g, uint8_t b) const {
        double area = 0;
        for (const auto& batch : backend->batches) {
            for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                const auto& p = batch.vertices[size_t(batch.indices[i])];
                const auto& q = batch.vertices[size_t(batch.indices[i + 1])];
                const auto& s = batch.vertices[size_t(batch.indices[i + 2])];
                bool match = true;
                for (const auto* v : {&p, &q, &s}) match = match && v->r == r && v->g == g && v->b == b;
                double coverage = (p.a + q.a + s.a) / (3 * 255.0);
                if (match) area += coverage * std::abs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) / 2;
            }
        }
        return area;
    }

    engine::Engine e;
    engine::NullRender* backend = nullptr;
    engine::Renderer* renderer = nullptr;
    std::filesystem::path dir;
};

}  // namespace rendertest
