// The rating panel: five stars and one action button. Four or five stars send the player to the
// game's page in the store and mark the game rated; one to three stars thank the player and close
// the panel without leaving the game.
#pragma once

#include <array>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RateUsHandler : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::Image>, 5> stars;  // from the first star
    engine::Ref<engine::Button> rateUsBtn;            // the action button
    engine::Ref<engine::Text> text;                   // the hint under the stars
    std::string storeLink;                            // the game's page in the store (a setting)

    void Start() override;
    /// Star `ID` (0 for the first, 4 for the fifth) was tapped.
    void SelectStar(int ID);

private:
    void RateForReal();
    void Thank();
    void OffPanel();
};

}  // namespace game
