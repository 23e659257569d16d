#include "slicing/GameManager.h"

#include <algorithm>
#include <string>

#include "core/Haptics.h"
#include "core/SaveKeys.h"
#include "core/SoundManager.h"
#include "core/SuperKind.h"
#include "core/Wallet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Saturating.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Clock.h"
#include "engine/services/Culture.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "menu/MainMenuController.h"
#include "slicing/BonusLevelController.h"
#include "slicing/LevelGenerator.h"
#include "slicing/WeaponsShootingController.h"

namespace game {

using engine::Prefs;

namespace {

constexpr int kWinCoins = 200;        // what every won level pays
constexpr int kLastMapLevel = 59;     // the map has 60 levels, zero-based
constexpr int kFullHearts = 5;
constexpr float kMissSeen = 0.6f;     // seconds between a losing miss and the second-chance offer
constexpr int kVideoDiamonds = 20;    // the diamonds offer of the complete panel
constexpr int kBalloonPicks = 3;      // picks a balloon panel allows before a renewal
constexpr int kBalloonLeast = 50;     // coins of one pick, both ends included
constexpr int kBalloonMost = 79;
constexpr float kRateUsAfter = 1.2f;  // seconds the complete panel shows before a rating is asked

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

void PlayClip(const engine::AudioClip& clip) {
    if (SoundManager::instance) SoundManager::instance->PlayGeneraClip(clip);
}

bool MapMode() { return Prefs::GetInt(keys::Map, 0) == 1; }

// The menu scene loads by name; until it is part of the build the first scene of the list stands
// in for it, so "home" and "shop" never leave the player on a dead button.
void LoadMenu() {
    auto& manager = engine::Engine::current().sceneManager();
    if (manager.Has("MainMenu")) engine::SceneManager::LoadScene("MainMenu");
    else engine::SceneManager::LoadScene(0);
}

void ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

// The hearts row shows one icon per heart left; none at zero or below.
void ShowHearts(const std::vector<engine::Ref<engine::GameObject>>& icons, int hearts) {
    for (auto& h : icons) Show(h, false);
    for (int i = 0; i < hearts && i < static_cast<int>(icons.size()); ++i) Show(icons[static_cast<size_t>(i)], true);
}

}  // namespace

void GameManager::OnEnable() {
    engine::Time::timeScale = 1;
    instance = SelfRef<GameManager>();

    if (BgSource && !gpMusic.empty()) {
        BgSource->clip = gpMusic[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(gpMusic.size())))];
        BgSource->loop = true;
        if (Prefs::GetInt(keys::Music, 1) == 1) BgSource->Play();
    }

    if (BGimage && !bgs.empty()) {
        int bg = Prefs::GetInt(keys::SelectedBg, 0);
        if (bg < 0 || bg >= static_cast<int>(bgs.size())) {
            // A theme we do not have (an old or edited save): show the first rather than nothing.
            engine::LogWarning("SelectedBg ", bg, " names no background (0 to ", bgs.size() - 1, "); showing 0");
            bg = 0;
        }
        BGimage->sprite = bgs[static_cast<size_t>(bg)];
    }

    if (MapMode()) {
        // Tested in this order on purpose: the last test that holds wins, so 0-20 are forest,
        // 21-40 snow, 41-60 desert, and anything above keeps the theme chosen in the shop.
        int mapLevel = Prefs::GetInt(keys::MapLevel, 0);
        if (BGimage) {
            if (mapLevel <= 60) BGimage->sprite = desert_bg;
            if (mapLevel <= 40) BGimage->sprite = snow_bg;
            if (mapLevel <= 20) BGimage->sprite = forest_bg;
        }
        if (TopScoreBar) TopScoreBar->sprite = mapTop;
        Show(score_top, false);
        Show(fruits_top, false);
        Show(heart_top, true);
        Show(heartTouch, true);
        if (levelSlider) levelSlider->gameObject()->SetActive(false);
        ShowHearts(hearts_top, Prefs::GetInt(keys::Heart, kFullHearts));
    }

    if (Prefs::GetInt(keys::Toturial, 0) == 0) {
        Show(toturial, true);
        Prefs::SetInt(keys::Toturial, 1);
    }

    if (Prefs::GetInt(keys::Continuos_Fail, 0) >= 3) Show(skipLvlPanel, true);

    int points = Prefs::GetInt(keys::CurrentSuperPoints, 0);
    for (int i = 0; i < points && i < static_cast<int>(superDots.size()); ++i) Show(superDots[static_cast<size_t>(i)], true);

    if (points >= 5) {
        // Only the first kind that holds gets its charged look, even for a weapon of several kinds.
        switch (SelectedSuper()) {
            case SuperKind::M: ChargedLook(true); break;
            case SuperKind::T:
                Show(superParticle2, true);
                if (WeaponsShootingController* launcher = Launcher()) {
                    Show(launcher->weapon2, true);
                    Show(launcher->weapon3, true);
                }
                break;
            case SuperKind::G:
                if (weaponAnimator) weaponAnimator->SetBool("gun", true);
                break;
            case SuperKind::Hot: Show(hot_bg, false); break;
            case SuperKind::Cold: Show(cold_bg, false); break;
            case SuperKind::None: break;
        }
    }
}

