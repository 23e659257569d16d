/*
 * Turns a prize wheel in whole degrees and pays by the angle at which it rests. Its centre is
 * SpinSequence, a timed sequence of fast steps, braking and creeping that ends on a multiple of
 * 90, after which Payout reads the prize from the current layout. angle_ is the true position and
 * the picture follows it, while fortuneIndex selects both the pictures and the prizes. StartSpin
 * and the video completions start the sequence; PinSwing runs beside it until the payout, and
 * LightShow runs on its own from OnEnable.
 */
#include "menu/FortuneWheel.h"

#include <cmath>

#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/TimeStamp.h"
#include "shops/WeaponController.h"
#include "slicing/GameManager.h"

namespace game {

using engine::Prefs;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// An effect object plays each time it is shown.
void Replay(const engine::Ref<engine::GameObject>& go) {
    if (!go) return;
    // An object that is already active has to go off first, or switching it on would not count as
    // showing it again.
    go->SetActive(false);
    go->SetActive(true);
}

// Takes a pointer to member so that the clip is read from the sound manager only after the manager
// is known to exist.
void Sound(const engine::AudioClip SoundManager::*clip) {
    if (SoundManager* s = SoundManager::instance.get()) s->PlayGeneraClip(s->*clip);
}

// Two fast steps make a quarter turn, so from a sector the fast phase ends either on a sector or
// exactly halfway between two.
constexpr int kFastStep = 45;      // degrees per fast step
constexpr int kBrakeStep = 15;     // twelve of them: half a turn
constexpr int kBrakeSteps = 12;
constexpr int kCreepStep = 3;
constexpr float kStepWait = 0.1f;  // braking and creeping
constexpr float kPinSwing = 10;    // degrees either way

}  // namespace

std::array<FortuneWheel::Layout, FortuneWheel::kLayouts> FortuneWheel::DefaultPrizes() {
    using K = Prize::Kind;
    // Entries stand in order of rest angle, 0, 90, 180 and 270, because Payout indexes them by
    // angle / 90. The weapon's amount is 0 since WeaponPrize draws the weapon itself.
    auto layout = [](int coins90, int diamonds180, int coins270) {
        return Layout{Prize{K::Weapon, 0}, Prize{K::Coins, coins90}, Prize{K::Diamonds, diamonds180}, Prize{K::Coins, coins270}};
    };
    return {layout(150, 5, 300), layout(250, 8, 150), layout(350, 10, 500), layout(1500, 50, 3000)};
}

int FortuneWheel::StepMark(int r, float f) {
    // The rounding matters at halves: 30 * 0.15f is exactly 4.5 as a 32-bit float, and nearbyint
    // takes it to the even 4 in the default rounding mode. In wider precision the product lies
    // just above 4.5 and would give 5.
    volatile float product = static_cast<float>(r) * f;  // kept a 32-bit float, as the steps count it
    return static_cast<int>(std::nearbyint(product));
}

void FortuneWheel::Start() {
    engine::Scene* s = gameObject()->scene();
    scene = s ? s->name() : std::string();
    instance = SelfRef<FortuneWheel>();
    totalCoins = Wallet::Coins();
    // Draws layout 0, 1 or 2; the fourth layout is outside this range.
    fortuneIndex = engine::Random::Range(0, 3);
    ShowPicture(Picture::Sharp);
}

void FortuneWheel::OnEnable() { StartSequence(LightShow()); }

void FortuneWheel::OnDisable() {
    // Its sequences end with it: a spin cut short by a closed panel leaves the wheel free again.
    spinning_ = false;
    canSpin_ = true;
}

// Refreshed each update, so balance changes made elsewhere in the game show up without a call to
// the wheel.
void FortuneWheel::Update() { ShowCounters(); }

void FortuneWheel::ShowCounters() {
    if (coinText) coinText->text = std::to_string(Wallet::Coins());
    if (diamondText) diamondText->text = std::to_string(Wallet::Diamonds());
}

