#include "engine/render/Atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kWhiteSize = 4;   // the white block in a shared page's corner
constexpr int kWhiteAt = 1;
constexpr int kFirstShelf = 8;  // shelves start below the white block
}  // namespace

Atlas::Atlas(RenderBackend& backend, Def def) : backend_(backend), def_(def) {}

Atlas::~Atlas() { Clear(); }

void Atlas::Clear() {
    for (Page& p : pages_) Drop(p);
    pages_.clear();
}

void Atlas::Drop(Page& p) {
    if (p.texture) backend_.DestroyTexture(p.texture);
    p.texture = 0;
    p.shelves.clear();
    ++p.generation;
}

void Atlas::Reset(Page& p) {
    p.heldIn = 0;
    p.shelves.clear();
    p.families.clear();
    p.bottom = p.solo ? 0 : kFirstShelf;
    ++p.generation;
}

int Atlas::NewPage(int width, int height, bool solo, const uint8_t* rgba, int pitch) {
    // A picture with a texture of its own fills it, so that one is made holding it.
    TextureId tex = rgba ? backend_.CreateTextureWith(width, height, rgba, pitch) : backend_.CreateTexture(width, height);
    if (!tex) return -1;
    int index = -1;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i].texture) { index = static_cast<int>(i); break; }
    if (index < 0) {
        index = static_cast<int>(pages_.size());
        pages_.push_back({});
    }
    Page& p = pages_[static_cast<size_t>(index)];
    p.texture = tex;
    p.width = width;
    p.height = height;
    p.solo = solo;
    Reset(p);
    if (!solo && backend_.NeedsPixels()) {
        std::vector<uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
        backend_.UpdateTexture(tex, {kWhiteAt, kWhiteAt, kWhiteSize, kWhiteSize}, white.data(), kWhiteSize * 4);
    }
    return index;
}

