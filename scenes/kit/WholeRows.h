// Sizes a scrolling list's window to as many whole rows as its card has room for, so a taller
// phone shows more of the list rather than more empty card. What the last whole row leaves over is
// shared above and below the window, and the pieces over the window (a row of counters) come down
// with it. Put it on the window; it follows the card's height as the screen changes.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Ref.h"

namespace scenes::kit {

class WholeRows : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> card;          // the card whose height gives the room
    std::vector<engine::Ref<engine::RectTransform>> above;  // pieces over the window that come down with it
    float referenceHeight = 0;  // the card's height at which the window holds `rows` rows
    int rows = 3;               // rows on that card; never fewer
    int maxRows = 3;            // never more (the list's own length)
    float rowHeight = 0, rowGap = 0;
    float share = 0.5f;         // of what is left over, the part above the window

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
    /// Rows the window shows for a card `height` tall.
    int RowsFor(float height) const;
    void Place();

private:
    float down_ = 0;  // how far the window and `above` stand below their reference places now
};

}  // namespace scenes::kit
