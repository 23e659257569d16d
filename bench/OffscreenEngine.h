// An engine that draws with the OpenGL renderer offscreen at 720 × 1280, as the drawing
// benchmarks need it, with the game's scenes registered.
#pragma once

#include <memory>
#include <string>

#include "app/Paths.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"
#include "scenes/SceneList.h"

namespace bench {

/// The drawing benchmarks' surface: OpenGL offscreen at 720 x 1280, no vsync.
inline engine::SdlRenderDef OffscreenDef() {
    engine::SdlRenderDef def;
    def.width = 720;
    def.height = 1280;
    def.headless = true;
    def.vsync = false;
    return def;
}

struct OffscreenEngine {
    std::unique_ptr<engine::Engine> engine;  // null when no offscreen renderer could be made
    engine::Renderer* renderer = nullptr;
    std::string backend;                     // "opengl", "opengles2" or "software"

    OffscreenEngine() {
        auto sdl = engine::SdlRender::Create(OffscreenDef());
        if (!sdl) return;
        backend = sdl->Name();
        engine::Services s;
        s.render = std::move(sdl);
        engine = std::make_unique<engine::Engine>(std::move(s));
        renderer = &engine->System<engine::Renderer>();
        renderer->SetContentRoot(app::ContentDirectory());
        scenes::RegisterScenes(engine->sceneManager());
    }
};

}  // namespace bench
