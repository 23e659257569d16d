// A picture to draw: an SVG file of the scene content (path relative to scenes/art, without the
// ".svg"), optionally with colour parameters that replace placeholders in the SVG text, so one
// template serves a family of items ("blades/blade" with {"BODY": "#ff4060"}).
#pragma once

#include <map>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

struct Sprite {
    std::string asset;                          // "fruits/apple" → scenes/art/fruits/apple.svg
    std::map<std::string, std::string> params;  // placeholder → value, replaced in the SVG text
    float pixelsPerUnit = 100;                  // how many SVG user units make one world unit

    Sprite() = default;
    Sprite(std::string a) : asset(std::move(a)) {}  // NOLINT: a sprite is mostly just its name
    Sprite(std::string a, std::map<std::string, std::string> p) : asset(std::move(a)), params(std::move(p)) {}
    explicit operator bool() const { return !asset.empty(); }
    bool operator==(const Sprite& o) const { return asset == o.asset && params == o.params && pixelsPerUnit == o.pixelsPerUnit; }
    /// The name with its parameters, as dumps show it ("blades/blade{BODY=#ff4060}").
    std::string Key() const;
};

}  // namespace engine
