// The renderer's kept textures: the static background (made strip by strip, moved whole while
// the picture shakes) and what lies beneath a panel's dim with the card over it (still or popping
// in). Which parts of a kept texture to draw again is KeptLayer's to say; here they are drawn.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------- kept textures

uint32_t Renderer::TextureGeneration(TextureId texture) {
    if (!texture) return 0;
    uint32_t g = art_->atlas().Generation(texture);
    return g ? g : text_->atlas().Generation(texture);
}

uint64_t Renderer::ItemHash(const Item& it, uint64_t h, bool rounded) {
    // FNV-1a over what the draw would put on screen: its texture (and what the page holds), clip,
    // corners, colours and texture coordinates. `rounded`: its corners to 1/16 of a pixel and its
    // texture coordinates to 2^-14 (1/16 of a texel of a page), for a draw scaled back to rest
    // (a kept card that popped in), whose rounding from one frame's scale and the next's is no change.
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    uint32_t gen = TextureGeneration(it.texture);
    mix(&it.texture, sizeof it.texture);
    mix(&gen, sizeof gen);
    mix(&it.clip, sizeof it.clip);
    if (!rounded) mix(&vertices_[size_t(it.firstVertex)], sizeof(RenderVertex) * size_t(it.vertexCount));
    for (int i = 0; rounded && i < it.vertexCount; ++i) {
        const RenderVertex& v = vertices_[size_t(it.firstVertex + i)];
        const int32_t n[8] = {int32_t(std::lround(v.x * 16)), int32_t(std::lround(v.y * 16)), int32_t(std::lround(v.u * 16384)),
                              int32_t(std::lround(v.v * 16384)), v.r, v.g, v.b, v.a};
        mix(n, sizeof n);
    }
    for (int i = 0; i < it.indexCount; ++i) {
        int local = indices_[size_t(it.firstIndex + i)] - it.firstVertex;
        mix(&local, sizeof local);
    }
    return h;
}

void Renderer::KeptDraws(size_t from, size_t to, std::vector<KeptLayer::Draw>& out) {
    // What kept_[from, to) put on screen and where, as a kept texture is told it.
    out.clear();
    for (size_t k = from; k < to; ++k) {
        const Item& it = items_[size_t(kept_[k])];
        out.push_back({ItemHash(it, kHashSeed), Bounds(it, false)});
    }
}

bool Renderer::DrawInto(TextureId& texture, PixelSize& size, const KeptLayer::Plan& plan, PixelRect ground, double& pixels,
                        const std::function<void(const std::vector<PixelRect>&)>& draw) {
    // A kept texture (made when missing) gets the plan's areas drawn again: cleared as the frame
    // is (but for `ground`, where the draws paint every pixel opaque), then drawn into — all of
    // them at once, in pieces that do not overlap, so a frame that changes many small places
    // costs a few draw calls, not a few a place. False when there is no texture to draw into.
    if (!SurfaceTarget(texture, size)) return false;
    if (plan.redraw.empty()) return true;
    Flush();  // what is batched so far goes to the screen, not into the texture
    if (!backend_->SetTarget(texture)) return false;
    targetShift_ = TargetShift();
    std::vector<PixelRect> areas, clears;
    for (const PixelRect& area : plan.redraw)
        for (const PixelRect& piece : KeptLayer::Without(area, areas)) {
            areas.push_back(piece);
            pixels += double(piece.w) * piece.h;
        }
    for (const PixelRect& area : areas)
        for (const PixelRect& r : KeptLayer::Around(area, ground)) clears.push_back(r);
    PlainRects(clears, frameClear_);
    draw(areas);
    targetShift_ = 0;
    backend_->SetTarget(0);
    backendClipSet_ = false;
    return true;
}

float Renderer::TargetShift() const {
    // OpenGL draws into a texture upside down to the screen, so an edge lying exactly on a row of
    // pixel centres would fall on the other side of the fill rule there (a row of a picture's rim
    // missing or doubled). Nudged down by the rasteriser's finest step it falls as on the screen.
    const std::string name = backend_->Name();
    return name == "opengl" || name == "opengles2" ? 1.f / 256 : 0.f;
}

bool Renderer::SurfaceTarget(TextureId& texture, PixelSize& size) {
    // A texture to draw into of the surface's size, made again when the surface has changed.
    PixelSize out = backend_->OutputSize();
    if (texture && !(size == out)) {
        backend_->DestroyTexture(texture);
        texture = 0;
    }
    if (!texture) {
        texture = backend_->CreateTargetTexture(out.width, out.height);
        size = out;
    }
    return texture != 0;
}

