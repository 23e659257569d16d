// The advert gateway: puts interstitials, the bottom banner, the MREC, app-open adverts and rewarded
// videos in front of the player through the mediation service, keeps each placement loaded (with a
// growing retry wait after failures), and pays a finished video's reward to the controller that
// asked for it, through the reward routes. One lives for the whole run, across scene loads.
#pragma once

#include <memory>
#include <string>

#include "core/RewardRouter.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/services/AdMediation.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdsManager> instance;  // the live gateway
    static inline bool rewardonce = false;           // true from a payout until InvokeReturn, 5 real seconds later

    std::string MediationSdkKey;        // the mediation service's application key (settings; never logged)
    std::string InterstitialAdUnitId;   // placement identifiers (settings)
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;
    std::string AppOpenAdUnitId;
    bool isBannerShowing = false;       // last state set by ToggleBannerVisibility
    bool isMRecShowing = false;         // last state set by ToggleMRecVisibility
    int interstitialRetryAttempt = 0;   // interstitial loads failed in a row
    int rewardedRetryAttempt = 0;       // rewarded loads failed in a row
    std::shared_ptr<const RewardRouter> rewardRoutes;  // set by the scene builder; none pays nothing

    /// Registers (the first gateway only), subscribes to "initialised" and initialises the service.
    void Start() override;

    /// Whether an interstitial is loaded for InterstitialAdUnitId.
    bool IsinterstialReady() const;
    /// Shows the loaded interstitial, or logs that there is none.
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowMrecBanner();
    void HideMrecBanner();
    /// The app-open advert when one is loaded, else the interstitial (with its notice, no MREC).
    void ShowAdIfReady();
    /// Shows the loaded rewarded video; without one, the "Video Ad not Available" toast.
    void ShowRewardedAd();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();
    /// Ends the 5 s after a payout in which further reward notices are ignored.
    void InvokeReturn() { rewardonce = false; }

    /// 2^min(6, failures) real seconds: how long a placement waits before loading again.
    static float RetryDelay(int failures);

private:
    engine::AdMediation& Ads() const;
    /// Subscribes `handler` for notices of `kind` and `format`; it goes quiet once this gateway is gone.
    void On(engine::AdNoticeKind kind, engine::AdFormat format, void (AdsManager::*handler)(const engine::AdNotice&));

    void OnSdkInitialized(const engine::AdNotice&);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpenAd();

    void OnInterstitialLoaded(const engine::AdNotice&);
    void OnInterstitialLoadFailed(const engine::AdNotice&);
    void OnInterstitialDisplayFailed(const engine::AdNotice&);
    void OnInterstitialDismissed(const engine::AdNotice&);
    void OnRewardedLoaded(const engine::AdNotice&);
    void OnRewardedLoadFailed(const engine::AdNotice&);
    void OnRewardedDisplayFailed(const engine::AdNotice&);
    void OnRewardedDisplayed(const engine::AdNotice&);
    void OnRewardedClicked(const engine::AdNotice&);
    void OnRewardedDismissed(const engine::AdNotice&);
    void OnRewardedReceivedReward(const engine::AdNotice&);
    void OnAdRevenuePaid(const engine::AdNotice&);
    void OnAppOpenDismissed(const engine::AdNotice&);
    engine::Sequence LoadAgainAfter(engine::AdFormat format, float seconds);
    engine::Sequence InvokeReturnAfter(float seconds);

    // The video this gateway put on screen and has not yet paid (or refused) a reward for. A reward
    // notice with none pending, or one whose scene has since been left, pays nothing.
    bool videoPending_ = false;       // a video of ours is on screen, its reward not yet seen
    bool videoRewarded_ = false;      // its reward notice came (for the closing log line)
    uint64_t videoSceneVisit_ = 0;    // the scene visit the video was asked for in

    // The banner and the MREC exist once the service has started (a frame after the first scene's
    // Start). A show or hide asked before that, by a scene the run opens in, is kept and done then.
    bool bannerMade_ = false;
    bool mrecMade_ = false;
    bool bannerWanted_ = false;
    bool mrecWanted_ = false;
};

}  // namespace game
