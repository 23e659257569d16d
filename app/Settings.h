// The game's settings: the defaults in scenes/data/settings.json with the player's own
// settings.json (in the data directory) merged over them. A bad value is reported with its file
// and path, and its default is used.
#pragma once

#include <string>
#include <vector>

#include "engine/data/DataFile.h"

namespace app {

struct Settings {
    int windowWidth = 540;             // window size in pixels (portrait)
    int windowHeight = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true;                 // false: never open the sound device
    std::string culture;               // "en-US", ...; empty = from LANG
    std::string contentRoot;           // the folder of art/, audio/ and data/; empty = the built-in one
    engine::DataFile file;             // every value, merged, for the parts that read their own
                                       // (the outbound links: DataNode::OptionalLink)

    /// Loads the defaults from the content folder and the player's file from the data folder.
    static Settings Load(const std::string& contentDir, const std::string& dataDir);
    /// From already-merged data (tests).
    static Settings From(engine::DataFile merged);
};

}  // namespace app
