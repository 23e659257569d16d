// Keeps a resting tube's glass and liquid in the background's texture: while the tube stands
// still its pictures are marked static, so a board at rest costs one blit; the moment it lifts,
// flies, pours or takes liquid in they are drawn live again. Its streams, sparkle and cap, which
// move whenever they show, are never marked.
#pragma once

#include <vector>

#include "colorsort/decider.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace scenes::colorsort {

class StillTube : public engine::Behaviour {
public:
    /// The liquid's layers and the glass's outline, marked as the tube is built (it starts at rest).
    std::vector<engine::Ref<engine::Graphic>> pictures;

    /// Adds a picture the tube shows at rest, marked.
    void Add(engine::Graphic* g);

    void Start() override;
    void LateUpdate() override;

private:
    void Mark(bool on);

    engine::Ref<game::decider> tube_;
    engine::Ref<engine::GameObject> lid_;  // the tube's lid when it was last marked
    bool marked_ = true;
};

}  // namespace scenes::colorsort
