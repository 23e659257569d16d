#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/DeferredParts.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#ifndef PULPWHEEL_CONTENT_DIR
#define PULPWHEEL_CONTENT_DIR "scenes"
#endif

namespace engine {
namespace {

constexpr size_t kMaxBatchVertices = 60000;  // flush long batches well before any index limit

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

bool UnderCanvas(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

bool DrawableEnabled(Component* c) {
    auto* b = ComponentCast<Behaviour>(c);
    return !b || b->enabled();
}

// The label apart from how large it is drawn: what it says, in which font and colours, and its
// box in its own units. Renderings of one family differ only in scale, so one may stand in for
// another while a label grows or shrinks.
std::string TextFamily(const TextDraw& d, const TextCache::Request& req) {
    std::string f = req.text;
    f += '\x1f';
    f += req.font;
    auto num = [&f](float v) {
        f += '|';
        f += std::to_string(std::lround(v * 64));
    };
    num(d.size);
    num(req.outlinePixels > 0 ? d.outlineWidth : 0);
    num(d.wrap || d.bestFit ? d.rect.width : 0);
    num(d.bestFit ? d.rect.height : 0);
    num(float(d.wrap) + 2 * float(d.bestFit) + 4 * float(req.lineAlign));
    if (req.outlinePixels > 0 || req.shadowColor.a > 0) num(float(Byte(d.color.r) << 16 | Byte(d.color.g) << 8 | Byte(d.color.b)));
    if (req.outlinePixels > 0) num(float(Byte(d.outlineColor.r) << 16 | Byte(d.outlineColor.g) << 8 | Byte(d.outlineColor.b)));
    if (req.shadowColor.a > 0) {  // a baked shadow: its colour, its share of the alpha, its offset
        num(float(Byte(req.shadowColor.r) << 16 | Byte(req.shadowColor.g) << 8 | Byte(req.shadowColor.b)));
        num(req.shadowColor.a);
        num(d.shadowOffset.x);
        num(d.shadowOffset.y);
    }
    return f;
}

}  // namespace

Renderer::Renderer() : contentRoot_(PULPWHEEL_CONTENT_DIR) {}

Renderer::~Renderer() {
    // Textures go back to the backend only if it is still the one that made them.
    bool same = Engine::exists() && Engine::current().services().render.get() == backend_;
    if (!same && !spare_) {
        if (art_) art_->Abandon();
        if (text_) text_->Abandon();
    }
    art_.reset();
    text_.reset();
}

RenderBackend* Renderer::CurrentBackend() {
    RenderBackend* b = Engine::exists() ? Engine::current().services().render.get() : nullptr;
    if (!b) {
        if (!spare_) spare_ = std::make_unique<NullRender>();
        b = spare_.get();
    }
    if (b != backend_) {
        // A new backend: the old one's textures are not ours to touch any more.
        if (art_) art_->Abandon();
        if (text_) text_->Abandon();
        art_.reset();
        text_.reset();
        background_ = beneathTexture_ = 0;
        backgroundLayer_.Reset();
        beneath_.Reset();
        card_.Reset();
        backend_ = b;
    }
    return b;
}

void Renderer::EnsureCaches() {
    RenderBackend* b = CurrentBackend();
    if (!art_) {
        art_ = std::make_unique<ArtCache>(*b);
        art_->SetContentRoot(contentRoot_);
        art_->SetDiskCache(rasterStore_);
    }
    if (!text_) {
        text_ = std::make_unique<TextCache>(*b);
        text_->SetDiskCache(rasterStore_);
    }
}

RenderBackend* Renderer::backend() { return CurrentBackend(); }

ArtCache& Renderer::art() {
    EnsureCaches();
    return *art_;
}

TextCache& Renderer::text() {
    EnsureCaches();
    return *text_;
}

RenderStats Renderer::stats() const { return backend_ ? backend_->lastFrame() : RenderStats{}; }

void Renderer::SetContentRoot(std::string dir) {
    contentRoot_ = std::move(dir);
    if (art_) art_->SetContentRoot(contentRoot_);
}

void Renderer::SetArtCacheFolder(const std::string& dir) { SetArtCache(dir.empty() ? nullptr : std::make_shared<RasterStore>(dir)); }

void Renderer::SetArtCache(std::shared_ptr<RasterStore> store) {
    rasterStore_ = std::move(store);
    if (art_) art_->SetDiskCache(rasterStore_);
    if (text_) text_->SetDiskCache(rasterStore_);
}

Vector2 Renderer::SpriteSize(const Sprite& s) {
    if (!s) return {1, 1};
    return art().NaturalSize(s);
}

int Renderer::AddOverlay(Overlay draw, int order) {
    int id = nextOverlay_++;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, {id, order, std::move(draw)});
    return id;
}

void Renderer::RemoveOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const OverlayEntry& e) { return e.id == id; }),
                    overlays_.end());
}

void Renderer::Screenshot(std::string path) { shots_.push_back(std::move(path)); }

// ---------------------------------------------------------------- the frame

void Renderer::OnRender() {
    FramePhases& phases = Engine::current().phases();
    EnsureCaches();
    RenderBackend* b = backend_;
    ++frame_;
    art_->BeginFrame(frame_);
    text_->BeginFrame(frame_);

    PixelSize out = b->OutputSize();
    fit_ = ScreenFit::Fit(static_cast<float>(out.width), static_cast<float>(out.height));
    Camera* camera = Camera::main();

    // The screen's own background is the camera's colour. The screen always fills the surface, so
    // the clear paints it (clearing costs next to nothing).
    Color background = camera ? camera->backgroundColor : Color::Hex(0x1b2233);
    frameClear_ = background.WithAlpha(1);
    // A scene that just loaded: the art of everything in it (hidden panels too) is queued, and
    // its first frame rasterises whatever it shows at once.
    bool loaded = sceneLoaded_;
    if (loaded) {
        PrewarmScene(camera);
        art_->RasteriseNow(frame_);
        phases.Mark("scene art");
    }
    // Parts of the scene built after its first frame are asked for their art as they are built.
    if (auto* later = Engine::current().FindSystem<DeferredParts>(); later && !later->onBuilt)
        later->onBuilt = [this](GameObject* go) { PrewarmBuiltLater(go); };
    art_->unlimited = loaded;
    text_->unlimited = loaded;

    b->BeginFrame(frameClear_);
    inFrame_ = true;
    vertices_.clear();
    indices_.clear();
    items_.clear();
    groups_.clear();
    group_ = -1;
    ResetClips();


    DrawWorld(camera);
    DrawCanvases();

    pass_ = {fit_.scale, 0, 0, -fit_.scale, 0, fit_.pixelHeight};
    std::vector<OverlayEntry> overlays = overlays_;  // an overlay may remove itself while drawing
    for (auto& o : overlays)
        if (o.draw) o.draw(*this);
    phases.Mark("draw walk");
    SubmitFrame();
    phases.Mark("submit");
    art_->unlimited = false;
    text_->unlimited = false;

    if (captureNext_ || !shots_.empty()) {
        // Read before present: after it the back buffer's contents are undefined.
        PixelImage frame;
        bool have = b->ReadPixels(frame);
        for (const std::string& path : shots_) {
            if (!have) LogWarning("Screenshot: the ", b->Name(), " renderer has no pixels to save to ", path);
            else if (frame.SavePNG(path)) Log("Screenshot: saved ", path, " (", frame.width, "x", frame.height, ")");
            else ++failedShots_;
            if (!have) ++failedShots_;
        }
        shots_.clear();
        if (captureNext_) capture_ = have ? std::move(frame) : PixelImage{};
        captureNext_ = false;
    }
    inFrame_ = false;
    b->EndFrame();
    phases.MarkAt("gpu", b->lastFrameDone());
    phases.Mark("present");
    // Once, after the first frame is shown: the driver's first meeting with each kind of draw
    // would otherwise stall the frames that follow.
    if (frame_ == 1) {
        if (rasterStore_) rasterStore_->FirstFrameDone();  // what it read for this frame is listed for the next start
        b->WarmUp();
        phases.Mark("warm-up");
    }
    // After the frame is drawn (and waited for), so the worker never slows the frame it follows.
    art_->RunPrewarm(frame_);
    phases.Mark("art from the worker");
    text_->RunPrewarm(frame_);
    phases.Mark("text ahead");
}

