// The text side of an SVG art file, before it is rasterised: its natural size from the root
// element's width, height and viewBox, and the colour parameters of a template put in place.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class SvgSource {
public:
    /// The size in SVG user units from the <svg> element (width/height, else the viewBox).
    /// False with `error` saying what is wrong when the text has no usable size.
    static bool ReadSize(const std::string& text, Vector2& size, std::string& error);
    /// Every occurrence of each parameter's name replaced by its value, as written
    /// ({"BODY": "#ff4060"} turns fill="BODY" into fill="#ff4060"). Names that never occur are
    /// added to `unused`.
    static std::string Substitute(const std::string& text, const std::map<std::string, std::string>& params,
                                  std::vector<std::string>* unused = nullptr);
};

}  // namespace engine
