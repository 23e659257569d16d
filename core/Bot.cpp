#include "core/Bot.h"

namespace game {

nlohmann::json BotReport::ToJson() const {
    nlohmann::json j;
    j["mode"] = mode;
    j["levels"] = levelsAsked;
    j["levelsPlayed"] = levelsWon + levelsLost;
    j["levelsWon"] = levelsWon;
    j["levelsLost"] = levelsLost;
    j["outcomes"] = outcomes;
    j["frames"] = frames;
    j["wallSeconds"] = wallSeconds;
    j["gameSeconds"] = gameSeconds;
    j["gameSecondsPerWallSecond"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    j["finished"] = finished;
    if (!stopReason.empty()) j["stopReason"] = stopReason;
    j["start"] = {{"TotalCoins", startCoins}, {"Diamonds", startDiamonds}};
    j["TotalCoins"] = coins;
    j["Diamonds"] = diamonds;
    j.merge_patch(details);
    return j;
}

}  // namespace game
