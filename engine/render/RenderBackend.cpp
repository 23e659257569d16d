/*
 * Keeps the per-frame counters and clip bookkeeping around the drawing that a concrete backend
 * does in its On... hooks, and supplies a null backend that records instead of drawing. A frame
 * runs from BeginFrame, which resets the counters, through clips, targets and triangle batches to
 * EndFrame, which copies the counters to last_. The public calls update the shared counters and
 * the clip used to estimate fill, then pass the work to the hook. Screenshots take a separate
 * path: pixels read back into a PixelImage are wrapped in an SDL surface and written as a PNG.
 */
#include "engine/render/RenderBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/FramePhases.h"
#include "engine/core/Log.h"
#include "engine/core/StartTimeline.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/PixelArea.h"

namespace engine {

// ---------------------------------------------------------------- PixelImage

Color PixelImage::At(int x, int y) const {
    // The buffer is checked as well as the coordinates, so a picture whose bytes fall short of its
    // stated size reads as clear. Widening to size_t before multiplying keeps a large picture from
    // overflowing int.
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < size_t(width) * size_t(height) * 4) return Color::clear();
    // Rows are packed without padding: in a picture 4 wide, pixel (2, 1) starts at byte (1 * 4 +
    // 2) * 4 = 24.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool PixelImage::SavePNG(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        LogWarning("Screenshot: nothing to write to ", path, " (the frame has no pixels)");
        return false;
    }
    // The surface only borrows our bytes for the write.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        LogWarning("Screenshot: cannot wrap the frame for ", path, ": ", SDL_GetError());
        return false;
    }
    std::string why;
    const ImageLibrary* image = ImageLibrary::Get(&why);
    // A null library skips the write and leaves its reason in `why`; the log line below picks that
    // text or SDL's error accordingly.
    bool ok = image && image->SavePNG(s, path.c_str()) == 0;
    if (!ok) LogWarning("Screenshot: cannot write ", path, ": ", image ? SDL_GetError() : "SDL2_image could not be loaded: " + why);
    // Reached on success and failure alike. It frees only the surface, since the pixels still
    // belong to rgba.
    SDL_FreeSurface(s);
    return ok;
}

// ---------------------------------------------------------------- RenderBackend

void RenderBackend::BeginFrame(Color clear) {
    // Anything counted since the last EndFrame, such as an upload made between frames, is dropped
    // here and appears in no finished frame's counters.
    current_ = {};
    PixelSize out = OutputSize();
    surface_ = {0, 0, out.width, out.height};
    fillClip_ = surface_;
    current_.surfacePixels = double(out.width) * double(out.height);
    OnBeginFrame(clear);
}

