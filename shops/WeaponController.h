// The weapon tab of the menu's shop: the collection grid with its frames, the stats view of the
// chosen weapon, the random unlocks of the five priced groups with their shuffle, the weapon
// packs, the video counter and the free coins. It also turns the chosen weapon into the five
// super-weapon flags the fruit-slicing levels read.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/sequence/Sequence.h"
#include "shops/WeaponData.h"

namespace engine {
class Button;
class Image;
class Scrollbar;
class Text;
}  // namespace engine

namespace game {

class WeaponController : public engine::Behaviour {
public:
    static inline engine::Ref<WeaponController> instance;  // the live weapon tab

    using ObjectRef = engine::Ref<engine::GameObject>;

    // Weapon index groups: [first, last] of each unlock panel's range.
    struct Range {
        int first, last;
    };
    static constexpr Range kPanelRange[6] = {{0, -1}, {1, 11}, {12, 23}, {24, 35}, {36, 47}, {48, 59}};
    static constexpr int kPanel1Coins = 1000;
    static constexpr int kPanel2Coins = 3000;
    static constexpr int kPanel5Diamonds = 250;
    static constexpr int kPackDiamonds = 1500;
    static constexpr int kVideoCoins = 300;
    static constexpr int kVideosToUnlock = 5;
    static constexpr int kShuffleRounds = 15;

    std::vector<engine::Ref<engine::Image>> weaponsUnselect;  // frame of each grid slot, by weapon index
    engine::Sprite weaponSelect, weaponUnselect;               // the chosen slot's frame, every other's
    std::vector<ObjectRef> allWeapons;                         // owned look of each slot, by weapon index
    engine::Ref<engine::Text> weapon3Text;                     // the video counter, "2/5"
    ObjectRef weapon3Buy;                                      // panel 3's unlock button, from five videos
    engine::Ref<engine::Text> coinText, diamondtext;           // the tab's counters
    std::vector<ObjectRef> weaponsForAnim, weaponsForAnim2, weaponsForAnim3, weaponsForAnim4, weaponsForAnim5;
    std::vector<WeaponData> weaponData;                        // by weapon index
    WeaponData noWeapon;                                       // name and stats of a locked slot
    engine::Ref<engine::Text> weaponName;                      // the stats view's name
    engine::Ref<engine::Image> weaponImg;                      // the stats view's picture
    engine::Ref<engine::Image> sharpnessVal, smothnessVal, metalicStrenghtVal, weaponGripVal;
    ObjectRef lockImg;                                         // lock mark over the stats view
    std::vector<engine::Sprite> allWeaponSprites;              // the unlock result's picture, by index
    engine::Ref<engine::Image> weaponWinImage;                 // the picture on the unlock result panel
    std::vector<ObjectRef> outerLine;                          // highlight of each slot, by index
    ObjectRef weaponBuyCompletePanel;                          // the unlock result panel
    engine::AudioClip weaponBuyClip;                           // sound of an unlock
    std::vector<int> m_superweapons, three_sWeapons, gun_weapons, hot_sWeapons, cold_sWeapons;
    ObjectRef pack1, pack2, pack3;                             // the three pack offers
    engine::Ref<engine::Scrollbar> slider;                     // the carousel's position, 0..1
    std::vector<ObjectRef> dots, titles, buy_btns;             // per carousel page
    std::array<engine::Ref<engine::Button>, 5> buyBtn;         // unlock buttons of panels 1..5
    int currentWeapon = 0;                                     // the weapon in the stats view
    bool firstTimeUnlock = false;                              // a shuffle ended and no unlock since

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// A grid slot: choose weapon ID (-1: no weapon chosen, the locked look of weapon 0).
    void ButtonUpdate(int ID);
    /// A locked slot: shows weapon wpn's picture with the locked name and stats.
    void ShowlockedWeaponData(int wpn);
    /// Unlock buttons 1 to 5: starts the random unlock of that panel.
    void UnlockRandomWeapon(int panel);
    void Buy1Pack();
    void Buy2Pack();
    void Buy3Pack();
    /// The carousel moved: light its page's dot, title and buy button.
    void SliderUpdate();
    /// Writes reward code 6; the same control asks for the video.
    void watchVideoChance();
    /// The completion of code 6: one more video toward panel 3.
    void CompleteMethodChance();
    /// Writes reward code 7; the same control asks for the video.
    void VideoChanceCoins();
    /// The completion of code 7: 300 coins.
    void CompleteMethodCoins();

    /// Writes the five super-weapon flags for the chosen weapon ("SelectedWeapon").
    void CheckSuperWeapon();
    /// The panel whose range holds `weapon` (1..5), or 0.
    static int PanelOf(int weapon);
    /// Whether weapon `weapon` is owned ("UnlockWeapon" + index holds 1); the wheel, the daily
    /// treasure and the achievements ask the collection the same way.
    static bool Owned(int weapon);
    /// Writes weapon `weapon` owned.
    static void Own(int weapon);
    /// The stats view's scale for `weapon`: the pack pages 5 and 6 draw small.
    static float DisplayScale(int weapon);
    /// Puts the chosen weapon's picture in the stats view at the size it shows, at once. The shop's
    /// builder calls it, so the art its hidden tab asks for ahead is the art the tab opens on.
    void ShowChosenPicture();

private:
    engine::Sequence UnlockWeapon(int panel);
    engine::Sequence FadeAnimatio();
    void UpdateWeapon();
    void UpdateDisplayData();
    void UpdateTouchWeapons();
    void RescaleAllWeapons();
    void ShowTreasue();
    void HideTreasure();
    void ShowPicture(const engine::Sprite& sprite, int weapon);
    void ShowBars(const WeaponData& r);
    void SetVideoText(int count);
    void EnableBuy(int panel, bool on);
    void BuyPack(int pack, const ObjectRef& offer, bool charge);
    /// Whether the price of `panel` can be paid now (the check before a shuffle).
    bool CanPay(int panel) const;
    /// Takes the price of `panel` from the purse; false (nothing taken) when it is short now.
    bool Pay(int panel);
    void RefuseUnlock(int panel);
    const WeaponData& Record(int weapon) const;
    const std::vector<ObjectRef>* AnimRow(int row) const;

    std::array<bool, 6> unlocking_{};   // a panel's unlock is under way (its button disabled by it)
    int shownCoins_ = -1, shownDiamonds_ = -1;
};

}  // namespace game
