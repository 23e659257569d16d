// Where the reward of a finished rewarded video goes. The table that names a completion for each
// reward code knows every controller of the game, so it lives with the scenes; the advert gateway
// only hands it the code.
#pragma once

namespace game {

class RewardRouter {
public:
    virtual ~RewardRouter() = default;
    /// Calls the completion that `code` names for the controller live in the current scene, once;
    /// false (and nothing called) when no such controller is there.
    virtual bool Pay(int code) const = 0;
};

}  // namespace game
