#include "scenes/RewardRoutes.h"

#include "ballsort/BallManager.h"
#include "ballsort/levelChanger.h"
#include "colorsort/ColorManager.h"
#include "core/AdsManager.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "menu/Daily_Reward.h"
#include "menu/FortuneWheel.h"
#include "menu/MainMenuController.h"
#include "menu/MapLevelController.h"
#include "menu/PandaBank.h"
#include "shops/BgShopController.h"
#include "shops/JuicerShop.h"
#include "shops/ShopPanelController.h"
#include "shops/WeaponController.h"
#include "slicing/GameManager.h"

namespace scenes {

namespace {
constexpr int kFirstCode = 1;
constexpr int kLastCode = 23;
}  // namespace

RewardRoutes::RewardRoutes(std::vector<RewardRoute> rows) : rows_(std::move(rows)) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const RewardRoute& r = rows_[i];
        if (r.code < kFirstCode || r.code > kLastCode)
            engine::LogWarning("Reward routes: code ", r.code, " for scene \"", r.scene, "\" is outside ", kFirstCode, "..", kLastCode);
        for (size_t j = 0; j < i; ++j)
            if (rows_[j].code == r.code && rows_[j].scene == r.scene)
                engine::LogWarning("Reward routes: code ", r.code, " is listed twice for scene \"", r.scene, "\"; the second row is never paid");
    }
}

bool RewardRoutes::Pay(int code) const {
    const std::string& here = engine::SceneManager::GetActiveScene().name();
    for (const RewardRoute& r : rows_) {
        if (r.code != code || r.scene != here || !r.live || !r.live()) continue;
        if (r.complete) r.complete();
        game::SoundManager* sound = game::SoundManager::instance.get();
        if (!r.ownSound && sound) sound->RewardConfirmed();
        return true;
    }
    return false;
}

namespace {
// Who showed the video, for the completions that log it: the gateway's rewarded placement.
std::string RewardedNetwork() {
    game::AdsManager* ads = game::AdsManager::instance.get();
    return ads ? ads->RewardedAdUnitId : std::string("rewarded");
}
}  // namespace

std::shared_ptr<const RewardRoutes> GameRewardRoutes() {
    // One row per code and scene; a controller's rows join the table when the controller does:
    //   Route<BallManager>(1, "FruitSort", &BallManager::BranchAdd),
    static const std::shared_ptr<const RewardRoutes> table = std::make_shared<const RewardRoutes>(std::vector<RewardRoute>{
        // The fruit-slicing level's offers.
        Route<game::GameManager>(3, "Gameplay", &game::GameManager::RewardedVideoWatched),
        Route<game::GameManager>(4, "Gameplay", &game::GameManager::Reward2X),
        Route<game::GameManager>(5, "Gameplay", &game::GameManager::RewardedVideo),
        Route<game::GameManager>(12, "Gameplay", &game::GameManager::SkipLevelAfterVideo),
        Route<game::GameManager>(13, "Gameplay", &game::GameManager::FullHearts),
        Route<game::GameManager>(14, "Gameplay", &game::GameManager::RewardDiamond),
        Route<game::FortuneWheel>(1, "Gameplay", &game::FortuneWheel::RewardWatchvideoChance),
        // The menu's offers: the map's hearts and the gem bottle.
        Route<game::MapLevelController>(13, "MainMenu", [](game::MapLevelController& c) { c.CompleteMethod(true, RewardedNetwork()); }),
        Route<game::MainMenuController>(21, "MainMenu", &game::MainMenuController::ClaimBottle),
        // The menu's retention features: the wheel's spin again, the daily slots, the gem bank.
        Route<game::FortuneWheel>(2, "MainMenu", &game::FortuneWheel::CompleteMethodChace2),
        Route<game::Daily_Reward>(15, "MainMenu", &game::Daily_Reward::CompleteMethod),
        Route<game::PandaBank>(22, "MainMenu", &game::PandaBank::PandaGems),
        // The shops: videos toward the weapons, themes and juicers, and for coins and diamonds. A
        // theme's video unlocks the theme on show as it is counted.
        Route<game::WeaponController>(6, "MainMenu", &game::WeaponController::CompleteMethodChance),
        Route<game::WeaponController>(7, "MainMenu", &game::WeaponController::CompleteMethodCoins),
        Route<game::ShopPanelController>(8, "MainMenu", &game::ShopPanelController::CompleteMethodCoins),
        Route<game::ShopPanelController>(9, "MainMenu", &game::ShopPanelController::DiamondCompleteMethod),
        Route<game::ShopPanelController>(23, "MainMenu", &game::ShopPanelController::CompleteMethodCoins2),
        WithOwnSound(Route<game::BgShopController>(10, "MainMenu", [](game::BgShopController& c) {
            c.CompMethodvideoChance();
            c.UnlockRandomItem();
        })),
        Route<game::JuicerShop>(11, "MainMenu", &game::JuicerShop::CompleteMethodChance),
        // The ball-sort puzzle's offers: more tubes, the win's coins and diamonds.
        Route<game::BallManager>(1, "FruitSort", &game::BallManager::BranchAdd),
        Route<game::BallManager>(3, "FruitSort", &game::BallManager::CoinComplete),
        Route<game::BallManager>(4, "FruitSort", &game::BallManager::DiamondComplete),
        // The ball-sort front menu's offers: diamonds and coins.
        Route<game::levelChanger>(5, "BallSort", &game::levelChanger::DiamondComplete),
        Route<game::levelChanger>(6, "BallSort", &game::levelChanger::CoinComplete),
        // The colour sort win panel's offers.
        Route<game::ColorManager>(18, "ColorSort", &game::ColorManager::CoinComplete),
        Route<game::ColorManager>(19, "ColorSort", &game::ColorManager::DiamondComplete),
    });
    return table;
}

}  // namespace scenes
