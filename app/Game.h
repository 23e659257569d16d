// One run of the program: makes the services from the options and settings, starts the engine
// with the game's scenes, and drives frames — from the SDL window's events, or headless at 1/60 s
// a frame — with the script player, screenshots and the scene dump.
#pragma once

#include "app/Options.h"

namespace app {

/// Runs the game; returns the process exit code (0 done, 1 could not start, 2 bad script line).
int Run(const Options& options);

}  // namespace app
