#include "engine/render/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/Log.h"
#include "engine/render/SvgSource.h"

#ifndef PULPWHEEL_CONTENT_DIR
#define PULPWHEEL_CONTENT_DIR "scenes"
#endif

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 8 << 20;  // no piece of art is anywhere near this

// Sprite names come from data files; only plain relative names inside art/ are opened.
bool SafeAssetName(const std::string& a) {
    if (a.empty() || a.front() == '/' || a.find('\\') != std::string::npos || a.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= a.size()) {
        size_t slash = a.find('/', start);
        std::string part = a.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// A family is the folder of the art ("fruits/apple" → "fruits"): its pictures share pages.
std::string Family(const std::string& asset) {
    size_t slash = asset.rfind('/');
    return slash == std::string::npos ? std::string() : asset.substr(0, slash);
}

// The art's pages: the first is half as high as the others, since the first frame's shared
// pictures (the menu's title, a button, three fruits: 0.6 MiB) fit on it and a 1024² page costs
// 4 MiB and about 2.5 ms the moment it is made; later pages are full size.
Atlas::Def ArtPages() {
    Atlas::Def def;
    def.firstPageHeight = 512;
    return def;
}

}  // namespace

ArtCache::ArtCache(RenderBackend& backend)
    : backend_(backend), root_(PULPWHEEL_CONTENT_DIR), atlas_(backend, ArtPages()) {}

ArtCache::~ArtCache() { worker_.reset(); }  // joins the thread before the atlas goes

void ArtCache::ForgetPrewarm() {
    queue_.clear();
    queuedAt_.clear();
    inFlight_.clear();
    arrived_.clear();
    if (worker_) worker_->Cancel();
}
void ArtCache::SetAtlas(Atlas::Def def) {
    entries_.clear();
    ForgetPrewarm();
    atlas_.Reset(def);
}

void ArtCache::SetDiskCache(std::shared_ptr<RasterStore> store) {
    ForgetPrewarm();
    worker_.reset();  // its next start takes the new store
    store_ = std::move(store);
}

Raster ArtCache::Make(const RasterJob& job) { return store_ ? store_->Make(job) : RasteriseSvg(job); }

void ArtCache::SetContentRoot(std::string dir) {
    root_ = std::move(dir);
    files_.clear();
    entries_.clear();
    ForgetPrewarm();
    warned_.clear();
    atlas_.Clear();
}

int ArtCache::BucketSize(float pixels) {
    if (!(pixels > 16)) return 16;  // also NaN
    if (pixels >= 4096) return 4096;
    // The smallest of the steps round(16 · 2^(k/4)) that is not below the need, so art is only
    // ever scaled down a little.
    int k = static_cast<int>(std::ceil(4 * std::log2(pixels / 16) - 1e-4f));
    auto step = [](int i) { return static_cast<int>(std::lround(16 * std::exp2(i / 4.f))); };
    if (step(k) < pixels) ++k;
    return std::min(4096, step(k));
}

const ArtCache::File& ArtCache::Load(const std::string& asset) {
    auto it = files_.find(asset);
    if (it != files_.end()) return it->second;
    File& f = files_[asset];
    f.path = root_ + "/art/" + asset + ".svg";
    auto fail = [&f](const std::string& what) -> const File& {
        LogWarning("Art: ", f.path, " ", what, "; drawn as a magenta box");
        return f;
    };
    if (!SafeAssetName(asset)) {
        f.path = asset;
        return fail("is not a plain name inside art/ (refused)");
    }
    std::ifstream in(f.path, std::ios::binary);
    if (!in) return fail("is missing");
    std::ostringstream os;
    os << in.rdbuf();
    f.text = os.str();
    if (f.text.empty()) return fail("is empty");
    if (f.text.size() > kMaxFileBytes) {
        f.text.clear();
        return fail("is larger than 8 MB");
    }
    std::string error;
    if (!SvgSource::ReadSize(f.text, f.size, error)) {
        f.text.clear();
        return fail("is not usable SVG: " + error);
    }
    f.templated = f.text.find("{{") != std::string::npos;
    if (f.templated) {
        f.defaults = SvgSource::ReadDefaults(f.text);
        std::vector<std::string> unfilled;
        f.filled = SvgSource::Fill(f.text, {}, f.defaults, nullptr, &unfilled);
        for (const std::string& name : unfilled)
            LogWarning("Art: ", f.path, " has no default for {{", name, "}}; it shows magenta unless a sprite gives it");
    }
    f.ok = true;
    return f;
}

void ArtCache::WarnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) LogWarning(message);
}

