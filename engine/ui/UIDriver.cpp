/*
 * Drives the interface as a finger would: it finds an object by path, works out its centre and
 * queues pointer events there, without calling the control's handlers itself.
 */
#include "engine/ui/UIDriver.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"

namespace engine {

Button* UIDriver::FindButton(const std::string& path) { return Find<Button>(path); }

// Uses the middle of the rectangle, since the transform's position is the pivot, which may lie off
// centre.
Vector2 UIDriver::CenterOf(const Component& control) {
    auto* rt = dynamic_cast<const RectTransform*>(control.transform());
    if (!rt) return control.transform()->position().xy();
    return rt->localToWorldMatrix().Apply(rt->rect().center());
}

void UIDriver::Tap(Vector2 p) {
    Input::QueuePointerMove(p);
    Input::QueuePointerDown(p);
    Input::QueuePointerUp(p);
}

bool UIDriver::Click(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (!go) {
        LogWarning("click: no active object at \"", path, "\"");
        return false;
    }
    return Click(*go->transform());
}

bool UIDriver::Click(const Component& control) {
    GameObject* go = control.gameObject();
    if (!go->activeInHierarchy() || !dynamic_cast<const RectTransform*>(control.transform())) {
        LogWarning("click: \"", control.transform()->Path(), "\" is not an active user-interface object");
        return false;
    }
    // True means the tap was queued; whether something else covers that point is not checked here.
    Tap(CenterOf(control));
    return true;
}

}  // namespace engine