std::string FortuneWheel::SceneName() const {
    // The name is stored by Start; before that, it is looked up from the object's scene.
    if (!scene.empty()) return scene;
    engine::Scene* s = gameObject()->scene();
    return s ? s->name() : std::string();
}

void FortuneWheel::StartSpin() {
    if (canSpin_) StartSequence(SpinSequence());
    if (InMenu()) {
        if (TimeStamp::Instance) TimeStamp::Instance->FreeSpinused();
        Show(backBtn, false);
    }
}

void FortuneWheel::watchVideoChance() { Prefs::SetInt(keys::rewardValue, 1); }

void FortuneWheel::RewardWatchvideoChance() {
    StartSequence(SpinSequence());
    Show(spinAgainBtn, false);
    Show(noThanksBtn, false);
    // Setting this after the sequence has started is in time, because SpinSequence reads it only
    // after the payout.
    spin2x = true;
}

void FortuneWheel::watchVideoMainMenu() { Prefs::SetInt(keys::rewardValue, 2); }

void FortuneWheel::CompleteMethodChace2() { StartSequence(SpinSequence()); }

void FortuneWheel::CompleteMethod(bool completed, const std::string& advertiser) {
    engine::Log("Closed rewarded from: ", advertiser, " -> Completed ", completed ? "True" : "False");
    // A video closed early gives no spin.
    if (completed) RewardWatchvideoChance();
}

void FortuneWheel::CompleteMethodChance2(bool completed, const std::string& advertiser) {
    engine::Log("Closed rewarded from: ", advertiser, " -> Completed ", completed ? "True" : "False");
    if (completed) StartSequence(SpinSequence());
}

void FortuneWheel::NoThanks() {
    GameManager* gm = GameManager::instance.get();
    // Without a GameManager there is no level panel to close, so the call does nothing.
    if (!gm) return;
    Show(gm->spiningWheelPanel, false);
    Show(gm->starsOnComplete, true);
}

void FortuneWheel::Turn(int degrees) {
    // Keeps the angle in 0 to 359 for turns in either direction: 350 + 45 becomes 35, and 0 - 15
    // becomes 345. Whole degrees add no rounding error, which the exact tests on 0 and 90 rely on.
    angle_ = ((angle_ + degrees) % 360 + 360) % 360;
    if (fortuneWheel) fortuneWheel->transform()->localEulerAngles.z = static_cast<float>(angle_);
}

void FortuneWheel::ShowPicture(Picture p) {
    // The index is a member that can be set from outside this method, so it is checked before it
    // picks from the picture arrays.
    if (fortuneIndex < 0 || fortuneIndex >= kLayouts) return;
    const size_t i = static_cast<size_t>(fortuneIndex);
    if (fortuneWheel) {
        fortuneWheel->sprite = p == Picture::Sharp ? fortune[i] : p == Picture::Light ? blur2Wheel[i] : blur3Wheel[i];
        // The pictures a spin of this layout turns to are made while the wheel waits for it.
        fortuneWheel->alternates.assign(fortune.begin(), fortune.end());
        fortuneWheel->alternates.push_back(blur2Wheel[i]);
        fortuneWheel->alternates.push_back(blur3Wheel[i]);
    }
    // The prize marks are part of the sharp picture; a turning wheel smears them away.
    for (size_t k = 0; k < prizeFaces.size(); ++k) Show(prizeFaces[k], p == Picture::Sharp && k == i);
}

