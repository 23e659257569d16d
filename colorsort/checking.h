// The colour sort level's win checker, on the scene object named "decider": the tubes register
// with it as they start and keep the count of those that are empty or capped; when every tube
// is, the level is won — the coins are paid at once and the win panel follows 2 s later.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class checking : public engine::Behaviour {
public:
    static constexpr int kWinCoins = 200;     // paid the moment the level is won
    static constexpr float kPanelDelay = 2;   // game seconds from the win to the panel

    int nooftesttudes = 0;                    // tubes of the level (each adds itself as it starts)
    int noofoktesttude = 0;                   // tubes empty or capped now (kept by the tubes)
    engine::Ref<engine::GameObject> winpanel; // hidden when the checker starts
    engine::Ref<engine::Image> emoji;         // the face on the win panel
    std::vector<engine::Sprite> allEmoji;     // faces to draw it from

    void Start() override;
    /// Called by the tubes after each change of noofoktesttude.
    void check();
    /// Shows the win panel (scheduled by check()).
    void Complete();
};

}  // namespace game
