// A list of listeners a control calls when something happens (a click, a new slider value).
// Invoke works on a snapshot, so a listener may add or remove listeners, or destroy the control
// that owns the event, without breaking the call in progress. A throwing listener is logged and
// the rest still run: one broken handler must not take the frame down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    Event() = default;
    Event(const Event&) = delete;  // a copy would share the listeners' removal flags
    Event& operator=(const Event&) = delete;

    /// Adds a listener; the id lets RemoveListener take it out again. An empty function is ignored (id 0).
    ListenerId AddListener(Listener fn) {
        if (!fn) return 0;
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
        entries_.push_back(entry);
        return entry->id;
    }
    /// Removes one listener; if an Invoke is under way it is not called any more.
    void RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return;
            }
        }
    }
    /// Removes every listener; those not yet called by a running Invoke are skipped.
    void RemoveAllListeners() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    /// How many listeners are registered.
    size_t listenerCount() const { return entries_.size(); }

    /// Calls the listeners in the order they were added. Listeners added meanwhile wait for the next Invoke.
    void Invoke(Args... args) {
        // The snapshot keeps every listener alive for the whole call, even if this event goes away.
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->alive) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                LogError("UI event listener failed: ", ex.what());
            } catch (...) {
                LogError("UI event listener failed with an unknown exception");
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