std::string ArtCache::FilledText(const Sprite& sprite, const File& file) {
    std::map<std::string, std::string> params;
    for (const auto& [name, value] : sprite.params) {
        // Values come from data files; one that would break the SVG text falls back to the default.
        if (SvgSource::SafeValue(value)) params[name] = value;
        else WarnOnce(file.path + "#value:" + name + "=" + value,
                      "Art: sprite " + sprite.Key() + ": \"" + value + "\" is not a usable value for " + name + "; the default is used");
    }
    std::vector<std::string> unused;
    std::string text = SvgSource::Fill(file.text, params, file.defaults, &unused, nullptr);
    for (const std::string& name : unused)
        WarnOnce(file.path + "#param:" + name, "Art: " + file.path + " has no {{" + name + "}} to fill (sprite " + sprite.Key() + ")");
    return text;
}

bool ArtCache::Available(const Sprite& sprite) { return Load(sprite.asset).ok; }

bool ArtCache::Exists(const std::string& asset) const {
    if (auto it = files_.find(asset); it != files_.end()) return it->second.ok;
    std::error_code ec;
    return SafeAssetName(asset) && std::filesystem::is_regular_file(root_ + "/art/" + asset + ".svg", ec);
}

Vector2 ArtCache::NaturalSize(const Sprite& sprite) {
    const File& f = Load(sprite.asset);
    if (!f.ok) return {1, 1};
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    return f.size / ppu;
}

RasterJob ArtCache::Job(const Sprite& sprite, const File& file, int longSide) {
    float aspect = file.size.x / file.size.y;
    RasterJob job;
    job.key = sprite.Key();
    job.longSide = longSide;
    job.width = aspect >= 1 ? longSide : std::max(1, static_cast<int>(std::lround(longSide * aspect)));
    job.height = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(longSide / aspect))) : longSide;
    job.svg = !sprite.params.empty() ? FilledText(sprite, file) : file.templated ? file.filled : file.text;
    return job;
}

bool ArtCache::Rasterise(const Sprite& sprite, const File& file, int longSide, uint64_t frame, Entry& e) {
    if (!backend_.NeedsPixels()) {
        // Room in the atlas only, so batching and counts behave as with real pixels.
        RasterJob job = Job(sprite, file, longSide);
        if (!atlas_.Insert(job.width, job.height, nullptr, 0, frame, e.slot, Family(sprite.asset))) return false;
        e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, job.width, job.height};
        return true;
    }
    auto started = std::chrono::steady_clock::now();
    ++rasterisedThisFrame_;
    Raster raster = Make(Job(sprite, file, longSide));
    spentMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    NotePhase("art rasterised", started);
    return Place(sprite, file, raster, frame, e);
}

