#include "app/Settings.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace app {

Settings Settings::From(engine::DataFile merged) {
    Settings s;
    s.file = std::move(merged);
    engine::DataNode root = s.file.root();
    engine::DataNode window = root["window"];
    s.windowWidth = window["width"].OptionalInt(s.windowWidth, 120, 8192);
    s.windowHeight = window["height"].OptionalInt(s.windowHeight, 120, 8192);
    s.fullscreen = window["fullscreen"].OptionalBool(s.fullscreen);
    s.vsync = window["vsync"].OptionalBool(s.vsync);
    s.sound = root["audio"]["enabled"].OptionalBool(s.sound);
    s.culture = root["culture"].OptionalString("");
    s.contentRoot = root["content"]["root"].OptionalString("");
    engine::DataNode links = root["links"];
    for (const std::string& k : links.keys()) {
        // Lists and groups of links (the menu's game cards, the social pages) are read by the
        // parts that show them; this map holds the single addresses.
        if (links[k].isObject() || links[k].isArray()) continue;
        std::string url = links[k].OptionalString("");
        // Only web addresses leave the game; anything else is reported and dropped.
        if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) s.links[k] = url;
        else links[k].Report("must be an http:// or https:// address; ignored");
    }
    return s;
}

Settings Settings::Load(const std::string& contentDir, const std::string& dataDir) {
    engine::DataFile merged = engine::DataFile::Load(contentDir + "/data/settings.json");
    std::string own = dataDir + "/settings.json";
    std::error_code ec;
    if (std::filesystem::exists(own, ec)) {
        engine::DataFile mine = engine::DataFile::Load(own);
        if (mine.ok() && !mine.json().is_object()) {
            engine::LogWarning(own, ": must hold a JSON object; ignored");
        } else {
            merged.MergeFrom(mine);
        }
    }
    return From(std::move(merged));
}

}  // namespace app
