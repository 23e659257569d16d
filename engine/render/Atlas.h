// Atlas pages: large textures that many small pictures share, so the art of a scene batches into
// few draw calls. A page fills shelf by shelf; when every page is full the one used least recently
// is cleared and reused, and its pictures are made again the next time they are drawn. Pictures
// too big to share get a texture of their own, dropped when they have not been drawn for a while.
// A picture the live scene asked for ahead (a hidden panel's) is held: neither dropped nor
// recycled however long it goes undrawn, until the next scene's asks begin.
// The first shared page may be lower than the rest (the first frame's few pictures fit in half a
// page, and the driver touches every byte of a new page): it comes on top of the page limit,
// which counts full pages, so the atlas holds as much as without it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Atlas {
public:
    struct Slot {
        TextureId texture = 0;  // 0: not placed
        PixelRect rect;         // the picture inside the texture, pixels
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the same as texture coordinates
        int page = -1;
        uint32_t generation = 0;  // the page's generation when placed (a cleared page invalidates it)
    };

    struct Def {
        int pageSize = 1024;       // width and height of a shared page, pixels
        int maxPages = 12;         // shared pages kept before the least recently used is recycled
        int maxItemWidth = 512;    // larger pictures get a texture of their own
        int maxItemHeight = 512;
        int maxSolo = 16;          // own textures kept before unused ones are dropped
        int padding = 2;           // transparent border around every picture (smooth sampling)
        int firstPageHeight = 0;   // the first shared page's height, when lower than pageSize (0: pageSize)
    };

    Atlas(RenderBackend& backend, Def def);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    /// Places a width × height picture and uploads it (`rgba` may be null: room only, for a
    /// backend that needs no pixels). Pages already holding pictures of the same `family` are
    /// tried first, so a family draws from as few pages as possible. False when no texture could be made.
    /// An `opaque` picture's border repeats its edge pixels, so it may be drawn without blending.
    bool Insert(int width, int height, const uint8_t* rgba, int pitch, uint64_t frame, Slot& out,
                const std::string& family = {}, bool opaque = false);
    /// Whether a slot still holds its picture (its page was not recycled).
    bool Valid(const Slot& s) const;
    /// Marks the slot's page as used in `frame` (recycling takes the page unused longest).
    void Touch(const Slot& s, uint64_t frame);
    /// Keeps the slot's page (and so its picture) from being dropped or recycled until
    /// ReleaseHolds: art the live scene will show, asked for before it is drawn.
    void Hold(const Slot& s);
    /// Lets every held page go back to the usual rules (a new scene is about to ask for its art).
    void ReleaseHolds() { ++holdRound_; }
    int heldPages() const;
    /// What a texture holds now: its page's generation (changed whenever the page is cleared or
    /// reused); 0 when the texture is not one of this atlas's.
    uint32_t Generation(TextureId texture) const;
    /// Texture coordinates of a white texel on a shared page, so plain rectangles batch with art.
    bool WhiteUV(TextureId texture, float& u, float& v) const;
    /// Drops pages beyond the limits that have gone unused for a while (called once a frame).
    void Trim(uint64_t frame);
    /// Drops every page and its texture.
    void Clear();
    /// Drops every page and takes new sizes and limits.
    void Reset(Def def) {
        Clear();
        def_ = def;
    }
    /// Forgets every page without destroying its texture (the backend that made them is gone).
    void Abandon() { pages_.clear(); }

    int sharedPages() const;  // the low first page counted too
    int soloPages() const;
    uint64_t recycled() const { return recycled_; }  // pages cleared for reuse so far

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        TextureId texture = 0;  // 0: a free entry
        int width = 0, height = 0;
        bool solo = false;
        std::vector<Shelf> shelves;
        int bottom = 0;  // first row no shelf uses
        uint64_t lastUsed = 0;
        uint64_t heldIn = 0;  // the hold round it was last held in (held while that is the current one)
        uint32_t generation = 1;
        std::vector<std::string> families;  // families with pictures on this page
    };

    int NewPage(int width, int height, bool solo, const uint8_t* rgba = nullptr, int pitch = 0);
    bool Place(Page& p, int w, int h, int& x, int& y);
    void Reset(Page& p);
    void Drop(Page& p);
    void Upload(Page& p, int x, int y, int w, int h, const uint8_t* rgba, int pitch, bool opaque);
    bool Held(const Page& p) const { return p.heldIn == holdRound_; }
    bool Low(const Page& p) const { return !p.solo && p.height < def_.pageSize; }
    int FullPages() const;  // shared pages of the full size: what the page limit counts

    RenderBackend& backend_;
    Def def_;
    std::vector<Page> pages_;
    uint64_t recycled_ = 0;
    uint64_t holdRound_ = 1;  // pages held in this round are held
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
