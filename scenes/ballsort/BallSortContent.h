// The ball-sort puzzle's data (scenes/data/ballsort.json): the level table, the look of the five
// ball colours and the tube styles with their prices. Reading checks every value and says which
// file, which entry and what is wrong; a bad value gets a safe stand-in, so the puzzle always plays.
#pragma once

#include <string>
#include <vector>

#include "ballsort/Level.h"
#include "engine/data/DataFile.h"

namespace scenes {
class Content;
}

namespace scenes::ballsort {

struct BallColour {
    std::string body, light, dark;   // the ball's three shades
    std::string mark;                // the path of its mark (a star, a square ...), for colour-blind play
};

struct TubeStyle {
    std::string name;                // shown in the shop
    int price = 0;                   // coins; style 0 is free
    std::string glass, rim, base, trim;
    float band = 0;                  // opacity of the decorative bands (0: plain)
};

struct BallSortContent {
    std::vector<game::Level> levels;     // row 0 is the tutorial
    std::vector<BallColour> colours;     // exactly five
    std::vector<TubeStyle> styles;       // at least one; index = "BallTubeSelect"

    /// The run's table, from the content's ballsort.json (Content::Table asks for it).
    static BallSortContent Read(const Content& content);
};

/// Reads the file; problems go to the file's error list (the content store tells them).
BallSortContent ReadBallSortContent(const engine::DataFile& file);

}  // namespace scenes::ballsort
