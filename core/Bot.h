// A built-in player for --autoplay: before each engine frame it looks at the scene and queues that
// frame's input through the same queue a finger feeds, and it reports what happened. Each mode
// has its bot next to its game; the table of modes (scenes/Modes) makes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// What a bot run did.
struct BotReport {
    std::string mode;                   // "slicing"
    int levelsAsked = 0;                // --levels
    int levelsWon = 0;
    int levelsLost = 0;
    std::vector<std::string> outcomes;  // "won" / "lost", in order of play
    int64_t frames = 0;                 // frames run
    double wallSeconds = 0;             // real time the run took (filled in by the runner)
    double gameSeconds = 0;             // scaled game time that passed
    bool finished = false;              // every asked level was played to its end
    std::string stopReason;             // why it stopped early, if it did
    int startCoins = 0, startDiamonds = 0;  // the purse before the run
    int coins = 0, diamonds = 0;            // and after it
    nlohmann::json details = nlohmann::json::object();  // what the mode adds (merged into the JSON)

    nlohmann::json ToJson() const;
    /// A report begun now: its mode, the levels asked and the purse before the run.
    static BotReport Begin(std::string mode, int levelsAsked);
    /// This report with the purse as it stands now.
    BotReport WithPurseNow() const;
};

class Bot {
public:
    /// The last asked level's result panel is left on screen, unpressed (for a script played
    /// beside the bot to look at and press); the bot is done once that level is decided.
    bool leaveLastResult = false;

    virtual ~Bot() = default;
    /// Looks at the scene and queues this frame's input; false once every asked level was played.
    virtual bool BeforeFrame(float frameSeconds) = 0;
    /// The report so far (saved values are read when it is asked for).
    virtual BotReport Report() const = 0;
};

}  // namespace game
