// The controller of the ball-sort puzzle. The board half builds the tubes and balls of a level,
// reads taps against the tubes' tap outlines, lifts and drops balls by the move rule (the drop is real
// physics), and clears a tube once it holds four balls of one colour. The level half picks the
// level, runs the scene's commands, pays the win and its two video offers, keeps the stock of
// extra tubes and reports progress to analytics.
#pragma once

#include <string>
#include <vector>

#include "ballsort/BallSortSolver.h"
#include "ballsort/Level.h"
#include "ballsort/TubeData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class BallManager : public engine::Behaviour {
public:
    static inline engine::Ref<BallManager> instance;  // the live controller; set when it is enabled

    static constexpr int kMaxTubes = 8;           // what the board has room for
    static constexpr float kHoverHeight = 4.5f;   // local height of a lifted ball above its tube
    static constexpr float kLiftSeconds = 0.1f;   // rise and glide of a lifted ball
    static constexpr int kWinCoins = 200;         // every win, and the coin video once more
    static constexpr int kVideoDiamonds = 20;     // the win panel's diamond video
    static constexpr int kFirstStock = 3;         // extra tubes given at the very first start
    static constexpr int kVideoTubes = 2;         // extra tubes a tube video adds to the stock
    static constexpr int kDefaultCadence = 3;     // wins between interstitials without "advalue"

    // ---- board: scene content (set by the scene builder)
    engine::Ref<engine::GameObject> tubeParent;         // parent of the tubes
    std::vector<engine::Prefab> allBalls;               // element c: the ball of colour c (tag "Ball_<c+1>")
    std::vector<engine::Vector2> tubePos;               // position of tube i under tubeParent; at least 8
    std::vector<float> ballPos_y;                       // local height of the k-th ball from the bottom (k = 0..3)
    engine::Rect tapArea;                               // where a tap picks a tube, in the tube's own units
    std::vector<TubeData> allTube_Data;                 // tube styles, by "BallTubeSelect"
    engine::Prefab confetti;                            // the burst where a tube was cleared
    engine::AudioClip openClip;                         // a ball is lifted
    engine::Ref<engine::Text> fruitTxt;                 // balls left of uncleared colours
    engine::Ref<engine::GameObject> tut1, tut2, tut2b;  // tutorial hints: the ball to lift, the tube to drop it on

    // ---- board: state
    std::vector<engine::Ref<engine::GameObject>> ballArray;  // ball 4c+j is the j-th ball of colour c
    std::vector<engine::Ref<engine::GameObject>> tubeArray;  // tubes by index
    int level = 0;                  // row of the level table being played (0 = tutorial)
    int level_fruit = 0;            // colours of the level
    int level_tube = 0;             // tubes on the board now
    bool ball_cond = false;         // a ball is lifted and waits for a target tube
    bool canSelect = true;          // taps are ignored while false
    engine::Ref<engine::GameObject> ballSelected;  // the lifted ball
    engine::SequenceHandle checkRoutine;           // the completion check of the latest move
    int fruitCount = 0;             // tubes cleared in this level

    // ---- level: scene content
    std::vector<Level> levels;                                    // the level table; row index = level index
    engine::Ref<engine::Text> extraTube;                          // the stock; its parent is the badge shown while it is above 0
    engine::Ref<engine::GameObject> extraTubeAd;                  // the video badge shown instead at 0
    engine::Ref<engine::GameObject> finalConfetti;                // the win effect
    engine::Ref<engine::GameObject> pausePanel, completePanel;
    engine::Ref<engine::Text> coinTxt, levelTxt, complete_levelCoin, complete_totalCoin, panel_coin, panel_diamond;
    engine::Ref<engine::Button> coin2x_btn, diamond2x_btn;        // the win panel's video offers
    engine::Ref<engine::AudioSource> gpSource;                    // plays the scene music
    engine::AudioClip gpClip, completeClip, click;
    int valueGet = kDefaultCadence;                               // an interstitial after every win whose level number is a multiple of it; 0: never

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // ---- board
    /// Builds the board: `tubes` tubes and `ball` colours, laid out for the row in `level`.
    void InstantiateTubes(int tubes, int ball);
    /// Lifts the top ball of the tapped ball's tube.
    void SelectBall(engine::Ref<engine::GameObject> ball);
    /// Tries to move the lifted ball onto `target`; an illegal move drops it back.
    void MoveBall(engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> ball);
    /// Lets a ball fall again (dynamic body, collider on) and unlocks taps at the next frame.
    void ResetPhysics(engine::Ref<engine::GameObject> ball);
    /// The board as the solver sees it: every tube's colours, bottom first (colour c of tag "Ball_c").
    BallSortSolver::Board Snapshot() const;

    // ---- level
    /// The scene's commands: "pause", "resume", "home", "restart", "shop_on".
    void BtnAction(const std::string& i);
    /// The win panel's videos: more coins (code 3) and diamonds (code 4).
    void Coins2x();
    void Diamonds2x();
    void CoinComplete();
    void DiamondComplete();
    /// The add-tube button: spends one tube from the stock, or offers the video at 0.
    void BranchVideo();
    /// The tube video's completion (code 1): two more tubes in stock.
    void BranchAdd();
    /// Reads the interstitial cadence from the remote value "advalue".
    void ValueGet();

private:
    engine::Sequence SortLayerBall(engine::Ref<engine::GameObject> ball, int layer, float time);
    engine::Sequence Check(engine::Ref<engine::GameObject> ball);
    engine::Sequence OneFruit(engine::Ref<engine::GameObject> tube);
    engine::Sequence Empty();
    void CheckBalls();
    void TubeCleared(engine::GameObject& tube);    // the count, the label and, for the last colour, the win
    void ClearBalls(engine::GameObject& tube);     // its balls go, with confetti
    engine::GameObject* MakeTube(int index);       // one empty tube of the saved style at tubePos[index]
    void PutBall(engine::GameObject& ball, engine::GameObject& tube);
    void HandleTap();
    engine::GameObject* TubeAt(engine::Vector2 world) const;  // the tube whose tap outline holds the point

    void Banner();
    void LevelComplete();
    void ShowPanel();
    bool BranchAdded();                            // false: the board already has 8 tubes
    void ShowStock();
    void SettleBalls();                            // balls come to rest: still bodies from then on
    bool won_ = false;                             // LevelComplete was scheduled
    // The balls whose bodies fall or have not come to rest yet. Once a ball is at rest it is
    // made a still body (its collider stays, so balls dropped later land on it), and a ball under
    // a still one sits out of the physics world: a board of resting balls then costs the physics
    // world almost nothing a step, and a lift or a drop makes the ball fall again.
    struct Settling {
        engine::Ref<engine::Rigidbody2D> body;
        bool dropped = false;  // let go in play (not placed on a new board)
        bool fell = false;     // it has picked up speed since it was let go
        int still = 0;      // frames it has held still since
    };
    std::vector<Settling> settling_;
    bool restChanged_ = true;  // a ball came to rest, was lifted, moved or dropped: who sits out is looked at again
};

}  // namespace game
