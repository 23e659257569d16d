// The prize wheel with four quarter sectors. In the menu it is the free spin (one every 23 hours,
// then another for a rewarded video); on the level scene's win screen it turns into the mega wheel
// with much larger prizes after its first spin. Where it stops follows from a random number of
// fast steps, a fixed braking run and a parity rule, so it always rests on a sector.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class FortuneWheel : public engine::Behaviour {
public:
    static inline engine::Ref<FortuneWheel> instance;  // the live wheel of the current scene
    using ObjectRef = engine::Ref<engine::GameObject>;

    /// One sector's prize.
    struct Prize {
        enum class Kind { Weapon, Coins, Diamonds };
        Kind kind = Kind::Coins;
        int amount = 0;  // coins or diamonds; unused for a weapon
    };
    static constexpr int kLayouts = 4;  // 0..2 the everyday wheels, 3 the mega wheel
    static constexpr int kMegaLayout = 3;
    using Layout = std::array<Prize, 4>;  // by sector: 0°, 90°, 180°, 270°
    /// The prize table; the scene sets it from its data and this is what it falls back on.
    static std::array<Layout, kLayouts> DefaultPrizes();

    std::array<Layout, kLayouts> prizes = DefaultPrizes();
    int randomvalue = 0;             // fast steps of the current spin
    float timeInterval = 0.05f;      // wait between fast steps
    int finalAngle = 0;              // after the fast steps, then at rest
    int totalCoins = 0;              // "TotalCoins" as read at the payout
    bool spin2x = false;             // the level scene's video spin
    int fortuneIndex = 0;            // current layout
    std::string scene;               // name of the scene the wheel lives in, taken at start

    ObjectRef spinBtn, spinAgainBtn, noThanksBtn, backBtn;
    ObjectRef title;                 // hidden before the mega wheel shows
    ObjectRef weaponWonPanel;        // announces a won weapon
    engine::Ref<engine::Image> weaponUnlocked;   // its picture
    std::vector<engine::Sprite> allWeapons;      // pictures of weapons 36..47, in order
    ObjectRef coinAnim, diamondAnim, parent;     // the reward animations (they play when shown)
    ObjectRef coinAnimPlace, diamondPlace;       // the ones shown by the last payout
    engine::Ref<engine::Image> fortuneWheel;     // shows the current layout picture
    std::array<engine::Sprite, kLayouts> fortune, blur2Wheel, blur3Wheel;  // sharp, light, strong blur
    std::array<ObjectRef, kLayouts> prizeFaces;  // each layout's prize marks, on the wheel; shown sharp only
    ObjectRef confetti, fireWork1, fireWork2;    // effects that play each time they are shown
    engine::Ref<engine::Animator> MegaSpinWheelAnim;  // bool "Mega" turns the panel into the mega wheel
    engine::AudioClip megaSpinClip;
    engine::Ref<engine::Text> coinText, diamondText;
    ObjectRef center;                            // the hub, scaled in at each spin
    ObjectRef pin;                               // the pointer; swings while the wheel turns
    ObjectRef allLights, yellowLight, pinkLight; // the bulbs (each bulb a child, in ring order)

    static constexpr int kFirstWeapon = 36;
    static constexpr int kLastWeapon = 47;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The spin button. In the menu it also uses up the free spin, even when a spin is running.
    void StartSpin();
    /// The level scene's spin-again: writes reward code 1 (the button asks for the video).
    void watchVideoChance();
    /// The completion of code 1: a video spin that closes the panel by itself.
    void RewardWatchvideoChance();
    /// The menu's spin-again: writes reward code 2 (the button asks for the video).
    void watchVideoMainMenu();
    /// The completion of code 2: one more spin.
    void CompleteMethodChace2();
    void CompleteMethod(bool completed, const std::string& advertiser);
    void CompleteMethodChance2(bool completed, const std::string& advertiser);
    /// Closes the level scene's spin panel and gives the stars back.
    void NoThanks();

    /// Whether a spin may start now.
    bool CanSpin() const { return canSpin_; }
    /// The wheel's angle in whole degrees, 0..359.
    int Angle() const { return angle_; }
    /// R × f as a 32-bit float, rounded to the nearest integer, ties to even.
    static int StepMark(int r, float f);

private:
    engine::Sequence SpinSequence();
    engine::Sequence PinSwing();
    engine::Sequence LightShow();
    void Turn(int degrees);
    enum class Picture { Sharp, Light, Strong };
    void ShowPicture(Picture p);
    void Payout();
    void WeaponPrize();
    void ShowCounters();
    // The scene is taken at start; a spin asked for before the wheel's first frame looks it up.
    std::string SceneName() const;
    bool InMenu() const { return SceneName() == "MainMenu"; }
    bool InLevel() const { return SceneName() == "Gameplay"; }

    bool canSpin_ = true;
    bool spinning_ = false;
    int angle_ = 0;
    engine::SequenceHandle pinSwing_{};
};

}  // namespace game
