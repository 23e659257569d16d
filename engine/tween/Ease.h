// The easing functions tweens (and code-defined motions) shape their progress with. Every one
// maps 0 to 0 and 1 to 1 exactly; Back and Elastic overshoot in between, which is the point of them.
// Names match the enum ("OutBack"), so data files can name an ease by string.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    /// The eased value of progress t; t is clamped to 0..1 first, so the end points are exact.
    static float Evaluate(Ease ease, float t);
    /// The name of an ease as written in data files ("InOutSine").
    static std::string_view Name(Ease ease);
    /// The ease with that exact name, or nothing.
    static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace engine
