// Running the game (or the bare program) as a child process from a benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

/// A program next to this one (`name` relative to bench/, e.g. "../pulpwheel").
std::string Beside(const char* name);
/// Runs a program to its end with its stdout in the file `out` (stderr dropped); false unless it exits with 0.
bool RunChild(const std::vector<std::string>& args, const std::string& out);
/// The steady clock in seconds: the same clock in every process (CLOCK_MONOTONIC).
double SteadySeconds();

/// What one headless bot run reported.
struct BotRun {
    bool ok = false;        // the program ran and wrote a report it could read
    double gameSeconds = 0;
    double wallSeconds = 0;
    int levelsPlayed = 0;
};
/// Plays `pulpwheel --headless --autoplay MODE --levels N --seed 1` from a fresh save, as a player's
/// run would, and reads its report.
BotRun PlayBot(const std::string& mode, int levels);

/// The body of a bot-rate row: plays `mode` for 20 levels (as `--autoplay MODE --levels 20` does) and
/// reports its game seconds a wall second as `figure`, against real time (budget: at least 2000).
void ReportBotRate(benchmark::State& state, const std::string& mode, const std::string& figure);

}  // namespace bench
