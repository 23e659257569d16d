// The free-spin timer of the menu's fortune wheel: one free spin, then a countdown of 23 hours
// from the moment that spin started, after which the spin button and its marker come back.
#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/services/DateTime.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class TimeStamp : public engine::Behaviour {
public:
    static inline engine::Ref<TimeStamp> Instance;  // the live timer

    engine::Ref<engine::Text> timeLeftText;            // the countdown, 22:5:9
    engine::Ref<engine::GameObject> textBtn;           // the countdown in place of the spin button
    engine::Ref<engine::GameObject> spinBtn;           // the free-spin button
    engine::Ref<engine::GameObject> spinNotification;  // the marker on the menu's wheel button
    engine::TimeSpan totalTime{23, 0, 0};

    void Start() override;
    void Update() override;

    /// The free spin was used now: the countdown starts.
    void FreeSpinused();

    /// "22:5:9": hours, minutes and seconds of `left`, plain decimal, no leading zeros.
    static std::string Countdown(engine::TimeSpan left);
};

}  // namespace game
