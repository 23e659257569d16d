// The colour sort bot of --autoplay colorsort: it reads the board on screen, solves it, and pours
// through the same taps a player makes (the source tube, then the target), waiting for each pour
// to come to rest; it checks the board after every pour and solves again if it is not what it
// expected. On the win panel it presses next.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "colorsort/ColorSortSolver.h"
#include "core/Bot.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class ColorSortBot : public Bot {
public:
    explicit ColorSortBot(int levels);

    bool BeforeFrame(float frameSeconds) override;
    BotReport Report() const override;

private:
    static constexpr float kLevelLimit = 300;  // game seconds a level may take before the bot gives up
    static constexpr float kPanelSettle = 0.6f;  // seconds the win panel shows before next is pressed
    static constexpr int kAbsentFrames = 120;    // frames without a puzzle on screen before the bot stops

    /// The board on screen, as colour numbers by name (first seen, first numbered), and whether
    /// every tube is at rest.
    bool ReadBoard(ColorSortSolver::Board& board, bool& still);
    /// Some tube lifts, flies, pours or comes home.
    bool Moving() const;
    void Plan(const ColorSortSolver::Board& board);
    bool TapTube(int index) const;

    int levels_;
    bool done_ = false;
    std::vector<ColorSortSolver::Move> plan_;
    size_t next_ = 0;            // the plan's next pour
    int stage_ = 0;              // 0: choose, 1: source tapped, 2: target tapped (waiting for rest)
    float wait_ = 0;             // seconds in the current stage
    float levelTime_ = 0;        // game seconds on this level
    float panelTime_ = 0;        // seconds the win panel has been up
    ColorSortSolver::Board expected_;  // the board the last pour should leave
    engine::Ref<engine::GameObject> level_;  // the level object being played
    std::map<std::string, int> ids_;  // colour numbers by name, as first seen on this level
    int absent_ = 0;             // frames in a row without a puzzle on screen
    int pours_ = 0, replans_ = 0;
    int startLevel_ = -1;
    BotReport report_;
};

}  // namespace game
