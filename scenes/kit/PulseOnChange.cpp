/*
 * Polls the label's text each late update and pulses its own object when it differs.
 */
#include "scenes/kit/PulseOnChange.h"

#include "scenes/kit/Kit.h"

namespace scenes::kit {

using namespace engine;

void PulseWhenChanged(Text* label) {
    if (!label) return;
    auto* p = label->transform()->parent()->gameObject()->AddComponent<PulseOnChange>();
    p->label = Ref<Text>(label);
}

void PulseOnChange::LateUpdate() {
    Text* t = label.get();
    if (!t) return;
    if (seen_ && t->text == last_) return;
    // Read before seen_ is set, or the first reading would pulse too.
    bool changed = seen_;
    seen_ = true;
    last_ = t->text;
    if (!changed) return;
    Pulse(transform(), scale);
}

}  // namespace scenes::kit