engine::Sequence FortuneWheel::SpinSequence() {
    // 1. Start.
    canSpin_ = false;
    spinning_ = true;
    // Ends a swing left from an earlier spin, so that two loops do not pull the same pin.
    if (pinSwing_) StopSequence(pinSwing_);
    pinSwing_ = StartSequence(PinSwing());
    // Between 30 and 49 fast steps. The count alone settles where the fast phase ends: from 0, 37
    // steps make 1665 degrees, which is 225 on the wheel.
    const int r = engine::Random::Range(30, 50);
    randomvalue = r;
    timeInterval = 0.05f;
    Show(spinBtn, false);
    Show(noThanksBtn, false);  // the panel stays until the prize is paid
    // The spin again comes back after the payout. Left up during a video spin of the menu, a
    // second video could start a spin that turns the same wheel at the same time as this one.
    Show(spinAgainBtn, false);
    Sound(&SoundManager::spinWheelClip);
    if (center) {
        center->transform()->localScale = {0.6f, 0.6f, 0.6f};
        engine::Tween::Scale(center->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack);
    }
    co_await engine::Wait(0.5f);

    // 2. Fast steps, blurring as the wheel speeds up and sharpening as it slows.
    const int t15 = StepMark(r, 0.15f), t70 = StepMark(r, 0.7f), t95 = StepMark(r, 0.95f);
    // With r = 40 the marks are 6, 28 and 38: steps 0 to 6 show the light blur, 7 to 28 the strong
    // one, 29 to 38 the light one again at 0.07 s, and step 39 the sharp picture at 0.1 s. Several
    // ShowPicture calls may run in one step; there is no wait between them, so the last one
    // decides what is seen.
    for (int k = 0; k < r; ++k) {
        Turn(kFastStep);
        ShowPicture(Picture::Light);
        if (k > t15) ShowPicture(Picture::Strong);
        if (k > t70) {
            ShowPicture(Picture::Light);
            timeInterval = 0.07f;
        }
        if (k > t95) {
            ShowPicture(Picture::Sharp);
            timeInterval = 0.1f;
            co_await engine::Wait(0.1f);
        } else {
            co_await engine::Wait(timeInterval);
        }
    }
    finalAngle = angle_;

    // 3. Braking: half a turn.
    ShowPicture(Picture::Sharp);
    // Kept from before the braking, as the creep length below is chosen from it.
    const int a0 = angle_;
    for (int i = 0; i < kBrakeSteps; ++i) {
        Turn(kBrakeStep);
        co_await engine::Wait(kStepWait);
    }

    // 4. Creeping onto a sector: an eighth or a quarter turn by the parity of where braking began.
    const int creeps = (a0 / kFastStep) % 2 == 1 ? 15 : 30;
    // Fifteen steps of 3 degrees make 45, thirty make 90. From a0 = 225, five eighths and so odd,
    // braking leads to 45 and the short creep to 90. From a0 = 270, six eighths and so even,
    // braking leads to 90 and the long creep to 180. Both end on a sector, which Payout needs.
    for (int i = 0; i < creeps; ++i) {
        Turn(kCreepStep);
        co_await engine::Wait(kStepWait);
    }

    // 5. Landing: the weapon sector holds one time in three, else the wheel creeps on to 90°.
    if (angle_ == 0 && engine::Random::Range(0, 3) != 0) {
        // Thirty steps of 3 degrees are a full quarter, so the wheel rests on a sector again; a
        // different count would leave it where nothing is paid.
        for (int i = 0; i < 30; ++i) {
            Turn(kCreepStep);
            co_await engine::Wait(kStepWait);
        }
    }
    finalAngle = angle_;

    // 6. Payout.
    Payout();

    // 7. After the payout.
    bool mega = false;
    // Three ways on: a spin from the spin-again video just waits and later closes the panel, a
    // first spin in a level leads to the mega wheel, and one elsewhere offers the spin again.
    if (spin2x) {
        co_await engine::Wait(2);
    } else if (InLevel()) {
        Show(title, false);
        co_await engine::Wait(1);
        mega = true;
    } else {
        Show(spinAgainBtn, true);
        co_await engine::Wait(2);
    }

    // 8. The mega wheel (level scene only).
    if (mega) {
        if (MegaSpinWheelAnim) MegaSpinWheelAnim->SetBool("Mega", true);
        co_await engine::Wait(0.3f);
        if (SoundManager::instance) SoundManager::instance->PlayGeneraClip(megaSpinClip);
        Replay(fireWork1);
        Replay(fireWork2);
        // Must come after the payout, which reads fortuneIndex for the spin just finished. From
        // here on the pictures and the next payout follow the mega layout.
        fortuneIndex = kMegaLayout;
        ShowPicture(Picture::Sharp);
        Show(spinAgainBtn, true);
        co_await engine::Wait(2);
    }

    // 9. Cool-down.
    canSpin_ = true;
    co_await engine::Wait(1);

    // 10.
    Show(weaponWonPanel, false);
    // Payout points these two at the effect it played; one that was not set is ignored by Show.
    Show(diamondPlace, false);
    Show(coinAnimPlace, false);
    Show(noThanksBtn, true);
    Show(backBtn, true);
    spinning_ = false;
    // Comes last, so the won prize has been on show before the level's wheel panel closes and the
    // stars appear.
    if (spin2x) NoThanks();
}

