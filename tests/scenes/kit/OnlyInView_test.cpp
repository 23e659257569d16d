// A scroll view keeps active only the rows in its window or within the margin of it, and brings
// rows back as they scroll in.
#include <vector>

#include "scenes/kit/OnlyInView.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 400 × 400 window over a list of twelve rows 100 high hung from its top.
class OnlyInViewTest : public UiTest {
protected:
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* content = nullptr;
    std::vector<GameObject*> rows;

    OnlyInViewTest() {
        GameObject* view = Place("List", canvas->transform(), {360, 640}, {400, 400});
        content = Rect(GameObject::CreateUI("Content", view->transform()));
        content->SetAnchor({0.5f, 1}, {400, 1200});
        content->pivot = {0.5f, 1};
        for (int i = 0; i < 12; ++i) {
            GameObject* row = GameObject::CreateUI("Row" + std::to_string(i), content);
            Rect(row)->SetAnchor({0.5f, 1}, {400, 100}, {0, -(static_cast<float>(i) * 100 + 50)});
            rows.push_back(row);
        }
        auto* only = view->AddComponent<scenes::kit::OnlyInView>();
        only->content = Ref<RectTransform>(content);
        only->margin = 50;
        Frames();
    }
    std::vector<int> Active() const {
        std::vector<int> out;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(OnlyInViewTest, KeepsTheRowsInTheWindowAndItsMarginAndBringsThemBackAsTheyScrollIn) {
    EXPECT_EQ(Active(), (std::vector<int>{0, 1, 2, 3, 4})) << "four in the window, the fifth within the margin";
    content->anchoredPosition.y = 500;  // scrolled down: rows 5 to 8 in the window
    Frames();
    EXPECT_EQ(Active(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    content->anchoredPosition.y = 0;
    Frames();
    EXPECT_EQ(Active(), (std::vector<int>{0, 1, 2, 3, 4})) << "back at the top";
}

}  // namespace
