// The fortune wheel's panel of the menu: the wheel with its counters, the free spin (or the
// countdown to the next one), the spin again for a video, and the free-spin timer with its marker
// on the dock's wheel button.
#include "engine/object/GameObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/FortuneWheel.h"
#include "menu/MainMenuController.h"
#include "menu/SavedDate.h"
#include "menu/TimeStamp.h"
#include "core/SaveKeys.h"
#include "scenes/menu/FortuneWheelParts.h"
#include "scenes/kit/ShowEffect.h"
#include "scenes/kit/ShowWhile.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using game::FortuneWheel;
using kit::Place;

namespace {
using WheelRef = Ref<FortuneWheel>;
using MenuRef = Ref<game::MainMenuController>;
}  // namespace

void BuildWheelPanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "SpinWheelPanel", "Lucky Wheel", {640, 1040}, "#3da5ff", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    // The wheel takes the room from under the counters down to the countdown's row, so no empty
    // band opens above the spin button.
    FortuneWheel* wheel = BuildFortuneWheel(panel, card, {0, 12}, 524, ctx.content);
    WheelRef w(wheel);
    Button* back = CloseButton(card, [m = MenuRef(ctx.menu), p = Ref<GameObject>(panel)] {
        if (m) m->ClickPlay();
        if (p) p->SetActive(false);
    });
    wheel->backBtn = Ref<GameObject>(back->gameObject());

    // The free spin: the day's spin when the calendar allows one (the menu records the date),
    // otherwise the wheel's own free spin; both turn the same wheel and use up the free spin.
    Button* spin = kit::PillButton(card, "spinBtn", "Free Spin", "green", {{0.5f, 0}, {0, 122}, {380, 124}},
                                   [m = MenuRef(ctx.menu), w] {
                                       if (!w) return;
                                       const std::string last = Prefs::GetString(game::keys::LastDateSpun, "0000-00-00");
                                       if (m && game::MainMenuController::DailySpinAllowed(last, game::Now())) m->YourSpinMethod();
                                       else w->StartSpin();
                                   });
    spin->gameObject()->SetActive(false);  // the free-spin timer shows it while a free spin is there
    wheel->spinBtn = Ref<GameObject>(spin->gameObject());
    ctx.menu->StartSpin = [w] {
        if (w) w->StartSpin();
    };

    Button* again = kit::VideoButton(card, "spinAgainBtn", "Spin Again", "orange", {{0.5f, 0}, {0, 122}, {380, 124}});
    again->onClick.AddListener([w] {
        if (!w) return;
        w->watchVideoMainMenu();
        ShowRewardedVideo();
    });
    again->gameObject()->SetActive(false);
    wheel->spinAgainBtn = Ref<GameObject>(again->gameObject());
    // The two share one place: once the next free spin is there (23 hours on, with the menu still
    // open), the spin again left up by the last spin gives way to it.
    auto* giveWay = card->gameObject()->AddComponent<kit::ShowWhile>();
    giveWay->shown = {Ref<GameObject>(again->gameObject())};
    giveWay->condition = [a = Ref<GameObject>(again->gameObject()), s = Ref<GameObject>(spin->gameObject())] {
        return a && a->activeSelf() && !(s && s->activeSelf());
    };

    // The countdown in place of the free spin.
    GameObject* countdown = kit::Node(card, "textBtn", {{0.5f, 0}, {0, 222}, {440, 70}});
    Line(countdown->transform(), "Caption", "Next free spin in", {{0.5f, 0.5f}, {-95, 0}, {290, 50}}, 32);
    Text* left = kit::Label(countdown->transform(), "timeLeftText", "", {{0.5f, 0.5f}, {150, 0}, {180, 60}},
                            {.size = 40, .color = kit::palette::orange, .shadow = false});
    countdown->SetActive(false);

    // The timer lives on the dock's wheel button, so it counts while the panel is closed.
    GameObject* dockWheel = ctx.wheelButton->gameObject();
    Image* marker = kit::Picture(dockWheel->transform(), "spinNotification", Sprite("ui/badge"), {{1, 1}, {-14, -14}, {44, 44}});
    kit::Label(marker->transform(), "Mark", "!", {{0.5f, 0.5f}, {0, 2}, {40, 40}}, {.size = 30});
    marker->gameObject()->SetActive(false);
    auto* timer = dockWheel->AddComponent<game::TimeStamp>();
    timer->timeLeftText = Ref<Text>(left);
    timer->textBtn = Ref<GameObject>(countdown);
    timer->spinBtn = Ref<GameObject>(spin->gameObject());
    timer->spinNotification = Ref<GameObject>(marker->gameObject());

    ctx.wheelButton->onClick.AddListener([m = MenuRef(ctx.menu), p = Ref<GameObject>(panel)] {
        if (m) m->OpenSpinWheel();
        if (p) p->SetActive(true);
    });
    ctx.popups.emplace_back(panel);
}

}  // namespace scenes::menu
