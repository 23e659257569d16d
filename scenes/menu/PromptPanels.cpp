// The rating panel (five stars and one button) and the privacy notice of the first start.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "menu/PrivacyAgePolicy.h"
#include "menu/RateUsHandler.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/RatePrompt.h"

namespace scenes::menu {

using namespace engine;
using kit::Place;

namespace {

// Builds the rating card and hands its stars, text line, button and store link to a RateUsHandler
// on the panel itself. The listeners hold Refs and test them at the tap, not raw pointers.
GameObject* RatePanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "RateUsPanel", "Rate Us", {620, 760}, "#ffc93c", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    // Closing only hides the panel, with no command to the menu controller.
    CloseButton(card, [p = Ref<GameObject>(panel)] {
        if (p) p->SetActive(false);
    });
    Image* hero = kit::Picture(card, "Hero", Sprite("menu/emblem"), {{0.5f, 1}, {0, -250}, {220, 200}});
    hero->preserveAspect = true;
    Tween::Scale(hero->transform(), 1.06f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Line(card, "Question", "Enjoying Pulpwheel?", {{0.5f, 1}, {0, -390}, {520, 56}}, 42);
    auto* rate = panel->AddComponent<game::RateUsHandler>();
    Ref<game::RateUsHandler> ref(rate);
    for (int i = 0; i < 5; ++i) {
        // The five stars are centred on the card: 106 apart from -212, they stand at -212, -106,
        // 0, 106 and 212.
        const Place at{{0.5f, 0.5f}, {-212.f + 106.f * static_cast<float>(i), -90}, {96, 96}};
        kit::Icon(card, "StarSocket" + std::to_string(i), "star_empty", at);
        Image* star = kit::Icon(card, "Star" + std::to_string(i), "star", at);
        // At an alpha of 5/255 the full star is all but invisible, so the empty socket made just
        // before it at the same place shows through.
        star->color = Color(1, 1, 1, 5.f / 255.f);
        star->raycastTarget = true;  // icons let taps through; a star takes them
        Button* b = star->gameObject()->AddComponent<Button>();
        b->targetGraphic = Ref<Graphic>(star);
        b->onClick.AddListener([ref, i] {
            if (ref) ref->SelectStar(i);
        });
        // The slot in stars and the number given to SelectStar are the same index, 0 to 4 from the
        // left; keep them in step.
        rate->stars[static_cast<size_t>(i)] = Ref<Image>(star);
    }
    rate->text = Ref<Text>(Line(card, "text", "Click on Stars to Give Feedback", {{0.5f, 0.5f}, {0, -180}, {540, 50}}, 32));
    rate->rateUsBtn = Ref<Button>(kit::PillButton(card, "rateUsBtn", "Rate", "green", {{0.5f, 0}, {0, 110}, {360, 124}}));
    rate->storeLink = ctx.links ? ctx.links->store : std::string();
    return panel;
}

// Unlike the rating card, this one gets no close button and is not put among the popups, so the
// back key's pop-up loop passes it by. Its two buttons call the policy object, which must exist
// before this runs.
GameObject* PrivacyPanel(Context& ctx, game::PrivacyAgePolicy& policy) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "PrivacyPanel", "Your Privacy", {620, 860}, "#3da5ff", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    Image* shield = kit::Picture(card, "Shield", Sprite("menu/privacy_shield"), {{0.5f, 1}, {0, -260}, {190, 210}});
    shield->preserveAspect = true;
    Tween::Scale(shield->transform(), 1.05f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Line(card, "Message",
         "We use your device's data to show adverts and improve the game. By playing you agree to our privacy policy "
         "and confirm you are old enough to agree.",
         {{0.5f, 0.5f}, {0, -20}, {540, 220}}, 30);
    Ref<game::PrivacyAgePolicy> ref(&policy);
    kit::PillButton(card, "Privacy", "Privacy Policy", "blue", {{0.5f, 0}, {0, 236}, {380, 100}}, [ref] {
        if (ref) ref->Privacy();
    });
    kit::PillButton(card, "Agree", "I Agree", "green", {{0.5f, 0}, {0, 114}, {380, 124}}, [ref] {
        if (ref) ref->Agree(0);
    });
    return panel;
}

}  // namespace

void BuildPromptPanels(Context& ctx) {
    GameObject* rate = RatePanel(ctx);
    // The place in this list matters: the back key deals with the first active pop-up it meets and
    // then stops.
    ctx.popups.emplace_back(rate);

    // The policy and the rating prompt sit on a node of their own, so hiding either panel does not
    // deactivate them.
    GameObject* holder = kit::Node(ctx.canvas, "PrivacyAgePolicy", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* policy = holder->AddComponent<game::PrivacyAgePolicy>();
    policy->privacyLink = ctx.links ? ctx.links->privacy : std::string();
    GameObject* notice = PrivacyPanel(ctx, *policy);
    // The policy and its panel need each other: the panel's buttons were built around the policy,
    // and only now can the policy be given the panel.
    policy->PrivacyPanel = Ref<GameObject>(notice);

    auto* prompt = holder->AddComponent<RatePrompt>();
    prompt->panel = Ref<GameObject>(rate);
    prompt->privacyPanel = Ref<GameObject>(notice);
    // This takes the reference as it is now, so the controller's MainMenuPanel must be filled
    // before this part is built. With an empty one, RatePrompt skips its test that the menu is in
    // view.
    prompt->mainMenu = ctx.menu->MainMenuPanel;
}

}  // namespace scenes::menu