void Renderer::OnSceneUnloading(Scene&) {
    sceneLoaded_ = true;
    beneath_.Reset();
    card_.Reset();
    scaledCard_.Reset();
    lastCardScale_ = 0;
    backgroundLayer_.Reset();
}

Affine2 Renderer::WorldPass(Camera* camera) const {
    // Without the shake: DrawWorld moves the whole pass by it in whole pixels.
    float ortho = camera && camera->orthographicSize > 0 ? camera->orthographicSize : 6.4f;
    Vector2 eye = camera ? camera->transform()->position().xy() : Vector2{};
    // The camera's position is drawn at its view centre; a longer screen shows more world around it.
    float ppu = fit_.scale * ScreenFit::kReferenceHeight / (2 * ortho);
    Vector2 centre = camera ? camera->ViewCentre(fit_.size()) : fit_.size() * 0.5f;
    float cx = centre.x * fit_.scale, cy = fit_.pixelHeight - centre.y * fit_.scale;
    return {ppu, 0, 0, -ppu, cx - eye.x * ppu, cy + eye.y * ppu};
}

void Renderer::PrewarmScene(Camera* camera) {
    sceneLoaded_ = false;
    art_->ReleaseHolds();  // the last scene's art and labels may go; what this one asks for again stays
    text_->ReleaseHolds();
    ResetClips();  // the screen, for what shows in the coming frame
    Affine2 world = WorldPass(camera);
    Affine2 canvas = {fit_.scale, 0, 0, -fit_.scale, 0, fit_.pixelHeight};
    prewarming_ = true;
    Engine& e = Engine::current();
    for (Scene* scene : {&e.persistentScene(), &e.activeScene()})
        for (const auto& owned : scene->objects()) PrewarmObject(owned.get(), world, canvas);
    prewarming_ = false;
}

void Renderer::PrewarmObject(GameObject* go, const Affine2& world, const Affine2& canvas) {
    int underCanvas = -1;
    for (const auto& comp : go->components()) {
        auto* d = ComponentCast<Drawable>(comp.get());
        if (!d) continue;
        if (underCanvas < 0) underCanvas = UnderCanvas(go);
        pass_ = underCanvas ? canvas : world;
        prewarmNow_ = go->activeInHierarchy() && DrawableEnabled(comp.get());  // on screen in the coming frame
        d->Draw(*this);
    }
}

void Renderer::PrewarmBuiltLater(GameObject* go) {
    if (inFrame_) return;  // parts are built between frames' drawing
    EnsureCaches();
    ResetClips();
    prewarming_ = true;
    PrewarmObject(go, WorldPass(Camera::main()), {fit_.scale, 0, 0, -fit_.scale, 0, fit_.pixelHeight});
    prewarming_ = false;
}

void Renderer::ShakePixels(Camera* camera) {
    // The shake in whole pixels (the eye moves right: the picture moves left; y is down here).
    // Rounded, every world draw moves by the same whole pixels, so what the static background's
    // texture holds is still right, only moved; half a pixel of jitter is not seen.
    shakeX_ = shakeY_ = 0;
    if (!camera || !camera->isShaking()) return;
    const Affine2 pass = WorldPass(camera);
    const Vector2 s = camera->shakeOffset();
    shakeX_ = int(std::lround(-s.x * pass.a));
    shakeY_ = int(std::lround(-s.y * pass.d));
}

void Renderer::ShakeWorld() {
    // Moves the world's draws by the shake. A static one is first noted as it would lie still,
    // which is how the background layer is told it. The pass was drawn within the screen widened
    // by the shake (so nothing the shake brings in is dropped as off screen); each clip is the
    // screen's again, or its own moved and cut to the screen.
    worldEnd_ = items_.size();
    if (shakeX_ == 0 && shakeY_ == 0) return;
    const PixelRect wide = clips_.front();
    ResetClips();
    const PixelRect screen = clips_.front();
    still_.assign(worldEnd_, Still{});
    for (size_t i = 0; i < worldEnd_; ++i) {
        Item& it = items_[i];
        it.clip = it.clip == wide ? screen : KeptLayer::Intersect(it.clip, screen);
        if (it.isStatic) still_[i] = {ItemHash(it, kHashSeed), Bounds(it, false), it.clip};
    }
    const float dx = float(shakeX_), dy = float(shakeY_);
    for (size_t v = 0; v < vertices_.size(); ++v) vertices_[v].x += dx, vertices_[v].y += dy;
    for (size_t i = 0; i < worldEnd_; ++i) {
        Item& it = items_[i];
        it.x0 += dx, it.x1 += dx, it.cx0 += dx, it.cx1 += dx;
        it.y0 += dy, it.y1 += dy, it.cy0 += dy, it.cy1 += dy;
        if (!(it.clip == screen)) it.clip = KeptLayer::Intersect({it.clip.x + shakeX_, it.clip.y + shakeY_, it.clip.w, it.clip.h}, screen);
    }
}

void Renderer::DrawWorld(Camera* camera) {
    pass_ = WorldPass(camera);
    ShakePixels(camera);
    if (shakeX_ != 0 || shakeY_ != 0) {
        PixelRect& screen = clips_.front();
        const int ax = std::abs(shakeX_), ay = std::abs(shakeY_);
        screen = {screen.x - ax, screen.y - ay, screen.w + 2 * ax, screen.h + 2 * ay};
    }

    worldItems_.clear();
    size_t sequence = 0;
    Engine& e = Engine::current();
    for (Scene* scene : {&e.persistentScene(), &e.activeScene()}) {
        for (const auto& owned : scene->objects()) {
            GameObject* go = owned.get();
            int eligible = -1;  // worked out once per object, and only if it has a drawable
            for (const auto& comp : go->components()) {
                auto* d = ComponentCast<Drawable>(comp.get());
                if (!d || !DrawableEnabled(comp.get())) continue;
                if (eligible < 0) eligible = go->activeInHierarchy() && !UnderCanvas(go);
                if (!eligible) break;
                worldItems_.push_back({d, d->sortingOrder(), go->transform()->position().z, sequence++});
            }
        }
    }
    // Larger z is farther from the camera, so it goes first among equal orders.
    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    drawingWorld_ = true;
    for (const WorldItem& item : worldItems_) {
        drawingStatic_ = item.drawable->isStaticBackground();
        item.drawable->Draw(*this);
    }
    drawingStatic_ = false;
    drawingWorld_ = false;
    ShakeWorld();
    ResetClips();
}