void GameManager::ChargedLook(bool on) {
    Show(superAbilityParticle, on);
    if (weaponAnimator) weaponAnimator->speed = on ? 2.f : 1.f;
    if (Weapon) {
        if (!weaponRestKnown_) {
            weaponRest_ = Weapon->transform()->localScale;
            weaponRestKnown_ = true;
        }
        Weapon->transform()->localScale = on ? weaponRest_ * 1.5f : weaponRest_;
    }
}

void GameManager::Start() {
    bool map = MapMode();
    engine::Ref<engine::GameObject> set = map ? MapLevels : Levels;
    int index = Prefs::GetInt(map ? keys::MapLevel : keys::LevelNo, 0);
    if (index < 0) {
        engine::LogWarning(map ? "MapLevel " : "LevelNo ", index, " is below zero; playing the first level");
        index = 0;
        Prefs::SetInt(map ? keys::MapLevel : keys::LevelNo, index);
    }

    levelFruits = 0;
    if (set && set->transform()->childCount() > 0) {
        engine::Transform* child = set->transform()->GetChild(index % set->transform()->childCount());
        child->gameObject()->SetActive(true);
        if (auto* gen = child->gameObject()->GetComponent<LevelGenerator>())
            levelFruits = static_cast<int>(gen->InitializePoints.size());
        else
            engine::LogWarning("Level object ", child->gameObject()->name, " has no LevelGenerator");
    } else {
        engine::LogWarning(map ? "MapLevels" : "Levels", " holds no level objects");
    }

    SetText(LevelNoText, engine::SaturatingAdd(index, 1));
    SetText(FruitsText, levelFruits);
    fruitsRemaining = levelFruits;
    if (!map && levelSlider) levelSlider->SetValue(static_cast<float>(index % 5));
    ShowPurse();
    // The counters follow the purse: one notice a frame, no polling of the save.
    Wallet::Listen(this, [this](const Wallet::Change&) { ShowPurse(); });
}

void GameManager::ShowPurse() {
    SetText(TotalCoinsText, Wallet::Coins());
    SetText(TotalCoins2Text, Wallet::Coins());
    SetText(diamondText, Wallet::Diamonds());
}

void GameManager::Update() {
    if (weaponAnimator) {
        if (SuperFlag(SuperKind::M)) weaponAnimator->SetBool("super", true);
        else if (SuperFlag(SuperKind::G)) weaponAnimator->SetBool("gun", true);
    }
}

void GameManager::FruitsRemaining(int decrement) {
    fruitsRemaining -= decrement;
    SetText(FruitsText, fruitsRemaining);
}

void GameManager::UpdateFruits(int FruitCutted) {
    if (FruitCutted == levelFruits) GameComplete();
}

void GameManager::CheckLevelFail(bool isFail) {
    // A blade that runs out after the level is decided changes nothing, not even the fail sound.
    if (!isFail || levelOver_) return;
    // The bonus level cannot be lost: a blade that meets no fruit just ends at the stopper, and
    // only the bonus's own completion ends the level.
    if (BonusLevelController::Instance) return;
    if (GameFailClip) PlayClip(GameFailClip);
    // The first losing miss of a level offers a second chance, with the level held still; the
    // loss is counted by its "no", and not at all when the video pays. A second miss just loses.
    if (WatchVideoPanel && !secondChanceOffered_) {
        secondChanceOffered_ = true;
        secondChanceOpen_ = true;
        WeaponsShootingController::canShoot = false;
        StartSequence(SecondChanceSequence());
        return;
    }
    if (secondChanceOpen_) return;  // another blade of the same moment: the offer stands for both
    GameFail();
}

