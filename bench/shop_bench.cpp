// The menu's shop at its busiest: the weapon tab (stats view, a carousel page of twelve slots,
// counters and offers) and the blade store (a scrolled list of 72 cards). The update alone
// against a 60 Hz frame (budget 1/50 of it), and the drawing with OpenGL offscreen at 720 × 1280
// against one full-screen blended layer (budget 1.5×); the timed frames start with the one that
// opens the shop, so its slowest frame shows whether opening it hitches.
#include <chrono>
#include <vector>

#include "bench/FrameSampler.h"
#include "bench/OffscreenEngine.h"
#include "bench/Table.h"
#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "menu/MainMenuController.h"
#include "scenes/SceneList.h"
#include "shops/WeaponController.h"
#include "shops/swipeController.h"

namespace {

using namespace engine;

constexpr int kFrames = 240;

// Past the splash, then into the shop on its weapon tab.
void PastSplash(Engine& e) {
    for (int f = 0; f < 200; ++f) e.Frame(1 / 60.f);
}
void OpenShop() {
    if (game::MainMenuController::instance) game::MainMenuController::instance->MainMenuBtnAction("shop");
}
// The store of the priced list, opened the way its button does.
void OpenStore() {
    game::MainMenuController* menu = game::MainMenuController::instance.get();
    if (!menu) return;
    if (Transform* store = menu->WeaponPanel ? menu->WeaponPanel->transform()->Find("BladeStore") : nullptr)
        if (auto* b = store->gameObject()->GetComponent<Button>()) b->onClick.Invoke();
}

void BM_ShopUpdate(benchmark::State& state) {
    LogBuffer::echoToStderr = false;
    Engine e;
    scenes::RegisterScenes(e.sceneManager());
    engine::Prefs::SetInt(game::keys::PrivacyAge, 1);  // a returning player: no first-start notice over the menu
    e.LoadFirstScene("MainMenu");
    PastSplash(e);
    OpenShop();
    for (int f = 0; f < 30; ++f) e.Frame(1 / 60.f);
    // An arrow press now and then keeps the carousel and its page lighting busy.
    auto press = [](int i) {
        if (i % 40 == 0 && game::WeaponController::instance)
            if (auto* swipe = game::WeaponController::instance->gameObject()->GetComponent<game::swipeController>())
                swipe->DotsBtnAction(1);
    };
    for (auto _ : state) bench::ReportUpdate("shop weapon tab", e, kFrames, press);
}
BENCHMARK(BM_ShopUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

void Draw(benchmark::State& state, const char* figure, bool store) {
    LogBuffer::echoToStderr = false;
    bench::OffscreenEngine o;
    if (!o.engine) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Prefs::SetInt(game::keys::PrivacyAge, 1);  // a returning player: no first-start notice over the menu
    o.engine->LoadFirstScene("MainMenu");
    bench::FrameSampler sampler(o);
    sampler.Untimed(200);
    OpenShop();
    if (store) {
        sampler.Untimed(30);
        OpenStore();
    }
    for (auto _ : state) {
        for (int i = 0; i < kFrames / 10; ++i) {
            sampler.Scene(10);
            sampler.Yard(10);
        }
    }
    state.SetLabel(o.backend);
    sampler.Report(figure, 1.5);
}

void BM_ShopWeaponTabDraw(benchmark::State& state) { Draw(state, "shop weapon tab", false); }
BENCHMARK(BM_ShopWeaponTabDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BladeStoreDraw(benchmark::State& state) { Draw(state, "blade store", true); }
BENCHMARK(BM_BladeStoreDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

PULPWHEEL_BENCH_MAIN()
