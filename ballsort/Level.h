// One row of the ball-sort level table: how many colours (four balls each) and how many tubes the
// board starts with. Row 0 is the tutorial.
#pragma once

namespace game {

struct Level {
    int ball = 0;   // colours, 1 to 5; each has exactly four balls
    int tube = 0;   // tubes at the start, more than `ball` and at most 8
};

}  // namespace game
