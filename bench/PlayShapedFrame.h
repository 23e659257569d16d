// A frame shaped like the fruit game's play frame, made of plain SDL calls and nothing of ours
// beyond the window: an opaque full-screen background, a few opaque pieces and sixteen blended
// sprites moving a little every frame, about 1.4 screens of fill in 21 draw calls (the sprites
// alternate between two sheets, so SDL cannot merge them into fewer). With the
// yardstick it tells the renderer's own frame-to-frame spread from what our engine adds.
#pragma once

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace bench {

class PlayShapedFrame {
public:
    /// Makes its textures (a screen-sized background, two sprite sheets) on `renderer`.
    PlayShapedFrame(SDL_Renderer* renderer, int width, int height);
    ~PlayShapedFrame();
    PlayShapedFrame(const PlayShapedFrame&) = delete;
    PlayShapedFrame& operator=(const PlayShapedFrame&) = delete;

    bool ok() const { return background_ && sheets_[0] && sheets_[1]; }
    /// Clears and draws frame `i`; the caller waits for the GPU and presents.
    void Draw(int i);
    /// The screens of pixels one frame fills (for the log).
    double fillScreens() const;

private:
    struct Piece {
        float x, y, size;  // centre and side in pixels
        bool blend;
    };
    void Quad(SDL_Texture* t, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);

    SDL_Renderer* renderer_;
    int width_, height_;
    SDL_Texture* background_ = nullptr;
    SDL_Texture* sheets_[2] = {nullptr, nullptr};
    std::vector<Piece> pieces_;
};

}  // namespace bench