int Renderer::PrepareBackground(size_t statics) {
    // The leading static draws, kept in their texture once they hold (nearly) still from one frame
    // to the next: made a strip a frame, then only the places of draws that changed are drawn
    // again (a background that moves is drawn directly). Returns the rows that hold them.
    if (!keepBackground || statics == 0 || !backend_->NeedsPixels()) {
        backgroundLayer_.Reset();
        return 0;
    }
    if (!(frameClear_ == backgroundClear_)) backgroundLayer_.Reset();  // the texture's ground is the clear
    backgroundClear_ = frameClear_;
    std::vector<KeptLayer::Draw> draws;
    BackgroundDraws(statics, draws);
    // A strip costs its share of the screen over a frame drawn directly: as large as the last
    // frames' fill leaves room under 1.5 screens (a light scene is kept again within a few frames
    // of a shake), and where there is little room 1/16 of it, the first ones shorter still.
    const double room = std::clamp(1.5 - *std::max_element(lastFills_.begin(), lastFills_.end()), 1.0 / 16, 1.0 / 2);
    backgroundLayer_.strips = int(std::ceil(1 / room));
    backgroundLayer_.ramp = backgroundLayer_.strips >= 16 ? 8 : 1;
    KeptLayer::Plan plan = backgroundLayer_.Next(draws, {}, backend_->OutputSize());
    if (!plan.use) return 0;
    // The texture holds the world's draws where they lie still: on a shaken frame, those drawn
    // into it are copies moved back (a changed counter in the top bar while the picture shakes).
    const size_t base = items_.size();
    std::vector<int> items(kept_.begin(), kept_.begin() + long(statics));
    if ((shakeX_ != 0 || shakeY_ != 0) && !plan.redraw.empty())
        for (int& i : items) i = StillCopy(i);
    const Item& first = items_[size_t(items.front())];  // the sky, as a rule: it needs no clear under it
    const PixelRect ground = first.hasCover ? Bounds(first, true) : PixelRect{};
    const bool drawn = DrawInto(background_, backgroundSize_, plan, ground, backgroundPixels_,
                                [&](const std::vector<PixelRect>& areas) { DrawClipped(items, areas); });
    items_.resize(base);
    if (!drawn) {
        backgroundLayer_.Reset();
        return 0;
    }
    if (!plan.redraw.empty()) ++backgroundRedraws_;
    return plan.rows;
}

void Renderer::BackgroundDraws(size_t statics, std::vector<KeptLayer::Draw>& out) {
    // The static draws as the background layer is told them: on a shaken frame the world's as
    // they would lie still, so a shake alone changes none of them.
    KeptDraws(0, statics, out);
    if (shakeX_ == 0 && shakeY_ == 0) return;
    for (size_t k = 0; k < statics; ++k)
        if (size_t i = size_t(kept_[k]); i < worldEnd_) out[k] = {still_[i].hash, still_[i].bounds};
}

int Renderer::StillCopy(int item) {
    // A copy of a world draw of a shaken frame where it lies still (a draw of the canvas as it is).
    if (size_t(item) >= worldEnd_) return item;
    Item it = items_[size_t(item)];
    const float dx = float(shakeX_), dy = float(shakeY_);
    const int first = static_cast<int>(vertices_.size());
    for (int v = 0; v < it.vertexCount; ++v) {
        RenderVertex p = vertices_[size_t(it.firstVertex + v)];
        p.x -= dx, p.y -= dy;
        vertices_.push_back(p);
    }
    const int firstIndex = static_cast<int>(indices_.size());
    for (int k = 0; k < it.indexCount; ++k) indices_.push_back(indices_[size_t(it.firstIndex + k)] - it.firstVertex + first);
    it.firstVertex = first, it.firstIndex = firstIndex;
    it.x0 -= dx, it.x1 -= dx, it.cx0 -= dx, it.cx1 -= dx;
    it.y0 -= dy, it.y1 -= dy, it.cy0 -= dy, it.cy1 -= dy;
    it.clip = still_[size_t(item)].clip;
    items_.push_back(it);
    return static_cast<int>(items_.size() - 1);
}

void Renderer::ShakenBackground(size_t statics, int rows) {
    // The camera shakes: the world's still draws all lie moved by the shake from where the
    // texture holds them, so its rows are blitted moved by as much, unblended. What that leaves
    // wrong is the screen-fixed still parts of the canvas (the top bar, the counters), both where
    // they are and where the moved texture shows them, and the strips the move uncovers. Within
    // the opaque inside of such a part (most of the top bar) the texture is right where it
    // stands, since nothing of the world shows through: blitted there as it is. The rest is drawn
    // directly. As BlitBackground, nothing goes under the largest opaque cover of the frame.
    const PixelRect screen{0, 0, backgroundSize_.width, backgroundSize_.height};
    const PixelRect made{0, 0, screen.w, std::min(rows, screen.h)};
    const PixelRect shown = KeptLayer::Intersect({shakeX_, shakeY_, made.w, made.h}, screen);
    const PixelRect hole = HoleInside();
    const int ax = std::abs(shakeX_), ay = std::abs(shakeY_);
    std::vector<PixelRect> fixed, inside = {hole};
    for (size_t k = 0; k < statics; ++k) {
        if (size_t(kept_[k]) < worldEnd_) continue;
        const Item& it = items_[size_t(kept_[k])];
        const PixelRect r = Bounds(it, false);
        if (r.w <= 0 || r.h <= 0) continue;
        KeptLayer::AddPlace(fixed, {std::min(r.x, r.x + shakeX_), std::min(r.y, r.y + shakeY_), r.w + ax, r.h + ay});
        const PixelRect c = it.hasCover ? KeptLayer::Intersect(Bounds(it, true), made) : PixelRect{};
        if (double(c.w) * c.h >= double(screen.w) * screen.h / 64)  // a few large ones: each costs pieces to draw round
            for (const PixelRect& piece : KeptLayer::Without(c, inside)) inside.push_back(piece);
    }
    RenderVertex white;
    Blit(background_, backgroundSize_, {inside.begin() + 1, inside.end()}, white, false);
    std::vector<PixelRect> cut = fixed;
    cut.push_back(hole);
    Blit(background_, backgroundSize_, KeptLayer::Without(shown, cut), white, false, shakeX_, shakeY_);
    cut = inside;
    cut.push_back(shown);
    std::vector<PixelRect> direct = KeptLayer::Without(screen, cut);
    cut.pop_back();
    for (const PixelRect& f : fixed)
        for (const PixelRect& r : KeptLayer::Without(KeptLayer::Intersect(f, shown), cut)) direct.push_back(r);
    std::vector<int> items(kept_.begin(), kept_.begin() + long(statics));
    DrawClipped(items, direct);
}

