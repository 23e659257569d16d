// The controller of a fruit-slicing level: picks the level from the save, shows its level object,
// sets up the heads-up display for numbered and map levels, counts fruits, turns a win or a loss
// into its panel, sound and bookkeeping, and carries out the scene's button commands.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class WeaponsShootingController;

class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> instance;  // the live controller; set each time it is enabled

    // ---- per-level state
    int levelFruits = 0;       // fruit places of the level shown; read by the jug
    int fruitsRemaining = 0;   // fruits still to cut, shown in FruitsText
    std::array<int, 4> praiseShown{};  // praise messages shown this level, by tier (0: three fruits .. 3: six or more)

    // ---- scene references (set by the scene builder)
    engine::Ref<engine::GameObject> Levels, MapLevels;  // level sets; each child carries a LevelGenerator
    engine::Ref<engine::GameObject> GamePausePanel, GameFailPanel, GameCompletePanel, RateUsPanel,
        spiningWheelPanel, skipLvlPanel, heart_panel, starsOnComplete;
    engine::Ref<engine::Text> LevelNoText, FruitsText, TotalCoinsText, TotalCoins2Text, diamondText;
    engine::Ref<engine::Text> RewardTotalCoins, RewardEarnedCoins, coins, diamond;
    engine::Ref<engine::Slider> levelSlider;            // 0..5: place of the level in its block of five
    engine::Ref<engine::Image> TopScoreBar;             // header look of map levels
    engine::Sprite mapTop;
    engine::Ref<engine::GameObject> score_top, fruits_top, heart_top, heartTouch;
    std::vector<engine::Ref<engine::GameObject>> hearts_top;  // one icon per heart, at least 5
    engine::Ref<engine::Image> BGimage;                 // level background
    std::vector<engine::Sprite> bgs;                    // by "SelectedBg"
    engine::Sprite forest_bg, snow_bg, desert_bg;
    engine::Ref<engine::AudioSource> BgSource;
    std::vector<engine::AudioClip> gpMusic;             // at least one
    engine::Ref<engine::GameObject> Weapon;             // the launcher's weapon figure
    engine::Ref<engine::Animator> weaponAnimator;       // bools "super" and "gun"
    engine::Ref<engine::GameObject> superAbilityParticle, superParticle2, hot_bg, cold_bg;
    std::vector<engine::Ref<engine::GameObject>> superDots;  // at least 5
    std::vector<engine::Ref<engine::GameObject>> Messages;   // praise pop-ups
    std::vector<engine::AudioClip> msgSfx;                    // one per message
    engine::AudioClip GameCompleteClip, GameFailClip, ClickClip;  // an empty clip is skipped
    engine::Ref<engine::GameObject> toturial;           // first-level hint
    std::string storeLink;                              // the game's store page ("rateNow"), from the settings
    // A player who has not rated yet is asked over the complete panel of the numbered level shown
    // as rateUsFirst, then of every rateUsEvery-th level after it (0: never; 0 every: only once).
    int rateUsFirst = 0;
    int rateUsEvery = 0;

    // ---- payout and video-offer objects (filled in by the results panels)
    engine::Ref<engine::GameObject> CoinsAnimObject, Reward2XBtn, Reward2XDiamond, balloonbtn, rewardPannel,
        coinimg, moveToword, Nothanks, WatchVideoPanel;
    std::vector<engine::Ref<engine::GameObject>> rwdbtn, coinImg;
    std::vector<engine::Ref<engine::Text>> rewardtxt;
    engine::AudioClip balloonclip;
    int rwadcount = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// A blade cut `decrement` fruits.
    void FruitsRemaining(int decrement);
    /// The jug holds `FruitCutted` portions; the level is won when that is `levelFruits`.
    void UpdateFruits(int FruitCutted);
    /// A blade ended its flight without a cut.
    void CheckLevelFail(bool isFail);
    /// Shows a praise message (tier 0..3; the tier does not steer which one).
    void ShowMessage(int value);
    /// Starts the coin animation after a blade that cut something.
    void ShowCoinAnim();
    /// One command of the scene's buttons ("restart", "next", "home", "pause", "resume", ...).
    void BtnAction(const std::string& name);

    // ---- results and video offers. A request writes its reward code into "rewardValue" (the
    // same button then asks the advert gateway for a video); the payout runs only when the
    // gateway reports the video's reward, through the reward routes.
    void watchVideoChance();      // 3: the second chance
    void watchVideo2x();          // 4: double coins
    void watchVideoBallon();      // 5: three more balloon picks
    void WatchVideoToSkip();      // 12: skip the level
    void WatchVideoHearts();      // 13: refill the hearts
    void WatchDiamond();          // 14: twenty diamonds
    void RewardedVideoWatched();  // 3: the level goes on
    void Reward2X();              // 4: 200 more coins for the win
    void RewardedVideo();         // 5: the balloon picks open again
    void SkipLevelAfterVideo();   // 12: the loss count clears and the next level loads
    void FullHearts();            // 13: five hearts
    void RewardDiamond();         // 14: 20 diamonds
    /// The balloon: opens the balloon panel.
    void RewardPannel();
    /// Balloon pick `value` (an index of rwdbtn): 50 to 79 coins, at most three picks a renewal.
    void Rewardclick(int value);
    void NoThanks();
    void coinsOff();
    /// The second-chance panel's buttons: "watched" (the video paid) and "no" (the level is lost).
    void WatchVideoPanelBtnAction(const std::string& name);
    /// Whether the second chance was offered in this level (it is offered once, at the first
    /// losing miss, while the scene has its panel).
    bool secondChanceOffered() const { return secondChanceOffered_; }

    /// The enlarging kind's charged look: the glow, the animator at double speed and the weapon
    /// figure at 1.5 times its size as built — never more, however often it is turned on.
    void ChargedLook(bool on);

    /// Whether the level was already won or lost (the other outcome then does nothing).
    bool levelOver() const { return levelOver_; }

private:
    void GameComplete();
    void GameFail();
    void ShowPurse();                                 // the heads-up counters show the purse
    engine::Sequence WinSequence();
    engine::Sequence LossSequence();
    engine::Sequence HideMessage(int index);
    engine::Sequence CoinAnimSequence();
    engine::Sequence CoinFlight();
    engine::Sequence SecondChanceSequence();                    // the picked balloon's coin to moveToword
    void AdvanceLevel();                              // "next" and "shop1": the saved level index moves on
    bool RateUsDue(int shownLevel) const;             // the win of this numbered level asks for a rating
    WeaponsShootingController* Launcher() const;      // the live launcher of this scene, or nullptr
    bool levelOver_ = false;
    bool secondChanceOffered_ = false;
    bool secondChanceOpen_ = false;                   // offered and not yet answered
    bool weaponRestKnown_ = false;
    engine::Vector3 weaponRest_;                      // the weapon figure's scale as built
};

}  // namespace game
