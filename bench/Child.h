// Running the game (or the bare program) as a child process from a benchmark.
#pragma once

#include <string>
#include <vector>

namespace bench {

/// A program next to this one (`name` relative to bench/, e.g. "../pulpwheel").
std::string Beside(const char* name);
/// Runs a program to its end with its stdout in the file `out` (stderr dropped); false unless it exits with 0.
bool RunChild(const std::vector<std::string>& args, const std::string& out);
/// The steady clock in seconds: the same clock in every process (CLOCK_MONOTONIC).
double SteadySeconds();

}  // namespace bench