// ---------------------------------------------------------------- what lies beneath a dim

int Renderer::FindDim(size_t statics) const {
    // The last plain translucent layer of one colour over the whole surface: a panel's backdrop.
    const float w = fit_.pixelWidth, h = fit_.pixelHeight;
    const PixelRect screen = clips_.empty() ? PixelRect{} : clips_.front();
    for (size_t k = kept_.size(); k-- > statics;) {
        const Item& it = items_[size_t(kept_[k])];
        if (it.texture != 0 || it.isStatic || it.vertexCount == 0 || !(it.clip == screen)) continue;
        if (it.x0 > 0.5f || it.y0 > 0.5f || it.x1 < w - 0.5f || it.y1 < h - 0.5f) continue;
        const RenderVertex& c = vertices_[size_t(it.firstVertex)];
        if (c.a == 0 || c.a == 255) continue;
        bool flat = true;
        for (int i = 1; i < it.vertexCount && flat; ++i) {
            const RenderVertex& v = vertices_[size_t(it.firstVertex + i)];
            flat = v.r == c.r && v.g == c.g && v.b == c.b && v.a == c.a;
        }
        if (flat) return static_cast<int>(k);
    }
    return -1;
}

PixelRect Renderer::Bounds(const Item& it, bool inside) const {
    // Where a draw paints (or, `inside`, its cover), within its clip, in whole pixels: those it
    // may touch, or those wholly inside.
    float x0 = inside ? it.cx0 : it.x0, y0 = inside ? it.cy0 : it.y0, x1 = inside ? it.cx1 : it.x1, y1 = inside ? it.cy1 : it.y1;
    x0 = std::max(x0, float(it.clip.x)), y0 = std::max(y0, float(it.clip.y));
    x1 = std::min(x1, float(it.clip.x + it.clip.w)), y1 = std::min(y1, float(it.clip.y + it.clip.h));
    auto lo = [inside](float v) { return int(inside ? std::ceil(v) : std::floor(v)); };
    auto hi = [inside](float v) { return int(inside ? std::floor(v) : std::ceil(v)); };
    PixelRect r{lo(x0), lo(y0), 0, 0};
    r.w = hi(x1) - r.x, r.h = hi(y1) - r.y;
    PixelSize out = backend_->OutputSize();
    return KeptLayer::Intersect(r, {0, 0, out.width, out.height});
}

PixelRect Renderer::DrawUnderDim(size_t statics, int dim, bool background) {
    // The draws beneath a full-screen dim, then the dim. Kept in their own texture once they hold
    // still (KeptLayer), and shown from it in one layer blended over the dim's colour:
    // texture × (1 − a) + dim × a is the dim drawn over it, so nothing a player sees changes,
    // while the dim fades too. Drawn directly otherwise, where the dim over the background alone
    // is the same one layer. The card's opaque inside hides its part of all of it.
    PixelSize out = backend_->OutputSize();
    PixelRect hole;
    for (size_t k = size_t(dim) + 1; k < kept_.size(); ++k) {
        const Item& it = items_[size_t(kept_[k])];
        if (!it.hasCover) continue;
        PixelRect r = Bounds(it, true);
        if (double(r.w) * r.h > double(hole.w) * hole.h) hole = r;
    }
    std::vector<KeptLayer::Draw> draws;
    KeptDraws(0, size_t(dim), draws);
    beneathCovers_.clear();
    const double screen = double(out.width) * out.height;
    for (size_t k = statics; k < size_t(dim); ++k) {
        const Item& it = items_[size_t(kept_[k])];
        if (!it.hasCover) continue;
        PixelRect c = Bounds(it, true);
        if (double(c.w) * c.h >= screen / 64 && beneathCovers_.size() < 4) beneathCovers_.push_back(c);
    }
    const Item& d = items_[size_t(kept_[size_t(dim)])];
    const RenderVertex c = vertices_[size_t(d.firstVertex)];
    // The places of the draws over the bare background are made on the frame they are first kept.
    // Where the background comes from its texture, the bare background costs one layer whether it
    // is shown from there or from this texture: no strips then, only the places.
    beneath_.strips = background ? 0 : 16;
    KeptLayer::Plan plan = beneath_.Next(draws, hole, out, statics);
    // With the background from its texture every pixel is painted opaque: nothing to clear first.
    const PixelRect ground = background ? PixelRect{0, 0, out.width, out.height} : PixelRect{};
    if (plan.use && !DrawInto(beneathTexture_, beneathSize_, plan, ground, beneathPixels_,
                              [&](const std::vector<PixelRect>& areas) { DrawBeneath(statics, dim, background, areas); })) {
        beneath_.Reset();
        plan = {};
    }
    beneathFrames_ += plan.use;
    for (const PixelRect& r : plan.redraw)
        if (KeptLayer::Intersect(r, hole).w > 0) card_.Reset();  // the card's part of the texture was drawn over

    if (!plan.use && !background) {
        DrawItems(kept_, 0, size_t(dim) + 1);  // nothing to fold the dim into
        return hole;
    }
    // The dim's colour is the clear; the texture goes over it at the rest of the alpha.
    backend_->ClearTarget(Color((c.r + 0.5f) / 255, (c.g + 0.5f) / 255, (c.b + 0.5f) / 255, 1));
    RenderVertex rest;
    rest.a = uint8_t(255 - c.a);
    if (plan.use) {
        std::vector<PixelRect> shown = KeptLayer::Around({0, 0, out.width, plan.rows}, hole);
        for (const PixelRect& place : plan.places)
            for (const PixelRect& r : KeptLayer::Around(place, hole)) shown.push_back(r);
        Blit(beneathTexture_, out, shown, rest, true);
    }
    // What is not made yet: drawn directly. Where nothing but the background lies under the dim,
    // the background goes over the dim's colour in the same blend; elsewhere both are drawn.
    const PixelRect below{0, plan.rows, out.width, out.height - plan.rows};
    if (below.h <= 0) return hole;
    std::vector<PixelRect> places, bare;
    for (const PixelRect& part : KeptLayer::Without(below, plan.places)) {
        if (!background) {
            places.push_back(part);
            continue;
        }
        // Joined within one part, so no place reaches into what the texture shows.
        std::vector<PixelRect> inPart;
        for (size_t k = statics; k < size_t(dim); ++k) KeptLayer::AddPlace(inPart, KeptLayer::Intersect(draws[k].bounds, part));
        inPart.push_back(hole);
        for (const PixelRect& r : KeptLayer::Without(part, inPart)) bare.push_back(r);
        inPart.pop_back();
        places.insert(places.end(), inPart.begin(), inPart.end());
    }
    if (!bare.empty()) Blit(background_, backgroundSize_, bare, rest, true);
    for (const PixelRect& place : places) {
        for (const PixelRect& area : KeptLayer::Around(place, hole)) {
            if (!background) PlainRects({area}, frameClear_);
            DrawBeneath(statics, dim, background, {area});
            DrawClipped({kept_[size_t(dim)]}, {area});
        }
    }
    return hole;
}

