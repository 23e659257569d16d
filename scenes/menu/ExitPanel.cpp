// The quit question, with a row of promoted game cards for a player on the way out.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menu/MainMenuController.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;
using MenuRef = Ref<game::MainMenuController>;

// Needs ctx.links and ctx.menu set. The buttons reach the controller through copies of one Ref,
// tested at each press.
void BuildExitPanel(Context& ctx) {
    GameObject* panel = kit::PopUpPanel(ctx.canvas, "ExitPanel", "Leaving?", {600, 810}, "#ff4d5e", kMenuPanel);
    Transform* card = kit::CardOf(panel);
    MenuRef m(ctx.menu);
    Image* fruit = kit::Picture(card, "Picture", Sprite("fruits/orange"), {{0.5f, 1}, {0, -240}, {130, 130}});
    fruit->preserveAspect = true;
    Line(card, "Question", "Do you really want to quit?", {{0.5f, 1}, {0, -350}, {520, 56}}, 38);

    Line(card, "TryThese", "Try our other games", {{0.5f, 1}, {0, -420}, {520, 40}}, 30);
    const auto& cards = ctx.links->cards;
    Transform* row = kit::Node(card, "Cards", {{0.5f, 1}, {0, -510}, {560, 120}})->transform();
    // Five icons span 524 of the row's 560; a sixth would bring them to 632. With no cards the
    // loop is skipped and the heading stands alone.
    const size_t n = std::min<size_t>(cards.size(), 5);
    for (size_t i = 0; i < n; ++i) {
        // Centres any count: five cards stand at -216, -108, 0, 108 and 216, four at -162, -54, 54
        // and 162.
        float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * 108;
        GameIcon(row, "CardLink" + std::to_string(i + 1), cards[i], {{0.5f, 0.5f}, {x, 12}, {92, 92}},
                 [m, id = static_cast<int>(i) + 1] {
                     // CardLink counts from 1, so cards[0] sends 1.
                     if (m) m->CardLink(id);
                 });
    }

    // Both answers call one method and differ only in the word passed, so these strings must match
    // what the controller expects.
    kit::PillButton(card, "no", "Stay", "green", {{0.5f, 0}, {-138, 108}, {250, 112}}, [m] {
        if (m) m->ExitPanelBtnAction("no");
    });
    kit::PillButton(card, "yes", "Quit", "red", {{0.5f, 0}, {138, 108}, {250, 112}}, [m] {
        if (m) m->ExitPanelBtnAction("yes");
    });
    ctx.menu->ExitPanel = Ref<GameObject>(panel);
}

}  // namespace scenes::menu