void Renderer::DrawCanvases() {
    pass_ = {fit_.scale, 0, 0, -fit_.scale, 0, fit_.pixelHeight};
    for (Canvas* canvas : Canvas::Ordered()) {
        DrawTree(canvas->gameObject(), true);
        if (clips_.size() > 1 && !warnedClip_) {
            warnedClip_ = true;
            LogWarning("Render: canvas ", canvas->gameObject()->name, " left ", clips_.size() - 1, " clip(s) pushed; they were dropped");
        }
        ResetClips();
    }
}

void Renderer::DrawTree(GameObject* go, bool root) {
    if (!go->activeSelf()) return;
    if (!root && go->GetComponent<Canvas>()) return;  // a nested canvas draws in its own turn
    size_t first = treeStack_.size();
    for (const auto& comp : go->components()) {
        auto* d = ComponentCast<Drawable>(comp.get());
        if (d && DrawableEnabled(comp.get())) treeStack_.push_back(d);
    }
    size_t last = treeStack_.size();
    Transform* t = go->transform();
    // The outermost subtree scaled evenly away from its own size (a card popping in) is a group:
    // a kept card can then be shown scaled from its resting draws.
    const bool opens = !root && group_ < 0 && t->localScale.x == t->localScale.y && t->localScale.x != 1 && t->localScale.x > 0;
    if (opens) {
        groups_.push_back({(pass_ * t->localToWorldMatrix()).Apply({0, 0}), t->localScale.x});
        group_ = static_cast<int>(groups_.size() - 1);
    }
    for (size_t i = first; i < last; ++i) {
        drawingStatic_ = treeStack_[i]->isStaticBackground();
        treeStack_[i]->Draw(*this);
    }
    drawingStatic_ = false;
    for (size_t i = 0; i < t->children().size(); ++i) DrawTree(t->children()[i]->gameObject(), false);
    for (size_t i = first; i < last; ++i) treeStack_[i]->DrawAfterChildren(*this);
    treeStack_.resize(first);
    if (opens) group_ = -1;
}

// ---------------------------------------------------------------- clips

