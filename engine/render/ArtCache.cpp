#include "engine/render/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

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

}  // namespace

ArtCache::ArtCache(RenderBackend& backend)
    : backend_(backend), root_(PULPWHEEL_CONTENT_DIR), atlas_(backend, Atlas::Def{}) {}

void ArtCache::SetContentRoot(std::string dir) {
    root_ = std::move(dir);
    files_.clear();
    entries_.clear();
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

Vector2 ArtCache::NaturalSize(const Sprite& sprite) {
    const File& f = Load(sprite.asset);
    if (!f.ok) return {1, 1};
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    return f.size / ppu;
}

bool ArtCache::Rasterise(const Sprite& sprite, const File& file, int longSide, uint64_t frame, Entry& e) {
    float aspect = file.size.x / file.size.y;
    int w = aspect >= 1 ? longSide : std::max(1, static_cast<int>(std::lround(longSide * aspect)));
    int h = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(longSide / aspect))) : longSide;

    if (!backend_.NeedsPixels()) {
        // Room in the atlas only, so batching and counts behave as with real pixels.
        if (!atlas_.Insert(w, h, nullptr, 0, frame, e.slot, Family(sprite.asset))) return false;
        e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, w, h};
        return true;
    }

    std::string text;
    if (!sprite.params.empty()) text = FilledText(sprite, file);
    const std::string& src = !sprite.params.empty() ? text : file.templated ? file.filled : file.text;
    SDL_RWops* rw = SDL_RWFromConstMem(src.data(), static_cast<int>(src.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
        WarnOnce(file.path + "#raster:" + sprite.Key(),
                 "Art: " + file.path + " could not be rasterised (" + IMG_GetError() + "); drawn as a magenta box");
        return false;
    }
    ++rasterisations_;
    bool ok = SDL_LockSurface(s) == 0;
    bool opaque = false;
    if (ok) {
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        opaque = true;
        for (int y = 0; y < s->h && opaque; ++y)
            for (int x = 0; x < s->w; ++x)
                if (px[size_t(y) * size_t(s->pitch) + size_t(x) * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
        ok = atlas_.Insert(s->w, s->h, px, s->pitch, frame, e.slot, Family(sprite.asset), opaque);
        SDL_UnlockSurface(s);
    }
    if (ok) e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, s->w, s->h, opaque};
    SDL_FreeSurface(s);
    if (!ok) WarnOnce(file.path + "#atlas", "Art: no texture could be made for " + file.path);
    return ok;
}

const ArtCache::Picture* ArtCache::Get(const Sprite& sprite, float pixelsWide, float pixelsHigh, uint64_t frame) {
    const File& file = Load(sprite.asset);
    if (!file.ok) return nullptr;
    // The raster has the file's shape; its long side is what covers the draw in both directions.
    float scale = std::max(std::fabs(pixelsWide) / file.size.x, std::fabs(pixelsHigh) / file.size.y);
    int longSide = BucketSize(scale * std::max(file.size.x, file.size.y));

    std::string key = sprite.Key();
    key += '@';
    key += std::to_string(longSide);
    Entry& e = entries_[key];
    if (e.failed) return nullptr;
    if (e.slot.texture && atlas_.Valid(e.slot)) {
        atlas_.Touch(e.slot, frame);
        ++hits_;
        return &e.picture;
    }
    if (!Rasterise(sprite, file, longSide, frame, e)) {
        e.failed = true;
        return nullptr;
    }
    return &e.picture;
}

}  // namespace engine
