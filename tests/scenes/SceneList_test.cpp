// The build list: the menu heads it, a run starts there, and every load of build index 0 (the
// levels' "home", a map level lost with no hearts) reaches it.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "menu/MainMenuController.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"

namespace {

TEST(SceneList, TheMenuIsBuildIndexZeroAndWhereARunStarts) {
    engine::SceneManager list;
    scenes::RegisterScenes(list);
    ASSERT_FALSE(list.Names().empty());
    EXPECT_EQ(list.Names().front(), "MainMenu");
    EXPECT_EQ(list.NameOf(0), "MainMenu");
    EXPECT_EQ(list.IndexOf("Gameplay"), 1);
    EXPECT_FALSE(list.Has("Demo"));
    EXPECT_EQ(scenes::FirstScene(), "MainMenu");

    test::Harness h;
    h.Load("Gameplay");
    h.Frames(1);
    engine::SceneManager::LoadScene(0);
    h.Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_TRUE(game::MainMenuController::instance);
}

}  // namespace
