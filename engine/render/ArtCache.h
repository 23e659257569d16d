// The art of the scene content: SVG files under <content root>/art rasterised at the size they
// are drawn (in steps of a quarter octave, so a sprite that a tween scales is rasterised a handful
// of times, not every frame), with a template's {{NAME}} placeholders filled first (from the
// sprite's parameters, else the defaults listed in the template's comment), and packed into atlas
// pages. A missing or broken file is logged once, naming it and what is wrong; the renderer then
// draws a magenta box in its place.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Atlas.h"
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
    };

    explicit ArtCache(RenderBackend& backend);

    /// The folder that holds art/ (scenes/ of the source tree by default). Clears the cache.
    void SetContentRoot(std::string dir);
    const std::string& contentRoot() const { return root_; }

    /// The picture of `sprite` rasterised for a draw of about `pixelsWide × pixelsHigh`, or nullptr
    /// when the art cannot be had (said once in the log). Transient — do not store the pointer.
    const Picture* Get(const Sprite& sprite, float pixelsWide, float pixelsHigh, uint64_t frame);
    /// The natural size in world units (SVG size / pixelsPerUnit); {1, 1} when unknown.
    Vector2 NaturalSize(const Sprite& sprite);
    /// Whether the sprite's file can be drawn (exists, is safe to open and has a size).
    bool Available(const Sprite& sprite);

    /// The raster size used for a draw needing `pixels` along its long side: 16 · 2^(k/4), at least 16, at most 4096.
    static int BucketSize(float pixels);

    /// Called at the start of every frame (drops atlas pages left over from a busy moment).
    void BeginFrame(uint64_t frame) { atlas_.Trim(frame); }

    /// Forgets every texture without destroying it (its backend is gone).
    void Abandon() {
        atlas_.Abandon();
        entries_.clear();
    }

    int rasterisations() const { return rasterisations_; }  // SVG rasterisations so far
    int hits() const { return hits_; }                      // draws served from the cache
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

    const File& Load(const std::string& asset);
    bool Rasterise(const Sprite& sprite, const File& file, int longSide, uint64_t frame, Entry& e);
    std::string FilledText(const Sprite& sprite, const File& file);
    void WarnOnce(const std::string& key, const std::string& message);

    RenderBackend& backend_;
    std::string root_;
    Atlas atlas_;
    std::unordered_map<std::string, File> files_;     // by asset name
    std::unordered_map<std::string, Entry> entries_;  // by sprite key and raster size
    std::unordered_set<std::string> warned_;          // messages already logged
    int rasterisations_ = 0;
    int hits_ = 0;
};

}  // namespace engine