void ArtCache::Outline(const Raster& r, float out[8]) {
    // Round art drawn as its whole rectangle fills a fifth of it for nothing (a disc's corners):
    // the eight sides that bound what shows let it be drawn as an octagon. Each shown texel counts
    // a texel bigger on every side, as smooth sampling reaches that far. Only each row's first
    // and last shown texels matter, so mostly the clear margins are read.
    if (r.width <= 0 || r.height <= 0 || r.rgba.size() < size_t(r.width) * size_t(r.height) * 4) return;
    const float w = float(r.width), h = float(r.height);
    float lo[4] = {1e9f, 1e9f, 1e9f, 1e9f}, hi[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
    for (int y = 0; y < r.height; ++y) {
        const uint8_t* row = &r.rgba[size_t(y) * size_t(r.width) * 4];
        int x0 = 0;
        while (x0 < r.width && row[size_t(x0) * 4 + 3] == 0) ++x0;
        if (x0 == r.width) continue;
        int x1 = r.width - 1;
        while (row[size_t(x1) * 4 + 3] == 0) --x1;
        const float left = float(x0 - 1) / w, right = float(x1 + 2) / w, top = float(y - 1) / h, bottom = float(y + 2) / h;
        const float values[4][2] = {{left, right}, {top, bottom}, {left + top, right + bottom}, {left - bottom, right - top}};
        for (int k = 0; k < 4; ++k) lo[k] = std::min(lo[k], values[k][0]), hi[k] = std::max(hi[k], values[k][1]);
    }
    if (hi[0] < lo[0]) return;  // nothing shows: left whole (it costs nothing to find out later)
    for (int k = 0; k < 4; ++k) out[2 * k] = lo[k], out[2 * k + 1] = hi[k];
}

void ArtCache::InnerOpaque(const Raster& r, float out[4]) {
    // From the centre: the widest fully opaque run of the middle row, then as many rows above and
    // below as are opaque over that run. Cards and panels come out nearly whole; round art small.
    auto solid = [&](int x, int y) { return r.rgba[(size_t(y) * size_t(r.width) + size_t(x)) * 4 + 3] == 255; };
    int cy = r.height / 2, cx = r.width / 2;
    if (r.width < 8 || r.height < 8 || !solid(cx, cy)) return;
    int x0 = cx, x1 = cx;
    while (x0 > 0 && solid(x0 - 1, cy)) --x0;
    while (x1 + 1 < r.width && solid(x1 + 1, cy)) ++x1;
    auto rowSolid = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy;
    while (y0 > 0 && rowSolid(y0 - 1)) --y0;
    while (y1 + 1 < r.height && rowSolid(y1 + 1)) ++y1;
    // Half a pixel in from each side: smooth sampling blends the edge texels with their neighbours.
    out[0] = (float(x0) + 0.5f) / float(r.width);
    out[1] = (float(y0) + 0.5f) / float(r.height);
    out[2] = (float(x1) + 0.5f) / float(r.width);
    out[3] = (float(y1) + 0.5f) / float(r.height);
}

bool ArtCache::Place(const Sprite& sprite, const File& file, const Raster& raster, uint64_t frame, Entry& e) {
    if (!raster.ok) {
        WarnOnce(file.path + "#raster:" + sprite.Key(),
                 "Art: " + file.path + " could not be rasterised (" + raster.error + "); drawn as a magenta box");
        return false;
    }
    ++rasterisations_;
    bool opaque = true;
    for (size_t i = 3; i < raster.rgba.size() && opaque; i += 4) opaque = raster.rgba[i] == 255;
    bool ok = atlas_.Insert(raster.width, raster.height, raster.rgba.data(), raster.width * 4, frame, e.slot, Family(sprite.asset),
                            opaque);
    if (ok) {
        e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, raster.width, raster.height, opaque};
        InnerOpaque(raster, e.picture.inner);
        Outline(raster, e.picture.outline);
    }
    else WarnOnce(file.path + "#atlas", "Art: no texture could be made for " + file.path);
    return ok;
}

size_t ArtCache::prewarmPending() const {
    size_t n = queue_.size();
    for (const auto& [key, sizes] : inFlight_) n += sizes.size();
    return n;
}

// A scene asks for hundreds of pictures at once, so the queue and the worker's jobs are looked up
// by key, not walked.
void ArtCache::IndexQueue() {
    queuedAt_.clear();
    for (size_t i = 0; i < queue_.size(); ++i) queuedAt_[queue_[i].key].push_back(i);
}

