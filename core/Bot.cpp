/*
 * Reads the purse from the wallet for the start and the end of a bot run, and turns the report
 * into JSON.
 */
#include "core/Bot.h"

#include "core/Wallet.h"

namespace game {

BotReport BotReport::Begin(std::string mode, int levelsAsked) {
    BotReport r;
    r.mode = std::move(mode);
    r.levelsAsked = levelsAsked;
    r.startCoins = Wallet::Coins();
    r.startDiamonds = Wallet::Diamonds();
    return r;
}

// Works on a copy, so asking for a report leaves the running one as it was.
BotReport BotReport::WithPurseNow() const {
    BotReport r = *this;
    r.coins = Wallet::Coins();
    r.diamonds = Wallet::Diamonds();
    return r;
}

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
    // Gives 0 while no wall time is recorded; 120 game seconds in 10 real ones give 12.
    j["gameSecondsPerWallSecond"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    j["finished"] = finished;
    if (!stopReason.empty()) j["stopReason"] = stopReason;
    j["start"] = {{"TotalCoins", startCoins}, {"Diamonds", startDiamonds}};
    j["TotalCoins"] = coins;
    j["Diamonds"] = diamonds;
    // Merged last, so a mode's key replaces one of the same name above, and a null removes it.
    j.merge_patch(details);
    return j;
}

}  // namespace game
