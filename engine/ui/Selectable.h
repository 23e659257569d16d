// The base of controls the player presses (buttons, sliders, scroll bars): whether it responds,
// the graphic it tints, and the pressed and disabled looks. A control that does not respond still
// blocks the pointer (it is on screen), is drawn dimmed, labels and icons included, and ignores taps.
#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;                       // false: dimmed, ignores the pointer
    Ref<Graphic> targetGraphic;                     // tinted by the state; empty: the live graphic on this object
    Color normalColor = Color::white();             // tint at rest
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};     // tint while held under the finger
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.6f};    // tint while not interactable
    float fadeDuration = 0.08f;                     // seconds (real time) to ease from one tint to the next
    bool dimWhenDisabled = true;                    // a disabled control dims every graphic under it, not only its target

    /// Interactable, and its object active and the component enabled.
    bool IsInteractable() const;
    /// Held down with the pointer over it.
    bool isPressed() const { return pointerDown_ && pointerInside_; }
    /// A press of this control is under way (the finger may have wandered off it).
    bool isPointerDown() const { return pointerDown_; }
    /// The graphic the state tints. Transient — do not store.
    Graphic* target() const;
    /// The tint this control lends to a graphic under it (its target or, when disabled, any).
    Color TintFor(const Graphic* g) const;
    /// The press-in scale this control gives what is under it (1 at rest).
    virtual float VisualScale() const { return 1; }

    ~Selectable() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    /// The tint of the current state (pressed, disabled or normal).
    Color StateColor() const;

    bool pointerDown_ = false;     // a press of this control is under way
    bool pointerInside_ = false;   // the held pointer is over this control
    Color tint_ = Color::white();  // current tint, eased towards StateColor()
    Color tintFrom_ = Color::white(), tintTo_ = Color::white();  // the ease under way
    float tintProgress_ = 1;       // 0..1 along it
};

}  // namespace engine
