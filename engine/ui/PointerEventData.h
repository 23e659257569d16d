// What the event system tells a control about the pointer: where it is, where the press began
// and how far it moved since the last call. Positions are canvas units (720 × 1280, y up).
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
    Vector2 position;          // the pointer now
    Vector2 pressPosition;     // where the press went down
    Vector2 delta;             // movement since the previous event of this press
    bool dragging = false;     // a drag began (past the threshold) during this press
    bool eligibleForClick = true;  // still a candidate for a click (no drag took the press away)
};

}  // namespace engine
