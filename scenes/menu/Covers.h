// Put on a full-screen, opaque screen (the splash, the map, the loading screen): while it is
// shown, the screens it covers entirely are hidden, so the frame does not pay to fill pixels
// nobody sees; they come back when it goes.
#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Ref.h"

namespace scenes::menu {

class Covers : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> under;  // hidden while this object is shown
    bool restore = true;  // false: they stay hidden (a screen that only ever leaves the scene)

    void OnEnable() override { Set(false); }
    void OnDisable() override {
        if (restore) Set(true);
    }

private:
    void Set(bool shown) {
        for (auto& go : under) {
            if (!go) continue;
            if (!shown && !Hides(*go)) continue;
            go->SetActive(shown);
        }
    }
    bool Hides(const engine::GameObject& go) const {
        auto* mine = static_cast<engine::RectTransform*>(transform());
        auto* theirs = dynamic_cast<engine::RectTransform*>(go.transform());
        return !theirs || mine->rect().width + 0.5f >= theirs->rect().width;
    }
};

}  // namespace scenes::menu
