#include "bench/PlayShapedFrame.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

namespace bench {
namespace {

constexpr int kSheet = 512;  // the sprite sheet: four 256-pixel cells, soft round pictures

SDL_Texture* Texture(SDL_Renderer* r, int w, int h, bool opaque) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t((x ^ y) & 0xff);
            if (opaque) {
                p[3] = 255;
                continue;
            }
            // A disc in each cell, its edge fading out, transparent around it.
            float cx = float(x % (kSheet / 2)) - kSheet / 4.f, cy = float(y % (kSheet / 2)) - kSheet / 4.f;
            float d = std::sqrt(cx * cx + cy * cy) / (kSheet / 4.f);
            p[3] = uint8_t(d >= 1 ? 0 : d > 0.85f ? 255 * (1 - d) / 0.15f : 255);
        }
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

PlayShapedFrame::PlayShapedFrame(SDL_Renderer* renderer, int width, int height) : renderer_(renderer), width_(width), height_(height) {
    background_ = Texture(renderer_, width_, height_, true);
    for (SDL_Texture*& sheet : sheets_) sheet = Texture(renderer_, kSheet, kSheet, false);
    // Three opaque pieces (the wheel's hub and the knife, ~0.05 screens) and sixteen blended
    // sprites (fruit, halves, the top bar's pictures, ~0.34 screens) at a 720 x 1280 frame.
    const float s = float(width_) / 720.f;
    for (int k = 0; k < 3; ++k) pieces_.push_back({float(width_) * (0.3f + 0.2f * float(k)), float(height_) * 0.8f, 124 * s, false});
    for (int k = 0; k < 16; ++k)
        pieces_.push_back({float(width_) * (0.15f + 0.7f * float(k % 4) / 3), float(height_) * (0.15f + 0.5f * float(k / 4) / 3), 140 * s, true});
}

PlayShapedFrame::~PlayShapedFrame() {
    if (background_) SDL_DestroyTexture(background_);
    for (SDL_Texture* sheet : sheets_)
        if (sheet) SDL_DestroyTexture(sheet);
}

void PlayShapedFrame::Quad(SDL_Texture* t, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x0, y0}, white, {u0, v0}}, {{x1, y0}, white, {u1, v0}}, {{x0, y1}, white, {u0, v1}}, {{x1, y1}, white, {u1, v1}}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

void PlayShapedFrame::Draw(int i) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0x1b, 0x22, 0x33, 0xff);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    Quad(background_, 0, 0, float(width_), float(height_), 0, 0, 1, 1);
    // A blended bar across the top (the level's counters), then the pieces, each moving a little.
    SDL_SetTextureBlendMode(sheets_[0], SDL_BLENDMODE_BLEND);
    Quad(sheets_[0], 0, 0, float(width_), float(height_) * 0.05f, 0.2f, 0.2f, 0.3f, 0.3f);
    float t = float(i) / 60.f;
    for (size_t k = 0; k < pieces_.size(); ++k) {
        const Piece& p = pieces_[k];
        SDL_Texture* sheet = sheets_[k % 2];
        SDL_SetTextureBlendMode(sheet, p.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        float dx = 30 * std::sin(t * 2 + float(k)), dy = 30 * std::cos(t * 1.5f + float(k));
        float h = p.size / 2, u = float(k % 2) * 0.5f, v = float((k / 2) % 2) * 0.5f;
        // An opaque piece samples its disc's inside only, as opaque art is cut to what it covers.
        float in = p.blend ? 0 : 0.15f;
        Quad(sheet, p.x + dx - h, p.y + dy - h, p.x + dx + h, p.y + dy + h, u + in, v + in, u + 0.5f - in, v + 0.5f - in);
    }
    for (SDL_Texture* sheet : sheets_) SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
}

double PlayShapedFrame::fillScreens() const {
    double px = double(width_) * double(height_) * 1.05;
    for (const Piece& p : pieces_) px += double(p.size) * double(p.size);
    return px / (double(width_) * double(height_));
}

}  // namespace bench
