// The colour sort content of scenes/data/colorsort.json: the colours (each with the mark that
// tells it apart without its hue) and the levels in order of play, checked as they are read. A
// fault is told with the file and the path inside it, and the level or colour it spoils is left
// out, so the puzzle always has levels to play.
#pragma once

#include <string>
#include <vector>

#include "colorsort/ColorSortSolver.h"
#include "engine/data/DataFile.h"

namespace scenes {

class Content;

struct ColorSortData {
    struct Colour {
        std::string name;   // what tubes and levels call it ("red")
        std::string color;  // its liquid, "#rrggbb"
        std::string dark;   // its shade, "#rrggbb"
        std::string mark;   // the mark's name ("heart")
        std::string path;   // the mark's outline, SVG path data in a 40 × 40 box centred on 0, 0
    };
    struct Level {
        game::ColorSortSolver::Board tubes;  // colour numbers (1 = colors[0]), bottom first
        int moves = 0;                       // the fewest pours known to sort it; 0 when not given
    };

    std::vector<Colour> colors;
    std::vector<Level> levels;

    /// The name of colour number `id` (1-based, as in a board).
    const std::string& NameOf(int id) const { return colors.at(static_cast<size_t>(id - 1)).name; }

    static ColorSortData Read(const Content& content);
    static ColorSortData Read(const engine::DataFile& file);
};

}  // namespace scenes
