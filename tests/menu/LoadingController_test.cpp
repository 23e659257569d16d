// The loading screen on a small scene of its own: the paced count and its labels, the held
// background load, the continue button, and the half-second between LoadNext and the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/LoadingController.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using game::LoadingController;

// A screen with its picture, caption, count and continue button; `onStart` is what it loads when
// it starts ("" waits for LoadLevel, as the menu's does).
void BuildScreen(const std::string& onStart) {
    auto* ads = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    ads->MRecAdUnitId = "mrec";
    Canvas* canvas = Canvas::Create("Canvas");
    GameObject* go = GameObject::CreateUI("Loading", canvas->transform());
    auto* l = go->AddComponent<LoadingController>();
    l->sceneOnStart = onStart;
    GameObject* image = GameObject::CreateUI("LoadingImage", go->transform());
    image->SetActive(false);
    l->LoadingImage = Ref<GameObject>(image);
    l->loadingTxt = Ref<GameObject>(GameObject::CreateUI("loadingTxt", image->transform()));
    l->ProgressText = Ref<Text>(GameObject::CreateUI("ProgressText", image->transform())->AddComponent<Text>());
    GameObject* button = GameObject::CreateUI("StartToContinueBtn", image->transform());
    button->AddComponent<Image>();
    l->StartToContinueBtn = Ref<Button>(button->AddComponent<Button>());
}

class Loading : public ::testing::Test {
protected:
    Loading() : h(Options()) {
        auto& list = h.engine().sceneManager();
        list.Add("Menu", 0, [] { BuildScreen(""); });
        list.Add("Puzzle", 1, [] { BuildScreen("FruitSort"); });
        list.Add("Next", 2, [] { GameObject::Create("NextMarker"); });
        list.Add("FruitSort", 3, [] { GameObject::Create("FruitSortMarker"); });
    }
    static test::Harness::Options Options() {
        test::Harness::Options o;
        o.registerGameScenes = false;
        return o;
    }
    LoadingController& screen() { return *LoadingController::instance; }
    std::string Scene() { return SceneManager::GetActiveScene().name(); }
    std::string Label() { return screen().ProgressText->text; }
    bool ButtonShown() { return screen().StartToContinueBtn->gameObject()->activeSelf(); }

    // Runs frames until the label changes (or `limit` frames), returning every label seen.
    std::vector<std::string> CountLabels(int limit) {
        std::vector<std::string> seen{Label()};
        for (int i = 0; i < limit && !ButtonShown(); ++i) {
            h.Frames(1);
            if (Label() != seen.back()) seen.push_back(Label());
        }
        return seen;
    }

    test::Harness h;
};

TEST_F(Loading, CountsFiftyPacedLabelsInThirtyTwoBitStepsThenOffersTheButton) {
    h.Load("Menu");
    h.Frames(1);
    EXPECT_FALSE(screen().LoadingImage->activeSelf());  // the menu's screen waits for a command
    screen().LoadLevel("Next");
    EXPECT_TRUE(screen().LoadingImage->activeSelf());
    EXPECT_TRUE(screen().loadingTxt->activeSelf());
    EXPECT_EQ(Label(), "2%");  // shown at once
    EXPECT_FALSE(ButtonShown());

    std::vector<std::string> labels = CountLabels(60 * 6);
    ASSERT_EQ(labels.size(), 51u);  // 50 counted labels, then "100%"
    const std::vector<std::string> first = {"2%", "4%", "6%", "8%", "9%", "11%", "13%", "15%", "17%",
                                            "19%", "21%", "23%", "25%", "27%", "29%", "32%", "34%"};
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 17), first);
    EXPECT_EQ(labels[48], "97%");
    EXPECT_EQ(labels[49], "99%");
    EXPECT_EQ(labels[50], "100%");
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(screen().loadingTxt->activeSelf());
    EXPECT_NEAR(Time::time, 5.0, 0.05);  // 50 waits of 0.1 s

    // Loaded, but held: the menu stays until the player goes on.
    h.Run(2);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(screen().operatios->allowSceneActivation);
}

TEST_F(Loading, TheCountStandsStillWhileTheGameIsPaused) {
    h.Load("Menu");
    h.Frames(1);
    screen().LoadLevel("Next");
    h.Run(0.35f);
    std::string before = Label();
    Time::timeScale = 0;
    h.Run(2);
    EXPECT_EQ(Label(), before);
    Time::timeScale = 1;
    h.Run(0.2f);
    EXPECT_NE(Label(), before);
}

TEST_F(Loading, LoadNextHidesTheMrecAndReleasesTheLoadHalfASecondLater) {
    h.Load("Menu");
    h.Frames(1);
    screen().LoadLevel("Next");
    h.Run(5.2f);
    h.ads().ClearCalls();
    screen().LoadNext();
    h.Run(0.45f);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(h.ads().calls().empty());  // the MREC stays until the player really leaves
    h.Run(0.1f);
    EXPECT_EQ(Scene(), "Next");
    std::vector<AdCall> hidden = {{"HideView", AdFormat::MRec, "mrec"}};
    EXPECT_EQ(h.ads().calls(), hidden);
}

TEST_F(Loading, TheContinueButtonGoesStraightToTheScene) {
    h.Load("Menu");
    h.Frames(1);
    screen().LoadLevel("Next");
    h.Run(5.2f);
    ASSERT_TRUE(h.Click("Canvas/Loading/LoadingImage/StartToContinueBtn"));
    EXPECT_EQ(Scene(), "Next");
    EXPECT_NE(GameObject::Find("NextMarker"), nullptr);
}

TEST_F(Loading, AScreenThatStartsOnItsOwnLoadsThePuzzle) {
    h.Load("Puzzle");
    h.Frames(1);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(screen().LoadingImage->activeSelf());
    h.Run(5.2f);
    ASSERT_TRUE(ButtonShown());
    screen().LoadNext();
    h.Run(0.6f);
    EXPECT_EQ(Scene(), "FruitSort");
}

}  // namespace
