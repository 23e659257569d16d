#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/FramePhases.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

constexpr int kMaxBlock = 4096;  // a text block larger than this is cut (and said once)

struct FontFace {
    const char* name;
    const char* files[2];  // the rounded family first, then the fallback
};
constexpr FontFace kFaces[] = {
    {"bold", {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
    {"medium", {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
    {"regular", {"/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); }

// Source-over of one RGBA pixel onto another (straight alpha). Most pixels of a block are laid
// on clear ones or are solid, and those are copies (the same bytes the blend gives); only the
// soft rims where two layers meet are blended.
inline void Over(const uint8_t* p, uint8_t* d) {
    if (p[3] == 0) return;
    if (p[3] == 255 || d[3] == 0) {
        d[0] = p[0], d[1] = p[1], d[2] = p[2], d[3] = p[3];
        return;
    }
    float pa = p[3] / 255.f, da = d[3] / 255.f, oa = pa + da * (1 - pa);
    for (int k = 0; k < 3; ++k) d[k] = Byte((p[k] / 255.f * pa + d[k] / 255.f * da * (1 - pa)) / oa);
    d[3] = Byte(oa);
}

// `src` (RGBA32) over `dst` at (x, y), with straight (not premultiplied) alpha on both sides.
void CompositeOver(std::vector<uint8_t>& dst, int dw, int dh, SDL_Surface* src, int x, int y) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    if (SDL_LockSurface(s) == 0) {
        for (int row = 0; row < s->h; ++row) {
            int dy = y + row;
            if (dy < 0 || dy >= dh) continue;
            const uint8_t* sp = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
            for (int col = 0; col < s->w; ++col) {
                int dx = x + col;
                if (dx < 0 || dx >= dw) continue;
                Over(sp + col * 4, &dst[(size_t(dy) * size_t(dw) + size_t(dx)) * 4]);
            }
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
}

}  // namespace

TextCache::TextCache(RenderBackend& backend)
    : backend_(backend),
      atlas_(backend, Atlas::Def{512, 8, 504, 256, 24, 2}) {
    // SDL_ttf counts its users, so our Quit leaves anyone else's fonts alone.
    std::string why;
    ttf_ = FontLibrary::Get(&why);
    if (!ttf_) LogError("Text: SDL_ttf could not be loaded (", why, "); labels are not drawn");
    ttfReady_ = ttf_ && ttf_->Init() == 0;
    if (ttf_ && !ttfReady_) LogError("Text: SDL_ttf could not start (", SDL_GetError(), "); labels are not drawn");
}

TextCache::~TextCache() {
    for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
    fonts_.clear();
    if (ttfReady_) ttf_->Quit();
}

void TextCache::Abandon() {
    atlas_.Abandon();
    entries_.clear();
}

int TextCache::BucketSize(float pixels) {
    if (!(pixels > 4)) return 4;  // also NaN
    if (pixels <= 20) return static_cast<int>(std::ceil(pixels - 1e-3f));
    if (pixels >= 1024) return 1024;
    float k = std::ceil(12 * std::log2(pixels / 20) - 1e-3f);
    return static_cast<int>(std::ceil(20 * std::exp2(k / 12) - 1e-3f));
}

void TextCache::BeginFrame(uint64_t frame) {
    spentMs_ = 0;
    renderedThisFrame_ = 0;
    atlas_.Trim(frame);
    if (atlas_.recycled() != seenRecycled_) {
        // Pages were recycled: forget the labels they held (busy counters leave many behind).
        seenRecycled_ = atlas_.recycled();
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!it->second.failed && !atlas_.Valid(it->second.slot)) it = entries_.erase(it);
            else ++it;
        }
    }
    if (steady_.size() > 1024)
        std::erase_if(steady_, [frame](const auto& kv) { return kv.second.frame + 1 < frame; });  // only the last frame's matter
    if (fonts_.size() > 64) {
        // Many sizes came and went (shrink-to-fit, zooming labels); reopen what is needed.
        for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
        fonts_.clear();
    }
}

const TextCache::FontFile& TextCache::FontData(const std::string& name) {
    const FontFace* face = &kFaces[0];
    for (const FontFace& f : kFaces)
        if (name == f.name) face = &f;
    if (face == &kFaces[0] && name != "bold" && warned_.insert("font:" + name).second)
        LogWarning("Text: no font called \"", name, "\"; using \"bold\"");

    auto bytes = fontFiles_.find(face->name);
    if (bytes == fontFiles_.end()) {
        FontFile font;
        font.face = face->name;
        for (const char* file : face->files) {
            // Read at once: the first frame's labels need the file's hash.
            std::ifstream in(file, std::ios::binary | std::ios::ate);
            std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
            font.bytes.resize(size_t(std::max<std::streamoff>(0, size)));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(font.bytes.data()), std::streamsize(font.bytes.size()));
            if (in.gcount() != std::streamsize(font.bytes.size())) font.bytes.clear();
            if (!font.bytes.empty()) break;
            LogWarning("Text: font file ", file, " is missing or empty");
        }
        font.hash = RasterStore::Hash(font.bytes.data(), font.bytes.size());
        bytes = fontFiles_.emplace(face->name, std::move(font)).first;
    }
    return bytes->second;
}

TTF_Font* TextCache::Font(const std::string& name, int pixelSize, int outline) {
    std::string key = name + "/" + std::to_string(pixelSize) + "/" + std::to_string(outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;

    const FontFile& file = FontData(name);
    if (file.bytes.empty() || !ttfReady_) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    TTF_Font* font = rw ? ttf_->OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        if (warned_.insert("open:" + file.face).second)
            LogWarning("Text: the \"", file.face, "\" font could not be opened: ", SDL_GetError());
        return nullptr;
    }
    if (outline > 0) ttf_->SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

bool TextCache::Layout(const Request& r, int pixelSize, std::vector<Line>& lines, int& width, int& height) {
    TTF_Font* font = Font(r.font, pixelSize, 0);
    if (!font) return false;
    auto measure = [this, font](const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty() && ttf_->SizeUTF8(font, s.c_str(), &w, &h) != 0) w = 0;
        return w;
    };
    lines.clear();
    size_t start = 0;
    while (start <= r.text.size()) {
        size_t nl = r.text.find('\n', start);
        std::string para = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (r.wrapWidth > 0 && measure(para) > r.wrapWidth) {
            // Greedy word wrap; a word longer than the width keeps a line of its own.
            std::string line;
            size_t p = 0;
            while (p <= para.size()) {
                size_t sp = para.find(' ', p);
                std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && measure(candidate) > r.wrapWidth) {
                    lines.push_back({line, measure(line)});
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            lines.push_back({line, measure(line)});
        } else {
            lines.push_back({para, measure(para)});
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    int o = r.outlinePixels;
    width = widest + 2 * o;
    height = static_cast<int>(lines.size() - 1) * ttf_->FontLineSkip(font) + ttf_->FontHeight(font) + 2 * o;
    return true;
}

void TextCache::FindInk(const uint8_t* rgba, int w, int h, Picture& p) {
    // A line box is taller than its letters (room for accents and descenders) and most of it is
    // clear: drawn, only the part with ink costs filling (the renderer keeps half a clear pixel
    // round it, so smooth sampling at the cut reads the same as before).
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 1;  // no ink: one clear pixel is all there is to draw
    p.inkX0 = x0, p.inkY0 = y0, p.inkX1 = x1, p.inkY1 = y1;
}

void TextCache::Pads(const Request& r, Picture& p) {
    if (!(r.shadowColor.a > 0) || r.silhouette) return;
    p.padX0 = std::max(0, -r.shadowX), p.padX1 = std::max(0, r.shadowX);
    p.padY0 = std::max(0, -r.shadowY), p.padY1 = std::max(0, r.shadowY);
}

bool TextCache::Render(const Request& r, uint64_t frame, Entry& e) {
    // A block rendered by an earlier run is read back (laying text out and rendering it with a
    // hinted font is the slow part of a first frame). The recipe names the font by its bytes;
    // raise kLook when the way a block is drawn below changes, so old blocks are not taken.
    constexpr int kLook = 1;
    std::string recipe;
    if (store_ && backend_.NeedsPixels()) {
        recipe = "text " + std::to_string(kLook) + " " + Key(r) + " font " + std::to_string(FontData(r.font).hash);
        Raster kept;
        uint32_t letters = 0;
        if (store_->Find(recipe, kept, &letters)) {
            if (!atlas_.Insert(kept.width, kept.height, kept.rgba.data(), kept.width * 4, frame, e.slot)) return false;
            e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, kept.width, kept.height, int(letters)};
            FindInk(kept.rgba.data(), kept.width, kept.height, e.picture);
            Pads(r, e.picture);
            return true;
        }
    }
    int size = std::max(1, r.pixelSize);
    std::vector<Line> lines;
    int w = 0, h = 0;
    if (r.fitWidth > 0 && r.fitHeight > 0) {
        // The largest size whose block fits (at least a quarter of the asked one). A block grows
        // about in proportion to its size, so the asked size's layout gives a guess and a step or
        // two settles it: each size tried opens a font, which costs more than the layout.
        const int lo = std::max(4, size / 4);
        bool broken = false;
        auto fits = [&](int s) {
            broken = broken || !Layout(r, s, lines, w, h);
            return !broken && w <= r.fitWidth && h <= r.fitHeight;
        };
        int best = lo;  // when nothing fits
        if (lo <= size && fits(size)) {
            best = size;
        } else if (lo < size && !broken) {
            double k = std::min(double(r.fitWidth) / std::max(w, 1), double(r.fitHeight) / std::max(h, 1));
            int guess = std::clamp(static_cast<int>(size * k), lo, size - 1);
            if (fits(guess)) {
                while (guess + 1 < size && fits(guess + 1)) ++guess;
                best = guess;
            } else {
                int s = guess - 1;
                while (s >= lo && !fits(s)) --s;
                if (s >= lo) best = s;
            }
        }
        if (broken) return false;
        size = best;
    }
    if (!Layout(r, size, lines, w, h)) return false;
    if (w > kMaxBlock || h > kMaxBlock) {
        if (warned_.insert("big:" + r.text.substr(0, 40)).second)
            LogWarning("Text: \"", r.text.substr(0, 40), "\" is ", w, "x", h, " pixels; cut to ", kMaxBlock);
        w = std::min(w, kMaxBlock);
        h = std::min(h, kMaxBlock);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    ++renders_;

    const bool baked = r.shadowColor.a > 0 && !r.silhouette;
    const int sx = baked ? r.shadowX : 0, sy = baked ? r.shadowY : 0;
    if (!backend_.NeedsPixels()) {
        if (!atlas_.Insert(w + std::abs(sx), h + std::abs(sy), nullptr, 0, frame, e.slot)) return false;
        e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, w + std::abs(sx), h + std::abs(sy), size};
        Pads(r, e.picture);
        return true;
    }

    TTF_Font* fill = Font(r.font, size, 0);
    int o = r.outlinePixels;
    TTF_Font* outline = o > 0 ? Font(r.font, size, o) : nullptr;
    if (!fill || (o > 0 && !outline)) return false;
    bool tinted = r.silhouette || (o <= 0 && !baked);  // plain text is white and takes its colour when drawn
    SDL_Color fc = tinted ? SDL_Color{255, 255, 255, 255} : SDL_Color{Byte(r.color.r), Byte(r.color.g), Byte(r.color.b), 255};
    SDL_Color oc = r.silhouette ? SDL_Color{255, 255, 255, 255}
                                : SDL_Color{Byte(r.outlineColor.r), Byte(r.outlineColor.g), Byte(r.outlineColor.b), 255};

    std::vector<uint8_t> canvas(size_t(w) * size_t(h) * 4, 0);
    if (!tinted) {
        // Transparent pixels carry the fill colour, so smooth sampling at the edges does not darken.
        for (size_t i = 0; i < canvas.size(); i += 4) { canvas[i] = fc.r; canvas[i + 1] = fc.g; canvas[i + 2] = fc.b; }
    } else {
        for (size_t i = 0; i < canvas.size(); i += 4) canvas[i] = canvas[i + 1] = canvas[i + 2] = 255;
    }
    int skip = ttf_->FontLineSkip(fill);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.text.empty()) continue;
        int x = (w - 2 * o - l.width) * std::clamp(r.lineAlign, 0, 2) / 2;
        int y = static_cast<int>(i) * skip;
        if (outline) {
            if (SDL_Surface* s = ttf_->RenderUTF8_Blended(outline, l.text.c_str(), oc)) {
                CompositeOver(canvas, w, h, s, x, y);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = ttf_->RenderUTF8_Blended(fill, l.text.c_str(), fc)) {
            CompositeOver(canvas, w, h, s, x + o, y + o);
            SDL_FreeSurface(s);
        }
    }
    if (baked) {
        // The shadow first (the block's shape in its colour, at the offset), the block over it:
        // one picture, so the label fills its pixels once rather than twice.
        int W = w + std::abs(sx), H = h + std::abs(sy), bx = std::max(0, -sx), by = std::max(0, -sy);
        std::vector<uint8_t> out(size_t(W) * size_t(H) * 4, 0);
        uint8_t sr = Byte(r.shadowColor.r), sg = Byte(r.shadowColor.g), sb = Byte(r.shadowColor.b);
        for (size_t i = 0; i < out.size(); i += 4) out[i] = sr, out[i + 1] = sg, out[i + 2] = sb;
        const float share = std::clamp(r.shadowColor.a, 0.f, 1.f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t a = canvas[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
                if (a) out[(size_t(by + sy + y) * size_t(W) + size_t(bx + sx + x)) * 4 + 3] = Byte(a / 255.f * share);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Over(&canvas[(size_t(y) * size_t(w) + size_t(x)) * 4], &out[(size_t(by + y) * size_t(W) + size_t(bx + x)) * 4]);
            }
        canvas = std::move(out);
        w = W, h = H;
    }
    if (!atlas_.Insert(w, h, canvas.data(), w * 4, frame, e.slot)) return false;
    e.picture = {e.slot.texture, e.slot.u0, e.slot.v0, e.slot.u1, e.slot.v1, w, h, size};
    FindInk(canvas.data(), w, h, e.picture);
    Pads(r, e.picture);
    if (!recipe.empty()) {
        Raster block;
        block.ok = true;
        block.width = w;
        block.height = h;
        block.rgba = std::move(canvas);
        store_->Keep(recipe, block, uint32_t(size));
    }
    return true;
}

TextCache::Request TextCache::Silhouette(const Request& r, const Picture& pic) {
    Request s = r;
    s.silhouette = true;
    s.pixelSize = pic.pixelSize;  // already shrunk to fit
    s.fitWidth = s.fitHeight = 0;
    if (!s.family.empty()) s.family += "\x1fshadow";
    return s;
}

void TextCache::Prewarm(const Request& r, bool shadow) {
    if (r.text.empty() || !ttfReady_) return;
    std::string key = Key(r);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.failed) return;
    if (it != entries_.end() && it->second.slot.texture && atlas_.Valid(it->second.slot)) {
        // Rendered already: kept for the scene that asks again, with its shadow's silhouette.
        atlas_.Hold(it->second.slot);
        if (shadow)
            if (auto si = entries_.find(Key(Silhouette(r, it->second.picture))); si != entries_.end() && !si->second.failed)
                atlas_.Hold(si->second.slot);
        return;
    }
    if (queued_.insert(key).second) queue_.push_back({r, shadow});
}

size_t TextCache::RunPrewarm(uint64_t frame) {
    auto started = FramePhases::Clock::now();
    size_t done = 0;
    while (done < queue_.size()) {
        if (done > 0 && std::chrono::duration<double, std::milli>(FramePhases::Clock::now() - started).count() >= prewarmBudgetMs) break;
        const Ahead& a = queue_[done++];
        std::string key = Key(a.request);
        queued_.erase(key);
        Entry& e = entries_[key];
        // Rendered unless a frame drew it meanwhile, and held while the scene lasts: a hidden
        // panel's labels are needed the moment it opens.
        auto settle = [&](const Request& r, Entry& en) {
            if (!en.failed && !(en.slot.texture && atlas_.Valid(en.slot))) RenderEntry(r, frame, en);
            if (!en.failed && en.slot.texture) atlas_.Hold(en.slot);
        };
        settle(a.request, e);
        if (a.shadow && !e.failed && e.slot.texture) {
            Request s = Silhouette(a.request, e.picture);
            settle(s, entries_[Key(s)]);
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + long(done));
    return queue_.size();
}

const TextCache::Picture* TextCache::StandIn(const Request& r, uint64_t frame, bool near) {
    auto fam = families_.find(r.family);
    if (fam == families_.end()) return nullptr;
    // The nearest size, by ratio (with `near`, only one from 1/1.25 to twice the need, as art
    // serves); entries whose page was recycled drop out on the way.
    Entry* best = nullptr;
    double bestRatio = 0;
    for (auto it = fam->second.begin(); it != fam->second.end();) {
        auto e = entries_.find(it->second);
        if (e == entries_.end() || e->second.failed || !atlas_.Valid(e->second.slot)) {
            it = fam->second.erase(it);
            continue;
        }
        if (near && (it->first * 5 < r.pixelSize * 4 || it->first > 2 * r.pixelSize)) {
            ++it;
            continue;
        }
        double ratio = it->first > r.pixelSize ? double(it->first) / r.pixelSize : double(r.pixelSize) / it->first;
        if (!best || ratio < bestRatio) best = &e->second, bestRatio = ratio;
        ++it;
    }
    if (fam->second.empty()) families_.erase(fam);
    if (!best) return nullptr;
    atlas_.Touch(best->slot, frame);
    return &best->picture;
}

std::string TextCache::Key(const Request& r) {
    std::string k = r.text;
    k += '\x1f';
    k += r.font;
    auto num = [&k](long v) { k += '|'; k += std::to_string(v); };
    auto colour = [&](Color c) { num((long(Byte(c.r)) << 16) | (long(Byte(c.g)) << 8) | long(Byte(c.b))); };
    num(r.pixelSize);
    num(r.outlinePixels);
    num(r.wrapWidth);
    num(r.fitWidth);
    num(r.fitHeight);
    num(r.lineAlign);
    num(r.silhouette);
    if (r.outlinePixels > 0 && !r.silhouette) {
        colour(r.color);
        colour(r.outlineColor);
    }
    if (r.shadowColor.a > 0 && !r.silhouette) {
        if (r.outlinePixels <= 0) colour(r.color);  // the colour is baked with the shadow
        colour(r.shadowColor);
        num(Byte(r.shadowColor.a));
        num(r.shadowX);
        num(r.shadowY);
    }
    return k;
}

const TextCache::Picture* TextCache::Get(const Request& r, uint64_t frame, bool* waiting) {
    if (waiting) *waiting = false;
    if (r.text.empty() || !ttfReady_) return nullptr;
    Entry& e = entries_[Key(r)];
    if (e.failed) return nullptr;
    if (e.slot.texture && atlas_.Valid(e.slot)) {
        atlas_.Touch(e.slot, frame);
        ++hits_;
        return &e.picture;
    }
    if (!unlimited && !r.family.empty()) {
        // A label that grows, shrinks or pulses (a panel popping in with its overshoot, a pulsing
        // price) passes through a new size every frame: a rendering of it near that size (from
        // 1/1.25 to twice it) stands in, scaled by the GPU, and a size it keeps for two frames is
        // rendered after the frame, within the budget for labels rendered ahead, as art that
        // keeps a size goes to the worker.
        if (const Picture* p = StandIn(r, frame, true)) {
            Steady& last = steady_[r.family];
            if (last.pixelSize == r.pixelSize && last.frame + 1 == frame) Prewarm(r);
            if (last.frame != frame) last = {r.pixelSize, frame};
            return p;
        }
    }
    if (!unlimited && renderedThisFrame_ > 0 && spentMs_ >= frameBudgetMs && !r.family.empty()) {
        if (const Picture* p = StandIn(r, frame)) return p;
        if (waiting) {
            // A frame of many new labels (a panel whose words were just set) spreads them out.
            *waiting = true;
            return nullptr;
        }
    }
    return RenderEntry(r, frame, e);
}

const TextCache::Picture* TextCache::RenderEntry(const Request& r, uint64_t frame, Entry& e) {
    auto started = FramePhases::Clock::now();
    bool ok = Render(r, frame, e);
    ++renderedThisFrame_;
    spentMs_ += std::chrono::duration<double, std::milli>(FramePhases::Clock::now() - started).count();
    NotePhase("text rendered", started);
    if (!ok) {
        e.failed = true;
        return nullptr;
    }
    e.picture.requested = r.pixelSize;
    if (!r.family.empty()) families_[r.family][r.pixelSize] = Key(r);
    return &e.picture;
}

}  // namespace engine
