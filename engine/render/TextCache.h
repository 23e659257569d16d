// Rendered text: each label is laid out (lines, wrapping, shrink-to-fit) and rendered with
// SDL_ttf in the rounded font family once, then kept in atlas pages by its string, font, size,
// colours and outline, so an unchanged label costs one lookup a frame. Plain text is rendered in
// white and tinted when drawn, so a label that only changes colour is not rendered again.
// A label that grows or shrinks (a panel popping in, a pulse) needs a new size every frame or
// two: a rendering of the same label near that size (1/1.25 to 2×) stands in, scaled by the GPU,
// until it keeps a size for two frames, and once a frame has spent its rendering budget, one at
// any other size does; the exact size is rendered in a later frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RasterStore.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
struct FontLibrary;
}

namespace engine {

class TextCache {
public:
    /// What to render, all in pixels.
    struct Request {
        std::string text;
        std::string font = "bold";     // "bold", "medium" or "regular"
        int pixelSize = 36;            // letter height
        Color color = Color::white();  // fill (used only with an outline: plain text is tinted instead)
        Color outlineColor;            // outline colour (with outlinePixels > 0)
        int outlinePixels = 0;
        int wrapWidth = 0;             // > 0: lines break at this width
        int fitWidth = 0, fitHeight = 0;  // > 0: the size shrinks until the block fits
        int lineAlign = 1;             // lines of a block: 0 left, 1 centre, 2 right
        bool silhouette = false;       // everything white (a shadow tinted at draw time)
        Color shadowColor = Color::clear();  // > 0 alpha: a shadow of the block baked under it, and the colour
                                             // baked too; its alpha is a share of the label's, which tints both
        int shadowX = 0, shadowY = 0;  // the shadow's offset in pixels, x right, y down
        std::string family;            // the label apart from how large it is drawn (empty: none); over
                                       // the frame's budget, the same family at another size stands in
    };
    /// A rendered block of text: where it sits in which texture.
    struct Picture {
        TextureId texture = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;  // pixels, outline included
        int pixelSize = 0;          // the letter height used (smaller than asked after shrinking)
        int requested = 0;          // the letter height asked for (a stand-in's differs from the draw's)
        int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // the pixels that hold any ink (x1 0: not known, all of it)
        int padX0 = 0, padY0 = 0, padX1 = 0, padY1 = 0;  // room round the block for its baked shadow: left, top, right, bottom
    };

    explicit TextCache(RenderBackend& backend);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The rendered block, or nullptr for empty text or when no font can be opened (logged once).
    /// Transient — do not store the pointer.
    /// With `waiting`, a new block of a family over the frame's budget with nothing to stand in
    /// is left for a later frame: nullptr, and *waiting set.
    const Picture* Get(const Request& r, uint64_t frame, bool* waiting = nullptr);

    /// The letter height actually rendered for a need of `pixels` (whole pixels when small, then
    /// steps of a twelfth of an octave, so a pulsing label is rendered a few times, not every frame).
    static int BucketSize(float pixels);

    /// Keeps rendered blocks in `store` between runs (shared with the art); null: none.
    void SetDiskCache(std::shared_ptr<RasterStore> store) { store_ = std::move(store); }

    void BeginFrame(uint64_t frame);
    /// Queues a block a scene will show later (nothing when it is rendered or queued already);
    /// with `shadow`, its white silhouette too (what a drop shadow under an outline draws).
    void Prewarm(const Request& r, bool shadow = false);
    /// The silhouette drawn as the shadow of `r` once it is rendered as `pic`.
    static Request Silhouette(const Request& r, const Picture& pic);
    /// Renders queued blocks for up to prewarmBudgetMs (at least one); returns how many wait.
    /// What was asked for ahead is held in the atlas until ReleaseHolds.
    size_t RunPrewarm(uint64_t frame);
    /// A scene is about to ask for its labels: what earlier asks held may be recycled again.
    void ReleaseHolds() { atlas_.ReleaseHolds(); }
    size_t prewarmPending() const { return queue_.size(); }
    double prewarmBudgetMs = 1.5;  // a frame's time for blocks rendered ahead
    double frameBudgetMs = 2;  // rendering time a frame may spend before stand-ins (or waiting)
    bool unlimited = false;    // render whatever is needed now (a scene's first frame)
    int renders() const { return renders_; }  // blocks rendered so far
    int hits() const { return hits_; }        // draws served from the cache
    Atlas& atlas() { return atlas_; }
    /// Forgets every texture without destroying it (its backend is gone).
    void Abandon();

private:
    struct Entry {
        Atlas::Slot slot;
        Picture picture;
        bool failed = false;
    };
    struct Line {
        std::string text;
        int width = 0;
    };

    struct FontFile {
        std::string face;            // the name it was asked by, or "bold" in its place
        std::vector<uint8_t> bytes;  // the file, read once (empty: none could be read)
        uint64_t hash = 0;           // of the bytes, so kept blocks follow the font
    };

    const FontFile& FontData(const std::string& name);
    TTF_Font* Font(const std::string& name, int pixelSize, int outline);
    bool Layout(const Request& r, int pixelSize, std::vector<Line>& lines, int& width, int& height);
    bool Render(const Request& r, uint64_t frame, Entry& e);
    static void FindInk(const uint8_t* rgba, int w, int h, Picture& p);
    static void Pads(const Request& r, Picture& p);
    const Picture* StandIn(const Request& r, uint64_t frame, bool near = false);
    const Picture* RenderEntry(const Request& r, uint64_t frame, Entry& e);
    static std::string Key(const Request& r);

    RenderBackend& backend_;
    Atlas atlas_;
    const FontLibrary* ttf_ = nullptr;  // SDL_ttf, loaded by name (none: no labels)
    bool ttfReady_ = false;
    std::map<std::string, FontFile> fontFiles_;              // font files by face, read once
    std::shared_ptr<RasterStore> store_;                     // blocks kept on disk, or none
    std::map<std::string, TTF_Font*> fonts_;                 // by name, size and outline
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> warned_;
    // Per family, the entries rendered for it by the letter height they were asked at.
    std::unordered_map<std::string, std::map<int, std::string>> families_;
    struct Steady {
        int pixelSize = 0;   // the size a family was last drawn at
        uint64_t frame = 0;  // and when
    };
    std::unordered_map<std::string, Steady> steady_;  // by family
    uint64_t seenRecycled_ = 0;
    struct Ahead {
        Request request;
        bool shadow = false;
    };
    std::vector<Ahead> queue_;                    // blocks to render ahead, oldest first
    std::unordered_set<std::string> queued_;      // their keys
    double spentMs_ = 0;  // rendering, this frame
    int renderedThisFrame_ = 0;
    int renders_ = 0;
    int hits_ = 0;
};

}  // namespace engine
