// The listener of a control whose action makes no sound of its own (a switch, a video offer, an
// add-tube press): the action, then its owner's click through the sound service, so every tap is
// heard; a sound switch turned on is heard, one turned off is not.
#pragma once

#include <functional>
#include <utility>

#include "core/SoundManager.h"
#include "engine/object/Ref.h"

namespace scenes::kit {

/// Runs `action`, then plays `owner->click` while the owner lives.
template <class T>
std::function<void()> ClickAfter(T* owner, std::function<void()> action) {
    return [o = engine::Ref<T>(owner), action = std::move(action)] {
        if (action) action();
        if (o && game::SoundManager::instance) game::SoundManager::instance->PlayGeneraClip(o->click);
    };
}

}  // namespace scenes::kit
