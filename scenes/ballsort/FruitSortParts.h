// The parts the "FruitSort" scene (the ball-sort puzzle) is built from; FruitSortScene.cpp lists
// them in order. Objects are named after the controller field that refers to them, so dump and
// script paths read like the controller (Canvas/completePanel/Card/next).
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "scenes/ballsort/BallSortContent.h"

namespace game {
class BallManager;
}

namespace scenes::ballsort {

/// Where the board stands in the world (units; the camera shows x −3.6..3.6, y −6.4..6.4).
namespace layout {
inline constexpr float kTubeY = -0.5f;        // centre of every tube
inline constexpr float kTubeSpacing = 0.9f;   // between neighbouring tube centres on a phone
inline constexpr float kWideTubeSpacing = 1.5f;  // the most a wide screen spreads them
inline constexpr float kTubeScale = 0.5f;     // tubes and balls are drawn at half their art size
/// Between neighbouring tube centres on the current screen: a full row of eight tubes spreads
/// over most of a wide screen, up to kWideTubeSpacing; a phone keeps kTubeSpacing.
float TubeSpacing();
/// Tube i's place: the row fills from the middle outwards, so any count looks centred.
engine::Vector2 TubePosition(int i, float spacing = kTubeSpacing);
}  // namespace layout

struct Context {
    game::BallManager* bm = nullptr;
    engine::Transform* world = nullptr;     // world objects
    engine::Transform* canvas = nullptr;    // 720 × 1280 heads-up display and panels
    const BallSortContent* content = nullptr;
};

/// Background, tube styles, ball templates, tube positions, confetti and the tutorial hints.
void BuildBoard(Context& ctx);
/// The top bar (pause, level, coins), restart and shop, the balls-left counter and the add-tube
/// button with its stock badge and video badge.
void BuildHud(Context& ctx);
/// The pause panel and the win panel with its two video offers, and the win confetti.
void BuildPanels(Context& ctx);

}  // namespace scenes::ballsort
