// Where every rewarded video pays out: one row per reward code and scene, naming the controller
// that must be live there and the completion to call. The advert gateway hands a finished video's
// code to this table; a code with no live controller in the current scene pays nothing. A payout
// rings the scene's reward chime, so a finished video is always heard to have paid.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RewardRouter.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace scenes {

struct RewardRoute {
    int code = 0;                    // the "rewardValue" the request wrote
    std::string scene;               // name of the scene the controller lives in
    std::function<bool()> live;      // the controller's instance is set and belongs to the current scene
    std::function<void()> complete;  // the completion to call, once
    bool ownSound = false;           // the completion plays its own reward sound: no chime
};

/// The same row, for a completion that sounds its own reward.
inline RewardRoute WithOwnSound(RewardRoute row) {
    row.ownSound = true;
    return row;
}

/// A row for controller C (with a static `instance` Ref): `completion` is a member function of C
/// or anything callable with a C&, e.g. [](MapLevelController& c) { c.CompleteMethod(true); }.
template <class C, class F>
RewardRoute Route(int code, std::string scene, F completion) {
    RewardRoute row;
    row.code = code;
    row.scene = std::move(scene);
    row.live = [] {
        C* c = C::instance.get();
        return c && c->gameObject()->scene() == &engine::SceneManager::GetActiveScene();
    };
    row.complete = [completion] {
        if (C* c = C::instance.get()) std::invoke(completion, *c);
    };
    return row;
}

class RewardRoutes : public game::RewardRouter {
public:
    /// Checks the rows as it takes them: a code listed twice for one scene is reported (the
    /// second row could never be paid), and so is a code outside 1..23.
    explicit RewardRoutes(std::vector<RewardRoute> rows);

    bool Pay(int code) const override;
    const std::vector<RewardRoute>& rows() const { return rows_; }

private:
    std::vector<RewardRoute> rows_;
};

/// The game's table, shared by every advert gateway of the run.
std::shared_ptr<const RewardRoutes> GameRewardRoutes();

}  // namespace scenes
