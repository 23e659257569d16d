// The yardstick of the start-up benchmark: the least an SDL + OpenGL program does to show a frame —
// open a 540 × 960 window with an OpenGL context (no software fallback: it exits with 1 instead),
// clear it and wait until that is drawn. It then prints when that was (steady clock seconds) and
// its resident memory at that moment, the same two figures the game writes with --frame-stats.
// With --textured it shows the floor under the game instead: SDL's accelerated renderer on that
// window, one blended textured quad over the clear (what any textured SDL frame pays for: the
// renderer's shaders, and Mesa compiling its drawing code), and the same two figures.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double mib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) mib = std::atof(line + 6) / 1024.0;
    std::fclose(f);
    return mib;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

using Finish = void (*)();

// The two figures the start-up bench reads, taken now that the frame is drawn.
void PrintFirstFrame() {
    std::printf("firstFrameClockSeconds %.6f firstFrameResidentMiB %.2f\n", Now(), ResidentMiB());
    std::fflush(stdout);
}

int Textured(SDL_Window* w) {
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) index = i;
    }
    SDL_Renderer* r = index >= 0 ? SDL_CreateRenderer(w, index, SDL_RENDERER_ACCELERATED) : nullptr;
    auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256) : nullptr;
    if (!t || !finish) return 1;
    std::vector<Uint32> pixels(256 * 256, 0x80ff8040u);
    SDL_UpdateTexture(t, nullptr, pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 30, 33, 51, 255);
    SDL_RenderClear(r);
    SDL_Color white{255, 255, 255, 255};
    SDL_Vertex quad[4] = {{{0, 0}, white, {0, 0}}, {{540, 0}, white, {1, 0}}, {{540, 960}, white, {1, 1}}, {{0, 960}, white, {0, 1}}};
    int corners[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, quad, 4, corners, 6);
    SDL_RenderFlush(r);
    finish();
    PrintFirstFrame();
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool textured = argc > 1 && std::strcmp(argv[1], "--textured") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return 1;
    if (textured) return Textured(w);
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) return 1;
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (!clearColor || !clear || !finish) return 1;
    clearColor(0.12f, 0.13f, 0.2f, 1);
    clear(0x00004000);  // GL_COLOR_BUFFER_BIT
    finish();
    PrintFirstFrame();
    SDL_GL_SwapWindow(w);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
