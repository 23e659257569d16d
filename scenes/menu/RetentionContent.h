// What the menu's retention features are configured with, read once a run from
// data/retention.json: the four fortune wheel layouts (sector colours and prizes, the last one the
// mega wheel) and the six achievements (what they are called, their thresholds and rewards). A
// missing or broken entry is told and the built-in value stands in.
#pragma once

#include <array>
#include <string>

#include "menu/AchievmentSystem.h"
#include "menu/FortuneWheel.h"

namespace scenes {

class Content;

namespace menu {

struct RetentionContent {
    struct WheelLayout {
        std::string name;
        std::array<std::string, 4> colors{"#ff4d5e", "#ffc93c", "#3da5ff", "#4cd964"};  // by sector
        game::FortuneWheel::Layout prizes;
    };
    struct Achievement {
        game::AchievmentSystem::SingleData data;
        std::string title;                 // the row's heading
        std::string about;                 // what counts toward it
        std::string icon = "ui/icons/trophy";
    };

    std::array<WheelLayout, game::FortuneWheel::kLayouts> wheel;
    std::array<Achievement, game::AchievmentSystem::kRows> achievements;

    static RetentionContent Read(const Content& content);
    /// The built-in values, which stand in for whatever the file lacks.
    static RetentionContent Builtin();
};

}  // namespace menu
}  // namespace scenes