// Counts the batch and estimates its fill on the CPU before handing it on unchanged. Area is
// summed per triangle inside fillClip_, so two triangles over the same pixels count twice.
void RenderBackend::DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, bool blend) {
    if (vertexCount <= 0 || indexCount < 3) return;
    ++current_.drawCalls;
    current_.triangles += indexCount / 3;
    double area = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index outside the vertex array adds no area, because reading its
        // corners would run past the array; it still counts in `triangles`.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        area += ClippedTriangleArea(vertices[a], vertices[b], vertices[c], fillClip_);
    }
    current_.pixelsFilled += area;
    if (blend) current_.pixelsBlended += area;
    OnDrawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void RenderBackend::SetClip(const PixelRect* clip) {
    ++current_.clipChanges;
    if (!clip) {
        fillClip_ = surface_;
    } else {
        // The fill clip is cut to the surface: on 720 x 1280, a clip at (700, -10) sized 50 x 30
        // becomes (700, 0) sized 20 x 20. One wholly outside gets zero width or height rather than
        // a negative size. The hook receives the caller's uncut rectangle.
        int x0 = std::max(clip->x, surface_.x), y0 = std::max(clip->y, surface_.y);
        int x1 = std::min(clip->x + clip->w, surface_.x + surface_.w), y1 = std::min(clip->y + clip->h, surface_.y + surface_.h);
        fillClip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    OnSetClip(clip);
}

bool RenderBackend::SetTarget(TextureId texture) {
    // The hook goes first, so a refused target leaves the surface and fill clip as they were.
    if (!OnSetTarget(texture)) return false;
    PixelSize out = OutputSize();
    surface_ = {0, 0, out.width, out.height};  // targets are made the surface's size
    fillClip_ = surface_;
    return true;
}

void RenderBackend::ClearTarget(Color color) { OnClearTarget(color); }

void RenderBackend::EndFrame() {
    if (finishEachFrame) Finish();
    frameDone_ = std::chrono::steady_clock::now();
    // frames_ is raised at the end of this method, so it is still 0 throughout the first frame.
    if (frames_ == 0) firstFrameResidentMiB_ = StartTimeline::ResidentMiB();
    OnEndFrame();
    present_ = std::chrono::steady_clock::now() - frameDone_;
    // Copied after the hook, so whatever presenting adds to the counters is included.
    last_ = current_;
    ++frames_;
}

bool RenderBackend::UpdateTexture(TextureId texture, PixelRect area, const uint8_t* rgba, int pitch) {
    if (texture == 0 || area.w <= 0 || area.h <= 0 || !rgba) return false;
    auto started = FramePhases::Clock::now();
    bool ok = OnUpdateTexture(texture, area, rgba, pitch);
    // The time is noted for a failed upload too; only a successful one raises the counter.
    NotePhase("texture uploads", started);
    if (!ok) return false;
    ++current_.textureUploads;
    return true;
}

TextureId RenderBackend::CreateTextureWith(int width, int height, const uint8_t* rgba, int pitch) {
    if (!rgba) return CreateTexture(width, height);
    TextureId id = OnCreateTextureWith(width, height, rgba, pitch);
    if (id) ++current_.textureUploads;
    return id;
}

TextureId RenderBackend::OnCreateTextureWith(int width, int height, const uint8_t* rgba, int pitch) {
    TextureId id = CreateTexture(width, height);
    // Calls the hook rather than UpdateTexture, because CreateTextureWith counts the upload itself
    // and it would otherwise count twice. A failed write destroys the new texture so that it does
    // not leak.
    if (id && !OnUpdateTexture(id, {0, 0, width, height}, rgba, pitch)) {
        DestroyTexture(id);
        return 0;
    }
    return id;
}

bool RenderBackend::SavePNG(const std::string& path) {
    PixelImage img;
    if (!ReadPixels(img)) {
        LogWarning("Screenshot: the ", Name(), " renderer has no pixels to save to ", path);
        return false;
    }
    return img.SavePNG(path);
}

// ---------------------------------------------------------------- NullRender

TextureId NullRender::CreateTexture(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Numbers count up from 1, leaving 0 to mean no texture, and a destroyed texture's number is
    // not put back for reuse.
    TextureId id = nextTexture_++;
    textures_[id] = {width, height};
    return id;
}

void NullRender::DestroyTexture(TextureId texture) {
    textures_.erase(texture);
    targets_.erase(texture);
    // Destroying the current target sends later draws back to the surface, so batches do not
    // record a texture that is gone.
    if (target == texture) target = 0;
}

TextureId NullRender::CreateTargetTexture(int width, int height) {
    TextureId id = CreateTexture(width, height);
    if (id) targets_[id] = true;
    return id;
}

bool NullRender::OnSetTarget(TextureId texture) {
    if (texture && !targets_.count(texture)) {
        LogWarning("NullRender: texture ", texture, " is not a target");
        return false;
    }
    target = texture;
    clipped_ = false;
    return true;
}

PixelSize NullRender::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? PixelSize{} : it->second;
}

void NullRender::OnBeginFrame(Color clear) {
    lastClear = clear;
    batches.clear();
    clipped_ = false;
    target = 0;
    targetClears = 0;
}

void NullRender::OnDrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, bool blend) {
    // A missing texture is only logged; the batch is still recorded below when recordGeometry is
    // set.
    if (texture != 0 && !textures_.count(texture)) {
        LogWarning("NullRender: a batch samples texture ", texture, ", which does not exist");
    }
    if (!recordGeometry) return;
    Batch b;
    b.texture = texture;
    // The arrays are copied because the caller may reuse them once the draw returns.
    b.vertices.assign(vertices, vertices + vertexCount);
    b.indices.assign(indices, indices + indexCount);
    b.clipped = clipped_;
    b.clip = clip_;
    b.blend = blend;
    b.target = target;
    batches.push_back(std::move(b));
}

void NullRender::OnSetClip(const PixelRect* clip) {
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : PixelRect{};
}

bool NullRender::OnUpdateTexture(TextureId texture, PixelRect area, const uint8_t*, int pitch) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    PixelSize s = it->second;
    // A write outside the texture is a packing fault; say so instead of pretending it worked.
    if (area.x < 0 || area.y < 0 || area.x + area.w > s.width || area.y + area.h > s.height || pitch < area.w * 4) {
        LogWarning("NullRender: texture write ", area.x, ",", area.y, " ", area.w, "x", area.h, " does not fit texture ", texture,
            " (", s.width, "x", s.height, ")");
        return false;
    }
    // No pixels are stored: success means only that the texture exists, the area lies inside it
    // and each row has enough bytes, such as a pitch of at least 40 for an area 10 wide.
    return true;
}

}  // namespace engine
