#include "scenes/colorsort/StillTube.h"

#include "engine/ui/Image.h"

namespace scenes::colorsort {

using namespace engine;

void StillTube::Add(Graphic* g) {
    g->staticBackground = true;
    pictures.emplace_back(g);
}

void StillTube::Start() { tube_ = Ref<game::decider>(gameObject()->GetComponent<game::decider>()); }

void StillTube::LateUpdate() {
    // After every Update of the frame, so the frame is drawn with the tube's marks as it stands.
    const bool still = tube_ && tube_->still();
    if (still != marked_ || (still && tube_->oldLid != lid_)) Mark(still);
}

void StillTube::Mark(bool on) {
    for (const Ref<Graphic>& g : pictures)
        if (g) g->staticBackground = on;
    // The lid is made at the tube's first count and moves from layer to layer as it changes.
    if (lid_ && lid_ != tube_->oldLid)
        if (auto* img = lid_->GetComponent<Image>()) img->staticBackground = false;
    lid_ = tube_ ? tube_->oldLid : Ref<GameObject>{};
    if (lid_)
        if (auto* img = lid_->GetComponent<Image>()) img->staticBackground = on;
    marked_ = on;
}

}  // namespace scenes::colorsort
