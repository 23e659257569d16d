// The art of the scene content: SVG files under <content root>/art rasterised at the size they
// are drawn (in steps of a quarter octave), with a template's {{NAME}} placeholders filled first
// (from the sprite's parameters, else the defaults listed in the template's comment), and packed
// into atlas pages. A raster a little smaller (down to 1/1.25) or larger (up to 2×) than a draw
// needs serves it, so a tween that scales art uses the one rasterisation and lets the GPU scale it;
// while a draw's size changes, a larger raster or one at least half its size stands in, and a size
// it keeps for two frames is made on the worker.
// Rasterising costs milliseconds, so a frame spends at most `frameBudgetMs` on it (unless
// `unlimited`): what does not fit is drawn from another size of the same art meanwhile, or waits a
// frame or two. Art a scene will show later is queued with Prewarm and rasterised on a worker
// thread while frames go on; RunPrewarm, once a frame, hands the queue over and uploads what is
// done, held in the atlas (never dropped for going undrawn) until the next scene asks. A missing or broken file is logged once, naming it and what is wrong; the
// renderer then draws a magenta box in its place.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ArtWorker.h"
#include "engine/render/Atlas.h"
#include "engine/render/RasterStore.h"
#include "engine/render/Sprite.h"

namespace engine {

class ArtCache {
public:
    /// A rasterised picture: where it sits in which texture.
    struct Picture {
        TextureId texture = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates of the picture
        int width = 0, height = 0;             // pixels it was rasterised at
        bool opaque = false;                   // every pixel fully opaque (may be drawn without blending)
        float inner[4] = {0, 0, 0, 0};         // a large fully opaque rectangle inside it: x0, y0, x1, y1 in
                                               // 0..1 of the picture from its top left (empty: none)
        float outline[8] = {0, 1, 0, 1, 0, 2, -1, 1};  // where anything of it shows, a texel of room
                                               // round it, in the same units: least and most x, y,
                                               // x + y and x − y (the whole picture: nothing to trim)
    };

    explicit ArtCache(RenderBackend& backend);
    ~ArtCache();

    /// Sizes the atlas (pages, their count, what gets a texture of its own). Clears the cache.
    void SetAtlas(Atlas::Def def);

    /// Keeps rasterised art in `store` between runs; null: rasterise afresh every run.
    void SetDiskCache(std::shared_ptr<RasterStore> store);
    const RasterStore* diskCache() const { return store_.get(); }

    /// The folder that holds art/ (scenes/ of the source tree by default). Clears the cache.
    void SetContentRoot(std::string dir);
    const std::string& contentRoot() const { return root_; }

    /// The picture of `sprite` rasterised for a draw of about `pixelsWide × pixelsHigh`, or nullptr
    /// when the art cannot be had (said once in the log) or, with `*waiting` set, when it is not
    /// rasterised yet and this frame's budget is spent. Transient — do not store the pointer.
    const Picture* Get(const Sprite& sprite, float pixelsWide, float pixelsHigh, uint64_t frame, bool* waiting = nullptr);
    /// Queues the rasterisation a later draw of that size will need (nothing when one would serve it).
    /// `now`: it shows in the coming frame (RasteriseNow makes it before the frame is drawn).
    void Prewarm(const Sprite& sprite, float pixelsWide, float pixelsHigh, bool now = false);
    /// Prewarm, once the sprite has been asked at that size two frames running: what a control may
    /// swap to is made at the size it rests at, not at each size of a pop-in.
    void PrewarmWhenSteady(const Sprite& sprite, float pixelsWide, float pixelsHigh, uint64_t frame);
    /// Rasterises the queued art marked `now`, on two cores side by side, and places it.
    void RasteriseNow(uint64_t frame);
    /// Hands queued art to the worker and places what it finished; returns how many are not placed yet.
    size_t RunPrewarm(uint64_t frame);
    /// Waits for the worker, then places everything (tests, a screenshot that must show it all).
    void FinishPrewarm(uint64_t frame);
    /// A scene is about to ask for its art: what earlier asks held in the atlas may go again
    /// (what the new scene asks for too is held once more as it asks).
    void ReleaseHolds() { atlas_.ReleaseHolds(); }
    size_t prewarmPending() const;

    double frameBudgetMs = 3;  // rasterisation time a frame may spend (the first one always goes ahead)
    long workerPixelsPerFrame = 256 * 256;  // pictures a frame hands the worker (at least one, when it is idle)
    double placeBudgetMs = 2;  // time a frame may spend placing what the worker finished (at least one)
    bool unlimited = false;    // rasterise whatever is needed now (a scene's first frame)
    /// The natural size in world units (SVG size / pixelsPerUnit); {1, 1} when unknown.
    Vector2 NaturalSize(const Sprite& sprite);
    /// Whether the sprite's file can be drawn (exists, is safe to open and has a size).
    bool Available(const Sprite& sprite);
    /// Whether art of that name is there at all, asked quietly: for optional art (a background's
    /// side picture), whose absence is no fault.
    bool Exists(const std::string& asset) const;

