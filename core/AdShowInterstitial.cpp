/*
 * Puts a short notice on screen before an interstitial and leaves every call to the advert service
 * to the gateway.
 */
#include "core/AdShowInterstitial.h"

#include "core/AdsManager.h"
#include "engine/object/Prefab.h"

namespace game {

void AdShowInterstitial::Awake() {
    // A later copy stops here, so it neither replaces the registered notice nor outlives its
    // scene.
    if (instance) return;
    instance = SelfRef<AdShowInterstitial>();
    engine::DontDestroyOnLoad(gameObject());
    if (engine::GameObject* panel = adShowPanel.get()) panel->SetActive(false);
}

void AdShowInterstitial::Show_Interstitial(bool mrec) {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) return;
    // Readiness is checked before the notice, so the panel never announces an advert that was not
    // loaded.
    if (ads->IsinterstialReady()) StartSequence(NoticeThenAdvert(mrec));
    else if (mrec) ads->ShowMrecBanner();
}

engine::Sequence AdShowInterstitial::NoticeThenAdvert(bool mrec) {
    if (engine::GameObject* panel = adShowPanel.get()) panel->SetActive(true);
    co_await engine::WaitRealtime(kNoticeSeconds);
    if (engine::GameObject* panel = adShowPanel.get()) panel->SetActive(false);
    // The gateway is looked up again: a lot can happen in 0.8 s.
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->ShowInterstitial();
        if (mrec) ads->ShowMrecBanner();
    }
}

}  // namespace game
