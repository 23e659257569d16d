// The parts of the colour sort scene and what they share: the controller being wired, the canvas,
// the content, and where the tubes of a level stand. Each part has its own file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "colorsort/ColorManager.h"
#include "engine/math/Vector.h"
#include "engine/object/Prefab.h"
#include "engine/object/Transform.h"
#include "scenes/colorsort/ColorSortData.h"

namespace scenes::colorsort {

struct Context {
    game::ColorManager* cm = nullptr;
    engine::Transform* canvas = nullptr;     // 720 × 1280 reference screen
    const ColorSortData* data = nullptr;
    const engine::DataFile* themes = nullptr;  // scenes/data/themes.json (the backgrounds)
};

/// Where the tubes of a level stand: inside a board centred on the play area and scaled so that it
/// fits, shelves and all; one row up to six tubes, else rows of at most seven, each tube placed by
/// its mouth (the top centre of its glass).
struct TubeLayout {
    static constexpr float kTubeWidth = 130, kTubeHeight = 500;  // a tube at board scale 1
    static constexpr float kShelfOverhang = 60;                    // a shelf is its row's width and this
    static constexpr engine::Vector2 kBoardOffset{0, 10};          // the board's centre from the canvas's

    float scale = 1;                       // board units to canvas units
    std::vector<engine::Vector2> mouths;   // per tube, in board units from the board's centre
    std::vector<float> shelves;            // the height of each row's shelf, board units
    float rowWidth = 0;                    // the widest row, board units (its shelf is kShelfOverhang wider)

    static TubeLayout For(int tubes);
    /// A spot on tube `i`, `below` board units under its mouth, in canvas units from the board's centre.
    engine::Vector2 BoardPoint(int i, float below) const;
};

/// The listener of a button that sends `command` to the level controller.
std::function<void()> Send(const Context& ctx, std::string command);

/// Every level as a template for the controller, and the board they are made in.
void BuildLevels(Context& ctx);
/// Background, music, top bar with the level and the purse, and the buttons along the bottom.
void BuildHud(Context& ctx);
/// The first level's hint frame and its two hands, over the first two tubes of level 1.
void BuildTutorial(Context& ctx);
/// Pause, shop and win panels.
void BuildPanels(Context& ctx);

}  // namespace scenes::colorsort
