/*
 * Plays colour sort levels unattended, tapping the tubes' own buttons. BeforeFrame is the driver,
 * called once per frame until it returns false: it reads the tubes into a board of small numbers,
 * lets ColorSortSolver plan the pours, taps source and target, and waits for the tubes to come to
 * rest. stage_ holds the place in that cycle. The plan, the colour numbers and the expected board
 * belong to one shown level and are dropped when another object takes its place.
 */
#include "colorsort/ColorSortBot.h"

#include <map>

#include "colorsort/ColorManager.h"
#include "colorsort/decider.h"
#include "core/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDriver.h"

namespace game {

using namespace engine;

namespace {

bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// Counts only children that carry a decider: in a row of tube, ornament, tube, index 1 is the
// third child. ReadBoard numbers tubes through here too, so a move planned on the board finds the
// same tube when tapped.
decider* TubeAt(GameObject* level, int index) {
    int seen = 0;
    for (Transform* c : level->transform()->children())
        if (auto* d = c->gameObject()->GetComponent<decider>()) {
            if (seen++ == index) return d;
        }
    return nullptr;
}

}  // namespace

ColorSortBot::ColorSortBot(int levels) : levels_(levels) {
    report_ = BotReport::Begin("colorsort", levels);
    startLevel_ = Prefs::GetInt(keys::Color_Level, 0);
}

BotReport ColorSortBot::Report() const {
    BotReport r = report_.WithPurseNow();
    // Lost levels count as played, so finished does not mean that all were won.
    r.finished = r.levelsWon + r.levelsLost >= levels_;
    r.details["pours"] = pours_;
    r.details["replans"] = replans_;
    r.details["start"] = {{"Color_Level", startLevel_}};
    r.details["Color_Level"] = Prefs::GetInt(keys::Color_Level, 0);
    return r;
}

// Returns false when there is no level or it has no tubes. Otherwise the board is filled, but it
// can be relied on only if still is true, since a tube in motion or a half-filled layer gives a
// passing state.
bool ColorSortBot::ReadBoard(ColorSortSolver::Board& board, bool& still) {
    board.clear();
    still = true;
    GameObject* level = level_.get();
    if (!level) return false;
    for (int i = 0;; ++i) {
        decider* d = TubeAt(level, i);
        if (!d) break;
        still &= !(d->moveup || d->down || d->fmove || d->bmove || d->transfer);
        std::vector<int> tube;
        Transform* holder = d->container ? d->container->transform() : nullptr;
        for (int k = 0; holder && k < 4 && k < holder->childCount(); ++k)
            for (Transform* img : holder->GetChild(k)->children()) {
                auto* image = img->gameObject()->GetComponent<Image>();
                // A layer with no fill is an empty slot and is left out; an empty tube still goes
                // on the board as an empty list, which keeps the indexes in step.
                if (!image || image->fillAmount <= 0) continue;
                if (image->fillAmount < 1) still = false;  // a layer still running
                // Numbers colours by object name in order of first sight: the first name gets 1,
                // the next new one 2, and a known name keeps its number. ids_ lasts for the whole
                // level, so later boards can be compared with expected_.
                auto [it, fresh] = ids_.emplace(img->gameObject()->name, static_cast<int>(ids_.size()) + 1);
                tube.push_back(it->second);
            }
        board.push_back(tube);
    }
    return !board.empty();
}

bool ColorSortBot::Moving() const {
    GameObject* level = level_.get();
    if (!level) return false;
    for (Transform* c : level->transform()->children())
        if (auto* d = c->gameObject()->GetComponent<decider>())
            if (d->moveup || d->down || d->fmove || d->bmove || d->transfer) return true;
    return false;
}

void ColorSortBot::Plan(const ColorSortSolver::Board& board) {
    ColorSortSolver::Result r = ColorSortSolver::Solve(board);
    plan_ = r.moves;
    next_ = 0;
}

// Returns false if the tube or its active button is missing or the click is not taken; the callers
// then stay in their stage and try again on a later frame.
bool ColorSortBot::TapTube(int index) const {
    decider* d = level_ ? TubeAt(level_.get(), index) : nullptr;
    if (!d || !Active(d->button)) return false;
    auto* b = d->button->GetComponent<Button>();
    return b && UIDriver::Click(*b);
}

bool ColorSortBot::BeforeFrame(float frameSeconds) {
    if (done_) return false;
    report_.frames += 1;
    report_.gameSeconds += frameSeconds * Time::timeScale;
    int played = report_.levelsWon + report_.levelsLost;

    ColorManager* cm = ColorManager::instance.get();
    if (!cm || !cm->shownLevel) {
        // Gaps of up to kAbsentFrames are tolerated, as between two scenes; the count starts over
        // whenever a level is seen.
        if (++absent_ > kAbsentFrames) {  // a scene that is not the puzzle (or a puzzle with no level)
            if (played < levels_ && report_.stopReason.empty()) report_.stopReason = "the colour sort scene left the screen";
            done_ = true;
        }
        return !done_;
    }
    absent_ = 0;
    if (cm->shownLevel.get() != level_.get()) {  // a new level (or the same one again) is up
        level_ = cm->shownLevel;
        plan_.clear();
        next_ = 0;
        stage_ = 0;
        wait_ = levelTime_ = panelTime_ = 0;
        expected_.clear();
        ids_.clear();
    }
    // The level limit runs on game time and the pauses between taps on frame time: at a time scale
    // of 2, a frame of 0.02 s adds 0.04 to levelTime_ but 0.02 to wait_.
    levelTime_ += frameSeconds * Time::timeScale;
    wait_ += frameSeconds;

    if (Active(cm->completePanel)) {
        panelTime_ += frameSeconds;
        if (panelTime_ < kPanelSettle) return true;
        if (played < levels_) {
            report_.levelsWon += 1;
            report_.outcomes.push_back("won");
            played += 1;
        }
        // After the last level asked for, the run ends here without pressing next.
        if (played >= levels_) {
            done_ = true;
            return false;
        }
        if (Button* next = UIDriver::FindButton("Canvas/completePanel/Card/next")) UIDriver::Click(*next);
        level_ = {};  // until the next level is up
        return true;
    }
    if (decider::complete_cond) return true;  // won: the panel is on its way

    if (levelTime_ > kLevelLimit) {
        report_.levelsLost += 1;
        report_.outcomes.push_back("lost");
        report_.stopReason = "a level took longer than " + std::to_string(static_cast<int>(kLevelLimit)) + " s";
        done_ = true;
        return false;
    }

    switch (stage_) {
        case 0: {
            if (wait_ < 0.05f || Moving()) return true;
            ColorSortSolver::Board board;
            bool still = false;
            if (!ReadBoard(board, still) || !still) return true;
            // expected_ is empty on a level's first read, so that read never counts as a replan.
            if (!expected_.empty() && board != expected_) {
                ++replans_;  // the board is not what the last pour should have left: think again
                plan_.clear();
            }
            // Clearing the plan is enough to get a new one: its size is then 0, so next_ is past
            // the end whatever its value.
            if (next_ >= plan_.size()) Plan(board);
            if (plan_.empty()) {
                report_.levelsLost += 1;
                report_.outcomes.push_back("lost");
                report_.stopReason = "no pours sort the board on screen";
                done_ = true;
                return false;
            }
            ColorSortSolver::Move m = plan_[next_];
            expected_ = board;
            // Plays the pour on a copy of the board, to be checked against the screen once the
            // tubes are at rest.
            ColorSortSolver::Pour(expected_, m.from, m.to);
            if (TapTube(m.from)) {
                stage_ = 1;
                wait_ = 0;
            }
            return true;
        }
        case 1: {
            if (wait_ < 0.1f) return true;
            // next_ moves on only after this second tap succeeds, so both taps of a pour read the
            // same move and the index stays valid between them.
            if (TapTube(plan_[next_].to)) {
                ++pours_;
                ++next_;
                stage_ = 2;
                wait_ = 0;
            }
            return true;
        }
        default:
            // The short wait gives the pour time to start; without it, tubes that have not yet
            // begun to move would pass for finished.
            if (wait_ > 0.1f && !Moving()) {
                stage_ = 0;
                wait_ = 0;
            }
            return true;
    }
}

}  // namespace game
