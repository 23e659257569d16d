/*
 * Starts programs as child processes and turns the report of a headless bot run into a benchmark
 * figure. ReportBotRate calls PlayBot, which makes a scratch directory, runs the game through
 * RunChild, reads the JSON it left and deletes the directory.
 */
#include "bench/Child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/Table.h"

namespace bench {

// Resolves against the executable's own directory, not the working one: from /b/bench/x,
// "../pulpwheel" gives /b/bench/../pulpwheel.
std::string Beside(const char* name) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / name).string();
}

// args[0] must be a path, because execv does not search PATH.
bool RunChild(const std::vector<std::string>& args, const std::string& out) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(o, 1);
        dup2(devnull, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    // A child killed by a signal fails WIFEXITED and so counts as a failure too.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double SteadySeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

BotRun PlayBot(const std::string& mode, int levels) {
    const auto dir = std::filesystem::temp_directory_path() / ("pulpwheel-" + mode + "-bot-" + std::to_string(getpid()));
    // The process id keeps concurrent benchmarks apart; clearing first removes what an earlier
    // process with the same id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    BotRun run;
    if (RunChild({Beside("../pulpwheel"), "--headless", "--autoplay", mode, "--levels", std::to_string(levels), "--seed", "1",
                  "--save", (dir / "save.db").string(), "--report", report},
                 (dir / "out.txt").string())) {
        std::ifstream in(report);
        // With exceptions off, a missing or malformed report comes back discarded and run.ok stays
        // false.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_discarded()) {
            run.ok = true;
            run.gameSeconds = j.value("gameSeconds", 0.0);
            run.wallSeconds = j.value("wallSeconds", 0.0);
            run.levelsPlayed = j.value("levelsPlayed", 0);
        }
    }
    std::filesystem::remove_all(dir);
    return run;
}

void ReportBotRate(benchmark::State& state, const std::string& mode, const std::string& figure) {
    constexpr int kLevels = 20;
    BotRun run;
    for (auto _ : state) run = PlayBot(mode, kLevels);
    if (!run.ok) {
        state.SkipWithError("the bot run failed");
        return;
    }
    state.counters["levels"] = run.levelsPlayed;
    // A report without wall time yields no row. As an example, 5000 game seconds in 2 wall seconds
    // is 2500, above the 2000 required.
    if (run.wallSeconds > 0)
        Report({figure, run.gameSeconds / run.wallSeconds, 1, "game s/s", AtLeast, 2000, run.levelsPlayed});
}

}  // namespace bench
