// The settings reader: the player's settings.json merged over the shipped one, as the game reads
// it, and every outbound link taken through the link filter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Settings.h"
#include "engine/core/Log.h"

namespace {
engine::DataFile shipped;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogBuffer::echoToStderr = false;
    const char* content = std::getenv("PULPWHEEL_CONTENT");
    shipped = engine::DataFile::Load(std::string(content ? content : PULPWHEEL_CONTENT_DIR) + "/data/settings.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::DataFile merged = shipped;
    engine::DataFile mine = engine::DataFile::FromText(std::string(reinterpret_cast<const char*>(data), size), "settings.json");
    if (mine.ok() && mine.json().is_object()) merged.MergeFrom(mine);
    app::Settings s = app::Settings::From(std::move(merged));
    engine::DataNode links = s.file.root()["links"];
    for (const std::string& k : links.keys()) links[k].OptionalLink();
    engine::LogBuffer::Clear();
    return 0;
}
