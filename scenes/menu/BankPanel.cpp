// The gem bank's panel: the panda jar with the diamonds inside, the bar that fills over six hours,
// the time until it is full (or the full sign), and the video that empties it through the menu's
// claim panel. The bank itself counts on its own object, so it fills while the panel is closed.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MainMenuController.h"
#include "menu/PandaBank.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using game::PandaBank;
using kit::Place;

void BuildBankPanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "GemBankPanel", "Gem Bank", {620, 900}, "#9b5de5", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    GameObject* holder = kit::Node(ctx.canvas, "PandaBank", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* bank = holder->AddComponent<PandaBank>();
    bank->panel = Ref<GameObject>(panel);
    Ref<PandaBank> ref(bank);
    CloseButton(card, [ref] {
        if (ref) ref->PandaPanel(false);
    });
    const float top = 450 - 900.f * 112 / 720 - 52;
    bank->totalGems = Ref<Text>(kit::Counter(card, "totalGems", "diamond", {{0.5f, 0.5f}, {0, top}, {240, 64}}));

    Image* rays = kit::Picture(card, "Rays", Sprite("ui/rays", {{"GLOW", "#d9b8ff"}}), {{0.5f, 0.5f}, {0, 50}, {440, 440}});
    rays->raycastTarget = false;
    Tween::LocalRotate(rays->transform(), 360.f, 16.f).SetLoops(-1, Loop::Restart).SetRelative();
    Image* jar = kit::Picture(card, "Jar", Sprite("menu/gem_bank"), {{0.5f, 0.5f}, {0, 50}, {290, 290}});
    jar->preserveAspect = true;
    Tween::Scale(jar->transform(), 1.04f, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    // The diamonds in the bank, on the jar's belly.
    GameObject* inside = kit::Node(jar->transform(), "Inside", {{0.5f, 0.5f}, {0, -86}, {200, 70}});
    kit::Icon(inside->transform(), "Icon", "diamond", {{0.5f, 0.5f}, {-56, 0}, {62, 62}});
    bank->gemCount = Ref<Text>(kit::Label(inside->transform(), "gemCount", "0", {{0.5f, 0.5f}, {30, 0}, {120, 64}},
                                          {.size = 54, .color = kit::palette::white}));

    // While it fills: a question on the jar and the time until it is full; once full: the sign.
    GameObject* question = kit::Node(card, "questionSign", {{0.5f, 0.5f}, {0, 0}, {0, 0}});
    Image* mark = kit::Picture(question->transform(), "Badge", Sprite("ui/badge", {{"BADGE", "#3da5ff"}}), {{0.5f, 0.5f}, {125, 160}, {84, 84}});
    kit::Label(mark->transform(), "Mark", "?", {{0.5f, 0.5f}, {0, 2}, {70, 70}}, {.size = 56});
    Tween::Scale(mark->transform(), 1.12f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    GameObject* remain = kit::Node(question->transform(), "Remain", {{0.5f, 0.5f}, {0, -180}, {520, 60}});
    Line(remain->transform(), "Caption", "Full in", {{0.5f, 0.5f}, {-90, 0}, {180, 50}}, 34);
    bank->panda_remain_text = Ref<Text>(kit::Label(remain->transform(), "panda_remain_text", "", {{0.5f, 0.5f}, {70, 0}, {220, 60}},
                                                   {.size = 42, .color = kit::palette::purple, .shadow = false}));
    Image* full = kit::Picture(card, "full_Sign", Sprite("ui/ribbon", {{"RIBBON", "#4cd964"}, {"RIBBON_DARK", "#1f8a36"}}),
                               {{0.5f, 0.5f}, {0, -180}, {340, 90}});
    kit::Label(full->transform(), "Caption", "FULL!", {{0.5f, 0.5f}, {0, 8}, {240, 56}}, {.size = 46});
    Tween::Scale(full->transform(), 1.08f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    full->gameObject()->SetActive(false);
    bank->questionSign = Ref<GameObject>(question);
    bank->full_Sign = Ref<GameObject>(full->gameObject());

    // The bar and the countdown.
    kit::Picture(card, "BarFrame", Sprite("ui/progress_frame"), {{0.5f, 0.5f}, {0, -120}, {500, 56}});
    Image* fill = kit::Picture(card, "fillBar", Sprite("ui/progress_fill", {{"FILL", "#b26bff"}}), {{0.5f, 0.5f}, {0, -120}, {486, 42}});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    bank->fillBar = Ref<Image>(fill);
    kit::Label(card, "Capacity", std::to_string(PandaBank::kFullGems), {{0.5f, 0.5f}, {210, -120}, {90, 44}}, {.size = 32});
    Line(card, "Message", "One gem every 108 seconds, 200 in six hours.", {{0.5f, 0}, {0, 200}, {540, 44}}, 28);

    Button* get = kit::VideoButton(card, "GetGems", "Collect", "purple", {{0.5f, 0}, {0, 116}, {380, 124}});
    get->onClick.AddListener([ref] {
        if (!ref) return;
        MenuClick();
        ref->GetGems();
        if (ref->gems > 0) ShowRewardedVideo();  // an empty bank asks for no video
    });

    ctx.bankButton->onClick.AddListener([ref] {
        if (ref) ref->PandaPanel(true);
    });
    ctx.popups.emplace_back(panel);
}

void LinkBankClaim(Context& ctx) {
    Transform* holder = ctx.canvas->Find("PandaBank");
    PandaBank* bank = holder ? holder->gameObject()->GetComponent<PandaBank>() : nullptr;
    if (!bank || !ctx.menu->claimPanel) return;
    // The claim panel is the gem bottle's: its title and amount follow whoever armed it.
    Transform* claimCard = kit::CardOf(ctx.menu->claimPanel.get());
    if (Transform* t = claimCard->Find("Title")) bank->claimTitle = Ref<Text>(t->gameObject()->GetComponent<Text>());
    if (Transform* v = claimCard->Find("Amount/Value")) bank->claimAmount = Ref<Text>(v->gameObject()->GetComponent<Text>());
}

}  // namespace scenes::menu
