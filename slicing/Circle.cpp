#include "slicing/Circle.h"

#include <cmath>

#include "core/SaveKeys.h"
#include "core/SuperKind.h"
#include "engine/core/Log.h"
#include "engine/object/Transform.h"
#include "engine/services/Prefs.h"
#include "engine/tween/Tween.h"

namespace game {

using namespace engine;

void Circle::Start() {
    // A wheel without steps is a still target; it never turns.
    if (!RandomRotation.empty()) RunStep();
}

void Circle::RunStep() {
    const int count = static_cast<int>(RandomRotation.size());
    if (count == 0) return;
    // Someone may have shortened the list since the last step: start over rather than read past it.
    if (currentRoationIndex < 0 || currentRoationIndex >= count) currentRoationIndex = 0;

    // The base pace: map levels are short and brisk, the first numbered levels a little slower.
    float t = 0;
    if (Prefs::GetInt(keys::Map, 0) == 1) {
        t = Prefs::GetInt(keys::MapLevel, 0) <= 4 ? 2.f : 1.f;
    } else {
        t = Prefs::GetInt(keys::LevelNo, 0) <= 20 ? 3.5f : 3.f;
        Log("time temp: ", t);
    }

    // Hot and cold blades play the wheel's own rhythm, and a full charge slows it right down.
    if (SuperFlag(SuperKind::Hot) || SuperFlag(SuperKind::Cold)) {
        if (Prefs::GetInt(keys::CurrentSuperPoints, 0) >= 5) {
            t = 4;
            Log("Rotation Speed Decreased");
        } else {
            t = RandomRotation[static_cast<size_t>(currentRoationIndex)].time;
        }
    }

    currentRoationIndex = (currentRoationIndex + 1) % count;
    const RotationVariation& step = RandomRotation[static_cast<size_t>(currentRoationIndex)];

    // Start from the present angle folded into [0, 360), so the angle never grows without end.
    Transform* wheel = transform();
    float from = std::fmod(wheel->localEulerAngles.z, 360.f);
    if (from < 0) from += 360.f;
    wheel->localEulerAngles.z = from;

    Tween turn = Tween::LocalRotate(wheel, from + step.z, t);
    // A curve with no keys would read 0 all the way and freeze the wheel; such a step turns evenly.
    if (step.curve.length() > 0) turn.SetEase(step.curve);
    Ref<Circle> self = SelfRef<Circle>();
    turn.OnComplete([self] {
        if (Circle* c = self.get()) c->RunStep();
    });
}

}  // namespace game
