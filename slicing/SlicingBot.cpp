#include "slicing/SlicingBot.h"

#include <algorithm>
#include <cmath>

#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDriver.h"
#include "slicing/BonusLevelController.h"
#include "slicing/BulletEffect.h"
#include "slicing/FruitCutHandler.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"

namespace game {

using namespace engine;

namespace {

constexpr Vector2 kThrowPoint{360, 480};  // a spot of the play area, clear of the display
constexpr float kPanelSettle = 0.8f;      // seconds a panel gets to pop in before the bot reads it
constexpr float kTimingSlack = 0.02f;     // a throw must hit even this much early or late
constexpr float kAimWindow = 0.7f;        // of a fruit's radius: how far off its centre a throw may aim
constexpr float kKinkAcceleration = 2500;  // degrees a second²: more than any step's ease, less than a jump
constexpr float kShortestStep = 0.5f;     // seconds: quicker jumps are a curve's jerks, not the wheel's beat
constexpr float kGiveUpSeconds = 100;     // of waiting for a fruit that never comes before throwing anyway

uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

bool Active(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

float Wrap(float a) {
    while (a > Mathf::PI) a -= 2 * Mathf::PI;
    while (a < -Mathf::PI) a += 2 * Mathf::PI;
    return a;
}

// A button by name anywhere under `root` (the panels keep their buttons on the card).
Button* FindButtonUnder(Transform* root, const std::string& name) {
    for (Transform* c : root->children()) {
        if (c->gameObject()->name == name)
            if (auto* b = c->gameObject()->GetComponent<Button>()) return b;
        if (Button* b = FindButtonUnder(c, name)) return b;
    }
    return nullptr;
}

// The level object on show: the one active child of the level set in play.
GameObject* ShownLevel(const game::GameManager& gm) {
    for (const Ref<GameObject>* set : {&gm.Levels, &gm.MapLevels}) {
        if (!Active(*set)) continue;
        for (Transform* c : (*set)->transform()->children())
            if (c->gameObject()->activeSelf()) return c->gameObject();
    }
    return nullptr;
}

}  // namespace

SlicingBot::SlicingBot(int levels) : levels_(levels) {
    report_ = BotReport::Begin("slicing", levels);
    startLevelNo_ = Prefs::GetInt(keys::LevelNo, 0);
    startFruitCount_ = Prefs::GetInt(keys::FruitCount, 0);
}

BotReport SlicingBot::Report() const {
    BotReport r = report_.WithPurseNow();
    r.finished = r.levelsWon + r.levelsLost >= levels_;
    r.details["shots"] = shots_;
    // Praise by tier: "Good!" three fruits in one blade, "Great!" four, "Awesome!" five, "Excellent!" six or more.
    static constexpr const char* kTiers[4] = {"three", "four", "five", "sixOrMore"};
    nlohmann::json praise = nlohmann::json::object();
    for (size_t t = 0; t < praise_.size(); ++t) praise[kTiers[t]] = praise_[t] + levelPraise_[t];
    r.details["praiseByTier"] = praise;
    r.details["start"] = {{"LevelNo", startLevelNo_}, {"FruitCount", startFruitCount_}};
    r.details["LevelNo"] = Prefs::GetInt(keys::LevelNo, 0);
    r.details["FruitCount"] = Prefs::GetInt(keys::FruitCount, 0);
    return r;
}

bool SlicingBot::PanelButton(const char* panel, const char* button) {
    GameObject* p = GameObject::Find(std::string("Canvas/") + panel);
    Button* b = p ? FindButtonUnder(p->transform(), button) : nullptr;
    if (!b || !b->IsInteractable()) return false;
    return UIDriver::Click(*b);
}

bool SlicingBot::BeforeFrame(float frameSeconds) {
    if (done_) return false;
    report_.frames += 1;
    report_.gameSeconds += frameSeconds * Time::timeScale;

    game::GameManager* gm = game::GameManager::instance.get();
    int played = report_.levelsWon + report_.levelsLost;
    if (!gm) {
        // Not a level scene (the first scene of the build after the last heart, say): stop here.
        if (played < levels_ && report_.stopReason.empty())
            report_.stopReason = "the level scene left the screen (no level controller)";
        done_ = true;
        return false;
    }
    uint64_t serial = Key(gm->id());
    if (serial != levelSerial_) {
        // A fresh load of the level: "next" or "restart" went through.
        levelSerial_ = serial;
        for (size_t t = 0; t < praise_.size(); ++t) praise_[t] += levelPraise_[t];
        levelPraise_ = {};
        phase_ = Phase::Playing;
        phaseTime_ = 0;
        pressing_ = false;
        cooldown_ = 0.3f;
        idle_ = 0;
        tracked_.clear();
        wheelFrames_ = 0;
        lastKink_ = -1;
        period_ = 0;
        lastGap_ = 0;
        claimed_.clear();
        if (played >= levels_) {
            done_ = true;
            return false;
        }
    }
    phaseTime_ += frameSeconds;
    levelPraise_ = gm->praiseShown;

    if (pressing_ && ++pressFrames_ >= 2) {
        Input::QueuePointerUp(kThrowPoint);
        pressing_ = false;
    }

    switch (phase_) {
        case Phase::Playing: {
            // The bonus level ends by itself: its completion is the win, and it moves on alone.
            BonusLevelController* bonus = BonusLevelController::Instance.get();
            bool won = Active(gm->GameCompletePanel) || (bonus && bonus->completed());
            bool lost = Active(gm->GameFailPanel);
            if (won || lost) {
                lastWasWin_ = won;
                (won ? report_.levelsWon : report_.levelsLost) += 1;
                report_.outcomes.push_back(won ? "won" : "lost");
                phase_ = Phase::Decided;
                phaseTime_ = 0;
                if (pressing_) {
                    Input::QueuePointerUp(kThrowPoint);
                    pressing_ = false;
                }
                break;
            }
            if (Active(gm->skipLvlPanel)) {
                if (phaseTime_ > kPanelSettle) PanelButton("skipLvlPanel", "skip_back");
                break;
            }
            if (Active(gm->WatchVideoPanel)) {
                // The second chance is a video; the bot takes the loss as it comes.
                heldTime_ += frameSeconds;
                if (pressing_) {
                    Input::QueuePointerUp(kThrowPoint);
                    pressing_ = false;
                }
                if (heldTime_ > kPanelSettle && PanelButton("WatchVideoPanel", "no")) heldTime_ = 0;
                break;
            }
            heldTime_ = 0;
            if (Active(gm->GamePausePanel)) {
                PanelButton("GamePausePanel", "resume");
                break;
            }
            Play(frameSeconds);
            break;
        }
        case Phase::Decided: {
            if (leaveLastResult && report_.levelsWon + report_.levelsLost >= levels_) {
                done_ = true;  // the last result stays on screen for the script
                return false;
            }
            if (phaseTime_ < kPanelSettle) break;
            // Panels that open over the result are closed the way a player would.
            if (Active(gm->spiningWheelPanel)) {
                if (PanelButton("spiningWheelPanel", "noThanks")) phaseTime_ = kPanelSettle * 0.5f;
                break;
            }
            if (Active(gm->RateUsPanel)) {
                if (PanelButton("RateUsPanel", "later")) phaseTime_ = kPanelSettle * 0.5f;
                break;
            }
            if (!lastWasWin_ && Active(gm->heart_panel)) {
                // No hearts left: the refill is a video, so the player leaves for the first scene.
                if (PanelButton("heart_panel", "home")) {
                    report_.stopReason = "no hearts left on the map";
                    phase_ = Phase::Pressing;
                    phaseTime_ = 0;
                }
                break;
            }
            if (BonusLevelController::Instance) break;  // the bonus loads the next level by itself
            bool pressed = lastWasWin_ ? PanelButton("GameCompletePanel", "next") : PanelButton("GameFailPanel", "restart");
            if (pressed) {
                phase_ = Phase::Pressing;
                phaseTime_ = 0;
            }
            break;
        }
        case Phase::Pressing:
            // Waiting for the reload; a press lost on the way is made again.
            if (phaseTime_ > 2.f) {
                phase_ = Phase::Decided;
                phaseTime_ = kPanelSettle;
            }
            break;
    }
    return true;
}

void SlicingBot::Play(float dt) {
    if (cooldown_ > 0) cooldown_ -= dt;
    idle_ += dt * Time::timeScale;
    bool aim = BonusLevelController::Instance ? AimAtCannonFruit(dt) : AimIsGood(dt);
    // A fruit that never comes under the launcher leaves nothing to wait for: after a long wait the
    // bot throws anyway, as a player would, and takes the miss.
    bool giveUp = !aim && targets_ > 0 && idle_ > kGiveUpSeconds && game::WeaponsShootingController::canShoot;
    if ((aim || giveUp) && !pressing_ && cooldown_ <= 0) {
        idle_ = 0;
        Input::QueuePointerMove(kThrowPoint);
        Input::QueuePointerDown(kThrowPoint);
        pressing_ = true;
        pressFrames_ = 0;
        cooldown_ = 0.1f;
        shots_ += 1;
    }
}

bool SlicingBot::AimIsGood(float dt) {
    game::GameManager* gm = game::GameManager::instance.get();
    game::WeaponsShootingController* launcher = game::WeaponsShootingController::instance.get();
    GameObject* level = gm ? ShownLevel(*gm) : nullptr;
    targets_ = 0;
    if (!launcher || !level) return false;

    // The first blade in flight says how fast a throw goes (the weapon does not change in a run);
    // until then the launcher's impulse on a blade of unit mass stands in.
    if (bladeSpeed_ <= 0 && shots_ > 0) {
        for (GameObject* root : SceneManager::GetActiveScene().rootObjects()) {
            auto* blade = root->GetComponent<game::BulletEffect>();
            auto* body = blade ? root->GetComponent<Rigidbody>() : nullptr;
            if (body && root->activeInHierarchy() && body->velocity.y > 1) bladeSpeed_ = body->velocity.y;
        }
    }
    float speed = bladeSpeed_ > 0 ? bladeSpeed_ : launcher->Speed1;

    float gameDtNow = Time::deltaTime > 0 ? Time::deltaTime : dt;
    FollowWheel(*level, gameDtNow);
    Vector2 centre = level->transform()->position().xy();
    Vector2 from = launcher->InitializePoint.xy();
    float gameDt = Time::deltaTime > 0 ? Time::deltaTime : dt;

    // Claims end when their fruit is gone or after a while (a blade lives far less than that).
    const uint32_t engineOfIds = gm->id().engine;  // the keys leave out whose ids they are
    claimed_.erase(std::remove_if(claimed_.begin(), claimed_.end(), [engineOfIds](uint64_t k) {
                       ObjectId id{static_cast<uint32_t>(k >> 32), static_cast<uint32_t>(k & 0xffffffffu), engineOfIds};
                       return Object::Find(id) == nullptr;
                   }),
                   claimed_.end());

    std::vector<Tracked> next;
    bool good = false;
    uint64_t target = 0;
    bool canFire = game::WeaponsShootingController::canShoot && Time::time + dt >= launcher->reloadDelay;
    // The press is read in the coming frame's update and the blade leaves at the physics step
    // after it: about a frame and a half from now.
    float latency = dt * 1.5f;

    // A stack stands in a line out from its place: only its outermost fruit is aimed at, so a throw
    // that meets it runs down the whole line.
    std::vector<std::pair<float, float>> lines;  // angle, ring of every fruit on the wheel
    std::vector<GameObject*> fruits;
    for (game::FruitCutHandler* fruit : level->GetComponentsInChildren<game::FruitCutHandler>()) {
        GameObject* go = fruit->gameObject();
        if (go->destroyPending()) continue;
        Vector2 rel = go->transform()->position().xy() - centre;
        lines.emplace_back(std::atan2(rel.y, rel.x), std::sqrt(rel.x * rel.x + rel.y * rel.y));
        fruits.push_back(go);
    }
    for (size_t f = 0; f < fruits.size(); ++f) {
        GameObject* go = fruits[f];
        float angle = lines[f].first, ring = lines[f].second;
        bool inner = false;
        for (const auto& [a, r] : lines) inner = inner || (r > ring + 0.1f && std::fabs(Wrap(a - angle)) < 0.05f);
        Tracked t{Key(go->id()), angle, 0, 0, 0};
        for (const Tracked& old : tracked_) {
            if (old.id != t.id) continue;
            t.omega = Wrap(angle - old.angle) / gameDt;
            t.frames = old.frames + 1;
            if (old.frames > 0) t.alpha = (t.omega - old.omega) / gameDt;
            break;
        }
        next.push_back(t);
        ++targets_;
        // A fruit followed for less than three frames has no trustworthy speed yet, and one whose
        // wheel is jumping from one speed to another has none at all.
        if (inner || !canFire || t.frames < 2 || std::fabs(t.alpha) > kKinkAcceleration * Mathf::Deg2Rad ||
            std::find(claimed_.begin(), claimed_.end(), t.id) != claimed_.end())
            continue;

        float radius = 0.4f;
        if (auto* col = go->GetComponent<SphereCollider>()) {
            Vector3 s = go->transform()->lossyScale();
            radius = col->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        }
        float reach = (centre.y - ring - radius) - from.y;  // from the launcher to the fruit's underside
        if (reach <= 0) continue;
        float arrive = latency + reach / speed;
        // The wheel changes its mind at the next step: a throw across that moment is a guess.
        if (KinkDueWithin(arrive + kTimingSlack + 0.03f)) continue;
        bool inside = true;
        for (float slack : {-kTimingSlack, 0.f, kTimingSlack}) {
            float when = arrive + slack;
            float a = angle + t.omega * when + 0.5f * t.alpha * when * when;
            float x = centre.x + ring * std::cos(a), y = centre.y + ring * std::sin(a);
            // Well inside the fruit, and on the near side of the wheel where a blade meets it first.
            if (std::fabs(x - from.x) > radius * kAimWindow || y > centre.y) inside = false;
        }
        if (inside) {
            good = true;
            target = t.id;
        }
    }
    tracked_ = std::move(next);
    if (good) claimed_.push_back(target);
    return good;
}

bool SlicingBot::AimAtCannonFruit(float dt) {
    // The bonus: fruits fly straight, so where one crosses the launcher's line, and when, follows
    // from two looks at it; the throw goes when the blade would get there at the same moment.
    game::WeaponsShootingController* launcher = game::WeaponsShootingController::instance.get();
    targets_ = 0;
    if (!launcher) return false;
    float speed = bladeSpeed_ > 0 ? bladeSpeed_ : launcher->Speed1;
    Vector2 from = launcher->InitializePoint.xy();
    float gameDt = Time::deltaTime > 0 ? Time::deltaTime : dt;
    bool canFire = game::WeaponsShootingController::canShoot && Time::time + dt >= launcher->reloadDelay;
    float latency = dt * 1.5f;
    std::vector<Flying> next;
    bool good = false;
    for (GameObject* root : SceneManager::GetActiveScene().rootObjects()) {
        if (!root->activeInHierarchy() || root->destroyPending() || !root->GetComponent<game::FruitCutHandler>()) continue;
        Vector2 p = root->transform()->position().xy();
        Flying f{Key(root->id()), p, {0, 0}, false};
        for (const Flying& old : flying_)
            if (old.id == f.id) {
                f.velocity = (p - old.position) / gameDt;
                f.known = true;
            }
        next.push_back(f);
        ++targets_;
        if (!canFire || !f.known || std::fabs(f.velocity.x) < 0.5f) continue;
        float cross = (from.x - p.x) / f.velocity.x;  // seconds until it is over the launcher
        if (cross <= 0) continue;
        float y = p.y + f.velocity.y * cross;
        if (y > 5.f) continue;  // under the display, where a throw can meet it
        float radius = 0.4f;
        if (auto* col = root->GetComponent<SphereCollider>()) radius = col->radius;
        float arrive = latency + (y - radius * 0.5f - from.y) / speed;
        float window = radius * kAimWindow / std::fabs(f.velocity.x);
        if (std::fabs(arrive - cross) < window - kTimingSlack) good = true;
    }
    flying_ = std::move(next);
    return good;
}

void SlicingBot::FollowWheel(const GameObject& wheel, float gameDt) {
    float angle = wheel.transform()->localEulerAngles.z;
    float omega = Wrap((angle - wheelAngle_) * Mathf::Deg2Rad) / Mathf::Deg2Rad / gameDt;
    if (wheelFrames_ >= 2 && std::fabs(omega - wheelOmega_) / gameDt > kKinkAcceleration) {
        double now = Time::time;
        // A jump spread over two frames is one jump. The beat is trusted only once two gaps in a
        // row agree: wheels whose curves jerk inside a step have no beat to go by.
        if (lastKink_ < 0 || now - lastKink_ > 2.5 * gameDt) {
            if (lastKink_ >= 0) {
                float gap = static_cast<float>(now - lastKink_);
                bool steady = lastGap_ > 0 && std::fabs(gap - lastGap_) < 0.1f * gap;
                period_ = steady && gap >= kShortestStep ? gap : 0;
                lastGap_ = gap;
            }
            lastKink_ = now;
        }
    }
    wheelAngle_ = angle;
    wheelOmega_ = omega;
    ++wheelFrames_;
}

bool SlicingBot::KinkDueWithin(float seconds) const {
    if (lastKink_ < 0 || period_ <= 0) return false;
    double next = lastKink_ + period_;
    while (next < Time::time - 0.05) next += period_;  // a jump we did not see is still on the beat
    return next <= Time::time + seconds;
}

}  // namespace game