void Renderer::KeepCard(size_t dim, PixelRect hole) {
    // Over the dim, a panel's card paints its inside (the hole) opaque, and what lies wholly on
    // it — labels, counters, buttons — is drawn there every frame though it holds still. Those
    // draws are kept in the beneath texture's part under the card (which that layer never
    // holds) and shown in one unblended blit in the card inside's place. A draw on the card is
    // kept only when nothing drawn after the inside and not kept paints where it lies, so every
    // pixel still gets its draws in order; what moves (a pulsing star on the card's edge) is
    // drawn directly over the blit, as before.
    PixelSize out = backend_->OutputSize();
    const double screen = double(out.width) * out.height;
    if (!keepCard || double(hole.w) * hole.h < screen / 16) {
        card_.Reset();
        return;
    }
    auto within = [](const PixelRect& outer, const PixelRect& r) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
    };
    // The card's inside: an opaque draw that paints the whole hole (or all of it but a part a
    // later opaque picture paints, as the wheel's face).
    size_t at = dim + 1;
    for (; at < kept_.size(); ++at) {
        const Item& it = items_[size_t(kept_[at])];
        if (it.opaque && (it.cardInside || it.rect) && within(Bounds(it, false), hole)) break;
    }
    if (at >= kept_.size()) {
        card_.Reset();
        scaledCard_.Reset();
        lastCardScale_ = 0;
        return;
    }
    // A card whose scale changes from one frame to the next (popping in) is kept at its resting
    // size in a texture of its own; once it holds still it is kept as it is drawn, as a card that
    // appears still is (that texture was drawn from the pop-in's rasters, and a still card is
    // shown exactly as drawn).
    const int group = items_[size_t(kept_[at])].group;
    const float scale = group >= 0 ? groups_[size_t(group)].scale : 1;
    const bool growing = group >= 0 && scale != lastCardScale_;
    lastCardScale_ = scale;
    if (keepScaledCard && growing) {
        card_.Reset();
        KeepScaledCard(dim, hole, at);
        return;
    }
    scaledCard_.Reset();
    SplitCard(at, hole, -1);
    if (!SurfaceTarget(beneathTexture_, beneathSize_)) {
        card_.Reset();
        return;
    }
    if (beneathTexture_ != cardTexture_ || !(hole == cardHole_)) card_.Reset();
    cardTexture_ = beneathTexture_;
    cardHole_ = hole;
    std::vector<KeptLayer::Draw> draws;
    for (int i : cardItems_) {
        const Item& it = items_[size_t(i)];
        PixelRect b = Bounds(it, false);
        b.x -= hole.x, b.y -= hole.y;  // the layer's rows are the hole's
        draws.push_back({ItemHash(it, 1469598103934665603ull), b});
    }
    KeptLayer::Plan plan = card_.Next(draws, {}, {hole.w, hole.h});
    if (!plan.use) return;
    for (PixelRect& r : plan.redraw) r.x += hole.x, r.y += hole.y;
    // The inside paints every pixel of what is drawn again: nothing to clear first.
    if (!DrawInto(beneathTexture_, beneathSize_, plan, {0, 0, out.width, out.height}, cardPixels_,
                  [&](const std::vector<PixelRect>& areas) { DrawClipped(cardItems_, areas); })) {
        card_.Reset();
        return;
    }
    ++cardFrames_;
    ShowCard(dim, at, hole, beneathTexture_, {hole.x, hole.y, hole.w, plan.rows}, [&](float x, float y) {
        return Vector2{x / float(out.width), y / float(out.height)};
    }, false);
}

