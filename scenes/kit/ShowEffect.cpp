#include "scenes/kit/ShowEffect.h"

#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "scenes/kit/Kit.h"

namespace scenes::kit {

using namespace engine;

void ShowEffect::Awake() {
    if (backdrop) backdropAlpha_ = backdrop->color.a;
}

void ShowEffect::OnEnable() {
    Transform* t = pop ? pop.get() : transform();
    Tween::Kill(t);
    kit::PopIn(t->gameObject(), seconds);
    if (Image* dim = backdrop.get()) {
        Tween::Kill(dim);
        dim->color.a = 0;
        Tween::Fade(dim, backdropAlpha_, seconds * 0.8f).SetUpdate(true);
    }
    if (sound && game::SoundManager::instance) game::SoundManager::instance->PopUpSound();
}

}  // namespace scenes::kit
