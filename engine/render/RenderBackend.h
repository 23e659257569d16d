// Where frames are drawn: the SDL window (or its offscreen twin for headless screenshots), or the
// null backend of tests, which only counts. The renderer hands it triangle batches in output
// pixels; the backend owns the textures those batches sample.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// One corner of a triangle in output pixels, laid out like SDL_Vertex so the SDL backend hands
/// a batch over without copying it.
struct RenderVertex {
    float x = 0, y = 0;                          // output pixels, origin top left, y down
    uint8_t r = 255, g = 255, b = 255, a = 255;  // tint, multiplied with the texture
    float u = 0, v = 0;                          // texture coordinates, 0..1 over the whole texture
};

using TextureId = uint32_t;  // 0 = no texture (plain coloured triangles)

struct PixelSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
    constexpr bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0, y = 0;  // top-left corner, pixels
    int w = 0, h = 0;  // size, pixels
    constexpr bool operator==(const PixelRect&) const = default;
};

/// An RGBA picture in memory: rows from the top, 4 bytes a pixel (R, G, B, A).
struct PixelImage {
    int width = 0;              // pixels
    int height = 0;             // pixels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    /// The colour at (x, y) from the top left; clear outside the picture.
    Color At(int x, int y) const;
    /// Writes a PNG (IMG_SavePNG); false with a log line naming the file when it cannot.
    bool SavePNG(const std::string& path) const;
};

/// What one frame cost. The backend counts batches, triangles and uploads; the renderer adds the
/// sprites and texts it drew.
struct RenderStats {
    int drawCalls = 0;       // triangle batches handed to the backend (one per texture/clip run)
    int triangles = 0;       // triangles in those batches
    int sprites = 0;         // sprite draws that made geometry (plain rectangles included)
    int texts = 0;           // text draws that made geometry
    int clipChanges = 0;     // clip rectangles set
    int textureUploads = 0;  // texture areas written (new rasters and new text)
    double pixelsFilled = 0;   // pixels covered by those triangles inside their clips (overdraw counts again)
    double pixelsBlended = 0;  // the part of pixelsFilled drawn with blending
    double surfacePixels = 0;  // pixels of the drawing surface this frame

    /// Pixels filled in screens: 1 is one layer over the whole surface (the clear is not counted).
    double fillScreens() const { return surfacePixels > 0 ? pixelsFilled / surfacePixels : 0; }
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Size of the drawing surface in pixels (it follows the window when it is resized).
    virtual PixelSize OutputSize() const = 0;
    /// Short name of what draws: "null", "opengl", "opengles2" or "software".
    virtual std::string Name() const = 0;
    /// Whether art must be rasterised at all (the null backend may skip it to keep tests fast).
    virtual bool NeedsPixels() const { return true; }

    /// Starts a frame: clears the whole surface to `clear` and resets the clip and the counters.
    void BeginFrame(Color clear);
    /// Draws indexed triangles with `texture` (0 = untextured), blended over what is there, or
    /// written as they are when `blend` is false (opaque art: cheaper to fill). The arrays are
    /// transient — not kept.
    void DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       bool blend = true);
    /// Clips later triangles to `clip` in pixels; nullptr draws on the whole surface again.
    void SetClip(const PixelRect* clip);
    /// Shows the frame (presents the window) and keeps its counters as lastFrame(). With
    /// finishEachFrame it first waits until the GPU has drawn everything and notes the time.
    void EndFrame();
    /// Waits until every drawing command so far has been carried out (a no-op without a GPU).
    virtual void Finish() {}
    /// Meets every kind of draw the renderer makes once, out of sight, and waits for it, so the
    /// driver has prepared its code for them before a frame needs it (a no-op without a GPU).
    virtual void WarmUp() {}

    bool finishEachFrame = false;  // EndFrame waits for the GPU before presenting (honest frame times)
    /// When the last frame's drawing was done: after Finish() with finishEachFrame, else when
    /// EndFrame was called (before presenting, so a vsync wait is not counted).
    std::chrono::steady_clock::time_point lastFrameDone() const { return frameDone_; }
    /// Resident memory (MiB) when the first frame's drawing was done (0 before it), taken before
    /// anything the program does after that frame.
    double firstFrameResidentMiB() const { return firstFrameResidentMiB_; }
    /// How long the last present took (a vsync wait, in a window), so frame times can leave it out.
    std::chrono::steady_clock::duration lastPresent() const { return present_; }

    /// A new RGBA texture, fully transparent, sampled smoothly; 0 when it cannot be made.
    virtual TextureId CreateTexture(int width, int height) = 0;
    /// A new texture holding `rgba` (`pitch` bytes a row) from the start, for a picture that fills
    /// its texture (nothing is cleared first); 0 when it cannot be made.
    TextureId CreateTextureWith(int width, int height, const uint8_t* rgba, int pitch);
    /// Writes RGBA pixels (`pitch` bytes a row) into `area` of a texture; false when the area does not fit.
    bool UpdateTexture(TextureId texture, PixelRect area, const uint8_t* rgba, int pitch);
    virtual void DestroyTexture(TextureId texture) = 0;
    /// A texture that can be drawn into (see SetTarget), opaque; 0 when it cannot be made. It is
    /// sampled at the nearest texel: draw it only at whole pixels, unscaled.
    virtual TextureId CreateTargetTexture(int width, int height) = 0;
    /// Samples a target texture smoothly, for one shown scaled (a card popping in from its resting size).
    virtual void SmoothTarget(TextureId) {}
    /// Sends later draws into `texture` (made by CreateTargetTexture), or back to the surface with 0.
    /// The clip is lifted. False when the texture cannot be drawn into.
    bool SetTarget(TextureId texture);
    /// Clears what draws go into now (the surface or a target texture) to `color`.
    void ClearTarget(Color color);

    /// The pixels drawn so far in this frame (call before EndFrame); false when there are none.
    virtual bool ReadPixels(PixelImage& out) = 0;
    /// ReadPixels, then a PNG file.
    bool SavePNG(const std::string& path);

    /// Counters of the frame being drawn, and of the last finished one.
    RenderStats& frameStats() { return current_; }
    const RenderStats& lastFrame() const { return last_; }
    /// Frames finished since the backend was made.
    uint64_t framesDrawn() const { return frames_; }