void GameManager::ShowMessage(int value) {
    if (value >= 0 && value < static_cast<int>(praiseShown.size())) praiseShown[static_cast<size_t>(value)] += 1;
    if (Messages.empty()) return;
    int index = engine::Random::Range(0, static_cast<int>(Messages.size()));
    Show(Messages[static_cast<size_t>(index)], true);
    if (index < static_cast<int>(msgSfx.size())) PlayClip(msgSfx[static_cast<size_t>(index)]);
    StartSequence(HideMessage(index));
}

void GameManager::ShowCoinAnim() { StartSequence(CoinAnimSequence()); }

void GameManager::GameComplete() {
    // A level ends once: a win after a loss (a late portion) is ignored, and so is a second win.
    if (levelOver_) return;
    levelOver_ = true;
    SetText(diamond, Wallet::Diamonds());
    SetText(coins, Wallet::Coins());
    StartSequence(WinSequence());
    Prefs::SetInt(keys::Continuos_Fail, 0);
}

void GameManager::GameFail() {
    // ... and a loss after a win (a blade still in flight) takes no heart and opens no panel.
    if (levelOver_) return;
    levelOver_ = true;
    StartSequence(LossSequence());
    Prefs::AddInt(keys::Continuos_Fail, 1);
}

engine::Sequence GameManager::WinSequence() {
    WeaponsShootingController::canShoot = false;
    if (SoundManager::instance) SoundManager::instance->CheerSound("Good");
    co_await engine::Wait(0.5f);

    if (GameCompleteClip) PlayClip(GameCompleteClip);
    co_await engine::Wait(0.5f);

    Show(GameCompletePanel, true);
    Wallet::AddCoins(kWinCoins);
    int total = Wallet::Coins();
    SetText(TotalCoinsText, total);
    SetText(RewardTotalCoins, total);
    SetText(RewardEarnedCoins, kWinCoins);
    SetText(diamond, Wallet::Diamonds());
    SetText(coins, total);
    Prefs::AddInt(keys::levelEndCounter, 1);

    if (!MapMode()) {
        // Every fifth level the block is full and the fortune wheel opens over the stars.
        int shown = engine::SaturatingAdd(Prefs::GetInt(keys::LevelNo, 0), 1);
        int v = shown % 5;
        if (levelSlider) levelSlider->SetValue(static_cast<float>(v));
        if (v == 0) {
            if (levelSlider) levelSlider->SetValue(5);
            Show(spiningWheelPanel, true);
            Show(starsOnComplete, false);
        } else if (RateUsDue(shown)) {
            // Once the win has been seen, over the complete panel, which it folds away while open;
            // "later" and "rateNow" give the panel back as it was.
            co_await engine::Wait(kRateUsAfter);
            if (GameCompletePanel && GameCompletePanel->activeInHierarchy()) Show(RateUsPanel, true);
        }
    }
}

bool GameManager::RateUsDue(int shownLevel) const {
    if (rateUsFirst <= 0 || shownLevel < rateUsFirst) return false;
    if (Prefs::GetInt(keys::Rated, 0) == 1) return false;
    if (shownLevel == rateUsFirst) return true;
    return rateUsEvery > 0 && (shownLevel - rateUsFirst) % rateUsEvery == 0;
}

engine::Sequence GameManager::LossSequence() {
    WeaponsShootingController::canShoot = false;
    if (Prefs::GetInt(keys::Vibrate, 1) == 1) Haptics::Vibrate();
    if (SoundManager::instance) SoundManager::instance->CheerSound("Bad");
    co_await engine::Wait(1.f);

    if (SoundManager::instance) SoundManager::instance->CompleteSound();
    Show(GameFailPanel, true);
    if (GameFailClip) PlayClip(GameFailClip);
    Prefs::AddInt(keys::levelEndCounter, 1);

    if (MapMode()) {
        // Not held at zero: the refill offer and the menu's timer read what is left as it is.
        int hearts = Prefs::AddInt(keys::Heart, -1, kFullHearts);
        ShowHearts(hearts_top, hearts);
        if (hearts <= 0) Show(heart_panel, true);
        auto& services = engine::Engine::current().services();
        engine::DateTime now = services.clock ? services.clock->Now() : engine::DateTime();
        Prefs::SetString(keys::AfterHeartLose, engine::Culture::current().ToString(now));
        engine::Log("Hearts after level fail ", hearts);
    }
}