void Renderer::ShowCard(size_t dim, size_t at, PixelRect hole, TextureId texture, PixelRect made, const std::function<Vector2(float, float)>& uv, bool solid) {
    // The card's draws from the inside on become the blit of the rows of it made (each corner's
    // place in `texture` from `uv`), then — while the rest is not made — the same draws clipped to
    // the rows below, then the draws not kept, in their order.
    const PixelRect unmade{hole.x, made.y + made.h, hole.w, hole.y + hole.h - made.y - made.h};
    std::vector<int> tail(kept_.begin() + long(dim) + 1, kept_.begin() + long(at));
    if (made.h > 0) {
        Item blit;
        blit.texture = texture;
        blit.firstVertex = static_cast<int>(vertices_.size());
        blit.vertexCount = 4;
        blit.firstIndex = static_cast<int>(indices_.size());
        blit.indexCount = 6;
        blit.clip = clips_.front();
        blit.x0 = float(made.x), blit.y0 = float(made.y), blit.x1 = float(made.x + made.w), blit.y1 = float(made.y + made.h);
        blit.opaque = blit.rect = true;
        blit.solid = solid;
        for (int k = 0; k < 4; ++k) {
            RenderVertex v;
            v.x = k & 1 ? blit.x1 : blit.x0;
            v.y = k & 2 ? blit.y1 : blit.y0;
            const Vector2 t = uv(v.x, v.y);
            v.u = t.x, v.v = t.y;
            vertices_.push_back(v);
        }
        for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(blit.firstVertex + k);
        items_.push_back(blit);
        tail.push_back(static_cast<int>(items_.size() - 1));
    }
    if (unmade.h > 0) {
        for (int i : cardItems_) {
            Item& it = items_[size_t(i)];
            if (KeptLayer::Intersect(Bounds(it, false), unmade).w <= 0) continue;
            it.clip = KeptLayer::Intersect(it.clip, unmade);
            tail.push_back(i);
        }
    }
    tail.insert(tail.end(), cardRest_.begin(), cardRest_.end());
    kept_.resize(dim + 1);
    kept_.insert(kept_.end(), tail.begin(), tail.end());
}