bool Atlas::Place(Page& p, int w, int h, int& x, int& y) {
    // The lowest shelf that takes the picture without wasting much height, else a new shelf.
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves) {
        if (s.height < h || s.height > h + h / 4 + 2 || s.x + w > p.width) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best && p.bottom + h <= p.height && w <= p.width) {
        p.shelves.push_back({p.bottom, h, 0});
        p.bottom += h;
        best = &p.shelves.back();
    }
    // No room for a new shelf: the lowest taller one with room takes it, rather than another page.
    if (!best) {
        for (Shelf& s : p.shelves)
            if (s.height >= h && s.x + w <= p.width && (!best || s.height < best->height)) best = &s;
        if (!best) return false;
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

void Atlas::Upload(Page& p, int x, int y, int w, int h, const uint8_t* rgba, int pitch, bool opaque) {
    // The picture goes up with its border, so nothing left from a recycled page bleeds into it
    // when it is sampled smoothly: transparent, or for an opaque picture its own edge repeated
    // (drawn without blending, a transparent border would darken its edges).
    int pad = p.solo ? 0 : def_.padding;
    int W = w + 2 * pad, H = h + 2 * pad;
    scratch_.assign(size_t(W) * size_t(H) * 4, 0);
    for (int row = 0; row < h; ++row)
        std::memcpy(&scratch_[(size_t(row + pad) * size_t(W) + size_t(pad)) * 4], rgba + size_t(row) * size_t(pitch), size_t(w) * 4);
    if (opaque && pad > 0) {
        for (int row = 0; row < H; ++row) {
            int from = std::clamp(row, pad, pad + h - 1);
            uint8_t* line = &scratch_[size_t(row) * size_t(W) * 4];
            if (from != row) std::memcpy(line, &scratch_[size_t(from) * size_t(W) * 4], size_t(W) * 4);
            for (int col = 0; col < pad; ++col) {
                std::memcpy(line + size_t(col) * 4, line + size_t(pad) * 4, 4);
                std::memcpy(line + size_t(pad + w + col) * 4, line + size_t(pad + w - 1) * 4, 4);
            }
        }
    }
    backend_.UpdateTexture(p.texture, {x - pad, y - pad, W, H}, scratch_.data(), W * 4);
}

bool Atlas::Insert(int width, int height, const uint8_t* rgba, int pitch, uint64_t frame, Slot& out,
                   const std::string& family, bool opaque) {
    out = {};
    if (width <= 0 || height <= 0) return false;
    int pad = def_.padding;
    int index = -1, x = 0, y = 0;
    bool solo = width > def_.maxItemWidth || height > def_.maxItemHeight ||
                width + 2 * pad > def_.pageSize || height + 2 * pad + kFirstShelf > def_.pageSize;
    bool pixels = rgba && backend_.NeedsPixels();
    if (solo) {
        index = NewPage(width, height, true, pixels ? rgba : nullptr, pitch);
        if (index < 0) return false;
    } else {
        int w = width + 2 * pad, h = height + 2 * pad;
        // Pages of the same family first, then any page with room.
        for (int pass = 0; pass < 2 && index < 0; ++pass) {
            for (size_t i = 0; i < pages_.size() && index < 0; ++i) {
                Page& p = pages_[i];
                if (!p.texture || p.solo) continue;
                bool kin = std::find(p.families.begin(), p.families.end(), family) != p.families.end();
                if ((pass == 0) == kin && Place(p, w, h, x, y)) index = static_cast<int>(i);
            }
        }
        if (index < 0 && FullPages() >= def_.maxPages) {
            // Recycle the page unused longest, unless every page is in use this very frame or
            // held for the live scene: then one more page is made (Trim takes it back later).
            // The low first page is a candidate only for a picture it can hold.
            Page* oldest = nullptr;
            for (Page& p : pages_)
                if (p.texture && !p.solo && !Held(p) && p.lastUsed < frame && (!oldest || p.lastUsed < oldest->lastUsed) &&
                    (!Low(p) || h + kFirstShelf <= p.height))
                    oldest = &p;
            if (oldest) {
                Reset(*oldest);
                ++recycled_;
                if (Place(*oldest, w, h, x, y)) index = static_cast<int>(oldest - pages_.data());
            }
        }
        if (index < 0) {
            // The first shared page is the low one, when the picture fits on it.
            int height = def_.pageSize;
            if (def_.firstPageHeight > 0 && def_.firstPageHeight < height && sharedPages() == 0 && h + kFirstShelf <= def_.firstPageHeight)
                height = def_.firstPageHeight;
            index = NewPage(def_.pageSize, height, false);
            if (index < 0) return false;
            if (!Place(pages_[size_t(index)], w, h, x, y)) return false;
        }
        x += pad;
        y += pad;
    }
    Page& p = pages_[size_t(index)];
    if (!solo && std::find(p.families.begin(), p.families.end(), family) == p.families.end()) p.families.push_back(family);
    if (pixels && !solo) Upload(p, x, y, width, height, rgba, pitch, opaque);
    p.lastUsed = frame;
    out.texture = p.texture;
    out.rect = {x, y, width, height};
    out.u0 = float(x) / float(p.width);
    out.v0 = float(y) / float(p.height);
    out.u1 = float(x + width) / float(p.width);
    out.v1 = float(y + height) / float(p.height);
    out.page = index;
    out.generation = p.generation;
    return true;
}

bool Atlas::Valid(const Slot& s) const {
    if (s.page < 0 || size_t(s.page) >= pages_.size()) return false;
    const Page& p = pages_[size_t(s.page)];
    return p.texture && p.texture == s.texture && p.generation == s.generation;
}

void Atlas::Touch(const Slot& s, uint64_t frame) {
    if (Valid(s)) pages_[size_t(s.page)].lastUsed = frame;
}

void Atlas::Hold(const Slot& s) {
    if (Valid(s)) pages_[size_t(s.page)].heldIn = holdRound_;
}

int Atlas::heldPages() const {
    int n = 0;
    for (const Page& p : pages_) n += p.texture && Held(p);
    return n;
}

uint32_t Atlas::Generation(TextureId texture) const {
    if (!texture) return 0;
    for (const Page& p : pages_)
        if (p.texture == texture) return p.generation;
    return 0;
}

bool Atlas::WhiteUV(TextureId texture, float& u, float& v) const {
    if (!texture) return false;
    for (const Page& p : pages_) {
        if (p.texture != texture) continue;
        if (p.solo) return false;
        u = (kWhiteAt + kWhiteSize * 0.5f) / float(p.width);
        v = (kWhiteAt + kWhiteSize * 0.5f) / float(p.height);
        return true;
    }
    return false;
}

void Atlas::Trim(uint64_t frame) {
    // Pages beyond the limits (made when everything was in use at once), oldest first, once they
    // have gone unused for a couple of seconds (dropping one still in use would only remake it).
    // Held pages stay: a hidden panel's art goes undrawn until the panel opens, and made again
    // then it would be rasterised on the very frame it shows.
    constexpr uint64_t kIdleFrames = 120;
    if (frame < kIdleFrames) return;
    uint64_t idleBefore = frame - kIdleFrames;
    // The low first page is never over the limit.
    auto trim = [&](bool solo, int limit) {
        int count = solo ? soloPages() : FullPages();
        while (count > limit) {
            Page* oldest = nullptr;
            for (Page& p : pages_)
                if (p.texture && p.solo == solo && !Low(p) && !Held(p) && p.lastUsed < idleBefore &&
                    (!oldest || p.lastUsed < oldest->lastUsed))
                    oldest = &p;
            if (!oldest) break;
            Drop(*oldest);
            ++recycled_;
            --count;
        }
    };
    trim(false, def_.maxPages);
    trim(true, def_.maxSolo);
}

int Atlas::sharedPages() const {
    int n = 0;
    for (const Page& p : pages_) n += p.texture && !p.solo;
    return n;
}

int Atlas::FullPages() const {
    int n = 0;
    for (const Page& p : pages_) n += p.texture && !p.solo && !Low(p);
    return n;
}

int Atlas::soloPages() const {
    int n = 0;
    for (const Page& p : pages_) n += p.texture && p.solo;
    return n;
}

}  // namespace engine
