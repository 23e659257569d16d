#include "engine/render/SdlRender.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StartTimeline.h"

namespace engine {

// Batches go to SDL as they are, so our vertex must be laid out exactly like SDL's.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

std::unique_ptr<SdlRender> SdlRender::Create(const SdlRenderDef& def) {
    std::unique_ptr<SdlRender> r(new SdlRender());
    r->headless_ = def.headless;
    if (def.headless) {
        // Offscreen needs no display at all; GL comes through EGL (Mesa's llvmpipe without a GPU).
        if (SDL_WasInit(SDL_INIT_VIDEO)) LogWarning("Render: SDL video was already running; headless may open a real window");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogError("Render: SDL video could not start (", SDL_GetError(), ")");
            return nullptr;
        }
        r->ownsVideo_ = true;
    }
    StartTimeline::Note("sdl video");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    int w = def.width > 0 ? def.width : 540, h = def.height > 0 ? def.height : 960;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.headless) flags |= SDL_WINDOW_HIDDEN;
    else if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    r->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!r->window_) {
        LogError("Render: the window could not be opened (", SDL_GetError(), ")");
        return nullptr;
    }
    r->fullscreen_ = !def.headless && def.fullscreen;
    StartTimeline::Note("window");

    // OpenGL first, then GLES; the software renderer only when neither can be had.
    Uint32 accel = SDL_RENDERER_ACCELERATED | (def.vsync && !def.headless ? SDL_RENDERER_PRESENTVSYNC : 0);
    std::string why;
    for (const char* driver : {"opengl", "opengles2"}) {
        int index = DriverIndex(driver);
        if (index < 0) continue;
        r->renderer_ = SDL_CreateRenderer(r->window_, index, accel);
        if (r->renderer_) break;
        why += std::string(driver) + ": " + SDL_GetError() + "; ";
    }
    if (r->renderer_) {
        r->accelerated_ = true;
    } else if (def.allowSoftware) {
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        if (r->renderer_) LogWarning("Render: no accelerated renderer (", why, "); using the slow software renderer");
    }
    if (!r->renderer_) {
        LogError("Render: no renderer could be made (", why, SDL_GetError(), ")");
        return nullptr;
    }
    StartTimeline::Note("renderer");
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r->renderer_, &info);
    r->name_ = info.name;
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    if (r->accelerated_) r->glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    PixelSize out = r->OutputSize();
    Log("Render: ", r->name_, r->accelerated_ ? " (accelerated" : " (software", (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync)" : ")",
        def.headless ? " offscreen, " : " in a window, ", out.width, "x", out.height, " pixels, video driver ",
        SDL_GetCurrentVideoDriver());
    return r;
}

SdlRender::~SdlRender() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize SdlRender::OutputSize() const {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    return {w, h};
}

PixelSize SdlRender::WindowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

ScreenFit SdlRender::WindowFit() const {
    PixelSize s = WindowSize();
    return ScreenFit::Fit(static_cast<float>(s.width), static_cast<float>(s.height));
}

Vector2 SdlRender::WindowToScreen(Vector2 windowPoint) const { return WindowFit().PixelToScreen(windowPoint); }

Vector2 SdlRender::ScreenToWindow(Vector2 screenPoint) const { return WindowFit().ScreenToPixel(screenPoint); }

void SdlRender::SetFullscreen(bool on) {
    if (!window_ || headless_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning("Render: full screen could not be ", on ? "entered" : "left", " (", SDL_GetError(), ")");
        return;
    }
    fullscreen_ = on;
}

void SdlRender::SetWindowSize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

