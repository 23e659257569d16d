#include "scenes/AdvertObjects.h"

#include "core/AdShowInterstitial.h"
#include "core/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/RewardRoutes.h"
#include "scenes/Content.h"
#include "scenes/kit/Kit.h"

namespace scenes {

using namespace engine;

namespace {

// Above every screen and popup of the game, below the advert placements and the toast.
constexpr int kNoticeSortingOrder = 28000;
constexpr Color kNoticeBackdrop{0.06f, 0.03f, 0.10f, 0.80f};  // darker than a panel's: the game is on hold

std::string SdkKey(const DataFile& settings) {
    const nlohmann::json& root = settings.json();
    if (!root.is_object()) return {};
    auto ads = root.find("ads");
    if (ads == root.end() || !ads->is_object()) return {};
    auto key = ads->find("MediationSdkKey");
    if (key == ads->end()) return {};
    if (!key->is_string()) {
        // Said without the value: whatever is there may be the key itself.
        LogWarning(settings.name(), ": /ads/MediationSdkKey: expected a text; starting the advert service without a key");
        return {};
    }
    return key->get<std::string>();
}

std::string PlacementId(const DataNode& ads, const char* name, bool loaded) {
    DataNode node = ads[name];
    std::string id = node.OptionalString("");
    if (id.empty() && loaded) node.Report("missing or empty; that placement will stay empty");
    return id;
}

void BuildGateway(const Content& content) {
    GameObject* go = GameObject::Create("AdsManager");
    auto* ads = go->AddComponent<game::AdsManager>();
    ApplyAdvertSettings(*ads, content.settings());
    ads->rewardRoutes = GameRewardRoutes();
}

void BuildNotice() {
    Canvas* canvas = Canvas::Create("AdShowInterstitial", kNoticeSortingOrder);
    GameObject* root = canvas->gameObject();
    // The panel is built before the component, so the notice hides it as it wakes.
    GameObject* panel = kit::Fill(root->transform(), "adShowPanel");
    Image* dim = panel->AddComponent<Image>();
    dim->color = kNoticeBackdrop;  // also takes every tap during the notice
    Image* card = kit::Picture(panel->transform(), "Card", {}, {{0.5f, 0.5f}, {0, 0}, {460, 320}}, kit::palette::ink);
    card->cornerRadius = 44;
    Image* icon = kit::Icon(card->transform(), "Icon", "video", {{0.5f, 0.5f}, {0, 45}, {150, 150}});
    // Real time, like the notice itself: a paused game still sees it breathe.
    Tween::Scale(icon->transform(), 1.12f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, Loop::Yoyo).SetUpdate(true);
    kit::Label(card->transform(), "Text", "Ad coming up", {{0.5f, 0.5f}, {0, -90}, {400, 70}}, {.size = 48});
    auto* notice = root->AddComponent<game::AdShowInterstitial>();
    notice->adShowPanel = panel;
}

}  // namespace

void ApplyAdvertSettings(game::AdsManager& ads, const DataFile& settings) {
    DataNode node = settings.root()["ads"];
    bool loaded = settings.ok();  // a run without settings (tests) has nothing to complain about
    ads.MediationSdkKey = SdkKey(settings);
    ads.InterstitialAdUnitId = PlacementId(node, "InterstitialAdUnitId", loaded);
    ads.RewardedAdUnitId = PlacementId(node, "RewardedAdUnitId", loaded);
    ads.BannerAdUnitId = PlacementId(node, "BannerAdUnitId", loaded);
    ads.MRecAdUnitId = PlacementId(node, "MRecAdUnitId", loaded);
    ads.AppOpenAdUnitId = PlacementId(node, "AppOpenAdUnitId", loaded);
}

void BuildAdvertObjects(const Content& content) {
    if (!game::AdsManager::instance) BuildGateway(content);
    if (!game::AdShowInterstitial::instance) BuildNotice();
}

}  // namespace scenes
