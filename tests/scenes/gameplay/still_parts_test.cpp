// What holds still while a level is played (the top bar, the row under it, the super-charge tray,
// the wheel's shadow) is drawn into the background texture once, so a settled frame fills no
// more with them than without them.
#include <gtest/gtest.h>

#include "app/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "scenes/SceneList.h"
#include "slicing/GameManager.h"

using namespace engine;

TEST(StillParts, TheLevelsStillPartsCostASettledFrameNoFill) {
    LogBuffer::echoToStderr = false;
    SdlRenderDef def;
    def.headless = true;
    def.width = 360;
    def.height = 640;
    std::unique_ptr<SdlRender> sdl = SdlRender::Create(def);
    if (!sdl || !sdl->accelerated()) GTEST_SKIP() << "no offscreen OpenGL";
    Services s;
    s.render = std::move(sdl);
    s.prefs = std::make_unique<MemoryPrefsStore>();
    Engine e(std::move(s));
    Renderer& r = e.System<Renderer>();
    r.SetContentRoot(app::ContentDirectory());
    scenes::RegisterScenes(e.sceneManager());
    Prefs::SetInt("Toturial", 1);
    Prefs::SetInt("LevelNo", 2);
    e.LoadFirstScene("Gameplay");
    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    GameObject* shadow = GameObject::Find("WheelShadow");
    GameObject* tray = GameObject::Find("SuperCharge");
    ASSERT_TRUE(shadow && tray && gm->TopScoreBar && gm->fruits_top && gm->levelSlider);

    // The fill of a frame once the background texture is made (the wheel turns on meanwhile).
    auto settled = [&] {
        uint64_t blits = r.backgroundBlits();
        for (int i = 0; i < 90; ++i) e.Frame(1 / 60.f);
        EXPECT_GT(r.backgroundBlits(), blits + 30) << "the background comes from its texture";
        return r.stats().fillScreens();
    };
    const double with = settled();
    for (GameObject* still : {shadow, tray, gm->TopScoreBar->gameObject(), gm->fruits_top.get(), gm->levelSlider->gameObject()})
        still->SetActive(false);
    const double without = settled();
    // The block's little wheel at the slider's end turns, so it is drawn every frame (1/300 of a screen).
    EXPECT_LT(with - without, 0.01) << "with " << with << " screens, without " << without;
    EXPECT_GT(with, 1.0) << "the background's blit and the wheel at least";
}
