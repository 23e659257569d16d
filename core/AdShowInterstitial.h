// The moment before an interstitial: a full-screen notice for 0.8 s of real time, so the advert
// never lands on the player mid-tap, then the interstitial itself (and the MREC when asked). One
// lives for the whole run, across scene loads, next to the advert gateway.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class AdShowInterstitial : public engine::Behaviour {
public:
    static inline engine::Ref<AdShowInterstitial> instance;  // the live notice
    static constexpr float kNoticeSeconds = 0.8f;             // real time, so a paused game still gets its advert

    engine::Ref<engine::GameObject> adShowPanel;  // the full-screen notice, hidden until needed (set by the builder)

    /// The first one registers and stays for the run.
    void Awake() override;
    /// With an interstitial loaded: the notice, then the interstitial, then the MREC if `mrec`.
    /// Without one: only the MREC if `mrec`.
    void Show_Interstitial(bool mrec);

private:
    engine::Sequence NoticeThenAdvert(bool mrec);
};

}  // namespace game