bool ArtCache::InFlight(const std::string& key, int longSide) const {
    auto sizes = inFlight_.find(key);
    if (sizes == inFlight_.end()) return false;
    for (const auto& [side, q] : sizes->second) {
        bool near = q.longSide >= longSide ? q.longSide <= 2 * longSide : q.longSide * 5 >= longSide * 4;
        if (near) return true;
    }
    return false;
}

int ArtCache::LongSide(const File& file, float pixelsWide, float pixelsHigh) const {
    // The raster has the file's shape; its long side is what covers the draw in both directions.
    float scale = std::max(std::fabs(pixelsWide) / file.size.x, std::fabs(pixelsHigh) / file.size.y);
    return BucketSize(scale * std::max(file.size.x, file.size.y));
}

ArtCache::Entry* ArtCache::Serving(std::map<int, Entry>& sizes, int longSide, bool anySize) {
    // The smallest raster at least as large (up to twice), else the largest a little smaller;
    // with anySize, whatever size there is, nearest first.
    Entry* best = nullptr;
    int bestSide = 0;
    for (auto& [side, e] : sizes) {
        if (e.failed || !e.slot.texture || !atlas_.Valid(e.slot)) continue;
        bool near = side >= longSide ? side <= 2 * longSide : side * 5 >= longSide * 4;
        if (!near && !anySize) continue;
        auto distance = [longSide](int s) { return s >= longSide ? double(s) / longSide : 1.5 * longSide / s; };
        if (!best || distance(side) < distance(bestSide)) best = &e, bestSide = side;
    }
    return best;
}

ArtCache::Entry* ArtCache::Larger(std::map<int, Entry>& sizes, int longSide) {
    for (auto it = sizes.upper_bound(longSide); it != sizes.end(); ++it)
        if (!it->second.failed && it->second.slot.texture && atlas_.Valid(it->second.slot)) return &it->second;
    return nullptr;
}

ArtCache::Entry* ArtCache::Smaller(std::map<int, Entry>& sizes, int longSide) {
    for (auto it = std::make_reverse_iterator(sizes.lower_bound(longSide)); it != sizes.rend(); ++it) {
        if (it->first * 2 < longSide) break;
        if (!it->second.failed && it->second.slot.texture && atlas_.Valid(it->second.slot)) return &it->second;
    }
    return nullptr;
}

void ArtCache::PrewarmFirst(const Sprite& sprite, float pixelsWide, float pixelsHigh) {
    size_t before = queue_.size();
    Prewarm(sprite, pixelsWide, pixelsHigh);
    if (queue_.size() == before + 1 && before > 0) {
        // It shows now: to the front of the queue, before the art a scene will only show later.
        std::rotate(queue_.begin(), queue_.end() - 1, queue_.end());
        IndexQueue();
    }
}

bool ArtCache::MayRasterise() const { return unlimited || rasterisedThisFrame_ == 0 || spentMs_ < frameBudgetMs; }

