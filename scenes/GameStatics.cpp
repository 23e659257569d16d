/*
 * Returns the static state of the game's controllers to its starting point: instance references
 * become null, run-wide flags become false and the cut event loses its listeners. SceneList.cpp
 * registers the function as an engine start hook, so it runs before any scene of that engine has
 * set these up again. The assignments do not depend on one another, so their order is free.
 */
#include "scenes/GameStatics.h"

#include "colorsort/ColorManager.h"
#include "colorsort/decider.h"
#include "ballsort/BallManager.h"
#include "ballsort/levelChanger.h"
#include "core/AdShowInterstitial.h"
#include "core/AdsManager.h"
#include "core/SoundManager.h"
#include "menu/AchievmentSystem.h"
#include "menu/Daily_Reward.h"
#include "menu/FortuneWheel.h"
#include "menu/LoadingController.h"
#include "menu/MainMenuController.h"
#include "menu/MapLevelController.h"
#include "menu/PandaBank.h"
#include "menu/TimeStamp.h"
#include "scenes/menu/RatePrompt.h"
#include "shops/BgShopController.h"
#include "shops/JuicerShop.h"
#include "shops/ShopPanelController.h"
#include "shops/WeaponController.h"
#include "slicing/BonusLevelController.h"
#include "slicing/BulletEffect.h"
#include "slicing/GameManager.h"
#include "slicing/WeaponsShootingController.h"

namespace scenes {

void ResetGameStatics() {
    game::AdShowInterstitial::instance = nullptr;
    game::AdsManager::instance = nullptr;
    game::AdsManager::rewardonce = false;
    game::BallManager::instance = nullptr;
    game::levelChanger::instance = nullptr;
    game::levelChanger::splashonce = false;
    // With no sound manager set, RewardRoutes::Pay still pays but skips the chime.
    game::SoundManager::instance = nullptr;
    game::MainMenuController::ToStore = false;
    game::ColorManager::instance = nullptr;
    game::decider::complete_cond = false;
    game::MainMenuController::instance = nullptr;
    game::LoadingController::instance = nullptr;
    game::MapLevelController::instance = nullptr;
    game::FortuneWheel::instance = nullptr;
    game::TimeStamp::Instance = nullptr;
    game::Daily_Reward::instance = nullptr;
    game::PandaBank::instance = nullptr;
    game::AchievmentSystem::instance = nullptr;
    menu::RatePrompt::askedThisRun = false;
    game::WeaponController::instance = nullptr;
    game::ShopPanelController::instance = nullptr;
    game::BgShopController::instance = nullptr;
    game::JuicerShop::instance = nullptr;
    // The event is static and outlives the objects that subscribed to it; without this, a cut in a
    // new engine would still call listeners added under an earlier one.
    game::BulletEffect::fruitCut.RemoveAllListeners();
    game::BonusLevelController::Instance = nullptr;
    game::GameManager::instance = nullptr;
    game::WeaponsShootingController::instance = nullptr;
    // Clearing the instance above leaves this flag untouched, since it belongs to the class and
    // not to the object.
    game::WeaponsShootingController::canShoot = false;
}

}  // namespace scenes
