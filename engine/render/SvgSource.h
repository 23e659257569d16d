// The text side of an SVG art file, before it is rasterised: its natural size from the root
// element's width, height and viewBox, and the {{NAME}} placeholders of a template filled with
// the sprite's parameters or the defaults the template lists in its opening comment.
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
    /// The defaults a template lists in its comment, one a line as "{{BODY}} = #fff4df".
    static std::map<std::string, std::string> ReadDefaults(const std::string& text);
    /// The text with every {{NAME}} placeholder filled: from `params` (keyed "NAME"), else from
    /// `defaults`, else magenta so the gap shows. Parameters no placeholder asked for go to
    /// `unused`; placeholders nothing filled go to `unfilled`.
    static std::string Fill(const std::string& text, const std::map<std::string, std::string>& params,
                            const std::map<std::string, std::string>& defaults, std::vector<std::string>* unused = nullptr,
                            std::vector<std::string>* unfilled = nullptr);
    /// Whether a parameter value can go into the SVG text without breaking it (no quotes, tags or entities).
    static bool SafeValue(const std::string& value);
};

}  // namespace engine