const ArtCache::Picture* ArtCache::Get(const Sprite& sprite, float pixelsWide, float pixelsHigh, uint64_t frame, bool* waiting) {
    if (waiting) *waiting = false;
    const File& file = Load(sprite.asset);
    if (!file.ok) return nullptr;
    int longSide = LongSide(file, pixelsWide, pixelsHigh);
    auto& sizes = entries_[sprite.Key()];
    auto exact = sizes.find(longSide);
    if (exact != sizes.end() && exact->second.failed) return nullptr;
    if (Entry* e = Serving(sizes, longSide, false)) {
        atlas_.Touch(e->slot, frame);
        ++hits_;
        return &e->picture;
    }
    if (!unlimited) {
        // Another raster stands in, scaled by the GPU: a larger one, or one at least half the size
        // while the draw grows (a pop-in from where it was asked). A pop-in, a pulse or a shrink
        // passes through a new size every frame and needs none of them made; a draw that keeps
        // its new size gets its own raster from the worker, ahead of what waits for later.
        Entry* e = Larger(sizes, longSide);
        if (!e) e = Smaller(sizes, longSide);
        if (e) {
            atlas_.Touch(e->slot, frame);
            StandIn& s = standIns_[sprite.Key()];
            if (s.longSide == longSide && s.frame + 1 == frame) PrewarmFirst(sprite, pixelsWide, pixelsHigh);
            if (s.frame != frame) s = {longSide, frame};
            return &e->picture;
        }
    }
    if (!MayRasterise()) {
        // Over budget: another size of the same art stands in, or it waits for a later frame.
        if (Entry* e = Serving(sizes, longSide, true)) {
            atlas_.Touch(e->slot, frame);
            return &e->picture;
        }
        if (waiting) *waiting = true;
        Prewarm(sprite, pixelsWide, pixelsHigh);
        return nullptr;
    }
    Entry& e = sizes[longSide];
    ++madeOnDemand_;
    if (!Rasterise(sprite, file, longSide, frame, e)) {
        e.failed = true;
        return nullptr;
    }
    return &e.picture;
}

void ArtCache::PrewarmWhenSteady(const Sprite& sprite, float pixelsWide, float pixelsHigh, uint64_t frame) {
    const File& file = Load(sprite.asset);
    if (!file.ok) return;
    int longSide = LongSide(file, pixelsWide, pixelsHigh);
    StandIn& s = steady_[sprite.Key()];
    if (s.longSide == longSide && s.frame + 1 == frame) Prewarm(sprite, pixelsWide, pixelsHigh);
    if (s.frame != frame) s = {longSide, frame};
}

void ArtCache::Prewarm(const Sprite& sprite, float pixelsWide, float pixelsHigh, bool now) {
    const File& file = Load(sprite.asset);
    if (!file.ok) return;
    int longSide = LongSide(file, pixelsWide, pixelsHigh);
    std::string key = sprite.Key();
    auto& sizes = entries_[key];
    auto exact = sizes.find(longSide);
    if (exact != sizes.end() && exact->second.failed) return;
    if (Entry* e = Serving(sizes, longSide, false)) {
        atlas_.Hold(e->slot);  // made already: kept for the scene that asks again
        return;
    }
    if (InFlight(key, longSide)) return;
    std::vector<size_t>& at = queuedAt_[key];
    for (size_t i : at) {
        // One already queued serves this one too.
        Queued& q = queue_[i];
        bool near = q.longSide >= longSide ? q.longSide <= 2 * longSide : q.longSide * 5 >= longSide * 4;
        if (near) {
            q.now = q.now || now;
            return;
        }
    }
    at.push_back(queue_.size());
    queue_.push_back({sprite, std::move(key), longSide, now});
}