SDL_Texture* SdlRender::MakeTexture(int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        LogWarning("Render: a ", width, "x", height, " texture could not be made (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TextureId SdlRender::OnCreateTextureWith(int width, int height, const uint8_t* rgba, int pitch) {
    SDL_Texture* t = MakeTexture(width, height);
    if (!t) return 0;
    if (SDL_UpdateTexture(t, nullptr, rgba, pitch) != 0) {
        LogWarning("Render: a ", width, "x", height, " texture could not be filled (", SDL_GetError(), ")");
        SDL_DestroyTexture(t);
        return 0;
    }
    TextureId id = nextTexture_++;
    textures_[id] = {t, width, height};
    return id;
}

TextureId SdlRender::CreateTexture(int width, int height) {
    SDL_Texture* t = MakeTexture(width, height);
    if (!t) return 0;
    // New textures hold whatever the driver had; atlas pages must start clear. A band of rows at
    // a time keeps the zeros small.
    int band = std::max(1, std::min(height, (256 << 10) / (width * 4)));
    std::vector<uint8_t> clear(size_t(width) * size_t(band) * 4, 0);
    for (int y = 0; y < height; y += band) {
        SDL_Rect rows{0, y, width, std::min(band, height - y)};
        SDL_UpdateTexture(t, &rows, clear.data(), width * 4);
    }
    TextureId id = nextTexture_++;
    textures_[id] = {t, width, height};
    return id;
}

TextureId SdlRender::CreateTargetTexture(int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        LogWarning("Render: a ", width, "x", height, " target texture could not be made (", SDL_GetError(), ")");
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A target is shown texel for texel (a kept copy of the surface, blitted at whole pixels), so
    // every sample falls on a texel's centre: the nearest texel is what smooth sampling would
    // give, for one read instead of four (a software GPU pays for each; the fruit game's busiest
    // frame went from about 1.55 to 1.24 times the one-layer yardstick).
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    TextureId id = nextTexture_++;
    textures_[id] = {t, width, height};
    return id;
}

void SdlRender::SmoothTarget(TextureId texture) {
    auto it = textures_.find(texture);
    if (it != textures_.end()) SDL_SetTextureScaleMode(it->second.texture, SDL_ScaleModeLinear);
}

bool SdlRender::OnSetTarget(TextureId texture) {
    SDL_Texture* t = nullptr;
    if (texture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return false;
        t = it->second.texture;
    }
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        LogWarning("Render: cannot draw into texture ", texture, " (", SDL_GetError(), ")");
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void SdlRender::OnClearTarget(Color clear) {
    SDL_SetRenderDrawColor(renderer_, Uint8(clear.r * 255), Uint8(clear.g * 255), Uint8(clear.b * 255), Uint8(clear.a * 255));
    SDL_RenderClear(renderer_);
}

void SdlRender::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

bool SdlRender::OnUpdateTexture(TextureId texture, PixelRect area, const uint8_t* rgba, int pitch) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    const Texture& t = it->second;
    if (area.x < 0 || area.y < 0 || area.x + area.w > t.width || area.y + area.h > t.height) return false;
    SDL_Rect r{area.x, area.y, area.w, area.h};
    return SDL_UpdateTexture(t.texture, &r, rgba, pitch) == 0;
}

void SdlRender::OnBeginFrame(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    OnClearTarget(clear);
}

void SdlRender::OnDrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                bool blend) {
    SDL_Texture* t = nullptr;
    if (texture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        t = it->second.texture;
    }
    // Blending is the resting state of every texture and of plain shapes; an opaque batch switches
    // it off for its own draw only.
    if (!blend) {
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
    if (!blend) {
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRender::Finish() {
    if (!renderer_) return;
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

void SdlRender::WarmUp() {
    // Mesa's software GPU makes the code for a kind of draw the first time it meets it, one
    // variant per blend state, texture format and power-of-two-ness: tens of milliseconds in the
    // frame that first draws into a texture or first shows a panel. Each kind the renderer uses
    // is drawn once here into a small texture nobody sees (and once on the screen, cleared by the
    // next frame): plain and textured, from atlas-like and screen-sized textures, blended or not.
    if (!renderer_ || !accelerated_) return;
    SDL_Texture* sources[] = {nullptr, MakeTexture(8, 8), MakeTexture(6, 6),
                              SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 6, 6)};
    SDL_Texture* into = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 6, 6);
    if (sources[3]) SDL_SetTextureScaleMode(sources[3], SDL_ScaleModeLinear);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const SDL_Vertex tri[3] = {{{0, 0}, {255, 255, 255, 200}, {0, 0}}, {{4, 0}, {255, 255, 255, 200}, {1, 0}}, {{0, 4}, {255, 255, 255, 200}, {0, 1}}};
    SDL_Texture* targets[] = {into, nullptr};
    for (int k = 0; k < 2; ++k) {
        SDL_Texture* target = targets[k];
        if ((k == 0 && !into) || SDL_SetRenderTarget(renderer_, target) != 0) continue;
        for (SDL_Texture* source : sources) {
            if (source && source == target) continue;
            for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
                if (source) SDL_SetTextureBlendMode(source, mode);
                else SDL_SetRenderDrawBlendMode(renderer_, mode);
                SDL_RenderGeometry(renderer_, source, tri, 3, nullptr, 0);
            }
        }
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Finish();
    for (SDL_Texture* t : sources)
        if (t) SDL_DestroyTexture(t);
    if (into) SDL_DestroyTexture(into);
}

void SdlRender::OnSetClip(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip must hide everything; SDL reads a zero-size rectangle as "no clip".
    SDL_Rect r{clip->x, clip->y, clip->w > 0 ? clip->w : 1, clip->h > 0 ? clip->h : 1};
    if (clip->w <= 0 || clip->h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRender::OnEndFrame() { SDL_RenderPresent(renderer_); }

bool SdlRender::ReadPixels(PixelImage& out) {
    PixelSize s = OutputSize();
    if (s.width <= 0 || s.height <= 0) return false;
    out.width = s.width;
    out.height = s.height;
    out.rgba.assign(size_t(s.width) * size_t(s.height) * 4, 0);
    // The clip would limit the read to part of the frame.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), s.width * 4) == 0;
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    if (!ok) LogWarning("Render: the frame could not be read (", SDL_GetError(), ")");
    return ok;
}

}  // namespace engine
