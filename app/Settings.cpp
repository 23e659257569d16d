/*
 * Builds the run's settings from two JSON files: Load reads the one in the content folder and
 * merges the player's own into it, and From turns the merged tree into typed fields.
 */
#include "app/Settings.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace app {

Settings Settings::From(engine::DataFile merged) {
    Settings s;
    s.file = std::move(merged);
    engine::DataNode root = s.file.root();
    engine::DataNode window = root["window"];
    // The field's starting value is passed as the fallback, so the default declared with the type
    // holds when neither file sets a width.
    s.windowWidth = window["width"].OptionalInt(s.windowWidth, 120, 8192);
    s.windowHeight = window["height"].OptionalInt(s.windowHeight, 120, 8192);
    s.fullscreen = window["fullscreen"].OptionalBool(s.fullscreen);
    s.vsync = window["vsync"].OptionalBool(s.vsync);
    s.sound = root["audio"]["enabled"].OptionalBool(s.sound);
    s.culture = root["culture"].OptionalString("");
    s.contentRoot = root["content"]["root"].OptionalString("");
    return s;
}

Settings Settings::Load(const std::string& contentDir, const std::string& dataDir) {
    engine::DataFile merged = engine::DataFile::Load(contentDir + "/data/settings.json");
    std::string own = dataDir + "/settings.json";
    std::error_code ec;
    // The player's file is optional; a folder in its place is told as such by the load.
    if (std::filesystem::exists(own, ec)) {
        engine::DataFile mine = engine::DataFile::Load(own);
        // A file that loaded but holds, say, a list is dropped whole, and the content's settings
        // stand alone.
        if (mine.ok() && !mine.json().is_object()) {
            engine::LogWarning(own, ": must hold a JSON object; ignored");
        } else {
            merged.MergeFrom(mine);
        }
    }
    return From(std::move(merged));
}

}  // namespace app