void Renderer::KeepScaledCard(size_t dim, PixelRect hole, size_t at) {
    // While a card pops in every draw on it moves, so nothing of it could be kept: each frame drew
    // its inside and contents again, scaled, blended over one another. Scaled back about the
    // group's pivot they are the same draws from frame to frame — the card at its resting size —
    // so they are kept at that size in a texture of their own (a KeptLayer of its own, made in sixteen
    // strips, the rows not made yet drawn directly) and shown in one unblended quad, scaled to the
    // card's size of the frame by the GPU's smooth sampling, in the inside's place. What the kept
    // draws leave out (a pulsing star on the card's edge) is drawn over it as before.
    const Item in = items_[size_t(kept_[at])];
    const Group g = groups_[size_t(in.group)];
    const PixelSize out = backend_->OutputSize();
    auto drawDirectly = [this] { scaledCard_.Reset(); };
    if (!(g.scale >= 0.25f && g.scale <= 4) || !(in.cardInside || in.hasCover) || in.vertexCount < 3) return drawDirectly();
    // The inside's texture coordinates as they follow x and y (upright art), from its corners.
    const RenderVertex* q = &vertices_[size_t(in.firstVertex)];
    auto sum = [](const RenderVertex& l, const RenderVertex& r) { return l.x + l.y < r.x + r.y; };
    const RenderVertex a = *std::min_element(q, q + in.vertexCount, sum), b = *std::max_element(q, q + in.vertexCount, sum);
    if (!(b.x > a.x && b.y > a.y)) return drawDirectly();
    const float du = (b.u - a.u) / (b.x - a.x), dv = (b.v - a.v) / (b.y - a.y);
    for (int k = 0; k < in.vertexCount; ++k)
        if (std::fabs(a.u + (q[k].x - a.x) * du - q[k].u) > 1e-4f || std::fabs(a.v + (q[k].y - a.y) * dv - q[k].v) > 1e-4f)
            return drawDirectly();
    // Resting space: x_rest = pivot + (x - pivot) / scale; the inside's cover there (steady from
    // frame to frame but for rounding, hence the 1/64), and a texel more all round, so smooth
    // sampling at the inside's edges finds only what the inside paints.
    auto rest = [&g](float v, float pivot) { return pivot + (v - pivot) / g.scale; };
    auto snap = [](float v) { return std::round(v * 64) / 64; };
    const float c0x = snap(rest(in.cx0, g.pivot.x)), c0y = snap(rest(in.cy0, g.pivot.y));
    const float c1x = snap(rest(in.cx1, g.pivot.x)), c1y = snap(rest(in.cy1, g.pivot.y));
    PixelRect area{int(std::floor(c0x)) - 1, int(std::floor(c0y)) - 1, 0, 0};
    area.w = int(std::ceil(c1x)) + 1 - area.x, area.h = int(std::ceil(c1y)) + 1 - area.y;
    if (area.w <= 0 || area.h <= 0 || !(KeptLayer::Intersect(area, {0, 0, out.width, out.height}) == area)) return drawDirectly();
    if (!(area == scaledArea_)) scaledCard_.Reset();
    scaledArea_ = area;

    SplitCard(at, hole, in.group);
    // The inside at its resting size: its edge colours carried out to the extra texels, then
    // exactly where it lies.
    auto quad = [&](float x0, float y0, float x1, float y1, float u0x, float u0y, float u1x, float u1y) {
        Item it = in;
        it.firstVertex = static_cast<int>(vertices_.size());
        it.vertexCount = 4;
        it.firstIndex = static_cast<int>(indices_.size());
        it.indexCount = 6;
        it.x0 = x0, it.y0 = y0, it.x1 = x1, it.y1 = y1;
        it.opaque = it.rect = it.solid = true;  // written as it is, however thin
        it.hasCover = it.cardInside = false;
        it.cutOut = {};
        it.clip = {0, 0, out.width, out.height};
        for (int k = 0; k < 4; ++k) {
            RenderVertex v = a;
            v.x = k & 1 ? x1 : x0, v.y = k & 2 ? y1 : y0;
            // the screen point this resting point is drawn at, and the inside's coordinates there
            const float sx = g.pivot.x + ((k & 1 ? u1x : u0x) - g.pivot.x) * g.scale;
            const float sy = g.pivot.y + ((k & 2 ? u1y : u0y) - g.pivot.y) * g.scale;
            v.u = a.u + (sx - a.x) * du, v.v = a.v + (sy - a.y) * dv;
            vertices_.push_back(v);
        }
        for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(it.firstVertex + k);
        items_.push_back(it);
        return static_cast<int>(items_.size() - 1);
    };
    // The extra texels: four thin bands round it, the inside stretched over them.
    const float ax0 = float(area.x), ay0 = float(area.y), ax1 = float(area.x + area.w), ay1 = float(area.y + area.h);
    auto stretchX = [&](float x) { return c0x + (x - ax0) * (c1x - c0x) / (ax1 - ax0); };
    auto stretchY = [&](float y) { return c0y + (y - ay0) * (c1y - c0y) / (ay1 - ay0); };
    const float ix0 = std::ceil(c0x), iy0 = std::ceil(c0y), ix1 = std::floor(c1x), iy1 = std::floor(c1y);
    std::vector<int> resting;
    for (const auto& band : {std::array<float, 4>{ax0, ay0, ax1, iy0}, std::array<float, 4>{ax0, iy1, ax1, ay1},
                             std::array<float, 4>{ax0, iy0, ix0, iy1}, std::array<float, 4>{ix1, iy0, ax1, iy1}})
        resting.push_back(quad(band[0], band[1], band[2], band[3], stretchX(band[0]), stretchY(band[1]), stretchX(band[2]), stretchY(band[3])));
    resting.push_back(quad(c0x, c0y, c1x, c1y, c0x, c0y, c1x, c1y));
    for (size_t k = 1; k < cardItems_.size(); ++k) resting.push_back(RestingCopy(cardItems_[k], g, {0, 0, out.width, out.height}));
    std::vector<KeptLayer::Draw> draws;
    for (int i : resting) {
        PixelRect bounds = Bounds(items_[size_t(i)], false);
        bounds.x -= area.x, bounds.y -= area.y;  // the layer's rows are the area's
        draws.push_back({ItemHash(items_[size_t(i)], 1469598103934665603ull, true), KeptLayer::Intersect(bounds, {0, 0, area.w, area.h})});
    }
    KeptLayer::Plan plan = scaledCard_.Next(draws, {}, {area.w, area.h});
    if (!plan.use) return;
    for (PixelRect& r : plan.redraw) r.x += area.x, r.y += area.y;
    // The inside paints every pixel of the area: nothing to clear first.
    const TextureId had = scaledTexture_;
    if (!DrawInto(scaledTexture_, scaledSize_, plan, {0, 0, out.width, out.height}, scaledCardPixels_,
                  [&](const std::vector<PixelRect>& areas) { DrawClipped(resting, areas); }))
        return drawDirectly();
    if (scaledTexture_ != had) backend_->SmoothTarget(scaledTexture_);  // it is shown scaled
    ++scaledCardFrames_;
    // Screen rows whose smooth samples lie wholly in the rows made come from the texture; the
    // rest of the inside, and what lies on it there, is drawn directly.
    int split = hole.y + hole.h;
    if (plan.rows < area.h) {
        const float last = g.pivot.y + (float(area.y + plan.rows) - 0.5f - g.pivot.y) * g.scale - 0.5f;
        split = std::clamp(int(std::floor(last)) + 1, hole.y, hole.y + hole.h);
    }
    ShowCard(dim, at, hole, scaledTexture_, {hole.x, hole.y, hole.w, split - hole.y}, [&](float x, float y) {
        return Vector2{rest(x, g.pivot.x) / float(scaledSize_.width), rest(y, g.pivot.y) / float(scaledSize_.height)};
    }, true);
}

