// The achievements panel of the menu: six achievements, each following one lifetime counter of
// play, with three tiers of a threshold and a diamond reward each. It shows the progress toward the
// next tier, the stars earned and the next reward, offers a claim once a threshold is met, and
// keeps the count of claimable rows and the notification dot on the menu.
#pragma once

#include <array>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AchievmentSystem : public engine::Behaviour {
public:
    static inline engine::Ref<AchievmentSystem> instance;  // the first live panel
    static constexpr int kRows = 6;
    static constexpr int kTiers = 3;
    using ObjectRef = engine::Ref<engine::GameObject>;
    template <class T>
    using PerRow = std::array<T, kRows>;

    /// One achievement's tiers.
    struct SingleData {
        std::string name;                       // a label of the record
        std::array<int, kTiers> rewardItem{};   // the counter value needed for tier 1, 2, 3
        std::array<int, kTiers> gems{};         // diamonds paid for tier 1, 2, 3
    };

    PerRow<SingleData> allItems;
    PerRow<engine::Ref<engine::Image>> fillBar;
    PerRow<engine::Ref<engine::Text>> remainingText;  // "12/50"
    PerRow<engine::Ref<engine::Text>> reward;         // the next reward
    PerRow<ObjectRef> firstStar, secondStar, thirdStar;
    PerRow<ObjectRef> claimBtn;
    engine::Ref<engine::Text> diamondText;
    ObjectRef diamondAnim;  // shown for 3 s after a claim
    ObjectRef Dot;          // the notification dot
    engine::Ref<engine::Text> count_text;
    int count = 0;          // claimable rows at the last recompute

    void Start() override;
    void OnEnable() override { DataSortAtStart(); }

    /// A claim button: "smashIt", "juiceShop", "warrior", "tryYourLuck", "bonusPlay" or "mapPlay".
    void CliamReward(const std::string& name);

    /// Recomputes every row.
    void DataSortAtStart();

    /// Owned weapons among indices 0 to 59, the warrior's counter.
    static int OwnedWeapons();

private:
    void SmashIt();
    void JuiceShop();
    void Warrior();
    void TryYourLuck();
    void BonusPlay();
    void Map();
    void Row(int array, const char* tierKey, int value);
    void EnableStars(int Array, int Count, int prefs);
    void AwardGive(int attemptLvL, int Array, const std::string& pref);
    void StopAnim();
};

}  // namespace game
