// The daily reward panel of the menu: a free reward and a row of four video slots (coins,
// diamonds, more diamonds, a treasure), renewed 12 hours and 10 seconds after its last renewal,
// with the time left on show.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/services/DateTime.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Daily_Reward : public engine::Behaviour {
public:
    static inline engine::Ref<Daily_Reward> instance;  // the live panel
    using ObjectRef = engine::Ref<engine::GameObject>;
    static constexpr int kSlots = 4;

    engine::Ref<engine::Text> dailyText;                       // time left until the offer renews
    std::array<ObjectRef, kSlots> allReward;                   // what each slot pays
    std::array<ObjectRef, kSlots> claim;                       // claim button after the slot's video
    std::array<ObjectRef, kSlots> locks;                       // cover of a claimed slot
    std::array<engine::Ref<engine::Button>, kSlots> reward_btn;  // asks for the slot's video
    engine::TimeSpan totalTime{12, 0, 10};
    ObjectRef treasure;                                        // the treasure panel
    engine::Ref<engine::Image> treasure_Item;                  // the picture of its prize
    std::vector<engine::Sprite> treasure_wpn;                  // entry c: weapon 12 + c
    engine::Sprite treasure_coin, treasure_diamond;
    engine::AudioClip weaponBuyClip, clap;
    ObjectRef freeClaimed;                                     // covers the free reward once taken
    ObjectRef coin_anim, gem_anim;
    engine::Ref<engine::Text> cointxt, diamondTxt;
    engine::Ref<engine::Text> treasureText;                    // what the treasure gave, under its picture

    static constexpr int kFreeCoins = 100;
    static constexpr int kSlot0Coins = 300;
    static constexpr int kSlot1Diamonds = 50;
    static constexpr int kSlot2Diamonds = 100;
    static constexpr int kTreasureCoins = 500;
    static constexpr int kTreasureDiamonds = 150;
    static constexpr int kFirstTreasureWeapon = 12;

    void OnEnable() override { instance = SelfRef<Daily_Reward>(); }
    void Start() override;
    void Update() override;

    void FreeReward();
    /// Slot `val`'s button: writes reward code 15 and the slot; the same button asks for the video.
    void WatchVideo(int val);
    /// The completion of code 15: the slot whose video was asked last becomes claimable.
    void CompleteMethod();
    void VideoReward(int val);
    /// Slot `val`'s claim button: pays it.
    void CompleteVideo(int val);
    void Start_Reward();
    void CalculateTime();

private:
    void Treasure();
    void RefreshCounters();
    void OffAnim();
    void Play(const engine::AudioClip& clip);
};

}  // namespace game
