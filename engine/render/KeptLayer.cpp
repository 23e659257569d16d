#include "engine/render/KeptLayer.h"

#include <algorithm>

namespace engine {
namespace {

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }
double Area(const PixelRect& r) { return Empty(r) ? 0 : double(r.w) * double(r.h); }

PixelRect Union(PixelRect a, PixelRect b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return Empty(inner) || (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
                            inner.y + inner.h <= outer.y + outer.h);
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void KeptLayer::AddPlace(std::vector<PixelRect>& places, PixelRect r, size_t most) {
    // Overlapping places are joined, and while there are too many the two whose join grows least.
    if (Empty(r)) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t k = 0; k < places.size(); ++k) {
            if (!Overlap(places[k], r)) continue;
            r = Union(r, places[k]);
            places.erase(places.begin() + long(k));
            joined = true;
            break;
        }
    }
    places.push_back(r);
    while (places.size() > std::max<size_t>(1, most)) {
        size_t a = 0, b = 1;
        double best = 1e300;
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j) {
                double grow = Area(Union(places[i], places[j])) - Area(places[i]) - Area(places[j]);
                if (grow < best) best = grow, a = i, b = j;
            }
        PixelRect u = Union(places[a], places[b]);
        places.erase(places.begin() + long(b));
        places.erase(places.begin() + long(a));
        AddPlace(places, u, most);
    }
}

std::vector<PixelRect> KeptLayer::Without(PixelRect area, const std::vector<PixelRect>& holes) {
    std::vector<PixelRect> pieces = {area}, next;
    for (const PixelRect& hole : holes) {
        next.clear();
        for (const PixelRect& p : pieces)
            for (const PixelRect& q : Around(p, hole)) next.push_back(q);
        pieces.swap(next);
    }
    return pieces;
}