int Renderer::RestingCopy(int item, const Group& g, PixelRect clip) {
    // A draw of a scaled group as it would be at the group's own size: scaled back about its pivot.
    Item it = items_[size_t(item)];
    auto back = [&g](float v, float pivot) { return pivot + (v - pivot) / g.scale; };
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < it.vertexCount; ++i) {
        RenderVertex v = vertices_[size_t(it.firstVertex + i)];
        v.x = back(v.x, g.pivot.x), v.y = back(v.y, g.pivot.y);
        vertices_.push_back(v);
    }
    const int firstIndex = static_cast<int>(indices_.size());
    for (int i = 0; i < it.indexCount; ++i) indices_.push_back(indices_[size_t(it.firstIndex + i)] - it.firstVertex + first);
    it.firstVertex = first, it.firstIndex = firstIndex;
    it.x0 = back(it.x0, g.pivot.x), it.x1 = back(it.x1, g.pivot.x), it.y0 = back(it.y0, g.pivot.y), it.y1 = back(it.y1, g.pivot.y);
    it.cx0 = back(it.cx0, g.pivot.x), it.cx1 = back(it.cx1, g.pivot.x), it.cy0 = back(it.cy0, g.pivot.y), it.cy1 = back(it.cy1, g.pivot.y);
    it.clip = clip;
    it.cutOut = {};
    items_.push_back(it);
    return static_cast<int>(items_.size() - 1);
}

void Renderer::SplitCard(size_t at, PixelRect hole, int group) {
    // The card's inside (kept_[at]) and the draws after it that lie wholly on it, into cardItems_
    // when none of the draws after the inside left out paints where they lie, so every pixel
    // still gets its draws in order; the others into cardRest_. With a `group`, only its draws
    // within the screen's clip are kept (what is drawn at another scale cannot be scaled back).
    auto within = [](const PixelRect& outer, const PixelRect& r) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
    };
    cardItems_.assign(1, kept_[at]);
    cardRest_.clear();
    for (size_t k = at + 1; k < kept_.size(); ++k) {
        const Item& it = items_[size_t(kept_[k])];
        const PixelRect b = Bounds(it, false);
        bool keep = b.w > 0 && b.h > 0 && within(hole, b) && (group < 0 || (it.group == group && it.clip == clips_.front()));
        for (size_t n = 0; keep && n < cardRest_.size(); ++n) {
            const Item& other = items_[size_t(cardRest_[n])];
            const PixelRect o = KeptLayer::Intersect(Bounds(other, false), b);
            keep = o.w <= 0 || within(other.cutOut, o);  // paints none of it (a rim cut around the inside)
        }
        (keep ? cardItems_ : cardRest_).push_back(kept_[k]);
    }
}

void Renderer::DrawBeneath(size_t statics, int dim, bool background, const std::vector<PixelRect>& areas) {
    // The draws beneath the dim, inside `areas` only (they do not overlap): the background from
    // its texture when it holds it.
    size_t from = 0;
    if (background) {
        // Not under the opaque inside of a draw beneath (a top bar): that hides it.
        std::vector<PixelRect> ground;
        for (const PixelRect& area : areas)
            for (const PixelRect& r : KeptLayer::Without(area, beneathCovers_)) ground.push_back(r);
        RenderVertex white;
        Blit(background_, backgroundSize_, ground, white, false);
        from = statics;
    }
    scratch_.assign(kept_.begin() + long(from), kept_.begin() + dim);
    DrawClipped(scratch_, areas);
}

void Renderer::DrawClipped(const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    // The items in order within each of `areas` (they do not overlap), each kept to the area as
    // well as to its own clip: a draw wholly inside it as it is, an upright picture cut to it (a
    // background's piece), anything else clipped. Pieces of different areas never overlap, so
    // with their own clips they go in one batch a page (each a copy, dropped after).
    const size_t base = items_.size();
    std::vector<int> drawn;
    for (const PixelRect& area : areas) {
        for (int i : items) {
            Item it = items_[size_t(i)];
            if (it.x1 <= float(area.x) || it.y1 <= float(area.y) || it.x0 >= float(area.x + area.w) || it.y0 >= float(area.y + area.h)) continue;
            const PixelRect clip = KeptLayer::Intersect(it.clip, area);
            if (clip.w <= 0 || clip.h <= 0) continue;
            const PixelRect painted = Bounds(it, false);
            if (KeptLayer::Intersect(painted, area) == painted) {
                // as it is
            } else if (it.rect && it.vertexCount == 4 && it.indexCount == 6) {
                CutTo(it, area);
            } else {
                it.clip = clip;
            }
            items_.push_back(it);
            drawn.push_back(static_cast<int>(items_.size() - 1));
        }
    }
    GroupBatches(drawn, 0);
    DrawItems(drawn, 0, drawn.size());
    Flush();
    items_.resize(base);
}

