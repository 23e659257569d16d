#include "colorsort/raysender.h"

#include "colorsort/decider.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

using namespace engine;

void raysender::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    GameObject* selected = EventSystem::current().currentSelectedGameObject();
    if (!selected || selected->name != "Button") return;
    // Button → liquid holder → its mount → the tube.
    Transform* t = selected->transform();
    for (int up = 0; up < 3 && t; ++up) t = t->parent();
    if (!t) return;
    GameObject* tube = t->gameObject();
    auto* tubeController = tube->GetComponent<decider>();
    // A capped tube takes no further part: its controller has stopped, so a tap on it would lift
    // nothing and turn the next tap into a pour out of it.
    if (!tubeController || !tubeController->enabled()) return;

    if (!TestTube1) {
        TestTube1 = Ref<GameObject>(tube);
        tubeController->moveup = true;
        return;
    }
    TestTube2 = Ref<GameObject>(tube);
    if (TestTube2.get() == TestTube1.get()) {
        Log("same tude");
        tubeController->down = true;
    } else if (auto* first = TestTube1->GetComponent<decider>()) {
        first->filling(TestTube1.get(), TestTube2.get());
    }
    TestTube1 = {};
    TestTube2 = {};
}

}  // namespace game
