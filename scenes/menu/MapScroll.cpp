#include "scenes/menu/MapScroll.h"

#include <algorithm>
#include <vector>

#include "core/SaveKeys.h"
#include "engine/services/Prefs.h"

namespace scenes::menu {

void MapScroll::OnEnable() {
    if (!scroll || levels.empty() || contentHeight <= 0) return;
    int high = std::clamp(engine::Prefs::GetInt(game::keys::MapLevelHigh, 0), 0, static_cast<int>(levels.size()) - 1);
    engine::RectTransform* slot = levels[static_cast<size_t>(high)].get();
    engine::RectTransform* view = static_cast<engine::RectTransform*>(scroll->transform());
    if (!slot) return;
    float viewHeight = view->rect().height;
    if (contentHeight <= viewHeight) return;
    // The slot a little below the middle of the view: the levels to come are above it.
    float want = slot->anchoredPosition.y - viewHeight * 0.4f;
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(std::clamp(want / (contentHeight - viewHeight), 0.f, 1.f));
}

}  // namespace scenes::menu