    /// The raster size used for a draw needing `pixels` along its long side: 16 · 2^(k/4), at least 16, at most 4096.
    static int BucketSize(float pixels);

    /// Called at the start of every frame (drops atlas pages left over from a busy moment).
    void BeginFrame(uint64_t frame) {
        atlas_.Trim(frame);
        spentMs_ = 0;
        rasterisedThisFrame_ = 0;
    }

    /// Forgets every texture without destroying it (its backend is gone).
    void Abandon() {
        atlas_.Abandon();
        entries_.clear();
        ForgetPrewarm();
    }

    int rasterisations() const { return rasterisations_; }  // SVG rasterisations so far
    int hits() const { return hits_; }                      // draws served from the cache
    int madeOnDemand() const { return madeOnDemand_; }      // pictures made inside a draw, not asked for ahead
    Atlas& atlas() { return atlas_; }

private:
    struct File {
        bool ok = false;
        std::string path;   // full path, for messages
        std::string text;   // the SVG source
        Vector2 size;       // SVG user units
        bool templated = false;                       // has {{NAME}} placeholders
        std::map<std::string, std::string> defaults;  // the template's own values for them
        std::string filled;                           // the text with the defaults put in
    };
    struct Entry {
        bool failed = false;
        Atlas::Slot slot;
        Picture picture;
    };

    struct StandIn {
        int longSide = 0;   // the size a larger raster last stood in for
        uint64_t frame = 0;  // and when
    };
    struct Queued {
        Sprite sprite;
        std::string key;  // sprite.Key(), made once
        int longSide = 0;
        bool now = false;
    };

    const File& Load(const std::string& asset);
    int LongSide(const File& file, float pixelsWide, float pixelsHigh) const;
    Entry* Serving(std::map<int, Entry>& sizes, int longSide, bool anySize);
    Entry* Larger(std::map<int, Entry>& sizes, int longSide);  // the smallest usable raster above longSide
    Entry* Smaller(std::map<int, Entry>& sizes, int longSide);  // the largest usable raster below, at least half
    /// Prewarm, at the front of the queue: the size of something drawn now.
    void PrewarmFirst(const Sprite& sprite, float pixelsWide, float pixelsHigh);
    bool MayRasterise() const;
    RasterJob Job(const Sprite& sprite, const File& file, int longSide);
    Raster Make(const RasterJob& job);
    bool Rasterise(const Sprite& sprite, const File& file, int longSide, uint64_t frame, Entry& e);
    bool Place(const Sprite& sprite, const File& file, const Raster& raster, uint64_t frame, Entry& e);
    /// Puts an asked-for raster in place (`raster`, or rasterised now when null) unless one serving
    /// it is there already, and holds it in the atlas.
    void Settle(const Queued& q, const File& file, const Raster* raster, uint64_t frame);
    static void InnerOpaque(const Raster& raster, float out[4]);
    static void Outline(const Raster& raster, float out[8]);
    bool InFlight(const std::string& key, int longSide) const;
    void ForgetPrewarm();
    void IndexQueue();
    std::string FilledText(const Sprite& sprite, const File& file);
    void WarnOnce(const std::string& key, const std::string& message);

    RenderBackend& backend_;
    std::string root_;
    Atlas atlas_;
    std::unordered_map<std::string, File> files_;     // by asset name
    std::unordered_map<std::string, std::map<int, Entry>> entries_;  // by sprite key, then raster long side
    std::vector<Queued> queue_;                       // Prewarm requests not yet handed to the worker
    std::unordered_map<std::string, std::vector<size_t>> queuedAt_;  // queue_ positions by sprite key
    std::unordered_map<std::string, std::map<int, Queued>> inFlight_;  // with the worker, by sprite key, then size
    std::deque<Raster> arrived_;  // finished by the worker, not placed yet (still in inFlight_)
    bool placeAll_ = false;       // FinishPrewarm: place everything now
    std::shared_ptr<RasterStore> store_;              // rasters kept on disk, or none
    std::unique_ptr<ArtWorker> worker_;
    std::unordered_map<std::string, StandIn> standIns_;  // by sprite key
    std::unordered_map<std::string, StandIn> steady_;    // PrewarmWhenSteady's last ask, by sprite key
    double spentMs_ = 0;                              // rasterising, this frame
    int rasterisedThisFrame_ = 0;
    std::unordered_set<std::string> warned_;          // messages already logged
    int rasterisations_ = 0;
    int hits_ = 0;
    int madeOnDemand_ = 0;
};

}  // namespace engine
