// The real backend: an SDL window with the accelerated OpenGL renderer and vsync (portrait,
// resizable, full screen on request), or the same renderer offscreen for headless runs —
// SDL's offscreen video driver with OpenGL over EGL, so screenshots need no X server. The
// software renderer is only a fallback when no accelerated one can be had; which one was chosen
// goes to the log.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/ScreenFit.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SdlRenderDef {
    int width = 540;                  // window size in screen points (portrait)
    int height = 960;
    bool headless = false;            // offscreen: no window is shown and no display is needed
    bool vsync = true;                // wait for the display between frames (never when headless)
    bool fullscreen = false;          // start full screen (desktop resolution)
    bool allowSoftware = true;        // fall back to the slow software renderer if nothing else works
    std::string title = "Pulpwheel";  // window title
};

class SdlRender : public RenderBackend {
public:
    /// Starts SDL video (offscreen when headless) and opens the window and its renderer; nullptr
    /// with a log line saying why when that cannot be done. Make it before anything else starts
    /// SDL video, or the offscreen choice cannot take effect.
    static std::unique_ptr<SdlRender> Create(const SdlRenderDef& def = {});
    ~SdlRender() override;
    SdlRender(const SdlRender&) = delete;
    SdlRender& operator=(const SdlRender&) = delete;

    PixelSize OutputSize() const override;
    std::string Name() const override { return name_; }
    TextureId CreateTexture(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    TextureId CreateTargetTexture(int width, int height) override;
    void SmoothTarget(TextureId texture) override;
    bool ReadPixels(PixelImage& out) override;
    /// Hands SDL's queued commands to OpenGL and waits until they are drawn (glFinish).
    void Finish() override;
    void WarmUp() override;

    /// Whether the renderer is hardware accelerated (OpenGL or GLES, Mesa's llvmpipe included).
    bool accelerated() const { return accelerated_; }
    bool headless() const { return headless_; }
    /// Full screen at the desktop's resolution, or back to the window.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    /// Resizes the window (or the offscreen surface), in screen points.
    void SetWindowSize(int width, int height);
    /// The window's size in screen points (mouse coordinates); on a high-density display the
    /// output has more pixels than this.
    PixelSize WindowSize() const;
    /// Window point (mouse coordinates, y down) → screen units (origin bottom left, y up).
    Vector2 WindowToScreen(Vector2 windowPoint) const;
    /// Screen units → window point (mouse coordinates).
    Vector2 ScreenToWindow(Vector2 screenPoint) const;
    /// Transient — do not store.
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

protected:
    void OnBeginFrame(Color clear) override;
    void OnDrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                         bool blend) override;
    void OnSetClip(const PixelRect* clip) override;
    void OnEndFrame() override;
    bool OnUpdateTexture(TextureId texture, PixelRect area, const uint8_t* rgba, int pitch) override;
    bool OnSetTarget(TextureId texture) override;
    void OnClearTarget(Color color) override;

protected:
    TextureId OnCreateTextureWith(int width, int height, const uint8_t* rgba, int pitch) override;

private:
    SDL_Texture* MakeTexture(int width, int height);
    SdlRender() = default;
    ScreenFit WindowFit() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;        // we started SDL video and stop it again
    bool accelerated_ = false;
    bool headless_ = false;
    bool fullscreen_ = false;
    std::string name_;
    void (*glFinish_)() = nullptr;  // from the GL library SDL loaded; null for the software renderer
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextTexture_ = 1;
};

}  // namespace engine
