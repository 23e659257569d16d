#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIIndex.h"

namespace engine {

EventSystem& EventSystem::current() { return Engine::current().System<EventSystem>(); }

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go; }

GameObject* EventSystem::pressedGameObject() const {
    Behaviour* b = press_.get();
    return held_ && b ? b->gameObject() : nullptr;
}

// Top-most first is the reverse of drawing order: later children, then the object itself.
static Graphic* HitIn(Transform* t, Vector2 p, const GameObject* canvasObject) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroyPending()) return nullptr;
    const UIIndex::Entry* entry = UIIndex::Find(go);
    if (entry) {
        if (entry->canvas && go != canvasObject) return nullptr;  // a nested canvas is its own layer
        if (entry->mask && !entry->mask->Contains(p)) return nullptr;
    }
    auto& children = t->children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* g = HitIn(children[i], p, canvasObject)) return g;
    if (!entry) return nullptr;
    for (size_t i = entry->graphics.size(); i-- > 0;) {
        Graphic* g = entry->graphics[i].get();
        if (g && g->raycastTarget && !g->destroyPending() && g->Raycast(p)) return g;
    }
    return nullptr;
}

Graphic* EventSystem::RaycastTop(Vector2 p) const {
    std::vector<Canvas*> canvases = Canvas::Ordered();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        if (c->destroyPending()) continue;
        if (Graphic* g = HitIn(c->transform(), p, c->gameObject())) return g;
    }
    return nullptr;
}

Behaviour* EventSystem::FindHandler(GameObject* from, bool press) {
    for (Transform* t = from->transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || !(press ? h->HandlesPress() : h->HandlesDrag())) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

PointerHandler* EventSystem::Live(const Ref<Behaviour>& r) {
    Behaviour* b = r.get();
    if (!b || !b->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(b);
}

Graphic* EventSystem::HitAt(Vector2 p) {
    if (hitValid_ && p == hitPosition_) return hit_.get();
    return RaycastTop(p);
}

bool EventSystem::IsPointerOverGameObject() const {
    if (hitPending_) {
        hit_ = RaycastTop(hitPosition_);
        hitValid_ = true;
        overUI_ = hit_.get() != nullptr;
        hitPending_ = false;
    }
    return overUI_ || pressBeganOverUI_;
}

void EventSystem::OnInput() {
    Vector2 p = Input::mousePosition();
    // One hit test per frame, taken before any control reacts: a tap that closes its panel is
    // still a tap on the panel, for the controls and for IsPointerOverGameObject alike.
    hitValid_ = false;
    bool buttonActive = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || held_;
    if (buttonActive) {
        hit_ = RaycastTop(p);
        hitPosition_ = p;
        hitValid_ = true;
        overUI_ = hit_.get() != nullptr;
        hitPending_ = false;
    } else {
        // No control reacts to a pointer without a button, so the hit test waits until someone
        // asks whether the pointer is over the interface (most frames nobody does).
        hitPending_ = true;
        hitPosition_ = p;
    }
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) pressBeganOverUI_ = false;

    // A control switched off during the press loses it for good, even if it comes back before the release.
    if (held_ && press_ && !Live(press_)) {
        press_ = nullptr;
        data_.eligibleForClick = false;
    }

    if (Input::GetMouseButtonDown(0)) {
        if (held_) {  // a press we never saw end (focus lost): close it, without a click
            data_.eligibleForClick = false;
            PointerUp(lastPosition_);
        }
        PointerDown(p);
    } else if (Input::GetMouseButtonUp(0)) {
        PointerUp(p);
    } else if (held_ && Input::GetMouseButton(0)) {
        PointerMoved(p);
    } else if (held_) {
        data_.eligibleForClick = false;  // the input was reset under us: end the press quietly
        PointerUp(p);
    }
}

void EventSystem::PointerDown(Vector2 p) {
    data_ = {};
    data_.position = data_.pressPosition = p;
    held_ = true;
    lastPosition_ = p;
    Graphic* hit = HitAt(p);
    pressBeganOverUI_ = hit != nullptr;
    press_ = hit ? FindHandler(hit->gameObject(), true) : nullptr;
    drag_ = hit ? FindHandler(hit->gameObject(), false) : nullptr;
    pressInside_ = true;

    auto* sel = dynamic_cast<Selectable*>(press_.get());
    SetSelectedGameObject(sel && sel->IsInteractable() ? sel->gameObject() : nullptr);

    if (PointerHandler* h = Live(press_)) h->OnPointerDown(data_);
    if (PointerHandler* d = Live(drag_)) d->OnInitializePotentialDrag(data_);
}

void EventSystem::PointerMoved(Vector2 p) {
    if (p == lastPosition_) return;
    data_.delta = p - lastPosition_;
    data_.position = p;
    lastPosition_ = p;

    if (PointerHandler* h = Live(press_)) {
        Graphic* hit = HitAt(p);
        bool inside = hit && FindHandler(hit->gameObject(), true) == press_.get();
        if (inside != pressInside_) {
            pressInside_ = inside;
            if (inside) h->OnPointerEnter(data_);
            else h->OnPointerExit(data_);
        }
    }

    PointerHandler* d = Live(drag_);
    if (d && !data_.dragging) {
        bool past = !d->UsesDragThreshold() || Vector2::Distance(p, data_.pressPosition) >= dragThreshold;
        if (past) {
            data_.dragging = true;
            if (!(press_ == drag_)) {
                // The drag takes the gesture: the control under the finger lets go and will not click.
                data_.eligibleForClick = false;
                Ref<Behaviour> press = press_;
                press_ = nullptr;
                if (PointerHandler* h = Live(press)) h->OnPointerUp(data_);
            }
            if ((d = Live(drag_))) d->OnBeginDrag(data_);
        }
    }
    if (data_.dragging)
        if (PointerHandler* dh = Live(drag_)) dh->OnDrag(data_);
}

void EventSystem::PointerUp(Vector2 p) {
    if (!held_) return;
    if (!(p == lastPosition_)) PointerMoved(p);  // the last stretch of a drag counts
    held_ = false;
    data_.position = p;
    Graphic* hit = HitAt(p);
    Ref<Behaviour> over = hit ? FindHandler(hit->gameObject(), true) : nullptr;
    // Locals: a listener may press, destroy or rebuild anything, this system's state included.
    Ref<Behaviour> press = press_, drag = drag_;
    PointerEventData data = data_;
    press_ = drag_ = nullptr;
    // A control that was switched off and on within one frame dropped its press (OnDisable).
    if (auto* sel = dynamic_cast<Selectable*>(press.get()); sel && !sel->isPointerDown()) data.eligibleForClick = false;
    if (PointerHandler* h = Live(press)) {
        h->OnPointerUp(data);
        if (data.eligibleForClick && over && over == press)
            if (PointerHandler* again = Live(press)) again->OnPointerClick(data);
    }
    if (data.dragging)
        if (PointerHandler* d = Live(drag)) d->OnEndDrag(data);
}

}  // namespace engine