PixelRect KeptLayer::Intersect(PixelRect a, PixelRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<PixelRect> KeptLayer::Around(PixelRect area, PixelRect hole) {
    std::vector<PixelRect> out;
    if (Empty(area)) return out;
    PixelRect h = Intersect(area, hole);
    if (Empty(h)) return {area};
    const int ax1 = area.x + area.w, ay1 = area.y + area.h, hx1 = h.x + h.w, hy1 = h.y + h.h;
    const PixelRect bands[4] = {{area.x, area.y, area.w, h.y - area.y},  // above
                                {area.x, hy1, area.w, ay1 - hy1},        // below
                                {area.x, h.y, h.x - area.x, h.h},        // left
                                {hx1, h.y, ax1 - hx1, h.h}};             // right
    for (const PixelRect& b : bands)
        if (!Empty(b)) out.push_back(b);
    return out;
}

void KeptLayer::Reset() {
    Restart();
    last_.clear();
}

void KeptLayer::Restart() {
    held_.clear();
    holds_ = false;
    rows_ = 0;
    places_.clear();
    made_ = 0;
    excluded_ = {};
}

bool KeptLayer::Similar(const std::vector<Draw>& before, const std::vector<Draw>& now, std::vector<PixelRect>& dirty) const {
    // The same draws in the same order but for a few changed, left out (a card grew over them) or
    // new, over a small part of the screen: worth keeping. A pixel outside all of their places has
    // the same draws over it as before, so it looks the same. Anything more is drawn directly.
    constexpr size_t kLookAhead = 8;  // how far a left-out or new draw is searched for
    if (now.empty() || before.empty()) return false;
    dirty.clear();
    auto find = [](const std::vector<Draw>& in, size_t from, uint64_t hash) {
        for (size_t k = from; k < in.size() && k < from + kLookAhead; ++k)
            if (in[k].hash == hash) return k;
        return in.size();
    };
    size_t i = 0, j = 0;  // before, now
    while (i < before.size() || j < now.size()) {
        if (i < before.size() && j < now.size() && before[i].hash == now[j].hash) {
            ++i, ++j;
        } else if (size_t at = j < now.size() ? find(before, i, now[j].hash) : before.size(); at < before.size()) {
            for (; i < at; ++i) AddPlace(dirty, before[i].bounds);  // left out
        } else if (size_t at2 = i < before.size() ? find(now, j, before[i].hash) : now.size(); at2 < now.size()) {
            for (; j < at2; ++j) AddPlace(dirty, now[j].bounds);  // new
        } else {
            if (i < before.size()) AddPlace(dirty, before[i++].bounds);  // changed
            if (j < now.size()) AddPlace(dirty, now[j++].bounds);
        }
    }
    double area = 0;
    for (const PixelRect& r : dirty) area += Area(r);
    return area <= double(surface_.width) * double(surface_.height) * mostChanged;
}

void KeptLayer::Redraw(Plan& plan, PixelRect area) const {
    // What is not made yet needs nothing, and the part left out under the card stays out. With
    // places the area is drawn whole within their bounds: pixels not made are never shown, and a
    // draw call or two per area costs more than the bare ground between the places it crosses.
    PixelRect made{0, 0, surface_.width, rows_};
    for (const PixelRect& place : places_) made = Union(made, place);
    for (const PixelRect& r : Around(Intersect(area, made), excluded_)) plan.redraw.push_back(r);
}

void KeptLayer::MakePlaces(Plan& plan, const std::vector<Draw>& draws, size_t from) {
    // What a draw covers that the places do not hold yet joins them in pieces of its own, so they
    // take in little bare ground beside the draws (every pixel of a place costs its ground and,
    // when shown, a layer): a piece is joined to a place only where that takes in a few rows of
    // pixels at most (a turning wheel's edge a pixel further out), or while there are too many.
    // Then only the pixels the places did not hold before are drawn.
    constexpr size_t kMostPlaces = 32;
    constexpr double kSlack = 1024;  // pixels of bare ground a join may take in
    const PixelRect below{0, rows_, surface_.width, surface_.height - rows_};
    if (below.h <= 0) return;
    const std::vector<PixelRect> before = places_;
    for (size_t k = from; k < draws.size(); ++k) {
        PixelRect r = Intersect(draws[k].bounds, below);
        if (Empty(r) || Contains(excluded_, r) ||
            std::any_of(places_.begin(), places_.end(), [&r](const PixelRect& place) { return Contains(place, r); }))
            continue;  // made already (as a rule, after the first frame)
        for (PixelRect piece : Without(r, places_)) {
            for (size_t p = 0; p < places_.size(); ++p) {
                if (Area(Union(piece, places_[p])) - Area(piece) - Area(places_[p]) > kSlack) continue;
                piece = Union(piece, places_[p]);
                places_.erase(places_.begin() + long(p));
                break;
            }
            AddPlace(places_, piece, kMostPlaces);
        }
    }
    if (places_ == before) return;
    std::vector<PixelRect> drawn = before;  // held already, or drawn this frame
    drawn.insert(drawn.end(), plan.redraw.begin(), plan.redraw.end());
    for (const PixelRect& place : places_) {
        if (std::find(before.begin(), before.end(), place) != before.end()) continue;
        for (const PixelRect& piece : Without(place, drawn))
            for (const PixelRect& r : Around(piece, excluded_)) plan.redraw.push_back(r);
    }
}

KeptLayer::Plan KeptLayer::Next(const std::vector<Draw>& draws, PixelRect hole, PixelSize surface, size_t placed) {
    if (!(surface == surface_)) {
        Reset();
        surface_ = surface;
    }
    Plan plan;
    std::vector<PixelRect> dirty;
    bool steady = false;  // the draws are (nearly) those of the frame before
    if (holds_) {
        if (Similar(held_, draws, dirty)) {
            if (Contains(hole, excluded_)) {
                // A card that grew hides more: what it hides need not be kept.
                excluded_ = hole;
            } else {
                // The card moved off part of what it hid: that part is made now.
                PixelRect kept = Intersect(excluded_, hole);
                PixelRect uncovered = excluded_;
                excluded_ = {};
                for (const PixelRect& r : Around(uncovered, kept)) Redraw(plan, r);
                excluded_ = kept;
            }
            for (const PixelRect& r : dirty) Redraw(plan, r);
        } else if (!Similar(last_, draws, dirty)) {
            // Moving (a shake): drawn directly meanwhile. The texture keeps what it holds, since the
            // draws mostly come back to just that, and then it is shown again with nothing redrawn.
            last_ = draws;
            return {};
        } else {
            Restart();  // steady somewhere else: made again
            plan.redraw.clear();
            steady = true;
        }
    }
    // A texture is started only for draws that stayed (nearly) the same since the frame before.
    // With no strips to make (a ground that costs as much to draw directly as to show from the
    // texture), making the places costs what drawing them directly would: started at once.
    steady = steady || holds_ || strips <= 0 || Similar(last_, draws, dirty);
    last_ = draws;
    if (!steady || surface.width <= 0 || surface.height <= 0) {
        Restart();
        return {};
    }
    if (!holds_) excluded_ = hole;
    holds_ = true;
    if (strips > 0 && rows_ < surface.height) {
        int step = (surface.height + strips - 1) / strips;
        const int frames = std::max(1, ramp);
        step = std::max(1, step * std::min(++made_, frames) / frames);
        PixelRect strip{0, rows_, surface.width, std::min(step, surface.height - rows_)};
        // What the places already hold of the strip is not drawn again; they keep the rest.
        std::vector<PixelRect> fresh = Without(strip, places_);
        rows_ += strip.h;
        std::vector<PixelRect> rest;
        for (PixelRect p : places_) {
            const int bottom = p.y + p.h;
            p.y = std::max(p.y, rows_);
            p.h = bottom - p.y;
            if (!Empty(p)) rest.push_back(p);
        }
        places_.swap(rest);
        for (const PixelRect& r : fresh) Redraw(plan, r);
    }
    MakePlaces(plan, draws, placed);
    held_ = draws;
    plan.use = true;
    plan.rows = rows_;
    plan.places = places_;
    return plan;
}

}  // namespace engine
