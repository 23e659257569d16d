// The look of one page of the daily panel's video calendar, kept to the page's state: a page
// that cannot be opened yet is dimmed with a padlock on its prize and no video badge; the day
// to open next (the first open page, or the one whose video has paid and waits for its Claim)
// stands out in a glowing frame that breathes; other open pages are plain; a claimed page has
// its check cover.
#pragma once

#include <array>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "menu/Daily_Reward.h"

namespace scenes::menu {

class DailyPageLook : public engine::Behaviour {
public:
    engine::Ref<game::Daily_Reward> daily;
    int slot = 0;                        // which page of the calendar this is
    engine::Ref<engine::GameObject> glow;     // the frame behind the page of the day to open next
    engine::Ref<engine::GameObject> padlock;  // over the prize of a page not open yet
    engine::Ref<engine::GameObject> video;    // the video badge of a page that can be opened

    enum class State { Locked, Open, Next, Claimed };
    /// What page `slot` of `d` shows now.
    static State StateOf(const game::Daily_Reward& d, int slot);

    void Update() override;
};

}  // namespace scenes::menu
