#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The timeline of a sequence: it draws its tweens at the time the sequence's own (eased, looped)
// progress stands for, in order when going forwards and in reverse when going back (a yoyo), so
// the tween drawn last is the one that belongs on top.
class SequenceTrack final : public TweenTrack {
public:
    struct Item {
        double at = 0;                   // start on the timeline
        uint64_t tween = 0;              // 0: a callback
        double span = 0;                 // the tween's length, every round of it
        std::function<void()> callback;  // called when the timeline passes `at` forwards
    };

    std::vector<Item> items;
    double end = 0;          // length of the timeline
    double joinPoint = 0;    // where Join places a tween: the start of the last appended item
    double lastTime = -1;    // time drawn last; -1 before the first draw, so items at 0 fire

    void Begin(bool) override {}

    void Apply(float eased) override {
        TweenManager* m = TweenManager::Current();
        if (!m) return;
        double time = eased == 1 ? end : eased * end;
        bool forward = time >= lastTime;
        if (forward)
            for (size_t i = 0; i < items.size(); ++i) Visit(*m, i, time, true);
        else
            for (size_t i = items.size(); i-- > 0;) Visit(*m, i, time, false);
        lastTime = time;
    }

    void RoundEnded(float boundary, bool restart) override {
        // Finish the old round first, so callbacks and tweens at its far end are not skipped.
        Apply(boundary);
        if (restart) {
            // Then put every tween that ran back at its start, last first.
            if (TweenManager* m = TweenManager::Current())
                for (size_t i = items.size(); i-- > 0;)
                    if (items[i].tween)
                        if (auto* c = m->Find(items[i].tween); c && c->started && TweenManager::TargetAlive(*c))
                            m->Render(*c, 0);
        }
        if (restart || boundary == 0) lastTime = -1;  // the next outward pass fires its callbacks again
    }

private:
    static void Call(const std::function<void()>& fn) {
        // A failing callback is logged and skipped; the sequence goes on.
        try {
            fn();
        } catch (const std::exception& ex) {
            LogError("Tween sequence callback failed: ", ex.what());
        } catch (...) {
            LogError("Tween sequence callback failed");
        }
    }

    void Visit(TweenManager& m, size_t i, double time, bool forward) {
        // Copy what is needed: a callback may append to this very sequence.
        const double at = items[i].at, span = items[i].span;
        const double prev = lastTime - at;
        if (!items[i].tween) {
            if (forward && lastTime < at && at <= time + TweenManager::kSlack) Call(std::function<void()>(items[i].callback));
            return;
        }
        TweenManager::Entry* c = m.Find(items[i].tween);
        if (!c) return;
        if (!TweenManager::TargetAlive(*c)) {
            c->killed = true;  // its target is gone; the others play on
            return;
        }
        double local = time - at;
        if (local < 0 && !c->started) return;  // not reached yet
        local = std::clamp(local, 0.0, span);
        m.Render(*c, local);
        bool reached = local + TweenManager::kSlack >= span;
        bool wasReached = prev + TweenManager::kSlack >= span;
        if (forward && reached && !wasReached && c->onComplete && !c->killed) {
            auto fn = c->onComplete;  // a copy: it runs again in the next round
            m.Guard(*c, fn);
        }
    }
};

TweenManager::Entry* LiveEntry(uint64_t id) {
    TweenManager* m = id ? TweenManager::Current() : nullptr;
    return m ? m->Find(id) : nullptr;
}

SequenceTrack* TrackOf(TweenManager::Entry* e) { return e ? dynamic_cast<SequenceTrack*>(e->track.get()) : nullptr; }

}  // namespace

TweenSequence TweenSequence::Create(const Object* owner) {
    TweenManager* m = TweenManager::Current();
    if (!m) return {};
    uint64_t id = m->Add(std::make_unique<SequenceTrack>(), 0, owner);
    m->Find(id)->ease = Ease::Linear;  // a timeline runs evenly unless asked otherwise
    return TweenSequence(id);
}

TweenSequence TweenSequence::Place(double at, Tween t, bool setsJoinPoint) const {
    TweenManager::Entry* self = LiveEntry(id_);
    SequenceTrack* track = TrackOf(self);
    if (!track) return *this;
    TweenManager::Entry* c = LiveEntry(t.id());
    if (!c || c == self || c->parent) {
        LogWarning("TweenSequence: the tween to add is ", !c ? "not running" : "already in a sequence", "; skipped");
        return *this;
    }
    if (c->loops < 0) {
        LogWarning("TweenSequence: an endless tween plays once inside a sequence");
        c->loops = 1;
    }
    double start = std::max(0.0, at) + c->delay;
    c->delay = 0;
    c->parent = id_;
    double span = TweenManager::Span(*c);
    track->items.push_back({start, c->id, span, {}});
    track->end = std::max(track->end, start + span);
    if (setsJoinPoint) track->joinPoint = std::max(0.0, at);
    self->duration = static_cast<float>(track->end);
    return *this;
}

TweenSequence TweenSequence::Append(Tween t) const {
    SequenceTrack* track = TrackOf(LiveEntry(id_));
    return track ? Place(track->end, t, true) : *this;
}

TweenSequence TweenSequence::Join(Tween t) const {
    SequenceTrack* track = TrackOf(LiveEntry(id_));
    return track ? Place(track->joinPoint, t, false) : *this;
}

TweenSequence TweenSequence::Insert(float seconds, Tween t) const {
    return std::isfinite(seconds) ? Place(seconds, t, false) : *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    TweenManager::Entry* self = LiveEntry(id_);
    if (SequenceTrack* track = TrackOf(self); track && std::isfinite(seconds) && seconds > 0) {
        track->joinPoint = track->end;
        track->end += seconds;
        self->duration = static_cast<float>(track->end);
    }
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> fn) const {
    if (SequenceTrack* track = TrackOf(LiveEntry(id_)); track && fn) {
        track->joinPoint = track->end;
        track->items.push_back({track->end, 0, 0, std::move(fn)});
    }
    return *this;
}

}  // namespace engine
