/*
 * Restarts the sparkle from a fifth of its size at each enable, then hands its scale over from the
 * tween to a sine wave.
 */
#include "scenes/colorsort/Twinkle.h"

#include <cmath>

#include "core/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace scenes::colorsort {

using namespace engine;

void Twinkle::OnEnable() {
    age_ = 0;
    transform()->localScale = {0.2f, 0.2f, 1};
    Tween::Kill(transform());
    Tween::Scale(transform(), 1.f, 0.45f).SetEase(Ease::OutBack);
    if (game::SoundManager* s = game::SoundManager::instance.get()) s->PlayGeneraClip(sound);
}

void Twinkle::Update() {
    age_ += Time::deltaTime;
    transform()->localEulerAngles.z += spin * Time::deltaTime;
    // The 0.45 s tween comes first; after that the wave keeps the scale between 0.84 and 1.
    if (age_ > 0.5f) {
        float s = 0.92f + 0.08f * std::sin(age_ * 3.f);
        transform()->localScale = {s, s, 1};
    }
}

}  // namespace scenes::colorsort
