// The achievements panel: in every row the title, however long, keeps clear of the stars beside it
// and of the icon before it.
#include <gtest/gtest.h>

#include <string>

#include "menu/AchievmentSystem.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ScreenRect.h"

TEST(AchievementsPanelLayout, EveryTitleKeepsClearOfItsStarsAndIcon) {
    menutest::MenuFixture m;
    m.Open();
    m.menu().MainMenuBtnAction("achievment_open");
    m.h.Run(0.6f);
    for (int r = 0; r < game::AchievmentSystem::kRows; ++r) {
        const std::string row = "Canvas/achievmentPanel/Card/Row" + std::to_string(r) + "/";
        const engine::Rect title = test::ScreenRect(row + "Title");
        ASSERT_GT(title.width, 0) << row;
        EXPECT_FALSE(test::Overlap(title, test::ScreenRect(row + "StarSocket0"))) << row << ": the title runs under the stars";
        EXPECT_FALSE(test::Overlap(title, test::ScreenRect(row + "Icon"))) << row << ": the title runs under the icon";
    }
}
