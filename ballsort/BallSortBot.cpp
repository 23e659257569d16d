/*
 * Plays one frame at a time: BeforeFrame advances the timers, lifts a held finger, closes an
 * advert, and then hands the frame to Menu or Puzzle by the active scene's name. Puzzle is a small
 * state machine in which Idle picks a move and taps its source, Lifting taps the target and
 * Dropping waits for the ball to land. The shared timers wait_ and idle_ pace the presses and end
 * a run that stalls. Once done_ is set, BeforeFrame returns false from then on.
 */
#include "ballsort/BallSortBot.h"

#include <string>

#include "ballsort/BallManager.h"
#include "core/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDriver.h"

namespace game {

using engine::GameObject;

namespace {

constexpr float kSettle = 0.6f;        // a panel or screen gets this long to come up before a press
constexpr float kBetweenMoves = 0.2f;  // a breath between moves, as a quick player takes
constexpr float kGiveUp = 180;         // seconds with nothing happening before the run is called stuck
constexpr const char* kAdCanvas = "AdCanvas";
constexpr const char* kAdCloseInCanvas = "AdFullScreen/Close";
constexpr const char* kAdClose = "AdCanvas/AdFullScreen/Close";

bool Shown(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// A tube tagged "Player" counts as still clearing; Idle waits until there is none, so that the
// snapshot is not taken halfway through.
bool Clearing(const BallManager& bm) {
    for (const auto& t : bm.tubeArray)
        if (t && t->CompareTag("Player")) return true;
    return false;
}

}  // namespace

BallSortBot::BallSortBot(int levels) : levels_(levels) {
    report_ = BotReport::Begin("ballsort", levels);
    startLevel_ = engine::Prefs::GetInt(keys::Level_Ball, 0);
}

// Callers may ask every frame: a press is refused until wait_ reaches kSettle, and a click that
// lands restarts both timers. A refused one leaves them running, so a control that stays dead
// counts towards giving up.
bool BallSortBot::Press(const char* path) {
    if (wait_ < kSettle) return false;
    GameObject* go = GameObject::Find(path);
    auto* b = go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
    if (!b || !b->IsInteractable() || !engine::UIDriver::Click(*b)) return false;
    wait_ = 0;
    idle_ = 0;
    return true;
}

bool BallSortBot::AdvertCloseShown() {
    if (!adClose_)
        if (GameObject* canvas = GameObject::Find(kAdCanvas))
            if (engine::Transform* close = canvas->transform()->Find(kAdCloseInCanvas)) adClose_ = engine::Ref<GameObject>(close->gameObject());
    return adClose_ && adClose_->activeInHierarchy();
}

// True whenever the advert is up, even if the press was still refused, so that BeforeFrame taps
// nothing beneath it.
bool BallSortBot::CloseAdvert() {
    if (!AdvertCloseShown()) return false;
    Press(kAdClose);
    return true;
}

// Queues only the finger going down; BeforeFrame lifts it one frame later. BallManager::instance
// must exist. With no camera or no such tube nothing is queued, and after a source tap Lifting
// then sees no raised ball and starts over.
void BallSortBot::Tap(int tube) {
    BallManager& bm = *BallManager::instance;
    engine::Camera* cam = engine::Camera::main();
    if (!cam || tube >= static_cast<int>(bm.tubeArray.size()) || !bm.tubeArray[static_cast<size_t>(tube)]) return;
    engine::Vector3 at = bm.tubeArray[static_cast<size_t>(tube)]->transform()->position();
    finger_ = cam->WorldToScreenPoint(at).xy();
    engine::Input::QueuePointerDown(finger_);
    fingerDown_ = true;
    wait_ = 0;
}

void BallSortBot::Release() {
    engine::Input::QueuePointerUp(finger_);
    fingerDown_ = false;
}

bool BallSortBot::Menu() {
    if (Shown("Canvas/splash")) return true;                       // the splash covers the menu
    // The button lies inside LoadingPanel, so it is looked for first; while the panel shows
    // without it, nothing is pressed.
    if (Shown("Canvas/LoadingPanel/LoadingImage/StartToContinueBtn")) Press("Canvas/LoadingPanel/LoadingImage/StartToContinueBtn");
    else if (Shown("Canvas/ShopPanel")) Press("Canvas/ShopPanel/Card/backBTN");
    else if (!Shown("Canvas/LoadingPanel")) Press("Canvas/MainMenuPanel/Play");
    return true;
}

bool BallSortBot::Puzzle(float dt) {
    BallManager& bm = *BallManager::instance;
    if (bm.gameObject()->id() != board_) {
        // A new level (the scene loads afresh for every one).
        board_ = bm.gameObject()->id();
        counted_ = false;
        // expected_ can stay stale here, as it is compared only while plan_ holds moves.
        plan_.clear();
        step_ = Step::Idle;
        wait_ = 0;
    }
    if (bm.completePanel && bm.completePanel->activeInHierarchy()) {
        // The panel stays up for many frames, and counted_ makes it one win. With levels_ at 3,
        // the third win ends the run without pressing next.
        if (!counted_) {
            counted_ = true;
            report_.levelsWon += 1;
            report_.outcomes.push_back("won");
            idle_ = 0;
            if (report_.levelsWon >= levels_) {
                done_ = true;
                return false;
            }
        }
        Press("Canvas/completePanel/Card/next");
        return true;
    }
    if (bm.pausePanel && bm.pausePanel->activeInHierarchy()) {
        Press("Canvas/pausePanel/Card/resume");
        return true;
    }
    if (bm.fruitCount >= bm.level_fruit) return true;              // won; the panel is on its way

    switch (step_) {
        case Step::Idle: {
            if (wait_ < kBetweenMoves || bm.ball_cond || !bm.canSelect || Clearing(bm)) return true;
            BallSortSolver::Board now = bm.Snapshot();
            // expected_ already includes the moves played so far, so a difference means the rest
            // of the plan no longer fits the board.
            if (!plan_.empty() && now != expected_) {
                plan_.clear();
                ++replans_;
            }
            if (plan_.empty()) {
                ++solves_;
                auto r = BallSortSolver().Solve(now);
                if (!r.solved) {
                    // Nothing to do but what a player does: ask for one more tube.
                    if (wait_ > 2) {
                        // Waiting for wait_ to pass 2 spaces these requests out, and idle_ is left
                        // running because asking is not progress.
                        bm.BranchVideo();
                        wait_ = 0;
                    }
                    return true;
                }
                // Stored backwards so that the next move comes off the end: moves A, B, C are kept
                // as C, B, A, and pop_back yields A first.
                plan_.assign(r.moves.rbegin(), r.moves.rend());
                expected_ = now;
            }
            current_ = plan_.back();
            plan_.pop_back();
            // Applied before the tap, including the emptying of a completed tube, so that
            // expected_ is the board the next Idle should find.
            BallSortSolver::Apply(expected_, current_);
            Tap(current_.from);
            step_ = Step::Lifting;
            return true;
        }
        case Step::Lifting:
            if (!bm.ball_cond) {
                step_ = Step::Idle;                             // the lift did not take: look again
                // expected_ already counts this move as made, so the plan cannot be kept; an empty
                // plan makes Idle solve from a fresh snapshot.
                plan_.clear();
                return true;
            }
            if (!bm.canSelect) return true;                     // the lift lock
            Tap(current_.to);
            step_ = Step::Dropping;
            return true;
        case Step::Dropping:
            if (bm.ball_cond || !bm.canSelect) return true;
            ++moves_;
            idle_ = 0;
            step_ = Step::Idle;
            return true;
    }
    (void)dt;
    return true;
}

bool BallSortBot::BeforeFrame(float frameSeconds) {
    if (done_) return false;
    report_.frames += 1;
    // Game time follows timeScale, while wait_ and idle_ use plain frame time: a 0.02 s frame at
    // scale 2 adds 0.04 here and 0.02 to each timer.
    report_.gameSeconds += frameSeconds * engine::Time::timeScale;
    wait_ += frameSeconds;
    idle_ += frameSeconds;
    if (idle_ > kGiveUp) {
        report_.stopReason = "nothing happened for " + std::to_string(static_cast<int>(kGiveUp)) + " s";
        done_ = true;
        return false;
    }
    // Comes before the advert and scene checks, so a finger put down last frame is lifted even if
    // the screen has changed since.
    if (fingerDown_) {
        Release();
        return true;
    }
    if (CloseAdvert()) return true;

    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (scene == "BallSort") return Menu();
    if (scene == "FruitSort" && BallManager::instance) return Puzzle(frameSeconds) && !done_;
    if (scene != "FruitSort") {
        // Somewhere else (the main menu after "home"): the bot only plays the puzzle.
        report_.stopReason = "left the puzzle for \"" + scene + "\"";
        done_ = true;
        return false;
    }
    // FruitSort is active but has no BallManager yet, so the frame passes with only the timers
    // moving.
    return true;
}

BotReport BallSortBot::Report() const {
    BotReport r = report_.WithPurseNow();
    // Worked out from the wins, so a run stopped by the time limit or by leaving the puzzle
    // reports false unless it had enough of them.
    r.finished = r.levelsWon >= levels_;
    r.details["moves"] = moves_;
    r.details["solverCalls"] = solves_;
    r.details["replans"] = replans_;
    r.details["start"]["Level_Ball"] = startLevel_;
    r.details["Level_Ball"] = engine::Prefs::GetInt(keys::Level_Ball, 0);
    return r;
}

}  // namespace game
