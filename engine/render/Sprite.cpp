/*
 * Builds the text key in the map's name order, so equal parameters always give the same key.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::string Sprite::Key() const {
    if (params.empty()) return asset;
    std::string k = asset + "{";
    bool first = true;
    for (auto& [name, value] : params) {
        if (!first) k += ",";
        k += name + "=" + value;
        first = false;
    }
    return k + "}";
}

}  // namespace engine
