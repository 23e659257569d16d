// The gem bank on the menu: a piggy bank that fills by itself with 200 diamonds over six hours,
// counted from the moment it was last emptied, and is emptied into the purse after a rewarded
// video through the menu's claim panel.
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/services/DateTime.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PandaBank : public engine::Behaviour {
public:
    static inline engine::Ref<PandaBank> instance;  // the live bank

    engine::Ref<engine::GameObject> panel;             // the bank panel
    engine::Ref<engine::Image> fillBar;                // fill 0..1
    engine::Ref<engine::Text> gemCount;                // diamonds in the bank
    engine::Ref<engine::Text> totalGems;               // the player's diamonds
    int gems = 0;                                      // diamonds in the bank, as last computed
    engine::Ref<engine::GameObject> full_Sign;         // shown once the bank is full
    engine::Ref<engine::GameObject> questionSign;      // shown while it fills
    engine::Ref<engine::Text> panda_remain_text;       // time left until full, 06:00:59
    engine::TimeSpan totalTime{6, 1, 0};               // the countdown: one minute past the filling
    int totalSec = 0;                                  // whole seconds of filling, 21600 once full
    engine::Ref<engine::Button> claimBtn;              // the menu's claim button while armed for the bank
    // The menu's claim panel is shared with the gem bottle: while it is armed for the bank it shows
    // the bank's title and amount, and the bottle's again after the claim.
    engine::Ref<engine::Text> claimTitle, claimAmount;
    std::string bottleTitle = "Gem Bottle", bankTitle = "Gem Bank";

    static constexpr int kFillSeconds = 21600;  // six hours
    static constexpr int kFullGems = 200;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Shows or hides the panel, with the menu's click.
    void PandaPanel(bool cond);
    /// The claim button: writes reward code 22 when the bank holds something, else says it is empty.
    /// The same button asks for the video only when `gems` > 0.
    void GetGems();
    /// The completion of code 22: opens the menu's claim panel armed to empty the bank.
    void PandaGems();

    /// Diamonds in a bank that has filled `seconds` (32-bit floats, as the bar computes them).
    static int GemsAfter(int seconds);

private:
    void SetBar();
    void EmptyBank();
    void ShowDiamonds();
};

}  // namespace game
