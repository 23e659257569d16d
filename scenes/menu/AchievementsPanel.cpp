// The achievements panel: six rows, each with its picture, what counts toward it, a bar with the
// progress toward the next tier, its three stars, the next reward and a claim button; the diamonds
// of a claim fly to the panel's counter, and the dock's trophy button carries the dot with the
// number of rows to claim.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/AchievmentSystem.h"
#include "menu/MainMenuController.h"
#include "scenes/Content.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/RetentionContent.h"
#include "scenes/menu/UiBurst.h"

namespace scenes::menu {

using namespace engine;
using game::AchievmentSystem;
using kit::Place;

namespace {

constexpr const char* kClaimNames[AchievmentSystem::kRows] = {"smashIt", "juiceShop", "warrior", "tryYourLuck", "bonusPlay", "mapPlay"};
constexpr const char* kWells[AchievmentSystem::kRows] = {"#ff4d5e", "#ff9f1c", "#3da5ff", "#9b5de5", "#4cd964", "#ffc93c"};

void Row(AchievmentSystem& a, Transform* card, int r, const RetentionContent::Achievement& data, float y) {
    const size_t k = static_cast<size_t>(r);
    Image* bg = kit::Picture(card, "Row" + std::to_string(r), Sprite("menu/achievement_row", {{"WELL", kWells[k]}}),
                             {{0.5f, 0.5f}, {0, y}, {610, 128}});
    Transform* row = bg->transform();
    Image* icon = kit::Picture(row, "Icon", Sprite(data.icon), {{0, 0.5f}, {72, 4}, {78, 78}});
    icon->preserveAspect = true;
    // The title ends short of the stars beside it (from 383); a long one shrinks to fit.
    kit::Label(row, "Title", data.title, {{0, 1}, {254, -30}, {236, 42}},
               {.size = 34, .color = kit::palette::ink, .shadow = false, .outline = false});
    kit::Label(row, "About", data.about, {{0, 1}, {262, -60}, {260, 28}},
               {.size = 24, .color = Color(0.35f, 0.27f, 0.42f, 1), .shadow = false, .outline = false, .font = "medium"});

    // Three stars beside the title: grey sockets with the earned ones over them.
    std::array<GameObject*, 3> stars{};
    for (int s = 0; s < 3; ++s) {
        const Place at{{0, 1}, {398.f + 30.f * static_cast<float>(s), -34}, {30, 30}};
        kit::Icon(row, "StarSocket" + std::to_string(s), "star_empty", at);
        stars[static_cast<size_t>(s)] = kit::Icon(row, "Star" + std::to_string(s), "star", at)->gameObject();
        stars[static_cast<size_t>(s)]->SetActive(false);
    }
    a.firstStar[k] = Ref<GameObject>(stars[0]);
    a.secondStar[k] = Ref<GameObject>(stars[1]);
    a.thirdStar[k] = Ref<GameObject>(stars[2]);

    kit::Picture(row, "BarFrame", Sprite("ui/progress_frame"), {{0, 0}, {290, 30}, {320, 38}});
    Image* fill = kit::Picture(row, "fillBar", Sprite("ui/progress_fill", {{"FILL", kWells[k]}}), {{0, 0}, {290, 30}, {308, 26}});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    a.fillBar[k] = Ref<Image>(fill);
    a.remainingText[k] = Ref<Text>(kit::Label(row, "remainingText", "", {{0, 0}, {290, 30}, {300, 30}}, {.size = 23}));

    // The next reward, and the claim over it once the threshold is met.
    GameObject* next = kit::Node(row, "Reward", {{1, 0.5f}, {-70, 0}, {110, 110}});
    kit::Icon(next->transform(), "Icon", "diamond", {{0.5f, 0.5f}, {0, 14}, {56, 56}});
    a.reward[k] = Ref<Text>(kit::Label(next->transform(), "reward", "", {{0.5f, 0.5f}, {0, -24}, {110, 36}},
                                       {.size = 32, .color = kit::palette::purple, .shadow = false, .outline = false}));
    Button* claim = kit::PillButton(row, "claimBtn", "Claim", "green", {{1, 0.5f}, {-66, 0}, {116, 88}},
                                    [ref = Ref<AchievmentSystem>(&a), name = std::string(kClaimNames[k])] {
                                        if (ref) ref->CliamReward(name);
                                    });
    claim->gameObject()->SetActive(false);
    a.claimBtn[k] = Ref<GameObject>(claim->gameObject());
}

}  // namespace

void BuildAchievementsPanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "achievmentPanel", "Achievements", {660, 1060}, "#4cd964", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    CloseButton(card, Send(ctx, "achievment_close"));
    auto* a = panel->AddComponent<AchievmentSystem>();
    static const RetentionContent builtin = RetentionContent::Builtin();
    const RetentionContent& data = ctx.content ? ctx.content->Table<RetentionContent>() : builtin;
    const float top = 530 - 1060.f * 112 / 720 - 44;
    a->diamondText = Ref<Text>(kit::Counter(card, "diamondText", "diamond", {{0.5f, 0.5f}, {0, top}, {240, 64}}));
    for (int r = 0; r < AchievmentSystem::kRows; ++r) {
        a->allItems[static_cast<size_t>(r)] = data.achievements[static_cast<size_t>(r)].data;
        Row(*a, card, r, data.achievements[static_cast<size_t>(r)], top - 92 - 133.f * static_cast<float>(r));
    }
    GameObject* gems = RewardFlight(card, "diamondAnim", "diamond", {180, -40}, {-70, top}, 56);
    a->diamondAnim = Ref<GameObject>(gems);

    // The dot on the dock's trophy button, with how many rows can be claimed.
    if (Transform* t = ctx.canvas->Find("MainMenuPanel/Dock/achievment_open")) {
        GameObject* trophy = t->gameObject();
        Image* dot = kit::Picture(trophy->transform(), "Dot", Sprite("ui/badge"), {{1, 1}, {-14, -14}, {48, 48}});
        a->count_text = Ref<Text>(kit::Label(dot->transform(), "count_text", "0", {{0.5f, 0.5f}, {0, 2}, {44, 40}}, {.size = 28}));
        dot->gameObject()->SetActive(false);
        a->Dot = Ref<GameObject>(dot->gameObject());
    }
    ctx.menu->achievmentPanel = Ref<GameObject>(panel);
}

}  // namespace scenes::menu
