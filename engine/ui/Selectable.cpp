#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIIndex.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    // The live graphic on this object; looked up in the index, since this runs for every graphic drawn.
    const UIIndex::Entry* e = UIIndex::Find(gameObject());
    return e && !e->graphics.empty() ? e->graphics.front().get() : nullptr;
}

Color Selectable::StateColor() const {
    if (!interactable) return disabledColor;
    if (isPressed()) return pressedColor;
    return normalColor;
}

Color Selectable::TintFor(const Graphic* g) const {
    if (g == target()) return tint_;
    if (!interactable && dimWhenDisabled) return disabledColor;
    return Color::white();
}

Selectable::~Selectable() { UIIndex::Remove(gameObject(), this); }

void Selectable::OnEnable() {
    UIIndex::Add(gameObject(), this);
    tint_ = tintFrom_ = tintTo_ = StateColor();
}

// A builder usually sets `interactable` after adding the control: start in that state, not easing into it.
void Selectable::Start() { tint_ = tintFrom_ = tintTo_ = StateColor(); }

void Selectable::OnDisable() {
    UIIndex::Remove(gameObject(), this);
    pointerDown_ = pointerInside_ = false;
    tint_ = tintFrom_ = tintTo_ = StateColor();
}

void Selectable::Update() {
    Color want = StateColor();
    if (!(want == tintTo_)) {  // a new state: ease from wherever the tint is now
        tintFrom_ = tint_;
        tintTo_ = want;
        tintProgress_ = 0;
    }
    if (tint_ == tintTo_) return;
    // Real time: menus keep responding while the game is paused.
    tintProgress_ = fadeDuration > 0 ? tintProgress_ + Time::unscaledDeltaTime / fadeDuration : 1.f;
    tint_ = tintProgress_ >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, tintProgress_);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = pointerInside_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = pointerInside_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace engine