void FortuneWheel::Payout() {
    totalCoins = Wallet::Coins();
    if (pin) {
        // The running swing tween is removed first, or it would work against the half-second
        // return to upright.
        engine::Tween::Kill(pin->transform());
        engine::Tween::LocalRotate(pin->transform(), 0.f, 0.5f);
    }
    if (pinSwing_) StopSequence(pinSwing_);
    // Clearing the handle keeps the next spin from stopping a sequence that has already ended.
    pinSwing_ = {};

    const int sector = angle_ / 90;
    // Guards both indexes: the layout must exist, and the angle must be an exact quarter. 270
    // gives sector 3, while 45 would be cut to sector 0 and pay the wrong prize.
    if (fortuneIndex >= 0 && fortuneIndex < kLayouts && angle_ % 90 == 0) {
        const Prize& prize = prizes[static_cast<size_t>(fortuneIndex)][static_cast<size_t>(sector)];
        if (prize.kind == Prize::Kind::Coins) {
            Wallet::AddCoins(prize.amount);
            Sound(&SoundManager::cashClip);
            // Remembered so that the end of SpinSequence can hide the effect again.
            coinAnimPlace = coinAnim;
            Replay(coinAnim);
        } else if (prize.kind == Prize::Kind::Diamonds) {
            Wallet::AddDiamonds(prize.amount);
            diamondPlace = diamondAnim;
            Replay(diamondAnim);
        } else {
            WeaponPrize();
        }
    } else {
        engine::LogWarning("Fortune wheel came to rest at ", angle_, " degrees, off every sector; nothing paid");
    }
    totalCoins = Wallet::Coins();
    if (InLevel()) {
        // The level keeps its own balance texts, which are brought up to date here.
        if (GameManager* gm = GameManager::instance.get()) {
            if (gm->coins) gm->coins->text = std::to_string(Wallet::Coins());
            if (gm->diamond) gm->diamond->text = std::to_string(Wallet::Diamonds());
        }
    }
    // Counts finished spins, with or without a win; the tryYourLuck achievement reads this
    // counter.
    Prefs::AddInt(keys::SpinCount, 1);  // a tampered count at the 32-bit limit stays there
    Replay(confetti);
}

void FortuneWheel::WeaponPrize() {
    bool anyLocked = false;
    // Looks for at least one weapon still locked. The draw below repeats until it hits one, so
    // with the whole group owned it would loop forever.
    for (int w = kFirstWeapon; w <= kLastWeapon && !anyLocked; ++w) anyLocked = !WeaponController::Owned(w);
    if (!anyLocked) return;  // the whole group is owned: nothing to win
    // The upper bound is left out of the draw, hence the + 1 to include kLastWeapon.
    int n = engine::Random::Range(kFirstWeapon, kLastWeapon + 1);
    while (WeaponController::Owned(n)) n = engine::Random::Range(kFirstWeapon, kLastWeapon + 1);
    WeaponController::Own(n);
    const size_t picture = static_cast<size_t>(n - kFirstWeapon);
    // Pictures are in weapon order from kFirstWeapon. If the list is too short the old picture
    // stays, but the weapon is owned already.
    if (weaponUnlocked && picture < allWeapons.size()) weaponUnlocked->sprite = allWeapons[picture];
    Show(weaponWonPanel, true);
    Sound(&SoundManager::achivementClip);
}

