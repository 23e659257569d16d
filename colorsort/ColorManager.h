// Runs a colour sort level: picks the level from the save and shows it, sets the background and
// the music, shows the first level's tutorial hints, answers the scene's buttons, shows the win
// panel with its two video offers, and makes the lids that mark each tube's top colour.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ColorManager : public engine::Behaviour {
public:
    static inline engine::Ref<ColorManager> instance;  // the live controller

    static constexpr int kCoinOffer = 18;      // "rewardValue" of the coin offer
    static constexpr int kDiamondOffer = 19;   // and of the diamond offer
    static constexpr int kOfferCoins = 200;    // the coin offer's payout
    static constexpr int kOfferDiamonds = 20;  // the diamond offer's payout

    /// A lid picture for one colour, named like the colour.
    struct LidSprite {
        std::string name;
        engine::Sprite sprite;
    };

    // Levels are templates, one per level in order of play; the level played is made from its
    // template when the scene starts, so a scene of fifty levels costs what one level costs.
    std::vector<engine::Prefab> allLevels;
    engine::Ref<engine::Transform> levelParent;   // where the level played is made
    engine::Ref<engine::GameObject> shownLevel;   // the level made from allLevels[level]

    engine::Ref<engine::GameObject> pausePanel, completePanel, shopPanel;
    engine::Ref<engine::Text> levelTxt, coinsTxt, diamondTxt;  // on the playing screen
    engine::Ref<engine::Text> win_TotalCoin, complete_Coins;   // coin total on the win panel
    engine::Ref<engine::Text> win_Coin;                        // coins won, on the win panel
    engine::Ref<engine::Text> complete_diamonds;               // diamond total on the win panel
    engine::Ref<engine::Button> coin2x_btn, diamond2x_btn;     // the win panel's offers
    engine::Ref<engine::GameObject> tut, hand1, hand2;         // tutorial frame and its two hands
    engine::Ref<engine::Image> bgImg;
    std::vector<engine::Sprite> allBgs;                        // by "SelectedBg"
    engine::Ref<engine::AudioSource> gpSource;
    engine::AudioClip gpClip;                                  // music
    engine::AudioClip completeClip;                            // win sound
    engine::AudioClip waterClip;                               // pour sound
    engine::AudioClip click;                                   // button click
    engine::Prefab lid;                                        // lid template (a hidden image)
    std::vector<LidSprite> allLids;                            // one per colour
    int level = 0;                                             // index into allLevels being played

    void Awake() override;
    void Start() override;

    /// The scene's commands: "pause", "resume", "home", "restart", "shop_on", "shop_off", "shop".
    void BtnAction(const std::string& i);
    void StopTut();
    void Hand1Off();
    /// Shows the win panel.
    void Complete();
    void Coins2x();
    void Diamonds2x();
    /// Completions of reward codes 18 and 19.
    void CoinComplete();
    void DiamondComplete();

    /// Makes a lid under `parent`, shown after `Time` seconds of real time.
    engine::GameObject* LidGenerator(engine::Transform* parent, float Time);
    /// The same lid made again in place: `lid` is moved under `parent` and set up as a new one
    /// would be, so a tube's lid can follow its top layer every frame without making objects.
    engine::GameObject* LidGenerator(engine::Transform* parent, float Time, engine::GameObject* reuse);

    /// Asks the advert gateway for a rewarded video (the offers only write their code).
    static void RequestVideo();

private:
    engine::Sequence ShowLid(engine::Ref<engine::GameObject> copy, float seconds);
    void PlaceLid(engine::GameObject* copy, engine::Transform* parent) const;
    void PlayClick();
};

}  // namespace game