size_t ArtCache::RunPrewarm(uint64_t frame) {
    if (!backend_.NeedsPixels()) {
        // Nothing to rasterise: room in the atlas at once.
        for (const Queued& q : queue_) {
            const File& file = Load(q.sprite.asset);
            if (file.ok) Settle(q, file, nullptr, frame);
        }
        queue_.clear();
        queuedAt_.clear();
        return 0;
    }
    if (worker_) {
        for (Raster& r : worker_->TakeDone()) arrived_.push_back(std::move(r));
        // Placing is an upload and a scan of every pixel: after a scene load the worker hands
        // over dozens of pictures at once, so a frame places what fits in its budget (at least
        // one) and the rest waits, still counted as in flight.
        auto started = std::chrono::steady_clock::now();
        for (size_t placed = 0; !arrived_.empty(); ++placed) {
            double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            if (placed > 0 && !placeAll_ && spent >= placeBudgetMs) break;
            Raster r = std::move(arrived_.front());
            arrived_.pop_front();
            auto sizesIt = inFlight_.find(r.key);
            if (sizesIt == inFlight_.end()) continue;
            auto it = sizesIt->second.find(r.longSide);
            if (it == sizesIt->second.end()) continue;
            Queued q = std::move(it->second);
            sizesIt->second.erase(it);
            if (sizesIt->second.empty()) inFlight_.erase(sizesIt);
            const File& file = Load(q.sprite.asset);
            if (file.ok) Settle(q, file, &r, frame);
        }
    }
    // The worker shares the frames' few cores (the software GPU draws on them too), so a frame
    // hands it about workerPixelsPerFrame of pictures, and only once it has finished the last.
    size_t handed = 0;
    long pixels = 0;
    bool idle = !worker_ || worker_->pending() == 0;
    for (; handed < queue_.size() && (placeAll_ || (idle && (handed == 0 || pixels < workerPixelsPerFrame))); ++handed) {
        Queued& q = queue_[handed];
        const File& file = Load(q.sprite.asset);
        if (!file.ok || Serving(entries_[q.key], q.longSide, false)) continue;
        if (!worker_) worker_ = std::make_unique<ArtWorker>(store_);
        RasterJob job = Job(q.sprite, file, q.longSide);
        pixels += long(job.width) * job.height;
        worker_->Add(std::move(job));
        auto& sizes = inFlight_[q.key];
        int side = q.longSide;
        sizes.emplace(side, std::move(q));
    }
    queue_.erase(queue_.begin(), queue_.begin() + long(handed));
    IndexQueue();
    return prewarmPending();
}

void ArtCache::Settle(const Queued& q, const File& file, const Raster* raster, uint64_t frame) {
    // What was asked ahead is held in the atlas for the scene that asked, so a panel that stays
    // hidden for minutes still has its art when it opens.
    auto& sizes = entries_[q.key];
    Entry* e = Serving(sizes, q.longSide, false);  // drawn on demand meanwhile
    if (!e) {
        e = &sizes[q.longSide];
        bool ok = raster ? Place(q.sprite, file, *raster, frame, *e) : Rasterise(q.sprite, file, q.longSide, frame, *e);
        if (!ok) {
            e->failed = true;
            return;
        }
    }
    atlas_.Hold(e->slot);
}

void ArtCache::RasteriseNow(uint64_t frame) {
    if (!backend_.NeedsPixels()) return;  // RunPrewarm places them at no cost
    std::vector<Queued> now, later;
    std::vector<RasterJob> jobs;
    for (Queued& q : queue_) {
        const File& file = Load(q.sprite.asset);
        if (!q.now || !file.ok) {
            later.push_back(std::move(q));
            continue;
        }
        jobs.push_back(Job(q.sprite, file, q.longSide));
        now.push_back(std::move(q));
    }
    queue_ = std::move(later);
    IndexQueue();
    if (jobs.empty()) return;
    // Two lanes, the largest pictures first, each to the lane with less to do.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return jobs[a].width * jobs[a].height > jobs[b].width * jobs[b].height; });
    std::vector<size_t> lanes[2];
    long load[2] = {0, 0};
    for (size_t i : order) {
        int lane = load[0] <= load[1] ? 0 : 1;
        lanes[lane].push_back(i);
        load[lane] += long(jobs[i].width) * jobs[i].height;
    }
    std::vector<Raster> done(jobs.size());
    auto run = [&](int lane) {
        for (size_t i : lanes[lane]) done[i] = Make(jobs[i]);
    };
    auto started = std::chrono::steady_clock::now();
    std::thread helper(run, 1);
    run(0);
    helper.join();
    spentMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    for (size_t i = 0; i < jobs.size(); ++i) Settle(now[i], Load(now[i].sprite.asset), &done[i], frame);
}

void ArtCache::FinishPrewarm(uint64_t frame) {
    placeAll_ = true;
    RunPrewarm(frame);
    if (worker_) worker_->Wait();
    RunPrewarm(frame);
    placeAll_ = false;
}

}  // namespace engine
