// The ball-sort bot of --autoplay ballsort: it starts at the front menu, waits out the splash,
// closes the adverts a player would close, presses Play and then Continue on the loading screen,
// and in the puzzle taps tubes through the input queue, one lift and one drop a move. It asks the
// solver for a plan once a level, and again only when the board is not what the plan expected.
#pragma once

#include <cstdint>
#include <vector>

#include "ballsort/BallSortSolver.h"
#include "core/Bot.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace game {

class BallSortBot : public Bot {
public:
    explicit BallSortBot(int levels);

    bool BeforeFrame(float frameSeconds) override;
    BotReport Report() const override;

private:
    enum class Step { Idle, Lifting, Dropping };

    bool Menu();                                // the front menu and its loading screen
    bool Puzzle(float dt);                      // one frame of play in the puzzle
    bool CloseAdvert();                         // a full-screen advert is up: press its Close
    bool AdvertCloseShown();                    // the full-screen advert's Close is on screen
    bool Press(const char* path);               // a tap on a control, if it is there and settled
    void Tap(int tube);                         // a finger on a tube of the board
    void Release();

    int levels_;
    bool done_ = false;
    BotReport report_;
    float wait_ = 0;                    // seconds since the last press or move
    float idle_ = 0;                    // seconds without progress, to give up on a stuck run
    bool fingerDown_ = false;           // a press is down; it is lifted the next frame
    engine::Vector2 finger_;
    Step step_ = Step::Idle;
    engine::ObjectId board_;            // the puzzle controller being played
    bool counted_ = false;              // its win is in the report
    std::vector<BallSortSolver::Move> plan_;
    BallSortSolver::Board expected_;    // the board the plan says comes next
    BallSortSolver::Move current_;
    int moves_ = 0, solves_ = 0, replans_ = 0;
    int startLevel_ = 0;
    // The advert's Close, found once: looked for by path every frame, a search that finds nothing
    // while no advert shows, it had been a sixth of the bot's time.
    engine::Ref<engine::GameObject> adClose_;
};

}  // namespace game
