/*
 * Compares the label's text with a stored copy on each LateUpdate; a difference restarts the
 * pulse.
 */
#include "scenes/gameplay/PulseOnChange.h"

#include "engine/tween/Tween.h"

namespace scenes::gameplay {

using namespace engine;

void PulseOnChange::LateUpdate() {
    Text* t = label.get();
    if (!t) return;
    if (seen_ && t->text == last_) return;
    bool changed = seen_;
    seen_ = true;
    last_ = t->text;
    if (!changed) return;
    // An unfinished pulse would otherwise go on writing localScale against the new one.
    Tween::Kill(transform());
    transform()->localScale = {scale, scale, 1};
    Tween::Scale(transform(), 1.f, 0.25f).SetEase(Ease::OutBack);
}

}  // namespace scenes::gameplay
