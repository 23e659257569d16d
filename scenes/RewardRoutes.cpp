#include "scenes/RewardRoutes.h"

#include "ballsort/BallManager.h"
#include "engine/core/Log.h"
#include "scenes/demo/DemoController.h"

namespace scenes {

namespace {
constexpr int kFirstCode = 1;
constexpr int kLastCode = 23;
}  // namespace

RewardRoutes::RewardRoutes(std::vector<RewardRoute> rows) : rows_(std::move(rows)) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const RewardRoute& r = rows_[i];
        if (r.code < kFirstCode || r.code > kLastCode)
            engine::Log("Reward routes: code ", r.code, " for scene \"", r.scene, "\" is outside ", kFirstCode, "..", kLastCode);
        for (size_t j = 0; j < i; ++j)
            if (rows_[j].code == r.code && rows_[j].scene == r.scene)
                engine::Log("Reward routes: code ", r.code, " is listed twice for scene \"", r.scene, "\"; the second row is never paid");
    }
}

bool RewardRoutes::Pay(int code) const {
    const std::string& here = engine::SceneManager::GetActiveScene().name();
    for (const RewardRoute& r : rows_) {
        if (r.code != code || r.scene != here || !r.live || !r.live()) continue;
        if (r.complete) r.complete();
        return true;
    }
    return false;
}

std::shared_ptr<const RewardRoutes> GameRewardRoutes() {
    // One row per code and scene; a controller's rows join the table when the controller does:
    //   Route<BallManager>(1, "FruitSort", &BallManager::BranchAdd),
    static const std::shared_ptr<const RewardRoutes> table = std::make_shared<const RewardRoutes>(std::vector<RewardRoute>{
        // The engine demo borrows 16, a code the game leaves unused; the row goes with the demo.
        Route<DemoController>(16, "Demo", &DemoController::DemoReward),
        Route<game::BallManager>(1, "FruitSort", &game::BallManager::BranchAdd),
        Route<game::BallManager>(3, "FruitSort", &game::BallManager::CoinComplete),
        Route<game::BallManager>(4, "FruitSort", &game::BallManager::DiamondComplete),
    });
    return table;
}

}  // namespace scenes
