/*
 * Runs every advert placement from the service's notices. Start subscribes and initialises; the
 * service's answer then sets up each placement, handlers first and the first load after. From
 * there interstitials and rewarded videos keep themselves going: a close or a failed display loads
 * the next one at once, a failed load waits and tries again. A rewarded video also carries
 * pending, rewarded and scene-visit state from the moment it is shown to its reward notice, which
 * decides whether the reward routes are asked to pay.
 */
#include "core/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "core/AdShowInterstitial.h"
#include "core/SaveKeys.h"
#include "core/SceneVisit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Toast.h"

namespace game {

using engine::AdFormat;
using engine::AdNotice;
using engine::AdNoticeKind;
using engine::Log;
using engine::LogWarning;

namespace {
constexpr float kRewardWindowSeconds = 5;  // a second reward notice inside this is the same reward
constexpr const char* kTooSoonText = "Reward already given, try again in a few seconds";
constexpr int kLongestWaitPower = 6;       // waits grow 2, 4, ... 64 s and stay there
}  // namespace

// Doubles the wait with each failure in a row: 1 gives 2 s, 3 gives 8 s, and 9 is clamped to 6 and
// gives 64 s. The clamp also keeps a count of 0 or less at 1 s.
float AdsManager::RetryDelay(int failures) {
    return std::ldexp(1.f, std::clamp(failures, 0, kLongestWaitPower));
}

// Looked up on each use rather than kept, so it follows the current engine. That engine must have
// an advert service.
engine::AdMediation& AdsManager::Ads() const { return *engine::Engine::current().services().ads; }

void AdsManager::On(AdNoticeKind kind, AdFormat format, void (AdsManager::*handler)(const AdNotice&)) {
    // The service outlives scenes and cannot forget one handler, so each holds a checked handle:
    // a gateway that went with its scene simply stops answering.
    engine::Ref<AdsManager> self = SelfRef<AdsManager>();
    Ads().Subscribe(kind, format, [self, handler](const AdNotice& n) {
        if (AdsManager* a = self.get()) (a->*handler)(n);
    });
}

void AdsManager::Start() {
    if (!instance) {
        instance = SelfRef<AdsManager>();
        // The flag is static, so it would otherwise carry over from an earlier gateway whose timer
        // never got to clear it.
        rewardonce = false;  // a fresh run opens with no payout window
        engine::DontDestroyOnLoad(gameObject());
    }
    // Subscribed before Initialize, so the notice cannot come before there is a handler for it.
    On(AdNoticeKind::Initialized, AdFormat::Interstitial, &AdsManager::OnSdkInitialized);
    Ads().Initialize(MediationSdkKey);
}

// Nothing is loaded and no view is created until this notice arrives. Shows and hides asked for
// earlier are held in the wanted flags and carried out by the banner and MREC steps here.
void AdsManager::OnSdkInitialized(const AdNotice&) {
    Log("Advert service initialised");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
    On(AdNoticeKind::Dismissed, AdFormat::AppOpen, &AdsManager::OnAppOpenDismissed);
    if (!Ads().IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) LoadAppOpenAd();
}

// ---------------------------------------------------------------- interstitials

void AdsManager::InitializeInterstitialAds() {
    On(AdNoticeKind::Loaded, AdFormat::Interstitial, &AdsManager::OnInterstitialLoaded);
    On(AdNoticeKind::LoadFailed, AdFormat::Interstitial, &AdsManager::OnInterstitialLoadFailed);
    On(AdNoticeKind::DisplayFailed, AdFormat::Interstitial, &AdsManager::OnInterstitialDisplayFailed);
    On(AdNoticeKind::Dismissed, AdFormat::Interstitial, &AdsManager::OnInterstitialDismissed);
    On(AdNoticeKind::Revenue, AdFormat::Interstitial, &AdsManager::OnAdRevenuePaid);
    // Comes after the subscriptions, so even a load that is answered at once finds its handlers.
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() { Ads().Load(AdFormat::Interstitial, InterstitialAdUnitId); }

// A success ends the row of failures, so the next failure waits 2 s again.
void AdsManager::OnInterstitialLoaded(const AdNotice&) { interstitialRetryAttempt = 0; }

void AdsManager::OnInterstitialLoadFailed(const AdNotice& n) {
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1. The timed
    // load ends in another loaded or failed notice, which keeps the cycle going without a loop.
    ++interstitialRetryAttempt;
    float wait = RetryDelay(interstitialRetryAttempt);
    Log("Interstitial failed to load with error code: ", n.errorCode, "; trying again in ", wait, " s");
    StartSequence(LoadAgainAfter(AdFormat::Interstitial, wait));
}

// Reloads without a wait and leaves the failure count alone: the load itself had worked, only the
// display did not.
void AdsManager::OnInterstitialDisplayFailed(const AdNotice& n) {
    Log("Interstitial failed to display with error code: ", n.errorCode);
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissed(const AdNotice&) { LoadInterstitial(); }

bool AdsManager::IsinterstialReady() const { return Ads().IsReady(AdFormat::Interstitial, InterstitialAdUnitId); }

void AdsManager::ShowInterstitial() {
    // Checked again although callers may have checked already: the notice waits 0.8 s between its
    // own check and this call.
    if (IsinterstialReady()) {
        Log("interstial Showing");
        Ads().Show(AdFormat::Interstitial, InterstitialAdUnitId);
    } else {
        Log("interstial Not Ready.");
    }
}

// ---------------------------------------------------------------- rewarded videos

void AdsManager::InitializeRewardedAds() {
    On(AdNoticeKind::Loaded, AdFormat::Rewarded, &AdsManager::OnRewardedLoaded);
    On(AdNoticeKind::LoadFailed, AdFormat::Rewarded, &AdsManager::OnRewardedLoadFailed);
    On(AdNoticeKind::DisplayFailed, AdFormat::Rewarded, &AdsManager::OnRewardedDisplayFailed);
    On(AdNoticeKind::Displayed, AdFormat::Rewarded, &AdsManager::OnRewardedDisplayed);
    On(AdNoticeKind::Clicked, AdFormat::Rewarded, &AdsManager::OnRewardedClicked);
    On(AdNoticeKind::Dismissed, AdFormat::Rewarded, &AdsManager::OnRewardedDismissed);
    On(AdNoticeKind::RewardReceived, AdFormat::Rewarded, &AdsManager::OnRewardedReceivedReward);
    On(AdNoticeKind::Revenue, AdFormat::Rewarded, &AdsManager::OnAdRevenuePaid);
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() { Ads().Load(AdFormat::Rewarded, RewardedAdUnitId); }

void AdsManager::OnRewardedLoaded(const AdNotice&) { rewardedRetryAttempt = 0; }

void AdsManager::OnRewardedLoadFailed(const AdNotice& n) {
    ++rewardedRetryAttempt;
    float wait = RetryDelay(rewardedRetryAttempt);
    Log("Rewarded ad failed to load with error code: ", n.errorCode, "; trying again in ", wait, " s");
    StartSequence(LoadAgainAfter(AdFormat::Rewarded, wait));
}

void AdsManager::OnRewardedDisplayFailed(const AdNotice& n) {
    Log("Rewarded ad failed to display with error code: ", n.errorCode);
    videoPending_ = false;  // nothing was watched, so nothing can be owed
    LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed(const AdNotice& n) { Log("Rewarded ad displayed from: ", n.networkName); }

void AdsManager::OnRewardedClicked(const AdNotice& n) { Log("Rewarded ad clicked from: ", n.networkName); }

void AdsManager::OnRewardedDismissed(const AdNotice& n) {
    Log("Closed rewarded from: ", n.networkName, " -> Completed ", videoRewarded_ ? "True" : "False");
    // The service reports a reward before the close, so a video closed without one has earned nothing.
    videoPending_ = false;
    LoadRewardedAd();
}

// The reward code is not taken here but read from the saved value when the reward arrives, so
// whoever asks for a video must have saved its code by then and leave it alone while the video
// plays.
void AdsManager::ShowRewardedAd() {
    if (Ads().IsReady(AdFormat::Rewarded, RewardedAdUnitId)) {
        Log("Load Rewarded Ad");
        // The three fields are set before Show, so a notice raised during that call already finds
        // this video pending and its scene known.
        videoPending_ = true;
        videoRewarded_ = false;
        videoSceneVisit_ = SceneVisit::Current();
        Ads().Show(AdFormat::Rewarded, RewardedAdUnitId);
    } else {
        engine::Toast::Show("Video Ad not Available", 2, engine::Color::black(), engine::ToastPosition::MiddleCenter);
        Log("Rewarded Ad Not Ready");
    }
}

// A reward passes three gates: a pending video of this placement, no payout window open, and the
// same scene visit as when it was asked for. With a payout at second 10, a new video rewarded at
// second 13 gets only the toast, while one at second 16 can pay.
void AdsManager::OnRewardedReceivedReward(const AdNotice& n) {
    // Only the video we put on screen earns anything, and it earns once.
    if (!videoPending_ || n.adUnitId != RewardedAdUnitId) {
        Log("Rewarded ad: a reward notice for no video of ours; nothing paid");
        return;
    }
    // Cleared before the window is looked at, so a repeated notice for the same video stops at the
    // first gate and shows no toast.
    videoPending_ = false;
    videoRewarded_ = true;
    if (rewardonce) {
        // The rule pays once within the window; the player still hears why this video paid nothing.
        Log("Rewarded ad: a second reward within ", kRewardWindowSeconds, " s of the last payout (reward code ",
            engine::Prefs::GetInt(keys::rewardValue, 0), "); nothing paid");
        engine::Toast::Show(kTooSoonText, 2, engine::Color::black(), engine::ToastPosition::MiddleCenter);
        return;
    }
    Log("Rewarded ad received reward");
    // The window opens before the payout is tried, so a reward whose scene was left, or whose code
    // nobody takes, starts the 5 s as well.
    rewardonce = true;
    int code = engine::Prefs::GetInt(keys::rewardValue, 0);
    if (videoSceneVisit_ != SceneVisit::Current()) {
        // The controller that asked is gone; a new one in its place did not ask.
        Log("Rewarded ad: the scene that asked for reward code ", code, " was left; nothing paid");
    } else if (!rewardRoutes || !rewardRoutes->Pay(code)) {
        LogWarning("Rewarded ad: no controller in this scene takes reward code ", code);
    }
    StartSequence(InvokeReturnAfter(kRewardWindowSeconds));
}

// Advert timers run on the wall clock: a panel that holds the game at time scale 0 must neither
// stop the retries nor keep the reward window shut for as long as it is open.
engine::Sequence AdsManager::LoadAgainAfter(AdFormat format, float seconds) {
    co_await engine::WaitRealtime(seconds);
    // Only the two load-failure handlers start this, so everything but an interstitial means a
    // rewarded video; a further format would need a branch of its own.
    if (format == AdFormat::Interstitial) LoadInterstitial();
    else LoadRewardedAd();
}

// Only one of these runs per window, since a reward that comes while it is open returns before
// starting another.
engine::Sequence AdsManager::InvokeReturnAfter(float seconds) {
    co_await engine::WaitRealtime(seconds);
    InvokeReturn();
}

// Shared by interstitials and rewarded videos; the amount is only logged.
void AdsManager::OnAdRevenuePaid(const AdNotice& n) {
    Log("Ad revenue from ", n.networkName, ": ", n.revenue);
}

// ---------------------------------------------------------------- banner, MREC, app-open

void AdsManager::InitializeBannerAds() {
    // The service draws its own backing behind the strip; the interface takes no colour for it.
    Ads().CreateView(AdFormat::Banner, BannerAdUnitId, engine::AdPosition::BottomCenter);
    // Must be set before the call below, because ShowBanner reaches the service only once the view
    // is marked as made.
    bannerMade_ = true;
    if (bannerWanted_) ShowBanner();
}

void AdsManager::InitializeMRecAds() {
    Ads().CreateView(AdFormat::MRec, MRecAdUnitId, engine::AdPosition::TopCenter);
    mrecMade_ = true;
    if (mrecWanted_) ShowMrecBanner();
}

// The wish is stored even while there is no view, and the last one wins: a show followed by a hide
// before the service starts leaves nothing to show when the view is made.
void AdsManager::ShowBanner() {
    bannerWanted_ = true;
    if (bannerMade_) Ads().ShowView(AdFormat::Banner, BannerAdUnitId);
}
void AdsManager::HideBanner() {
    bannerWanted_ = false;
    if (bannerMade_) Ads().HideView(AdFormat::Banner, BannerAdUnitId);
}
void AdsManager::ShowMrecBanner() {
    mrecWanted_ = true;
    if (mrecMade_) Ads().ShowView(AdFormat::MRec, MRecAdUnitId);
}
void AdsManager::HideMrecBanner() {
    mrecWanted_ = false;
    if (mrecMade_) Ads().HideView(AdFormat::MRec, MRecAdUnitId);
}

void AdsManager::ToggleBannerVisibility() {
    if (!isBannerShowing) ShowBanner();
    else HideBanner();
    isBannerShowing = !isBannerShowing;
}

void AdsManager::ToggleMRecVisibility() {
    if (!isMRecShowing) ShowMrecBanner();
    else HideMrecBanner();
    isMRecShowing = !isMRecShowing;
}

void AdsManager::LoadAppOpenAd() { Ads().Load(AdFormat::AppOpen, AppOpenAdUnitId); }

void AdsManager::OnAppOpenDismissed(const AdNotice&) { LoadAppOpenAd(); }

// With neither advert loaded nothing appears: the notice checks the interstitial itself, and false
// rules out the MREC in its place.
void AdsManager::ShowAdIfReady() {
    if (Ads().IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) Ads().Show(AdFormat::AppOpen, AppOpenAdUnitId);
    else if (AdShowInterstitial* notice = AdShowInterstitial::instance.get()) notice->Show_Interstitial(false);
}

}  // namespace game