engine::Sequence GameManager::SecondChanceSequence() {
    // The miss is seen first (the blade glancing off and falling), then the level is held for the offer.
    co_await engine::Wait(kMissSeen);
    if (levelOver_) {
        secondChanceOpen_ = false;  // a blade still in flight won the level meanwhile
        co_return;
    }
    engine::Time::timeScale = 0;
    // A blade thrown just before "pause" can miss while the pause panel is open. The offer takes
    // its place: left beneath, its "resume" (or Esc) would set the level running under the offer.
    Show(GamePausePanel, false);
    Show(WatchVideoPanel, true);
}

engine::Sequence GameManager::HideMessage(int index) {
    co_await engine::Wait(0.7f);
    if (index < static_cast<int>(Messages.size())) Show(Messages[static_cast<size_t>(index)], false);
}

engine::Sequence GameManager::CoinAnimSequence() {
    co_await engine::Wait(0.8f);
    Show(CoinsAnimObject, true);
    co_await engine::Wait(0.8f);
    Show(CoinsAnimObject, false);
}

// ---------------------------------------------------------------- results and video offers

namespace {
void Request(int code) { Prefs::SetInt(keys::rewardValue, code); }
}  // namespace

void GameManager::watchVideoChance() { Request(3); }
void GameManager::watchVideo2x() { Request(4); }
void GameManager::watchVideoBallon() { Request(5); }
void GameManager::WatchVideoToSkip() { Request(12); }
void GameManager::WatchVideoHearts() { Request(13); }
void GameManager::WatchDiamond() { Request(14); }

void GameManager::RewardedVideoWatched() {
    engine::Time::timeScale = 1;
    Show(WatchVideoPanel, false);
    secondChanceOpen_ = false;
    // The level goes on where it was held: the launcher may fire again.
    WeaponsShootingController::canShoot = !levelOver_;
}

void GameManager::Reward2X() {
    Wallet::AddCoins(kWinCoins);
    SetText(coins, Wallet::Coins());
    SetText(RewardTotalCoins, Wallet::Coins());
    Show(Reward2XBtn, false);
    SetText(RewardEarnedCoins, 2 * kWinCoins);
}

void GameManager::RewardedVideo() {
    for (size_t i = 0; i < rwdbtn.size(); ++i) {
        if (rwdbtn[i])
            if (auto* b = rwdbtn[i]->GetComponent<engine::Button>()) b->interactable = true;
        Show(rwdbtn[i], true);
        if (i < coinImg.size()) Show(coinImg[i], false);
    }
    rwadcount = 0;
}

void GameManager::SkipLevelAfterVideo() {
    Prefs::SetInt(keys::Continuos_Fail, 0);
    BtnAction("next");
}

void GameManager::FullHearts() {
    Prefs::SetInt(keys::Heart, kFullHearts);
    ShowHearts(hearts_top, kFullHearts);
    Show(heart_panel, false);
}

void GameManager::RewardDiamond() {
    Wallet::AddDiamonds(kVideoDiamonds);
    SetText(diamond, Wallet::Diamonds());
    Show(Reward2XDiamond, false);
}

void GameManager::RewardPannel() {
    Show(rewardPannel, true);
    Show(balloonbtn, false);
}

void GameManager::Rewardclick(int value) {
    rwadcount += 1;
    if (rwadcount > kBalloonPicks) return;  // a fourth pick pays nothing
    if (value < 0 || value >= static_cast<int>(rwdbtn.size())) return;
    const size_t i = static_cast<size_t>(value);
    int amount = engine::Random::Range(kBalloonLeast, kBalloonMost + 1);
    if (i < rewardtxt.size()) SetText(rewardtxt[i], amount);
    Wallet::AddCoins(amount);
    SetText(TotalCoinsText, Wallet::Coins());
    if (i < coinImg.size()) Show(coinImg[i], true);
    Show(rwdbtn[i], false);

    if (coinimg && rwdbtn[i]) {
        coinimg->SetActive(true);
        coinimg->transform()->SetPosition(rwdbtn[i]->transform()->position());
        StartSequence(CoinFlight());
    }
    Invoke([this] { coinsOff(); }, 0.46f);
    if (SoundManager::instance && balloonclip) SoundManager::instance->PlayBalloonClip(balloonclip);

    if (rwadcount == kBalloonPicks) {
        Show(Nothanks, true);
        for (auto& b : rwdbtn)
            if (b)
                if (auto* button = b->GetComponent<engine::Button>()) button->interactable = false;
    }
}

