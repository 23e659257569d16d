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
    pop_ = kit::PopIn(t->gameObject(), seconds);
    if (Image* dim = backdrop.get()) {
        Tween::Kill(dim);
        dim->color.a = 0;
        fade_ = Tween::Fade(dim, backdropAlpha_, seconds * 0.8f).SetUpdate(true);
    }
    if (sound && game::SoundManager::instance) game::SoundManager::instance->PopUpSound();
    if (modal) Cover();
}

void ShowEffect::OnDisable() {
    // A hidden panel is left as built, however far its pop-in had gone (the next opening pops
    // and fades it in from the start again).
    pop_.Kill(true);
    fade_.Kill(true);
    if (!modal) return;
    // The panel beneath comes back as it was.
    for (const Ref<Transform>& t : covered_)
        if (t) t->localScale = {1, 1, 1};
    covered_.clear();
}

void ShowEffect::Cover() {
    // One panel and one dim layer at a time: a modal panel already up beneath this one is folded
    // away (drawn at no size, so it is neither seen nor tapped) until this one closes; it stays
    // open, so what it stands for (a won level, a lost one) is unchanged.
    Transform* parent = transform()->parent();
    if (!parent) return;
    for (Transform* sibling : parent->children()) {
        if (sibling == transform() || !sibling->gameObject()->activeSelf()) continue;
        auto* other = sibling->gameObject()->GetComponent<ShowEffect>();
        if (!other || !other->modal || sibling->localScale.x == 0) continue;
        sibling->localScale = {0, 0, 1};
        covered_.emplace_back(sibling);
    }
}

GameObject* PopUpPanel(Transform* parent, const std::string& name, const std::string& title, Vector2 card,
                       const std::string& header, PopUp how) {
    GameObject* panel = kit::Panel(parent, name, title, card, header);
    auto* show = panel->AddComponent<ShowEffect>();
    show->pop = Ref<Transform>(kit::CardOf(panel));
    show->backdrop = Ref<Image>(panel->GetComponent<Image>());
    show->sound = how.sound;
    show->modal = how.modal;
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes::kit
