// Draws every frame: the world (every active Drawable not under a canvas, by sortingOrder, then
// z, then creation order) through the main camera, then each canvas's tree in hierarchy order,
// then any overlays. It is the DrawContext drawables draw into: it maps their calls to pixels of
// the screen (720 × 1280 matched to the window's shape) and gets art and text from the caches. The frame's draws are
// gathered first, then handed over: what later opaque rectangles hide entirely is left out, large
// opaque draws are written without blending, the static background (the draws of drawables that
// say so, but for any that overlaps a draw before it that does not) is kept in a texture of its
// own, made a strip a frame and blitted while it does not change, so is what lies beneath a
// panel's dim (shown in the dim's own blend; KeptLayer says what to draw into each) and the panel's
// card with what lies wholly on it (in one unblended blit; while the card pops in, kept at its
// resting size and shown scaled), and the rest is batched by texture, clip and blending so a scene costs
// few draw calls.
// Made with Engine::current().System<Renderer>().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/ArtCache.h"
#include "engine/render/KeptLayer.h"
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

    Color fallbackColor = Color::Hex(0xff00ff);  // what stands in for art that cannot be drawn
    bool keepBeneath = true;  // the draws beneath a full-screen dim come from a texture while they stay the same
    bool keepCard = true;  // ... and so do a panel's card over the dim and what lies wholly on it
    bool keepScaledCard = true;  // ... while the card pops in, too: made at its resting size, shown scaled
    bool keepBackground = true;  // the static background comes from a texture while it stays the same
    bool cutUnderCovers = true;  // a page drawn directly leaves out what opaque pictures over it hide
    bool trimRoundArt = true;  // art with clear corners is drawn as the octagon round what shows of it

    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void OnRender() override;
    void OnSceneUnloading(Scene&) override;

    // ---- DrawContext (valid while a frame is drawn; calls outside a frame are ignored)
    void DrawSprite(const SpriteDraw& d) override;
    void DrawText(const TextDraw& d) override;
    void PushClip(const Affine2& transform, Rect rect) override;
    void PopClip() override;
    Vector2 SpriteSize(const Sprite& s) override;
    bool prewarming() const override { return prewarming_; }
    void Prepare(const SpriteDraw& d) override;

    /// Adds an overlay; higher `order` draws later. Returns the id RemoveOverlay takes.
    int AddOverlay(Overlay draw, int order = 0);
    void RemoveOverlay(int id);

    /// The folder that holds art/ (the source tree's scenes/ unless set). Clears the art cache.
    void SetContentRoot(std::string dir);
    const std::string& contentRoot() const { return contentRoot_; }
    /// The folder rasterised art and rendered text are kept in between runs (empty: none, the default).
    void SetArtCacheFolder(const std::string& dir);
    /// The same with a store made beforehand (one already reading ahead what the first frame uses).
    void SetArtCache(std::shared_ptr<RasterStore> store);

    /// Saves the next drawn frame as a PNG file (read before it is presented).
    void Screenshot(std::string path);
    /// Screenshots asked for that could not be written (each one logged with its reason).
    int failedScreenshots() const { return failedShots_; }
    /// Keeps the next drawn frame's pixels in capturedFrame() (empty with the null backend).
    void CaptureNextFrame() { captureNext_ = true; }
    const PixelImage& capturedFrame() const { return capture_; }

    /// Counters of the last drawn frame (draw calls, triangles, sprites, texts, uploads).
    RenderStats stats() const;
    /// How the screen filled the surface in the last frame.
    const ScreenFit& screenFit() const { return fit_; }
    /// The backend frames go to (the engine's render service). Transient — do not store.
    RenderBackend* backend();
    /// Frames whose static background came wholly from its texture, frames that drew into that
    /// texture (a strip of it, or the places that changed), and the pixels drawn into it so far.
    uint64_t backgroundBlits() const { return backgroundBlits_; }
    uint64_t backgroundRedraws() const { return backgroundRedraws_; }
    double backgroundPixelsDrawn() const { return backgroundPixels_; }
    /// Frames whose draws beneath a full-screen dim came from their own texture, and the pixels
    /// drawn into that texture so far (the strips that make it, and the areas that changed).
    uint64_t beneathFrames() const { return beneathFrames_; }
    /// Frames whose panel card (its opaque inside and what lies wholly on it) came from that
    /// texture, and the pixels drawn into it for the card so far.
    uint64_t cardFrames() const { return cardFrames_; }
    double cardPixelsDrawn() const { return cardPixels_; }
    /// Frames whose card came from its own texture while it grew or shrank (a pop-in), and the
    /// pixels drawn into that texture so far.
    uint64_t scaledCardFrames() const { return scaledCardFrames_; }
    double scaledCardPixelsDrawn() const { return scaledCardPixels_; }
    double beneathPixelsDrawn() const { return beneathPixels_; }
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
    // One draw of the frame: its triangles in vertices_ / indices_ (absolute vertex numbers).
    struct Item {
        TextureId texture = 0;       // 0: a plain shape (it may borrow an atlas page's white texel)
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        PixelRect clip;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds in pixels
        bool opaque = false;         // every pixel it covers ends fully opaque
        bool rect = false;           // an axis-aligned rectangle: it covers all of its bounds
        bool hasCover = false;       // it paints cx0..cy1 fully opaque (hides what lies wholly under it)
        float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
        bool isStatic = false;       // part of the static background
        bool cardInside = false;     // a card's opaque inside cut out of it: paints all its bounds but cutOut
        PixelRect cutOut;            // whole pixels it was cut around (paints none of them)
        int group = -1;              // the scaled group it was drawn in (groups_), or none
        bool solid = false;          // written without blending however small (a kept card's blit)
    };
    // A canvas subtree drawn at a uniform scale other than its own size (a card popping in): its
    // draws are its resting draws scaled by `scale` about `pivot` (pixels).
    struct Group {
        Vector2 pivot;
        float scale = 1;
    };

    RenderBackend* CurrentBackend();
    void EnsureCaches();
    Affine2 WorldPass(Camera* camera) const;
    void ShakePixels(Camera* camera);
    void ShakeWorld();
    void PrewarmScene(Camera* camera);
    void PrewarmObject(GameObject* go, const Affine2& world, const Affine2& canvas);
    /// Asks an object of a part built after the scene's first frame (DeferredParts) for its art.
    void PrewarmBuiltLater(GameObject* go);
    void DrawWorld(Camera* camera);
    void DrawCanvases();
    void DrawTree(GameObject* go, bool root);
    void QueueArt(const SpriteDraw& d, bool mayBeNow, bool whenSteady = false);
    void ResetClips();
    void ApplyClip();
    bool Visible(const Affine2& m, Rect r) const;
    void Emit(TextureId texture, const Affine2& m, Color tint, bool textured, float u0, float v0, float u1, float v1,
              bool opaqueArt = false, const float* inner = nullptr, const float* outline = nullptr);
    bool Trimmed(const Affine2& m, const float* inner) const;
    void EmitQuad(TextureId texture, const Affine2& m, Rect r, Color tint, float u0, float v0, float u1, float v1);
    void EmitText(const TextCache::Picture& p, const Affine2& m, Rect quad, Color tint);
    void SubmitFrame();
    void Cull(std::vector<int>& kept);
    void SplitAround(Item& it, float x0, float y0, float x1, float y1);
    void CutUnderCovers();
    bool ClipAround(Item& it, float x0, float y0, float x1, float y1, Item* inside = nullptr);
    size_t HoistStatics();
    static bool Overlap(const Item& a, const Item& b);
    void KeptDraws(size_t from, size_t to, std::vector<KeptLayer::Draw>& out);
    bool DrawInto(TextureId& texture, PixelSize& size, const KeptLayer::Plan& plan, PixelRect ground, double& pixels,
                  const std::function<void(const std::vector<PixelRect>&)>& draw);
    static constexpr uint64_t kHashSeed = 1469598103934665603ull;  // FNV-1a's offset basis, where a draw's hash starts
    uint64_t ItemHash(const Item& it, uint64_t h, bool rounded = false);
    bool SurfaceTarget(TextureId& texture, PixelSize& size);
    float TargetShift() const;
    int PrepareBackground(size_t statics);
    void BackgroundDraws(size_t statics, std::vector<KeptLayer::Draw>& out);
    int StillCopy(int item);
    void ShakenBackground(size_t statics, int rows);
    int FindDim(size_t statics) const;
    PixelRect Bounds(const Item& it, bool inside) const;
    PixelRect DrawUnderDim(size_t statics, int dim, bool background);
    void KeepCard(size_t dim, PixelRect hole);
    void SplitCard(size_t at, PixelRect hole, int group);
    void ShowCard(size_t dim, size_t at, PixelRect hole, TextureId texture, PixelRect made, const std::function<Vector2(float, float)>& uv, bool solid);
    void KeepScaledCard(size_t dim, PixelRect hole, size_t at);
    int RestingCopy(int item, const Group& g, PixelRect clip);
    void DrawBeneath(size_t statics, int dim, bool background, const std::vector<PixelRect>& areas);
    void DrawClipped(const std::vector<int>& items, const std::vector<PixelRect>& areas);
    void CutTo(Item& it, PixelRect area);
    void PlainRects(const std::vector<PixelRect>& areas, Color color);
    void Blit(TextureId texture, PixelSize size, const std::vector<PixelRect>& areas, RenderVertex tint, bool blend, int dx = 0,
              int dy = 0);
    void DrawItems(const std::vector<int>& items, size_t from, size_t to);
    void GroupBatches(std::vector<int>& items, size_t from);
    bool LargeHole() const;
    PixelRect HoleInside() const;
    PixelRect BlitBackground(int rows);
    void Flush();
    bool WhiteTexel(TextureId texture, float& u, float& v);
    uint32_t TextureGeneration(TextureId texture);
    static RenderVertex Vertex(Vector2 p, Color c, float u, float v);

    RenderBackend* backend_ = nullptr;             // the one the caches' textures belong to
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<NullRender> spare_;            // stands in when the engine has no render service
    std::string contentRoot_;
    std::shared_ptr<RasterStore> rasterStore_;  // art and text kept between runs, or none
    ScreenFit fit_;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
    Affine2 pass_;                                 // pass space → pixels for the current pass
    std::vector<PixelRect> clips_;                 // [0] is the screen; PushClip adds intersections
    bool warnedClip_ = false;

    // the frame's draws
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Item> items_;
    std::vector<int> kept_;                        // the items drawn, in order
    std::vector<int> statics_, rest_;              // scratch for HoistStatics
    std::vector<FillVertex> fillVertices_;         // scratch for one draw
    std::vector<int> fillIndices_;
    bool drawingStatic_ = false;                   // the drawable being drawn is static background
    bool drawingWorld_ = false;                    // ... is drawn in the world pass
    bool prewarming_ = false;                      // draws only queue the art they will need
    bool prewarmNow_ = false;                      // ... and the one being asked shows in the coming frame
    bool sceneLoaded_ = true;                      // a scene loaded since the last frame
    Color frameClear_;                             // what the frame was cleared to

    // the batch being handed over
    TextureId batchTexture_ = 0;
    bool batchBlend_ = true;
    PixelRect batchClip_;
    int batchFirst_ = -1, batchEnd_ = 0;           // vertex range
    std::vector<int> batchItems_;
    std::vector<int> batchIndices_;                // rebased to batchFirst_
    PixelRect backendClip_;
    bool backendClipSet_ = false;

    // the static background: kept in its own texture while its draws stay (nearly) the same
    KeptLayer backgroundLayer_;
    TextureId background_ = 0;
    PixelSize backgroundSize_;
    Color backgroundClear_;                        // what the texture's rows were cleared to
    std::array<double, 8> lastFills_ = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5};  // screens the last frames drawn here filled
    float hole_[4] = {0, 0, 0, 0};                 // the largest opaque cover over the background this frame
    // A camera shake moves the whole world pass by whole pixels (shakeX_, shakeY_ this frame); the
    // static world draws are then told to the background layer as they would lie still, so the
    // texture keeps serving, shown moved (ShakenBackground). The world's draws lead items_.
    struct Still {
        uint64_t hash = 0;  // what it would put on screen without the shake
        PixelRect bounds, clip;
    };
    int shakeX_ = 0, shakeY_ = 0;
    size_t worldEnd_ = 0;                          // items_ [0, worldEnd_) come from the world pass
    std::vector<Still> still_;                     // per world item (static ones only) on a shaken frame

    // what lies beneath a full-screen dim: kept in a texture of its own while it stays the same.
    // The places of the draws beneath are made at once (as costly as drawing them directly); the
    // bare background, when it does not come from its own texture, in strips that are full from
    // the first (each row made saves drawing the static draws and the dim over it). Kept while up
    // to half the screen changes (coins flying to the counter as the panel opens): drawing the
    // changed places again costs no more than drawing the places of all the draws and the dim.
    KeptLayer beneath_ = [] {
        KeptLayer layer;
        layer.ramp = 1;
        layer.mostChanged = 0.5;
        return layer;
    }();
    TextureId beneathTexture_ = 0;
    PixelSize beneathSize_;
    std::vector<int> scratch_;                     // item numbers drawn in one area
    std::vector<PixelRect> beneathCovers_;         // opaque insides of draws beneath the dim (a top bar)
    std::vector<PixelRect> savedClips_;
    float targetShift_ = 0;                        // added to y while drawing into a texture (TargetShift)
    std::vector<RenderVertex> shifted_;

    // The panel's card: its opaque inside and what lies wholly on it, kept in the same texture
    // (where the card hides what lies beneath), made in a few strips once the card holds still.
    KeptLayer card_ = [] {
        KeptLayer layer;
        layer.strips = 4;
        layer.ramp = 1;
        return layer;
    }();
    TextureId cardTexture_ = 0;                    // the texture and place the card layer was made in
    PixelRect cardHole_;
    std::vector<int> cardItems_, cardRest_;        // scratch: the card's draws kept, and the others

    // A card popping in: its inside and what lies wholly on it, drawn at the card's resting size
    // into a texture of their own (made in sixteen strips) and shown as one unblended quad scaled to
    // the card's size of the frame, while the card's scale changes from frame to frame.
    std::vector<Group> groups_;                    // this frame's scaled groups
    int group_ = -1;                               // the one being drawn
    KeptLayer scaledCard_ = [] {
        KeptLayer layer;
        layer.strips = 16;
        layer.ramp = 1;
        return layer;
    }();
    TextureId scaledTexture_ = 0;
    PixelSize scaledSize_;
    PixelRect scaledArea_;                         // where the resting inside lies in that texture
    float lastCardScale_ = 0;                      // the scale of the card's group the frame before
    uint64_t scaledCardFrames_ = 0;
    double scaledCardPixels_ = 0;

    std::vector<WorldItem> worldItems_;
    std::vector<Drawable*> treeStack_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    std::vector<std::string> shots_;
    int failedShots_ = 0;
    bool captureNext_ = false;
    PixelImage capture_;
    uint64_t backgroundBlits_ = 0;
    uint64_t backgroundRedraws_ = 0;
    uint64_t beneathFrames_ = 0;
    double beneathPixels_ = 0;
    uint64_t cardFrames_ = 0;
    double cardPixels_ = 0;
    double backgroundPixels_ = 0;
};

}  // namespace engine
