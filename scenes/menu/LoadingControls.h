// The working parts every loading screen shares, whatever its picture: the count, the caption
// that shows while it runs and the continue button, made on the screen's picture and wired into
// its LoadingController. The menu's loading screen and the ball-sort front menu's both use it.
#pragma once

#include "engine/object/Transform.h"

namespace game {
class LoadingController;
}

namespace scenes::menu {

/// Makes ProgressText, loadingTxt and StartToContinueBtn (which calls LoadNext) on `picture`,
/// centred `y` reference pixels above the middle, and fills the controller's fields with them
/// and with `picture` as its LoadingImage.
void LoadingControls(engine::Transform* picture, game::LoadingController* loading, float y = 0);

}  // namespace scenes::menu
