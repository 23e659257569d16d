/*
 * Place turns the card's height into a row count, a window height and a downward shift.
 */
#include "scenes/kit/WholeRows.h"

#include <algorithm>
#include <cmath>

namespace scenes::kit {

using namespace engine;

int WholeRows::RowsFor(float height) const {
    const float extra = height - referenceHeight;
    const int more = extra > 0 ? static_cast<int>(std::floor(extra / (rowHeight + rowGap))) : 0;
    // std::clamp needs its lower bound no higher than its upper, hence the min when rows exceeds
    // maxRows.
    return std::clamp(rows + more, std::min(rows, maxRows), maxRows);
}

void WholeRows::Place() {
    auto* window = dynamic_cast<RectTransform*>(transform());
    if (!window || !card) return;
    const float height = card->rect().height;
    const int n = RowsFor(height);
    const float windowHeight = static_cast<float>(n) * rowHeight + static_cast<float>(n - 1) * rowGap;
    const float referenceWindow = static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * rowGap;
    // With 3 rows of 100, gap 10, maxRows 5 and 250 extra, the window grows from 320 to 540,
    // leaving 30; share 0.5 gives a shift of 15.
    const float left = std::max(0.f, height - referenceHeight - (windowHeight - referenceWindow));
    const float down = std::round(left * share);
    // Written only when they change, so a still list costs nothing to draw again.
    if (window->sizeDelta.y != windowHeight) window->sizeDelta.y = windowHeight;
    if (down == down_) return;
    // Only the difference from the last shift is applied, so repeated calls do not add up.
    const float by = down - down_;
    down_ = down;
    window->anchoredPosition.y -= by;
    for (auto& piece : above)
        if (piece) piece->anchoredPosition.y -= by;
}

}  // namespace scenes::kit
