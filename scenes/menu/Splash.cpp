// The splash the menu opens with: the game's emblem and name on a bright sunburst, with three
// fruits hopping underneath while the menu gets ready.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "menu/MainMenuController.h"
#include "scenes/menu/Covers.h"
#include "scenes/menu/MenuParts.h"

namespace scenes::menu {

using namespace engine;

void BuildSplash(Context& ctx) {
    GameObject* splash = kit::Fill(ctx.canvas, "Splash");
    Image* bg = splash->AddComponent<Image>();
    bg->sprite = Sprite("menu/splash");  // also takes the taps, so nothing behind it reacts
    Transform* root = splash->transform();

    Image* emblem = kit::Picture(root, "Emblem", Sprite("menu/emblem"), {{0.5f, 0.5f}, {0, 170}, {480, 436}});
    emblem->preserveAspect = true;
    kit::PopIn(emblem->gameObject(), 0.6f);
    Tween::Scale(emblem->transform(), 1.05f, 1.1f).SetDelay(0.6f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo);
    Image* ribbon = kit::Picture(root, "Ribbon", Sprite("ui/ribbon"), {{0.5f, 0.5f}, {0, -110}, {660, 175}});
    kit::Label(ribbon->transform(), "Wordmark", "Pulpwheel", {{0.5f, 0.5f}, {0, 16}, {480, 100}}, {.size = 92});
    kit::Label(root, "Tagline", "Slice  ·  Sort  ·  Pour", {{0.5f, 0.5f}, {0, -230}, {560, 56}},
               {.size = 42, .color = kit::palette::gold});

    // Three fruits hop one after another, like a little loading bar.
    const char* fruits[] = {"apple", "orange", "kiwi"};
    for (int i = 0; i < 3; ++i) {
        Image* fruit = kit::Picture(root, std::string("Hop") + fruits[i], Sprite(std::string("fruits/") + fruits[i]),
                                    {{0.5f, 0}, {(static_cast<float>(i) - 1) * 110, 200}, {90, 90}});
        fruit->preserveAspect = true;
        Tween::LocalMoveY(fruit->transform(), 250, 0.32f)
            .SetDelay(0.16f * static_cast<float>(i))
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, Loop::Yoyo);
    }
    kit::Label(root, "Credit", "A juicy little game", {{0.5f, 0}, {0, 90}, {500, 40}}, {.size = 30});

    splash->AddComponent<Covers>()->under.emplace_back(ctx.background);
    splash->SetActive(false);
    ctx.menu->Splash = Ref<GameObject>(splash);
}

}  // namespace scenes::menu
