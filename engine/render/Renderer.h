// Draws every frame: the world (every active Drawable not under a canvas, by sortingOrder, then
// z, then creation order) through the main camera, then each canvas's tree in hierarchy order,
// then any overlays. It is the DrawContext drawables draw into: it maps their calls to pixels of
// the screen (720 × 1280 matched to the window's shape), gets art and text from the caches, and batches triangles by
// texture and clip so a scene costs few draw calls. Made with Engine::current().System<Renderer>().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/ArtCache.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextCache.h"

namespace engine {

class Camera;
class GameObject;

class Renderer : public Subsystem, public DrawContext {
public:
    /// Draws in reference screen units after every canvas (advert placements, debug marks).
    using Overlay = std::function<void(DrawContext&)>;

    Color barColor = Color::Hex(0x0b0d12);       // clears the surface; the screen then covers all of it
    Color fallbackColor = Color::Hex(0xff00ff);  // what stands in for art that cannot be drawn

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void OnRender() override;

    // ---- DrawContext (valid while a frame is drawn; calls outside a frame are ignored)
    void DrawSprite(const SpriteDraw& d) override;
    void DrawText(const TextDraw& d) override;
    void PushClip(const Affine2& transform, Rect rect) override;
    void PopClip() override;
    Vector2 SpriteSize(const Sprite& s) override;

    /// Adds an overlay; higher `order` draws later. Returns the id RemoveOverlay takes.
    int AddOverlay(Overlay draw, int order = 0);
    void RemoveOverlay(int id);

    /// The folder that holds art/ (the source tree's scenes/ unless set). Clears the art cache.
    void SetContentRoot(std::string dir);
    const std::string& contentRoot() const { return contentRoot_; }

    /// Saves the next drawn frame as a PNG file (read before it is presented).
    void Screenshot(std::string path);
    /// Keeps the next drawn frame's pixels in capturedFrame() (empty with the null backend).
    void CaptureNextFrame() { captureNext_ = true; }
    const PixelImage& capturedFrame() const { return capture_; }

    /// Counters of the last drawn frame (draw calls, triangles, sprites, texts, uploads).
    RenderStats stats() const;
    /// How the screen filled the surface in the last frame.
    const ScreenFit& screenFit() const { return fit_; }
    /// The backend frames go to (the engine's render service). Transient — do not store.
    RenderBackend* backend();
    /// The caches, for counters in tests and benchmarks.
    ArtCache& art();
    TextCache& text();
    uint64_t framesRendered() const { return frame_; }

private:
    struct WorldItem {
        Drawable* drawable;
        int order;
        float z;
        size_t sequence;
    };
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    RenderBackend* CurrentBackend();
    void EnsureCaches();
    void DrawWorld(Camera* camera);
    void DrawCanvases();
    void DrawTree(GameObject* go, bool root);
    void ResetClips();
    void ApplyClip();
    bool Visible(const Affine2& m, Rect r) const;
    void Emit(TextureId texture, const Affine2& m, Color tint, bool textured, float u0, float v0, float u1, float v1);
    void EmitQuad(TextureId texture, const Affine2& m, Rect r, Color tint, float u0, float v0, float u1, float v1);
    void Flush();
    bool WhiteTexel(TextureId texture, float& u, float& v);
    static RenderVertex Vertex(Vector2 p, Color c, float u, float v);

    RenderBackend* backend_ = nullptr;             // the one the caches' textures belong to
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<NullRender> spare_;            // stands in when the engine has no render service
    std::string contentRoot_;
    ScreenFit fit_;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
    Affine2 pass_;                                 // pass space → pixels for the current pass
    std::vector<PixelRect> clips_;                 // [0] is the screen; PushClip adds intersections
    bool warnedClip_ = false;

    // the batch being gathered
    TextureId batchTexture_ = 0;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<FillVertex> fillVertices_;         // scratch for one draw
    std::vector<int> fillIndices_;

    std::vector<WorldItem> worldItems_;
    std::vector<Drawable*> treeStack_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    std::vector<std::string> shots_;
    bool captureNext_ = false;
    PixelImage capture_;
};

}  // namespace engine
