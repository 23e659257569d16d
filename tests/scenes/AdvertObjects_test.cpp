// The advert objects as the scenes build them: settings into the gateway (the key never in the
// log), and the menu's gem bottle video paid through the game's own reward table.
#include <gtest/gtest.h>

#include "engine/services/Prefs.h"

#include "core/AdsManager.h"
#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Toast.h"
#include "scenes/AdvertObjects.h"
#include "tests/support/Harness.h"

namespace {

using game::AdsManager;

TEST(AdvertSettings, KeyAndPlacementsComeFromTheSettingsAndTheKeyIsNeverLogged) {
    test::Harness h;
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();

    // The shipped defaults name all five placements.
    scenes::ApplyAdvertSettings(*ads, engine::DataFile::Load(std::string(PULPWHEEL_CONTENT_DIR) + "/data/settings.json"));
    for (const std::string* id : {&ads->InterstitialAdUnitId, &ads->RewardedAdUnitId, &ads->BannerAdUnitId,
                                  &ads->MRecAdUnitId, &ads->AppOpenAdUnitId})
        EXPECT_FALSE(id->empty());
    EXPECT_FALSE(h.Logged("/ads/"));

    // A player's file: a text key is taken as it stands; a malformed one is refused without being shown.
    auto mine = engine::DataFile::FromText(R"({"ads": {"MediationSdkKey": "k-5521", "RewardedAdUnitId": "rv-2"}})", "mine.json");
    scenes::ApplyAdvertSettings(*ads, mine);
    EXPECT_EQ(ads->MediationSdkKey, "k-5521");
    EXPECT_EQ(ads->RewardedAdUnitId, "rv-2");
    EXPECT_TRUE(h.Logged("mine.json: /ads/BannerAdUnitId: missing or empty"));

    auto broken = engine::DataFile::FromText(R"({"ads": {"MediationSdkKey": 918273645}})", "broken.json");
    scenes::ApplyAdvertSettings(*ads, broken);
    EXPECT_EQ(ads->MediationSdkKey, "");
    EXPECT_TRUE(h.Logged("broken.json: /ads/MediationSdkKey: expected a text"));
    EXPECT_FALSE(h.Logged("918273645"));
    EXPECT_FALSE(h.Logged("k-5521"));
}

TEST(MenuAdverts, TheGemBottleVideoPaysThroughTheGameTable) {
    test::Harness h;
    engine::Prefs::SetInt("PrivacyAge", 1);  // the first start's notice was seen
    h.Load("MainMenu");
    h.Run(3.2f);  // past the splash
    ASSERT_TRUE(h.Click("Canvas/MainMenuPanel/gemBottle"));
    EXPECT_EQ(h.prefs().Get("rewardValue"), engine::PrefsStore::Value(21));
    h.ads().CompleteShowing();
    h.Frames(1);
    auto* claim = engine::GameObject::Find("Canvas/claimPanel");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_FALSE(h.Logged("Reward routes:"));  // the table took every row without complaint
}

}  // namespace
