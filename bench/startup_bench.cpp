// Start to first drawn frame: the game (headless, one frame of the first scene) next to a bare
// SDL program that opens the same offscreen window and draws one frame, run side by side as
// separate processes. Also the game's peak resident memory. Budget: within 3× of the bare
// program, and under 80 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Beside(const char* name) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / name).string();
}

// Runs a program to its end; returns its peak resident memory in kB (0 on failure).
long RunChild(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage ru {};
    if (wait4(pid, &status, 0, &ru) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return ru.ru_maxrss;
}

void BM_BareSdlFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string bare = Beside("bare_sdl_window");
    long peak = 0;
    for (auto _ : state) {
        long kb = RunChild({bare});
        if (!kb) state.SkipWithError("bare_sdl_window failed");
        peak = std::max(peak, kb);
    }
    // Mesa's software GL alone takes most of this; the game's figure is read against it.
    state.counters["peakRSS_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void BM_GameFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string game = Beside("../pulpwheel");
    std::string save = (std::filesystem::temp_directory_path() / "pulpwheel-startup-bench.db").string();
    long peak = 0;
    for (auto _ : state) {
        long kb = RunChild({game, "--headless", "--frames", "1", "--save", save});
        if (!kb) state.SkipWithError("pulpwheel failed");
        peak = std::max(peak, kb);
    }
    state.counters["peakRSS_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