engine::Sequence GameManager::CoinFlight() {
    // Each frame closes a growing share of the gap to the target, so the coin starts briskly and
    // lands in about an eighth of a second.
    float i = 0;
    bool first = true;
    for (;;) {
        if (!first) i += 8 * engine::Time::deltaTime;
        if (i > 1) break;
        first = false;
        if (!coinimg || !moveToword) break;
        engine::Transform* c = coinimg->transform();
        engine::Vector3 from = c->position(), to = moveToword->transform()->position();
        c->SetPosition({from.x + (to.x - from.x) * i, from.y + (to.y - from.y) * i, from.z});
        co_await engine::NextFrame();
    }
}

void GameManager::NoThanks() { Show(rewardPannel, false); }

void GameManager::coinsOff() { Show(coinimg, false); }

void GameManager::WatchVideoPanelBtnAction(const std::string& name) {
    if (ClickClip) PlayClip(ClickClip);
    if (name == "watched") {
        RewardedVideoWatched();
    } else if (name == "no") {
        Show(WatchVideoPanel, false);
        secondChanceOpen_ = false;
        // The level was held for the offer; the loss plays out in game time.
        engine::Time::timeScale = 1;
        GameFail();
    }
}

void GameManager::AdvanceLevel() {
    if (MapMode()) {
        int level = std::clamp(engine::SaturatingAdd(Prefs::GetInt(keys::MapLevel, 0), 1), 0, kLastMapLevel);
        Prefs::SetInt(keys::MapLevel, level);
        if (level > Prefs::GetInt(keys::MapLevelHigh, 0)) Prefs::SetInt(keys::MapLevelHigh, level);
    } else {
        Prefs::AddInt(keys::LevelNo, 1);
    }
}

WeaponsShootingController* GameManager::Launcher() const {
    if (WeaponsShootingController::instance) return WeaponsShootingController::instance.get();
    // Enabling may run before the launcher registered itself (the scene wakes in build order), so
    // look it up among the live behaviours of this scene.
    for (engine::Behaviour* b : engine::Engine::current().behaviours()) {
        if (auto* w = dynamic_cast<WeaponsShootingController*>(b); w && w->gameObject()->scene() == gameObject()->scene())
            return w;
    }
    return nullptr;
}

void GameManager::BtnAction(const std::string& name) {
    if (ClickClip) PlayClip(ClickClip);

    if (name == "restart") {
        // With no hearts left a map level cannot be replayed: back to the first scene.
        if (MapMode() && Prefs::GetInt(keys::Heart, 0) <= 0) engine::SceneManager::LoadScene(0);
        else ReloadScene();
        PlayClip(ClickClip);
    } else if (name == "next") {
        AdvanceLevel();
        Show(balloonbtn, false);
        PlayClip(ClickClip);
        ReloadScene();
    } else if (name == "home") {
        LoadMenu();
        Show(balloonbtn, false);
    } else if (name == "pause") {
        WeaponsShootingController::canShoot = false;
        PlayClip(ClickClip);
        Show(GamePausePanel, true);
    } else if (name == "resume") {
        engine::Time::timeScale = 1;
        Show(GamePausePanel, false);
        // A decided level stays decided: resuming over a won or lost level fires no more blades.
        WeaponsShootingController::canShoot = !levelOver_;
        PlayClip(ClickClip);
    } else if (name == "rateNow") {
        Show(RateUsPanel, false);
        Prefs::SetInt(keys::Rated, 1);
        if (storeLink.empty()) engine::LogWarning("No store link in the settings (links/store)");
        else if (engine::Engine::current().services().device) engine::Engine::current().services().device->OpenURL(storeLink);
    } else if (name == "later") {
        Show(RateUsPanel, false);
        if (GameCompletePanel && GameCompletePanel->activeInHierarchy()) Show(starsOnComplete, true);
    } else if (name == "shop") {
        MainMenuController::ToStore = true;
        LoadMenu();
    } else if (name == "shop1") {
        // The load happens after this frame, so the level still advances before the menu opens.
        MainMenuController::ToStore = true;
        LoadMenu();
        AdvanceLevel();
    } else if (name == "skip_back") {
        Prefs::SetInt(keys::Continuos_Fail, 0);
        Show(skipLvlPanel, false);
    }
}

}  // namespace game
