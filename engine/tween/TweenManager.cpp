/*
 * Steps tweens through time and draws their values. OnTweens walks the entries in creation order;
 * Advance uses up the delay and adds the frame's time, Render turns elapsed time into a round and
 * an eased progress for the track, and Finish runs the completion callback. An entry with a parent
 * is skipped here, because its sequence calls Render on it. Ending a tween just sets its killed
 * flag; Sweep frees entries after the pass, so pointers held during callbacks stay valid.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

TweenManager* TweenManager::Current() {
    return Engine::exists() ? &Engine::current().System<TweenManager>() : nullptr;
}

uint64_t TweenManager::Add(std::unique_ptr<TweenTrack> track, float seconds, const Object* target) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->track = std::move(track);
    // NaN, infinite, zero and negative lengths become 0, which Render draws straight at the end
    // value.
    e->duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
    e->ease = Tween::defaultEase;
    if (target) {
        e->target = target->id();
        e->hasTarget = true;
    }
    uint64_t id = e->id;
    byId_[id] = e.get();
    entries_.push_back(std::move(e));
    return id;
}

TweenManager::Entry* TweenManager::Find(uint64_t id) {
    auto it = byId_.find(id);
    // A killed entry stays in the map until Sweep, so the flag is checked as well.
    return it == byId_.end() || it->second->killed ? nullptr : it->second;
}

bool TweenManager::TargetAlive(const Entry& e) { return !e.hasTarget || Object::Find(e.target) != nullptr; }

double TweenManager::Span(const Entry& e) {
    if (e.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(e.duration) * std::max(1, e.loops);
}

bool TweenManager::Guard(Entry& e, const std::function<void()>& fn) {
    // No exception may cross the frame loop: a failing setter or callback ends its tween only.
    try {
        fn();
        return true;
    } catch (const std::exception& ex) {
        LogError("Tween ", e.id, " stopped by an error: ", ex.what());
    } catch (...) {
        LogError("Tween ", e.id, " stopped by an unknown error");
    }
    e.killed = true;
    return false;
}

void TweenManager::Render(Entry& e, double t, bool toEnd) {
    if (!e.started) {
        e.started = true;
        if (!Guard(e, [&] { e.track->Begin(e.relative); })) return;
    }
    const bool endless = e.loops < 0;
    const long long rounds = endless ? 1 : std::max(1, e.loops);
    long long round;
    double local;  // 0..1 inside the round
    // The slack matters here: 3 rounds of 0.5 s at elapsed 1.4999995 count as finished and land
    // exactly on progress 1. Without it Advance would finish the tween on a value just short of
    // its end.
    if (toEnd || e.duration <= 0 || (!endless && t + kSlack >= Span(e))) {
        round = endless ? e.round : rounds - 1;
        local = 1;
        // An endless yoyo killed on its way back still ends at the target, not the start.
        if (endless && e.loopType == LoopType::Yoyo && round % 2 == 1) round -= 1;
    } else {
        // With 1 s rounds, t = 2.5 gives round 2 and local 0.5; in a yoyo, round 2 is even and so
        // runs outward.
        double r = std::floor(std::max(0.0, t) / e.duration);
        round = static_cast<long long>(r);
        local = std::clamp((t - r * e.duration) / e.duration, 0.0, 1.0);
    }
    if (round > e.round) {
        // Judged by the round being left: odd yoyo rounds run back and end at 0. A long frame that
        // jumps several rounds reports a single end.
        bool cameBack = e.loopType == LoopType::Yoyo && e.round % 2 == 1;
        e.track->RoundEnded(cameBack ? 0.f : 1.f, e.loopType == LoopType::Restart);
    }
    e.round = round;

    float p = static_cast<float>(local);
    if (e.loopType == LoopType::Yoyo && round % 2 == 1) p = 1 - p;
    float eased = p;
    if (e.curve) {
        float a = e.curve->startTime(), b = e.curve->endTime();
        eased = p == 1 && b <= a ? e.curve->Evaluate(b) : e.curve->Evaluate(a + (b - a) * p);
    } else {
        eased = Easing::Evaluate(e.ease, p);
    }
    Guard(e, [&] { e.track->Apply(eased); });
}

void TweenManager::Finish(Entry& e) {
    e.killed = true;  // first, so a Kill from inside OnComplete is a no-op
    if (e.onComplete) {
        auto fn = std::move(e.onComplete);
        Guard(e, fn);
    }
}

void TweenManager::Kill(Entry& e, bool complete) {
    if (e.killed) return;
    if (complete && TargetAlive(e)) {
        // Span is infinite for an endless tween, so toEnd has to choose the round without dividing
        // t.
        Render(e, Span(e), true);
        if (e.killed) return;  // the setter failed
        Finish(e);
    } else {
        e.killed = true;
    }
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const auto* go = dynamic_cast<const GameObject*>(target);
    int count = 0;
    // Collect first: completing one tween may start or kill others.
    std::vector<uint64_t> ids;
    for (auto& e : entries_) {
        if (e->killed || !e->hasTarget) continue;
        Object* t = Object::Find(e->target);
        if (!t) continue;
        bool match = t == target;
        if (!match && go) {
            auto* c = dynamic_cast<Component*>(t);
            match = c && c->gameObject() == go;
        }
        if (match) ids.push_back(e->id);
    }
    for (uint64_t id : ids)
        if (Entry* e = Find(id)) {
            Kill(*e, complete);
            ++count;
        }
    return count;
}

void TweenManager::Advance(Entry& e, double dt) {
    if (e.delay > 0) {
        e.delay -= static_cast<float>(dt);
        if (e.delay > kSlack) return;
        // A delay of 0.1 s met by a 0.25 s frame leaves -0.1 + 0.25 = 0.15 s to play now.
        dt = std::max(0.0, static_cast<double>(-e.delay));  // what is left of this frame after the delay
        e.delay = 0;
    }
    e.elapsed += dt;
    bool done = e.loops >= 0 && e.elapsed + kSlack >= Span(e);
    Render(e, e.elapsed);
    if (done && !e.killed) Finish(e);
}

void TweenManager::OnTweens() {
    // Tweens made during this pass (by OnComplete) first run next frame.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed rather than iterated: a callback may call Add and reallocate the vector, while
        // the Entry itself stays put on the heap.
        Entry* e = entries_[i].get();
        if (e->killed || e->parent) continue;
        if (!TargetAlive(*e)) {
            e->killed = true;  // its target is gone: end quietly
            continue;
        }
        Advance(*e, e->unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    Sweep();
}

void TweenManager::Sweep() {
    // Tweens of a sequence that ended go with it (repeated, for sequences inside sequences).
    for (bool changed = true; changed;) {
        // A child can precede its parent in the list. If an outer sequence is killed, the first
        // pass may reach only the inner sequence and the next pass that one's tweens.
        changed = false;
        for (auto& e : entries_)
            if (e->parent && !e->killed) {
                auto it = byId_.find(e->parent);
                if (it == byId_.end() || it->second->killed) e->killed = changed = true;
            }
    }
    // The map holds raw pointers, so its records go before the entries they point to are freed.
    for (auto& e : entries_)
        if (e->killed) byId_.erase(e->id);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->killed; }),
                   entries_.end());
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->killed; }));
}

}  // namespace engine