protected:
    virtual void OnBeginFrame(Color clear) = 0;
    virtual void OnDrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                 bool blend) = 0;
    virtual void OnSetClip(const PixelRect* clip) = 0;
    virtual void OnEndFrame() = 0;
    virtual bool OnUpdateTexture(TextureId texture, PixelRect area, const uint8_t* rgba, int pitch) = 0;
    /// CreateTextureWith's texture; by default a cleared one written over.
    virtual TextureId OnCreateTextureWith(int width, int height, const uint8_t* rgba, int pitch);
    virtual bool OnSetTarget(TextureId texture) = 0;
    virtual void OnClearTarget(Color color) = 0;

private:
    RenderStats current_;
    RenderStats last_;
    uint64_t frames_ = 0;
    PixelRect fillClip_;  // the clip in force (the whole surface when none is set), for the fill count
    PixelRect surface_;
    std::chrono::steady_clock::time_point frameDone_{};
    double firstFrameResidentMiB_ = 0;
    std::chrono::steady_clock::duration present_{};
};

/// Draws nothing and never touches SDL video: it counts what would be drawn, checks that texture
/// writes stay inside their textures, and can keep the last frame's batches for tests to inspect.
class NullRender : public RenderBackend {
public:
    struct Batch {
        TextureId texture = 0;              // 0 = untextured
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        bool clipped = false;               // whether `clip` applied
        PixelRect clip;                     // the clip rectangle in force
        bool blend = true;                  // drawn blended (false: opaque, written as it is)
        TextureId target = 0;               // drawn into this target texture (0: the surface)
    };

    explicit NullRender(PixelSize size = {720, 1280}) : size(size) {}

    PixelSize size;               // what OutputSize reports (720 × 1280: one pixel per screen unit)
    bool rasterise = true;        // false: art is sized and packed but never rasterised
    bool recordGeometry = false;  // keep every batch of the frame in `batches`
    std::vector<Batch> batches;   // the batches of the current (or last finished) frame
    Color lastClear;              // the clear colour of the last frame

    PixelSize OutputSize() const override { return size; }
    std::string Name() const override { return "null"; }
    bool NeedsPixels() const override { return rasterise; }
    TextureId CreateTexture(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    TextureId CreateTargetTexture(int width, int height) override;
    bool ReadPixels(PixelImage&) override { return false; }
    TextureId target = 0;         // where draws go now (0: the surface); batches record it
    int targetClears = 0;         // clears of a target texture this frame

    /// Textures alive now, and the size of one (zero when unknown).
    size_t liveTextures() const { return textures_.size(); }
    PixelSize TextureSize(TextureId texture) const;

protected:
    void OnBeginFrame(Color clear) override;
    void OnDrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                         bool blend) override;
    void OnSetClip(const PixelRect* clip) override;
    void OnEndFrame() override {}
    bool OnUpdateTexture(TextureId texture, PixelRect area, const uint8_t* rgba, int pitch) override;
    bool OnSetTarget(TextureId texture) override;
    void OnClearTarget(Color) override { if (target) ++targetClears; }

private:
    std::unordered_map<TextureId, PixelSize> textures_;
    std::unordered_map<TextureId, bool> targets_;
    TextureId nextTexture_ = 1;
    bool clipped_ = false;
    PixelRect clip_;
};

}  // namespace engine
