// The scene as JSON, for black-box checks: every object's path, active flags, tag and world
// position, what its labels, images, sprites, sliders, scroll bars and buttons show, and the
// saved values.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

nlohmann::json DumpScene();
/// Writes DumpScene() to `path`; false (with a log line) when the file cannot be written.
bool WriteDump(const std::string& path);

}  // namespace app