void Renderer::ResetClips() {
    float x0 = 0, y0 = 0;
    float x1 = std::ceil(fit_.pixelWidth), y1 = std::ceil(fit_.pixelHeight);
    PixelRect screen{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    clips_.assign(1, screen);
}

void Renderer::PushClip(const Affine2& transform, Rect rect) {
    if (!inFrame_ || prewarming_) return;
    Affine2 m = pass_ * transform;
    Vector2 c[4] = {m.Apply({rect.x, rect.y}), m.Apply({rect.x + rect.width, rect.y}), m.Apply({rect.x, rect.y + rect.height}),
                    m.Apply({rect.x + rect.width, rect.y + rect.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vector2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const PixelRect& top = clips_.back();
    int ix0 = std::max(top.x, int(std::lround(x0))), iy0 = std::max(top.y, int(std::lround(y0)));
    int ix1 = std::min(top.x + top.w, int(std::lround(x1))), iy1 = std::min(top.y + top.h, int(std::lround(y1)));
    clips_.push_back({ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)});
}

void Renderer::PopClip() {
    if (!inFrame_ || prewarming_) return;
    if (clips_.size() <= 1) {
        if (!warnedClip_) {
            warnedClip_ = true;
            LogWarning("Render: PopClip without a matching PushClip (ignored)");
        }
        return;
    }
    clips_.pop_back();
}

bool Renderer::Visible(const Affine2& m, Rect r) const {
    Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                    m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vector2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const PixelRect& clip = clips_.back();
    return clip.w > 0 && clip.h > 0 && x1 >= clip.x && x0 <= clip.x + clip.w && y1 >= clip.y && y0 <= clip.y + clip.h;
}

// ---------------------------------------------------------------- sprites and text

void Renderer::QueueArt(const SpriteDraw& d, bool mayBeNow, bool whenSteady) {
    // Not drawn: only the raster it will need, wherever and however faded it is now.
    if (!d.sprite || !*d.sprite || d.rect.width == 0 || d.rect.height == 0) return;
    Affine2 m = pass_ * d.transform;
    Rect r = d.rect;
    if (d.preserveAspect) {
        Vector2 n = art_->NaturalSize(*d.sprite);
        if (n.x > 0 && n.y > 0) {
            float k = std::min(std::fabs(r.width) / n.x, std::fabs(r.height) / n.y);
            r.width = n.x * k, r.height = n.y * k;
        }
    }
    // Made before the first frame only when it shows in it: on screen, not on a page scrolled aside.
    bool now = mayBeNow && d.color.a > 0 && Visible(m, r);
    float wide = std::fabs(r.width) * Length(m.a, m.b), high = std::fabs(r.height) * Length(m.c, m.d);
    if (whenSteady) art_->PrewarmWhenSteady(*d.sprite, wide, high, frame_);
    else art_->Prewarm(*d.sprite, wide, high, now);
}

void Renderer::Prepare(const SpriteDraw& d) {
    if (inFrame_ || prewarming_) QueueArt(d, false, inFrame_);
}

void Renderer::DrawSprite(const SpriteDraw& d) {
    if (prewarming_) {
        QueueArt(d, prewarmNow_);
        return;
    }
    if (!inFrame_ || !(d.color.a > 0)) return;
    Affine2 m = pass_ * d.transform;
    Rect r = d.rect;
    if (r.width == 0 || r.height == 0 || !Visible(m, r)) return;

    const ArtCache::Picture* pic = nullptr;
    Color tint = d.color;
    bool hasArt = d.sprite && *d.sprite;
    if (hasArt) {
        if (d.preserveAspect) {
            // The largest rectangle of the art's shape inside `rect`, centred.
            Vector2 n = art_->NaturalSize(*d.sprite);
            if (n.x > 0 && n.y > 0) {
                float k = std::min(std::fabs(r.width) / n.x, std::fabs(r.height) / n.y);
                float w = std::copysign(n.x * k, r.width), h = std::copysign(n.y * k, r.height);
                r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
            }
        }
        float pxWide = std::fabs(r.width) * Length(m.a, m.b), pxHigh = std::fabs(r.height) * Length(m.c, m.d);
        bool waiting = false;
        pic = art_->Get(*d.sprite, pxWide, pxHigh, frame_, &waiting);
        if (waiting) return;  // rasterised in a frame or two
        if (!pic) tint = fallbackColor.WithAlpha(d.color.a);
    }

    fillVertices_.clear();
    fillIndices_.clear();
    if (!hasArt && d.cornerRadius > 0 && d.fill != FillMethod::Radial360) {
        // A rounded bar fills by growing, keeping its rounded ends.
        float amount = d.fill == FillMethod::None ? 1.f : Mathf::Clamp01(d.fillAmount);
        if (!(amount > 0)) return;
        if (d.fill == FillMethod::Horizontal) {
            float w = r.width * amount;
            r = {d.fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
        } else if (d.fill == FillMethod::Vertical) {
            float h = r.height * amount;
            r = {r.x, d.fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
        }
        float perPixel = 1 / std::max(1e-6f, std::min(Length(m.a, m.b), Length(m.c, m.d)));
        FillGeometry::RoundedRect(r, d.cornerRadius, perPixel, fillVertices_, fillIndices_);
    } else {
        FillGeometry::Build(r, d.fill, d.fillAmount, d.fillOrigin, d.fillClockwise, fillVertices_, fillIndices_);
    }
    if (fillIndices_.empty()) return;
    if (pic) Emit(pic->texture, m, tint, true, pic->u0, pic->v0, pic->u1, pic->v1, pic->opaque, pic->inner, pic->outline);
    else Emit(0, m, tint, false, 0, 0, 0, 0);
    ++backend_->frameStats().sprites;
}

void Renderer::DrawText(const TextDraw& d) {
    if ((!inFrame_ && !prewarming_) || d.text.empty() || !(d.size > 0)) return;
    if (!(d.color.a > 0) && !(d.shadowColor.a > 0) && !prewarming_) return;
    Affine2 m = pass_ * d.transform;
    float needed = d.size * Length(m.c, m.d);
    if (needed < 1) return;  // too small to read, and too small to see
    TextCache::Request req;
    req.text = d.text;
    req.font = d.font;
    req.pixelSize = TextCache::BucketSize(needed);
    float k = req.pixelSize / d.size;  // rendered pixels per local unit
    req.color = d.color;
    req.outlineColor = d.outlineColor;
    req.outlinePixels = d.outlineColor.a > 0 && d.outlineWidth > 0 ? std::max(1, int(std::lround(d.outlineWidth * k))) : 0;
    if (d.wrap) req.wrapWidth = std::max(1, int(std::floor(std::fabs(d.rect.width) * k)));
    if (d.bestFit) {
        req.fitWidth = std::max(1, int(std::floor(std::fabs(d.rect.width) * k)));
        req.fitHeight = std::max(1, int(std::floor(std::fabs(d.rect.height) * k)));
    }
    int column = static_cast<int>(d.align) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(d.align) / 3;     // 0 upper, 1 middle, 2 lower
    req.lineAlign = column;
    // A label's shadow goes into its own picture: one quad, filled once.
    const bool baked = d.shadowColor.a > 0 && d.color.a > 0;
    if (baked) {
        req.shadowColor = d.shadowColor.WithAlpha(std::min(1.f, d.shadowColor.a / d.color.a));
        req.shadowX = int(std::lround(d.shadowOffset.x * k));
        req.shadowY = int(std::lround(-d.shadowOffset.y * k));
    }
    req.family = TextFamily(d, req);
    if (prewarming_) {
        // Rendered after the scene's first frames, a little each frame, before it is shown.
        text_->Prewarm(req, req.outlinePixels > 0 && d.shadowColor.a > 0 && !baked);  // a baked shadow needs no silhouette
        return;
    }
    bool waiting = false;
    const TextCache::Picture* pic = text_->Get(req, frame_, &waiting);
    if (!pic) return;  // waiting: rendered in the next frame or two
    // A stand-in was rendered at another size: it is drawn at the size of the label it shows.
    if (pic->requested > 0) k = pic->requested / d.size;

    // The block is placed in the label's rectangle; a baked shadow's room lies round it.
    float w = float(pic->width - pic->padX0 - pic->padX1) / k, h = float(pic->height - pic->padY0 - pic->padY1) / k;
    const Rect& R = d.rect;
    float x = column == 0 ? R.x : column == 1 ? R.x + (R.width - w) / 2 : R.x + R.width - w;
    float y = row == 0 ? R.y + R.height - h : row == 1 ? R.y + (R.height - h) / 2 : R.y;
    Rect quad{x, y, w, h};
    if (!Visible(m, {quad.x + std::min(0.f, d.shadowOffset.x), quad.y + std::min(0.f, d.shadowOffset.y),
                     quad.width + std::fabs(d.shadowOffset.x), quad.height + std::fabs(d.shadowOffset.y)}))
        return;

    if (d.shadowColor.a > 0 && !baked) {
        const TextCache::Picture* shadow = pic;
        if (req.outlinePixels > 0) {
            // The coloured block would tint into a muddy copy; the shadow needs a white silhouette.
            TextCache::Request s = TextCache::Silhouette(req, *pic);
            s.outlinePixels = std::max(1, int(std::lround(d.outlineWidth * k)));
            s.wrapWidth = d.wrap ? std::max(1, int(std::floor(std::fabs(d.rect.width) * k))) : 0;
            bool shadowWaits = false;
            shadow = text_->Get(s, frame_, &shadowWaits);  // entries stay put in the map, so `pic` is still good
            if (shadow == nullptr && !shadowWaits) shadow = pic;
        }
        Color sc = d.shadowColor.WithAlpha(d.shadowColor.a * (d.color.a > 0 ? d.color.a : 1));
        if (shadow) EmitText(*shadow, m, {quad.x + d.shadowOffset.x, quad.y + d.shadowOffset.y, w, h}, sc);
    }
    if (d.color.a > 0 && pic) {
        Color tint = req.outlinePixels > 0 || baked ? Color::white().WithAlpha(d.color.a) : d.color;
        Rect whole{quad.x - pic->padX0 / k, quad.y - pic->padY1 / k, pic->width / k, pic->height / k};
        EmitText(*pic, m, whole, tint);
    }
    ++backend_->frameStats().texts;
}

// ---------------------------------------------------------------- batching

RenderVertex Renderer::Vertex(Vector2 p, Color c, float u, float v) {
    RenderVertex rv;
    rv.x = p.x;
    rv.y = p.y;
    rv.r = Byte(c.r);
    rv.g = Byte(c.g);
    rv.b = Byte(c.b);
    rv.a = Byte(c.a);
    rv.u = u;
    rv.v = v;
    return rv;
}

bool Renderer::WhiteTexel(TextureId texture, float& u, float& v) {
    return texture && (art_->atlas().WhiteUV(texture, u, v) || text_->atlas().WhiteUV(texture, u, v));
}

void Renderer::Emit(TextureId texture, const Affine2& m, Color tint, bool textured, float u0, float v0, float u1, float v1,
                    bool opaqueArt, const float* inner, const float* outline) {
    if (outline && trimRoundArt && textured && !opaqueArt && Trimmed(m, inner)) FillGeometry::Trim(outline, fillVertices_, fillIndices_);
    Item item;
    item.texture = textured ? texture : 0;
    item.firstVertex = static_cast<int>(vertices_.size());
    item.vertexCount = static_cast<int>(fillVertices_.size());
    item.firstIndex = static_cast<int>(indices_.size());
    item.indexCount = static_cast<int>(fillIndices_.size());
    item.clip = clips_.back();
    item.isStatic = drawingStatic_;
    item.group = group_;
    item.opaque = tint.a >= 1 && (!textured || opaqueArt);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const FillVertex& f : fillVertices_) {
        Color c = tint.WithAlpha(tint.a * f.alpha);
        if (f.alpha < 1) item.opaque = false;
        Vector2 p = m.Apply(f.position);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        float u = textured ? u0 + (u1 - u0) * f.uv.x : 0;
        float v = textured ? v0 + (v1 - v0) * f.uv.y : 0;
        vertices_.push_back(Vertex(p, c, u, v));
    }
    item.x0 = x0, item.y0 = y0, item.x1 = x1, item.y1 = y1;
    // Four corners each on the bounds: an upright rectangle, which covers all of them.
    if (fillVertices_.size() == 4) {
        item.rect = true;
        for (int i = 0; i < 4; ++i) {
            const RenderVertex& v = vertices_[size_t(item.firstVertex + i)];
            bool onX = std::fabs(v.x - x0) < 0.01f || std::fabs(v.x - x1) < 0.01f;
            bool onY = std::fabs(v.y - y0) < 0.01f || std::fabs(v.y - y1) < 0.01f;
            item.rect = item.rect && onX && onY;
        }
    }
    // What it paints fully opaque: all of an opaque rectangle, or the opaque inside of art (a card).
    bool solidTint = tint.a >= 1;
    for (const FillVertex& f : fillVertices_) solidTint = solidTint && f.alpha >= 1;
    if (item.rect && item.opaque) {
        item.hasCover = true;
        item.cx0 = x0, item.cy0 = y0, item.cx1 = x1, item.cy1 = y1;
    } else if (item.rect && solidTint && textured && inner && inner[2] > inner[0] && inner[3] > inner[1]) {
        // The corners map the picture's 0..1 onto the bounds, each axis linearly (flips included).
        const FillVertex& a = fillVertices_[0];
        const FillVertex* bx = nullptr;
        const FillVertex* by = nullptr;
        const RenderVertex& pa = vertices_[size_t(item.firstVertex)];
        const RenderVertex* qx = nullptr;
        const RenderVertex* qy = nullptr;
        for (int i = 1; i < 4; ++i) {
            const RenderVertex& q = vertices_[size_t(item.firstVertex + i)];
            if (!bx && std::fabs(q.x - pa.x) > 0.5f && std::fabs(fillVertices_[size_t(i)].uv.x - a.uv.x) > 1e-4f) bx = &fillVertices_[size_t(i)], qx = &q;
            if (!by && std::fabs(q.y - pa.y) > 0.5f && std::fabs(fillVertices_[size_t(i)].uv.y - a.uv.y) > 1e-4f) by = &fillVertices_[size_t(i)], qy = &q;
        }
        if (bx && by) {
            auto mapX = [&](float f) { return pa.x + (f - a.uv.x) * (qx->x - pa.x) / (bx->uv.x - a.uv.x); };
            auto mapY = [&](float f) { return pa.y + (f - a.uv.y) * (qy->y - pa.y) / (by->uv.y - a.uv.y); };
            float ax = mapX(inner[0]), bxv = mapX(inner[2]), ay = mapY(inner[1]), byv = mapY(inner[3]);
            item.hasCover = true;
            item.cx0 = std::min(ax, bxv), item.cx1 = std::max(ax, bxv);
            item.cy0 = std::min(ay, byv), item.cy1 = std::max(ay, byv);
        }
    }
    for (int i : fillIndices_) indices_.push_back(item.firstVertex + i);
    items_.push_back(item);
}

bool Renderer::Trimmed(const Affine2& m, const float* inner) const {
    // Round art is drawn as the octagon round what shows of it (a disc's quad is a fifth clear
    // corners, each blended for nothing) unless its quad does more: a large one on a canvas may
    // be cut around a card over it (light rays) or be a card itself (the world lies beneath any
    // card: the wheel is trimmed), and an upright one with an opaque inside worth cutting a page
    // around (a store's slot) hides what lies under it. Those stay quads.
    if (fillVertices_.size() != 4) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const FillVertex& f : fillVertices_) {
        const Vector2 p = m.Apply(f.position);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const float screen = fit_.pixelWidth * fit_.pixelHeight, area = (x1 - x0) * (y1 - y0);
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    const float inside = inner && inner[2] > inner[0] && inner[3] > inner[1] ? (inner[2] - inner[0]) * (inner[3] - inner[1]) * area : 0;
    return (area < screen / 16 || drawingWorld_) && !(upright && inside >= 1024);
}

void Renderer::EmitQuad(TextureId texture, const Affine2& m, Rect r, Color tint, float u0, float v0, float u1, float v1) {
    fillVertices_.clear();
    fillIndices_.clear();
    FillGeometry::Build(r, FillMethod::None, 1, 0, true, fillVertices_, fillIndices_);
    Emit(texture, m, tint, true, u0, v0, u1, v1);
}

void Renderer::EmitText(const TextCache::Picture& p, const Affine2& m, Rect quad, Color tint) {
    // Only the part of the block that holds ink (rows 0 at the top, y up in `quad`), and half a
    // texel round it: smooth sampling reaches that far, so every pixel that shows ink is drawn.
    float u0 = p.u0, v0 = p.v0, u1 = p.u1, v1 = p.v1;
    if (p.inkX1 > p.inkX0 && p.inkY1 > p.inkY0 && p.width > 0 && p.height > 0) {
        auto at = [](float texel, int size) { return std::clamp(texel / float(size), 0.f, 1.f); };
        float fx0 = at(float(p.inkX0) - 0.5f, p.width), fx1 = at(float(p.inkX1) + 0.5f, p.width);
        float fy0 = at(float(p.inkY0) - 0.5f, p.height), fy1 = at(float(p.inkY1) + 0.5f, p.height);
        quad = {quad.x + quad.width * fx0, quad.y + quad.height * (1 - fy1), quad.width * (fx1 - fx0), quad.height * (fy1 - fy0)};
        u0 = p.u0 + (p.u1 - p.u0) * fx0, u1 = p.u0 + (p.u1 - p.u0) * fx1;
        v0 = p.v0 + (p.v1 - p.v0) * fy0, v1 = p.v0 + (p.v1 - p.v0) * fy1;
    }
    EmitQuad(p.texture, m, quad, tint, u0, v0, u1, v1);
}

// ---------------------------------------------------------------- handing the frame over

void Renderer::Cull(std::vector<int>& kept) {
    // Back to front: a draw wholly inside what a later draw paints opaque is never seen, and a
    // large plain layer (a panel's dim) is drawn only around such a cover. Only large covers are
    // kept (panels, backgrounds), a few at a time.
    struct Cover {
        float x0, y0, x1, y1;
        float area() const { return (x1 - x0) * (y1 - y0); }
    };
    constexpr size_t kMaxCovers = 6;
    const float screen = fit_.pixelWidth * fit_.pixelHeight;
    Cover covers[kMaxCovers];
    size_t n = 0;
    Cover hole{0, 0, 0, 0};
    kept.clear();
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        float x0 = std::max(it.x0, float(it.clip.x)), y0 = std::max(it.y0, float(it.clip.y));
        float x1 = std::min(it.x1, float(it.clip.x + it.clip.w)), y1 = std::min(it.y1, float(it.clip.y + it.clip.h));
        if (!(x1 > x0 && y1 > y0) || it.indexCount < 3) continue;
        bool hidden = false;
        for (size_t c = 0; c < n && !hidden; ++c)
            hidden = x0 >= covers[c].x0 - 0.01f && y0 >= covers[c].y0 - 0.01f && x1 <= covers[c].x1 + 0.01f && y1 <= covers[c].y1 + 0.01f;
        if (hidden) continue;
        kept.push_back(static_cast<int>(i));
        Cover cutUnder{0, 0, 0, 0};  // a later cover over a card, to cut the card's inside around
        if (it.texture == 0 && it.rect && !it.isStatic && (x1 - x0) * (y1 - y0) >= screen / 8) {
            const Cover* inside = nullptr;
            for (size_t c = 0; c < n; ++c)
                if (covers[c].area() >= screen / 16 && covers[c].x0 >= x0 && covers[c].y0 >= y0 && covers[c].x1 <= x1 && covers[c].y1 <= y1 &&
                    (!inside || covers[c].area() > inside->area()))
                    inside = &covers[c];
            if (inside) SplitAround(it, inside->x0, inside->y0, inside->x1, inside->y1);
        } else if (it.texture != 0 && !it.isStatic && it.vertexCount == 4 && (x1 - x0) * (y1 - y0) >= screen / 16) {
            // A large picture (light rays, a glow) partly under a card: only what shows of it is drawn.
            const Cover* under = nullptr;
            float most = screen / 64;
            for (size_t c = 0; c < n; ++c) {
                float w = std::min(x1, covers[c].x1) - std::max(x0, covers[c].x0), h = std::min(y1, covers[c].y1) - std::max(y0, covers[c].y0);
                if (w > 0 && h > 0 && w * h > most) most = w * h, under = &covers[c];
            }
            // A card is cut at its own opaque inside first (below), and that inside around the cover.
            if (under && !it.hasCover) ClipAround(it, under->x0, under->y0, under->x1, under->y1);
            else if (under) cutUnder = *under;
        }
        if (!it.hasCover) continue;
        Cover cover{std::max(it.cx0, x0), std::max(it.cy0, y0), std::min(it.cx1, x1), std::min(it.cy1, y1)};
        Item inner;
        if (it.texture != 0 && !it.isStatic && !it.opaque && it.vertexCount == 4 && cover.x1 > cover.x0 && cover.y1 > cover.y0 &&
            cover.area() >= screen / 32 && ClipAround(it, cover.x0, cover.y0, cover.x1, cover.y1, &inner)) {
            // A card's opaque inside is written without blending; only its rim is blended. What a
            // later cover hides of the inside is not drawn (the rim lies outside such a cover).
            if (cutUnder.area() > 0) ClipAround(inner, cutUnder.x0, cutUnder.y0, cutUnder.x1, cutUnder.y1);
            items_.push_back(inner);  // `it` is not used past here
            kept.push_back(static_cast<int>(items_.size() - 1));
        } else if (cutUnder.area() > 0) {
            ClipAround(it, cutUnder.x0, cutUnder.y0, cutUnder.x1, cutUnder.y1);
        }
        if (!(cover.x1 > cover.x0 && cover.y1 > cover.y0) || cover.area() < screen / 64) continue;
        // Covers that meet along a whole side are one (a page drawn as a top, a body and a foot):
        // every pixel of the two is painted opaque by one or the other.
        for (size_t c = 0; c < n;) {
            const Cover& o = covers[c];
            constexpr float e = 0.01f;
            bool column = std::fabs(o.x0 - cover.x0) < e && std::fabs(o.x1 - cover.x1) < e && o.y0 <= cover.y1 + e && cover.y0 <= o.y1 + e;
            bool row = std::fabs(o.y0 - cover.y0) < e && std::fabs(o.y1 - cover.y1) < e && o.x0 <= cover.x1 + e && cover.x0 <= o.x1 + e;
            if (!column && !row) {
                ++c;
                continue;
            }
            cover = {std::min(o.x0, cover.x0), std::min(o.y0, cover.y0), std::max(o.x1, cover.x1), std::max(o.y1, cover.y1)};
            covers[c] = covers[--n];
            c = 0;  // the larger cover may now meet another
        }
        if (!items_[i].isStatic && cover.area() > hole.area()) hole = cover;
        size_t at = n;
        if (n < kMaxCovers) {
            ++n;
        } else {  // full: replace the smallest if this one is larger
            at = 0;
            for (size_t c = 1; c < n; ++c)
                if (covers[c].area() < covers[at].area()) at = c;
            if (covers[at].area() >= cover.area()) continue;
        }
        covers[at] = cover;
    }
    std::reverse(kept.begin(), kept.end());
    hole_[0] = hole.x0, hole_[1] = hole.y0, hole_[2] = hole.x1, hole_[3] = hole.y1;
}

void Renderer::CutUnderCovers() {
    // Drawn directly, a page that fills most of the screen (an upright picture) is drawn only
    // where no later draw paints every pixel opaque: a store's slots and buttons hide a tenth of
    // it. Not for what goes into a kept texture (made before this), whose draws are compared from
    // frame to frame.
    const float screen = fit_.pixelWidth * fit_.pixelHeight;
    size_t at = 0;
    for (; at < kept_.size(); ++at) {
        const Item& it = items_[size_t(kept_[at])];
        if (it.texture != 0 && it.vertexCount == 4 && it.indexCount == 6 && (it.x1 - it.x0) * (it.y1 - it.y0) >= screen / 2) break;
    }
    if (at >= kept_.size()) return;
    Item& page = items_[size_t(kept_[at])];
    const RenderVertex* q = &vertices_[size_t(page.firstVertex)];
    for (int i = 0; i < 4; ++i) {  // corners on its bounds (texture coordinates linear in x and y), one tint
        if ((q[i].x != page.x0 && q[i].x != page.x1) || (q[i].y != page.y0 && q[i].y != page.y1)) return;
        if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return;
    }
    const PixelRect area = Bounds(page, false);
    std::vector<PixelRect> covers;
    double hidden = 0;
    for (size_t k = at + 1; k < kept_.size(); ++k) {
        // Only a plain quad as it was made: a picture cut round a card keeps the cover it had.
        const Item& it = items_[size_t(kept_[k])];
        if (!it.hasCover || !it.rect || it.vertexCount != 4 || it.indexCount != 6) continue;
        PixelRect own{int(std::ceil(it.x0)), int(std::ceil(it.y0)), 0, 0};  // a part-filled picture covers no more than its quad
        own.w = int(std::floor(it.x1)) - own.x, own.h = int(std::floor(it.y1)) - own.y;
        PixelRect c = KeptLayer::Intersect(KeptLayer::Intersect(Bounds(it, true), own), area);
        if (c.w * c.h < 1024) continue;  // a handful of pixels is not worth a cut
        covers.push_back(c);
        hidden += double(c.w) * c.h;
    }
    if (hidden < screen / 64 || covers.size() > 64) return;
    // Texture coordinates at a point, from the corners: u follows x, v follows y.
    // Copies: the cut pieces are added to vertices_, which may move it.
    const RenderVertex a = *std::min_element(q, q + 4, [](const RenderVertex& l, const RenderVertex& r) { return l.x + l.y < r.x + r.y; });
    const RenderVertex b = *std::max_element(q, q + 4, [](const RenderVertex& l, const RenderVertex& r) { return l.x + l.y < r.x + r.y; });
    if (!(b.x > a.x && b.y > a.y)) return;
    const RenderVertex base = a;
    page.firstVertex = static_cast<int>(vertices_.size());
    page.firstIndex = static_cast<int>(indices_.size());
    page.vertexCount = page.indexCount = 0;
    for (const PixelRect& r : KeptLayer::Without(area, covers)) {
        // Whole pixels inside the screen, but no further than the picture's own edges.
        const float x0 = std::max(float(r.x), a.x), y0 = std::max(float(r.y), a.y);
        const float x1 = std::min(float(r.x + r.w), b.x), y1 = std::min(float(r.y + r.h), b.y);
        if (!(x1 > x0 && y1 > y0)) continue;
        const int first = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            RenderVertex v = base;
            v.x = k & 1 ? x1 : x0;
            v.y = k & 2 ? y1 : y0;
            v.u = a.u + (b.u - a.u) * (v.x - a.x) / (b.x - a.x);
            v.v = a.v + (b.v - a.v) * (v.y - a.y) / (b.y - a.y);
            vertices_.push_back(v);
        }
        for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(first + k);
        page.vertexCount += 4;
        page.indexCount += 6;
    }
}

void Renderer::SplitAround(Item& it, float x0, float y0, float x1, float y1) {
    // The same colour in up to four bands around the hole: above, below, left and right of it.
    RenderVertex base = vertices_[size_t(it.firstVertex)];
    for (int i = 1; i < it.vertexCount; ++i) {
        const RenderVertex& v = vertices_[size_t(it.firstVertex + i)];
        if (v.r != base.r || v.g != base.g || v.b != base.b || v.a != base.a) return;  // not one flat colour
    }
    const float X0 = it.x0, Y0 = it.y0, X1 = it.x1, Y1 = it.y1;
    const float bands[4][4] = {{X0, Y0, X1, y0}, {X0, y1, X1, Y1}, {X0, y0, x0, y1}, {x1, y0, X1, y1}};
    it.firstVertex = static_cast<int>(vertices_.size());
    it.firstIndex = static_cast<int>(indices_.size());
    it.vertexCount = it.indexCount = 0;
    for (const auto& b : bands) {
        if (!(b[2] > b[0] && b[3] > b[1])) continue;
        int at = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            RenderVertex v = base;
            v.x = k & 1 ? b[2] : b[0];
            v.y = k & 2 ? b[3] : b[1];
            vertices_.push_back(v);
        }
        for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(at + k);
        it.vertexCount += 4;
        it.indexCount += 6;
    }
}

bool Renderer::ClipAround(Item& it, float cx0, float cy0, float cx1, float cy1, Item* inside) {
    // The quad (two triangles over its four corners in turn) as one convex polygon, cut into the parts
    // above, below, left and right of the cover; texture coordinates follow the cut. The cover is
    // taken in whole pixels inside it, so every pixel the cover does not paint is still drawn.
    // With `inside`, the part within the cover becomes that draw, fully opaque. False: not cut.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};  // FillGeometry's quad, corners in turn
    for (int i = 0; i < 6; ++i)
        if (indices_[size_t(it.firstIndex + i)] - it.firstVertex != kQuad[i]) return false;  // not a plain quad
    const RenderVertex base = vertices_[size_t(it.firstVertex)];
    for (int i = 1; i < 4; ++i) {
        const RenderVertex& v = vertices_[size_t(it.firstVertex + i)];
        if (v.r != base.r || v.g != base.g || v.b != base.b || v.a != base.a) return false;  // not one flat tint
    }
    cx0 = std::ceil(cx0), cy0 = std::ceil(cy0), cx1 = std::floor(cx1), cy1 = std::floor(cy1);
    if (!(cx1 > cx0 && cy1 > cy0) || (inside && base.a != 255)) return false;
    using Poly = std::vector<RenderVertex>;
    const Poly quad(vertices_.begin() + it.firstVertex, vertices_.begin() + it.firstVertex + 4);
    // Keeps the side of a line x = at (onX) or y = at where the coordinate is below (less) or above it.
    auto cut = [](const Poly& in, bool onX, float at, bool less) {
        Poly out;
        auto side = [&](const RenderVertex& p) { float c = onX ? p.x : p.y; return less ? c <= at : c >= at; };
        for (size_t i = 0; i < in.size(); ++i) {
            const RenderVertex& p = in[(i + in.size() - 1) % in.size()];
            const RenderVertex& q = in[i];
            bool ps = side(p), qs = side(q);
            if (ps != qs) {
                float a = onX ? p.x : p.y, b = onX ? q.x : q.y;
                float t = (at - a) / (b - a);
                RenderVertex m = p;
                m.x = onX ? at : p.x + (q.x - p.x) * t;
                m.y = onX ? p.y + (q.y - p.y) * t : at;
                m.u = p.u + (q.u - p.u) * t, m.v = p.v + (q.v - p.v) * t;
                out.push_back(m);
            }
            if (qs) out.push_back(q);
        }
        return out;
    };
    const Poly middle = cut(cut(quad, false, cy0, false), false, cy1, true);
    const Poly parts[4] = {cut(quad, false, cy0, true), cut(quad, false, cy1, false), cut(middle, true, cx0, true), cut(middle, true, cx1, false)};
    auto put = [this](Item& into, const Poly* polys, size_t count) {
        into.firstVertex = static_cast<int>(vertices_.size());
        into.firstIndex = static_cast<int>(indices_.size());
        into.vertexCount = into.indexCount = 0;
        for (size_t p = 0; p < count; ++p) {
            const Poly& part = polys[p];
            if (part.size() < 3) continue;
            int at = static_cast<int>(vertices_.size());
            vertices_.insert(vertices_.end(), part.begin(), part.end());
            for (size_t k = 1; k + 1 < part.size(); ++k) {
                indices_.push_back(at);
                indices_.push_back(at + int(k));
                indices_.push_back(at + int(k) + 1);
            }
            into.vertexCount += static_cast<int>(part.size());
            into.indexCount += static_cast<int>(3 * (part.size() - 2));
        }
    };
    if (inside) {
        const Poly within = cut(cut(middle, true, cx0, false), true, cx1, true);
        if (within.size() < 3) return false;
        *inside = it;
        put(*inside, &within, 1);
        inside->opaque = true;
        inside->hasCover = false;
        inside->cardInside = true;
        inside->cutOut = {};
        inside->x0 = cx0, inside->y0 = cy0, inside->x1 = cx1, inside->y1 = cy1;
    }
    put(it, parts, 4);
    it.cutOut = {int(cx0), int(cy0), int(cx1 - cx0), int(cy1 - cy0)};
    return true;
}

void Renderer::SubmitFrame() {
    Cull(kept_);
    batchTexture_ = 0;
    batchFirst_ = -1;
    batchItems_.clear();
    backendClipSet_ = false;

    size_t statics = HoistStatics();
    const int rows = PrepareBackground(statics);
    const bool shaken = shakeX_ != 0 || shakeY_ != 0;  // the texture's rows are shown moved, not as they are
    const bool background = rows > 0 && rows >= backgroundSize_.height && !shaken;
    int dim = keepBeneath && backend_->NeedsPixels() ? FindDim(statics) : -1;
    if (dim >= 0) {
        KeepCard(size_t(dim), DrawUnderDim(statics, dim, background));
        GroupBatches(kept_, size_t(dim) + 1);
        DrawItems(kept_, size_t(dim) + 1, kept_.size());
    } else {
        beneath_.Reset();
        card_.Reset();
        scaledCard_.Reset();
        lastCardScale_ = 0;
        size_t from = 0;
        if (!background && cutUnderCovers) CutUnderCovers();  // what is drawn directly this frame
        if (rows > 0 && shaken) {
            ShakenBackground(statics, rows);
            backgroundBlits_ += rows >= backgroundSize_.height;
            from = statics;
        } else if (rows > 0) {
            // The rows made come from the texture; those still to be made draw the static draws directly.
            PixelRect rest = BlitBackground(rows);
            if (rest.h > 0) {
                std::vector<int> items(kept_.begin(), kept_.begin() + long(statics));
                DrawClipped(items, KeptLayer::Around(rest, HoleInside()));
            }
            backgroundBlits_ += background;
            from = statics;
        }
        DrawItems(kept_, from, kept_.size());
    }
    Flush();
    if (backend_) backend_->SetClip(nullptr);
    lastFills_[size_t(frame_ % lastFills_.size())] = backend_->frameStats().fillScreens();
}

size_t Renderer::HoistStatics() {
    // The static draws go first: the leading ones, and any later one that overlaps no other draw
    // before it (drawing it earlier changes no pixel). Returns how many lead kept_ now.
    statics_.clear();
    rest_.clear();
    for (int k : kept_) {
        const Item& it = items_[size_t(k)];
        bool early = it.isStatic;
        for (size_t r = 0; early && r < rest_.size(); ++r) early = !Overlap(items_[size_t(rest_[r])], it);
        (early ? statics_ : rest_).push_back(k);
    }
    size_t statics = statics_.size();
    kept_.assign(statics_.begin(), statics_.end());
    kept_.insert(kept_.end(), rest_.begin(), rest_.end());
    return statics;
}

bool Renderer::Overlap(const Item& a, const Item& b) {
    // On screen, inside their clips.
    float ax0 = std::max(a.x0, float(a.clip.x)), ay0 = std::max(a.y0, float(a.clip.y));
    float ax1 = std::min(a.x1, float(a.clip.x + a.clip.w)), ay1 = std::min(a.y1, float(a.clip.y + a.clip.h));
    float bx0 = std::max(b.x0, float(b.clip.x)), by0 = std::max(b.y0, float(b.clip.y));
    float bx1 = std::min(b.x1, float(b.clip.x + b.clip.w)), by1 = std::min(b.y1, float(b.clip.y + b.clip.h));
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

void Renderer::GroupBatches(std::vector<int>& items, size_t from) {
    // A panel's pieces take turns between the art's page and the text's (an icon, its amount, the
    // next icon...), a draw call each. Each draw moves back to just after the nearest earlier draw
    // of the same texture, clip and blending when nothing it passes overlaps it: those pixels are
    // painted in the same order, and the two go in one batch.
    constexpr size_t kLookBack = 24;
    const float largeArea = fit_.pixelWidth * fit_.pixelHeight / 32;
    auto blends = [largeArea](const Item& it) { return !it.solid && !(it.opaque && (it.x1 - it.x0) * (it.y1 - it.y0) >= largeArea); };
    for (size_t k = from + 1; k < items.size(); ++k) {
        const Item& it = items_[size_t(items[k])];
        if (it.texture == 0) continue;  // a plain shape rides along with whatever batch it meets
        size_t to = k;
        for (size_t p = k; p > from && k - p < kLookBack; --p) {
            const Item& before = items_[size_t(items[p - 1])];
            if (before.texture == it.texture && before.clip == it.clip && blends(before) == blends(it)) {
                to = p;
                break;
            }
            if (Overlap(before, it)) break;
        }
        if (to < k) std::rotate(items.begin() + long(to), items.begin() + long(k), items.begin() + long(k) + 1);
    }
}

void Renderer::DrawItems(const std::vector<int>& items, size_t from, size_t to) {
    // Opaque draws go without blending only when they are large: small ones are cheap either way
    // and stay in the batch around them.
    const float largeArea = fit_.pixelWidth * fit_.pixelHeight / 32;
    for (size_t k = from; k < to; ++k) {
        Item& it = items_[size_t(items[k])];
        TextureId texture = it.texture;
        float wu = 0, wv = 0;
        bool blend = !it.solid && !(it.opaque && (it.x1 - it.x0) * (it.y1 - it.y0) >= largeArea);
        if (texture == 0) {
            // A plain shape rides along with the current batch when its page has a white texel.
            if (WhiteTexel(batchTexture_, wu, wv)) {
                texture = batchTexture_;
                for (int i = 0; i < it.vertexCount; ++i) vertices_[size_t(it.firstVertex + i)].u = wu, vertices_[size_t(it.firstVertex + i)].v = wv;
            }
        } else if (batchTexture_ == 0 && !batchItems_.empty() && blend == batchBlend_ && it.clip == batchClip_ &&
                   WhiteTexel(texture, wu, wv)) {
            // The batch so far is plain shapes only: point them at this page's white texel and go on.
            for (int b : batchItems_) {
                const Item& p = items_[size_t(b)];
                for (int i = 0; i < p.vertexCount; ++i) vertices_[size_t(p.firstVertex + i)].u = wu, vertices_[size_t(p.firstVertex + i)].v = wv;
            }
            batchTexture_ = texture;
        }
        // A batch's vertices are one range of the frame's (a split draw's sit at the end of it).
        bool fits = batchFirst_ < 0 || size_t(std::max(batchEnd_, it.firstVertex + it.vertexCount) -
                                              std::min(batchFirst_, it.firstVertex)) <= kMaxBatchVertices;
        if (batchItems_.empty() || texture != batchTexture_ || blend != batchBlend_ || !(it.clip == batchClip_) || !fits) {
            Flush();
            batchTexture_ = texture;
            batchBlend_ = blend;
            batchClip_ = it.clip;
            batchFirst_ = it.firstVertex;
            batchEnd_ = it.firstVertex;
        }
        batchItems_.push_back(items[k]);
        batchFirst_ = std::min(batchFirst_, it.firstVertex);
        batchEnd_ = std::max(batchEnd_, it.firstVertex + it.vertexCount);
    }
}

void Renderer::Flush() {
    if (!batchItems_.empty() && backend_) {
        batchIndices_.clear();
        for (int b : batchItems_) {
            const Item& it = items_[size_t(b)];
            for (int i = 0; i < it.indexCount; ++i) batchIndices_.push_back(indices_[size_t(it.firstIndex + i)] - batchFirst_);
        }
        if (!backendClipSet_ || !(backendClip_ == batchClip_)) {
            backend_->SetClip(&batchClip_);
            backendClip_ = batchClip_;
            backendClipSet_ = true;
        }
        const RenderVertex* v = vertices_.data() + batchFirst_;
        if (targetShift_ != 0) {
            shifted_.assign(v, v + (batchEnd_ - batchFirst_));
            for (RenderVertex& p : shifted_) p.y += targetShift_;
            v = shifted_.data();
        }
        backend_->DrawTriangles(batchTexture_, v, batchEnd_ - batchFirst_, batchIndices_.data(), static_cast<int>(batchIndices_.size()),
                                batchBlend_);
    }
    batchItems_.clear();
    batchFirst_ = -1;
}

}  // namespace engine
