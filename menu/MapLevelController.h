// The level map: 60 numbered level buttons, every level up to the highest reached unlocked, the
// finished ones with their stars and the next one pulsing. A lost map level costs a heart; hearts
// come back one every 5 minutes (counted while the map is open) and a video fills all five.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/services/DateTime.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class MapLevelController : public engine::Behaviour {
public:
    static inline engine::Ref<MapLevelController> instance;  // the live map

    using ObjectRef = engine::Ref<engine::GameObject>;

    std::vector<ObjectRef> levels;      // the level buttons in map order (element i is level i + 1)
    std::vector<ObjectRef> locks;       // the lock over each level button
    std::vector<ObjectRef> stars;       // the stars of each level button
    std::vector<ObjectRef> hearts_img;  // the 5 heart icons
    engine::Ref<engine::Text> heart_t;       // "3/5"
    engine::Ref<engine::Text> coin_t;        // the coin count
    engine::Ref<engine::Text> timeLeftText;  // "0:4:7" until the next heart
    ObjectRef heartTime;                // the small countdown panel the player opens and closes
    ObjectRef heartPanel;               // shown when a level is chosen with no hearts left
    int hearts = 0;                     // as last read
    int coins = 0;                      // as the purse last told
    bool isCounting = false;            // a refill countdown runs
    engine::TimeSpan totalTime{0, 5, 0};  // the refill period

    static constexpr int kMaxHearts = 5;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.5f;

    /// Reads the hearts once, as the map is first made, and counts when some are missing.
    void Awake() override;
    /// Each time the map opens: counters, hearts, locks, stars and the pulse.
    void OnEnable() override;
    /// The refill step, every frame while counting.
    void Update() override;

    /// Level button `ID` (from 1) was tapped: with hearts left, plays it as a map level.
    void SelectLevel(int ID);
    /// Opens or closes the countdown panel.
    void HeartTime();
    /// Writes reward code 13; the same control asks for the video.
    void watchVideoChance();
    /// The completion of code 13: a finished video fills the hearts.
    void CompleteMethod(bool completed, const std::string& advertiser);

    /// "h:m:s" of a span, each part plain decimal with no leading zeros ("0:4:7").
    static std::string TimeLeftText(engine::TimeSpan left);

private:
    void ShowCoins(int count);
    void ShowHearts(int count);
    void RefillStep();
};

}  // namespace game
