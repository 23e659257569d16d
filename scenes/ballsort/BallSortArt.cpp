#include "scenes/ballsort/BallSortArt.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace scenes::ballsort {

engine::Sprite BallSprite(const BallColour& c) {
    return engine::Sprite("ballsort/ball", {{"BODY", c.body}, {"LIGHT", c.light}, {"DARK", c.dark}, {"MARK", c.mark}});
}

engine::Sprite TubeSprite(const TubeStyle& s) {
    char band[16];
    std::snprintf(band, sizeof band, "%.2f", static_cast<double>(s.band));
    return engine::Sprite("ballsort/tube", {{"GLASS", s.glass}, {"RIM", s.rim}, {"BASE", s.base}, {"TRIM", s.trim}, {"BAND", band}});
}

const BallSortContent& Content() {
    // Read once a run: the puzzle reloads its scene for every level.
    static std::string root;
    static BallSortContent content;
    auto* audio = engine::Engine::current().services().audio.get();
    std::string now = audio ? audio->contentRoot() : "";
    if (now.empty()) now = PULPWHEEL_CONTENT_DIR;
    if (root != now || content.levels.empty()) {
        root = now;
        std::string path = (std::filesystem::path(root) / "data" / "ballsort.json").string();
        std::ifstream in(path);
        std::stringstream text;
        if (in) text << in.rdbuf();
        else engine::Log("scenes/data/ballsort.json: cannot be opened (", path, "); the puzzle uses its built-in levels");
        content = ReadBallSortContent(engine::DataFile::FromText(in ? text.str() : "{}", "scenes/data/ballsort.json"));
    }
    return content;
}

}  // namespace scenes::ballsort