void Renderer::CutTo(Item& it, PixelRect area) {
    // An upright quad cut to `area`: its corners moved in, its texture coordinates with them.
    const RenderVertex* q = &vertices_[size_t(it.firstVertex)];
    const RenderVertex a = *std::min_element(q, q + 4, [](const RenderVertex& l, const RenderVertex& r) { return l.x + l.y < r.x + r.y; });
    const RenderVertex b = *std::max_element(q, q + 4, [](const RenderVertex& l, const RenderVertex& r) { return l.x + l.y < r.x + r.y; });
    bool upright = b.x > a.x && b.y > a.y;  // texture coordinates following x and y (not turned a quarter)
    for (int k = 0; k < 4 && upright; ++k)
        upright = (q[k].x == a.x ? q[k].u == a.u : q[k].u == b.u) && (q[k].y == a.y ? q[k].v == a.v : q[k].v == b.v);
    if (!upright) {
        it.clip = KeptLayer::Intersect(it.clip, area);
        return;
    }
    const float x0 = std::max(a.x, float(area.x)), y0 = std::max(a.y, float(area.y));
    const float x1 = std::min(b.x, float(area.x + area.w)), y1 = std::min(b.y, float(area.y + area.h));
    const int first = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
        RenderVertex v = vertices_[size_t(it.firstVertex + k)];
        v.x = std::clamp(v.x, x0, x1), v.y = std::clamp(v.y, y0, y1);
        v.u = a.u + (b.u - a.u) * (v.x - a.x) / (b.x - a.x);
        v.v = a.v + (b.v - a.v) * (v.y - a.y) / (b.y - a.y);
        vertices_.push_back(v);
    }
    const int shift = first - it.firstVertex;
    const int firstIndex = static_cast<int>(indices_.size());
    for (int k = 0; k < 6; ++k) indices_.push_back(indices_[size_t(it.firstIndex + k)] + shift);
    it.firstVertex = first, it.firstIndex = firstIndex;
    it.x0 = x0, it.y0 = y0, it.x1 = x1, it.y1 = y1;
}

void Renderer::PlainRects(const std::vector<PixelRect>& areas, Color color) {
    // Written as the clear writes it (its bytes truncated), so a part made again matches the rest.
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    for (const PixelRect& area : areas) {
        int at = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k) {
            RenderVertex p;
            p.x = float(k & 1 ? area.x + area.w : area.x);
            p.y = float(k & 2 ? area.y + area.h : area.y);
            p.r = uint8_t(color.r * 255), p.g = uint8_t(color.g * 255), p.b = uint8_t(color.b * 255);
            p.a = uint8_t(color.a * 255);
            v.push_back(p);
        }
        for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(at + k);
    }
    if (idx.empty()) return;
    backend_->SetClip(nullptr);
    backendClipSet_ = false;
    backend_->DrawTriangles(0, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), false);
}

void Renderer::Blit(TextureId texture, PixelSize size, const std::vector<PixelRect>& areas, RenderVertex tint, bool blend, int dx,
                    int dy) {
    // Parts of a surface-sized texture, each at its own place (or the texture moved by dx, dy:
    // its pixel (x − dx, y − dy) shown at (x, y), a whole texel, so it is copied exactly).
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    const float w = float(size.width), h = float(size.height);
    for (const PixelRect& a : areas) {
        if (a.w <= 0 || a.h <= 0) continue;
        int at = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k) {
            RenderVertex p = tint;
            p.x = float(k & 1 ? a.x + a.w : a.x);
            p.y = float(k & 2 ? a.y + a.h : a.y);
            p.u = (p.x - float(dx)) / w, p.v = (p.y - float(dy)) / h;
            v.push_back(p);
        }
        for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(at + k);
    }
    if (idx.empty()) return;
    backend_->SetClip(nullptr);
    backendClipSet_ = false;
    backend_->DrawTriangles(texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), blend);
}

bool Renderer::LargeHole() const {
    return (hole_[2] - hole_[0]) * (hole_[3] - hole_[1]) >= float(backgroundSize_.width) * float(backgroundSize_.height) / 16;
}

PixelRect Renderer::HoleInside() const {
    // The pixels wholly inside the largest opaque cover of the frame, when it is worth cutting around.
    if (!LargeHole()) return {};
    PixelRect r{int(std::ceil(hole_[0])), int(std::ceil(hole_[1])), 0, 0};
    r.w = int(std::floor(hole_[2])) - r.x, r.h = int(std::floor(hole_[3])) - r.y;
    return r.w > 0 && r.h > 0 ? r : PixelRect{};
}

PixelRect Renderer::BlitBackground(int rows) {
    // One opaque layer, what the static draws made in the texture's rows [0, rows) — around the
    // largest opaque cover drawn over it this frame, which would hide that part anyway. Returns
    // the rows below, not made yet.
    float w = float(backgroundSize_.width), h = float(std::min(rows, backgroundSize_.height));
    float x0 = hole_[0], y0 = std::min(hole_[1], h), x1 = hole_[2], y1 = std::min(hole_[3], h);
    if (!LargeHole() || y1 <= y0) x0 = y0 = x1 = y1 = 0;
    const float bands[4][4] = {{0, 0, w, y0}, {0, y1, w, h}, {0, y0, x0, y1}, {x1, y0, w, y1}};
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    const float th = float(backgroundSize_.height);
    auto band = [&](const float* b) {
        if (!(b[2] > b[0] && b[3] > b[1])) return;
        int at = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k) {
            float px = k & 1 ? b[2] : b[0], py = k & 2 ? b[3] : b[1];
            v.push_back(Vertex({px, py}, Color::white(), px / w, py / th));
        }
        for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(at + k);
    };
    if (x1 > x0) {
        for (const auto& b : bands) band(b);
    } else {
        const float all[4] = {0, 0, w, h};
        band(all);
    }
    backend_->SetClip(nullptr);
    backendClipSet_ = false;
    if (!idx.empty())
        backend_->DrawTriangles(background_, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), false);
    return {0, int(h), backgroundSize_.width, backgroundSize_.height - int(h)};
}

}  // namespace engine
