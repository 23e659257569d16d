// The yardstick of the start-up benchmark: the least an SDL + OpenGL program does to show a frame —
// open a 540 × 960 window with an OpenGL context (no software fallback: it exits with 1 instead),
// clear it and wait until that is drawn. It then prints when that was (steady clock seconds) and
// its resident memory at that moment, the same two figures the game writes with --frame-stats.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) return 1;
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    using Finish = void (*)();
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (!clearColor || !clear || !finish) return 1;
    clearColor(0.12f, 0.13f, 0.2f, 1);
    clear(0x00004000);  // GL_COLOR_BUFFER_BIT
    finish();
    double at = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("firstFrameClockSeconds %.6f firstFrameResidentMiB %.2f\n", at, ResidentMiB());
    std::fflush(stdout);
    SDL_GL_SwapWindow(w);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