// Swings until it is stopped from outside, as Payout does. The tween and the wait both last 0.5 s,
// so one swing ends as the next begins.
engine::Sequence FortuneWheel::PinSwing() {
    for (;;) {
        if (!pin) co_return;
        engine::Tween::LocalRotate(pin->transform(), -kPinSwing, 0.5f).SetEase(engine::Ease::InOutSine);
        co_await engine::Wait(0.5f);
        // Checked again because the pin may have gone during the wait.
        if (!pin) co_return;
        engine::Tween::LocalRotate(pin->transform(), kPinSwing, 0.5f).SetEase(engine::Ease::InOutSine);
        co_await engine::Wait(0.5f);
    }
}

engine::Sequence FortuneWheel::LightShow() {
    // Collects the child objects once, before the loop; bulbs added later do not join the show.
    auto bulbs = [](const ObjectRef& group) {
        std::vector<ObjectRef> out;
        if (group)
            for (engine::Transform* c : group->transform()->children()) out.emplace_back(c->gameObject());
        return out;
    };
    auto set = [](const std::vector<ObjectRef>& list, size_t i, bool on) {
        // Loops run over the number of yellow bulbs, so an index past a shorter pink list is
        // skipped.
        if (i < list.size()) Show(list[i], on);
    };
    const std::vector<ObjectRef> yellow = bulbs(yellowLight), pink = bulbs(pinkLight);
    const size_t n = yellow.size();
    // Without yellow bulbs there is nothing to run along, so the show ends before its endless
    // loop.
    if (n == 0) co_return;
    for (;;) {
        for (int round = 0; round < 2; ++round) {  // steps 1 to 3, then step 4 (as step 1)
            for (size_t i = 0; i < n; ++i) {
                set(yellow, i, true);
                co_await engine::Wait(0.05f);
                set(pink, i, true);
                co_await engine::Wait(0.05f);
            }
            co_await engine::Wait(0.5f);
            // The second round stops after lighting the bulbs, so the alternating part below
            // starts with them lit.
            if (round == 1) break;
            // Blinks the common parent, which leaves each bulb's own state as it was.
            for (int b = 0; b < 5; ++b) {
                Show(allLights, false);
                co_await engine::Wait(0.1f);
                Show(allLights, true);
                co_await engine::Wait(0.1f);
            }
            co_await engine::Wait(0.5f);
            // Counts down from n - 1 to 0; testing before the decrement keeps the unsigned index
            // from wrapping inside the body.
            for (size_t i = n; i-- > 0;) {
                set(yellow, i, false);
                co_await engine::Wait(0.05f);
                set(pink, i, false);
                co_await engine::Wait(0.05f);
            }
            co_await engine::Wait(0.5f);
        }
        // Switches whole groups in turn and ends with pink on and yellow off, which is why yellow
        // is shown again afterwards.
        for (int b = 0; b < 5; ++b) {
            Show(yellowLight, true);
            Show(pinkLight, false);
            co_await engine::Wait(0.2f);
            Show(pinkLight, true);
            Show(yellowLight, false);
            co_await engine::Wait(0.2f);
        }
        Show(yellowLight, true);
        co_await engine::Wait(1);
        // Puts the bulbs out one by one from the front, so the next pass starts from a dark ring.
        for (size_t i = 0; i < n; ++i) {
            set(yellow, i, false);
            co_await engine::Wait(0.03f);
            set(pink, i, false);
            co_await engine::Wait(0.03f);
        }
    }
}

}  // namespace game
