// The gem bank in the real menu scene: how it fills with 32-bit arithmetic, its countdown and
// full sign, and the claim through the rewarded video and the menu's claim panel.
#include <gtest/gtest.h>

#include "core/Wallet.h"
#include "engine/services/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menu/PandaBank.h"
#include "tests/menu/MenuFixture.h"

namespace {

using engine::TimeSpan;
using game::PandaBank;
using menutest::MenuFixture;

// 5724 s is exactly 53 times 108, yet the expected count is 52: in single precision the quotient
// lands just under 53 and its fraction is dropped. Exact integer division would give 53 and fail
// this row.
TEST(PandaGems, OneGemEveryHundredAndEightSecondsCountedInSinglePrecision) {
    struct Case {
        int seconds, gems;
    };
    for (Case c : {Case{0, 0}, Case{107, 0}, Case{108, 1}, Case{5724, 52}, Case{10800, 100}, Case{21600, 200}})
        EXPECT_EQ(PandaBank::GemsAfter(c.seconds), c.gems) << c.seconds << " s";
}

class Bank : public ::testing::Test, public MenuFixture {
protected:
    // Puts the start of the filling `filled` before the harness clock's now and saves it ahead of
    // Open, so the bank finds that much time already gone. The click is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    PandaBank& OpenBank(TimeSpan filled) {
        Set("PandaStart", 1);
        Set("PandaCounting", engine::Culture::current().ToString(h.clock().Now() - filled));
        Open();
        EXPECT_TRUE(h.Click("Canvas/MainMenuPanel/GemBankButton"));
        h.Frames(1);
        return *PandaBank::instance;
    }
};

TEST_F(Bank, ShowsWhatHasFilledTheTimeLeftAndTheFullSignOnlyAfterTheLastMinute) {
    struct Case {
        TimeSpan filled;
        const char* gems;
        const char* left;
        bool full;
    };
    // The countdown runs a minute past the last gem: 6 h give 21600 / 108 = 200 gems, but full
    // means 6 h 1 min. At 6:00:30 the count is therefore 200 with 30 s left and no full sign. The
    // rows share one harness and its saved values, and the row that leaves PandaComplete at 1 runs
    // last.
    for (Case c : {Case{TimeSpan(0, 0, 0), "0", "06:01:00", false}, Case{TimeSpan(3, 0, 0), "100", "03:01:00", false},
                   Case{TimeSpan(6, 0, 30), "200", "00:00:30", false}, Case{TimeSpan(6, 1, 0), "200", "", true}}) {
        PandaBank& b = OpenBank(c.filled);
        EXPECT_EQ(b.gemCount->text, c.gems) << c.filled.ToString();
        EXPECT_EQ(On(b.full_Sign), c.full) << c.filled.ToString();
        EXPECT_EQ(On(b.questionSign), !c.full) << c.filled.ToString();
        if (!c.full) {
            EXPECT_EQ(b.panda_remain_text->text, c.left) << c.filled.ToString();
        }
        EXPECT_EQ(Int("PandaGems"), std::stoi(c.gems));
        EXPECT_EQ(Int("PandaComplete", 0), c.full ? 1 : 0);
    }
}

TEST_F(Bank, ClaimingTwoHundredPaysThemAllAndStartsAgainFromEmpty) {
    Set("Diamonds", 7);
    // Seven hours would give 25200 / 108 = 233 gems without the cap at 200.
    PandaBank& bank = OpenBank(TimeSpan(7, 0, 0));
    ASSERT_EQ(bank.gems, 200);
    ASSERT_TRUE(h.Click("Canvas/GemBankPanel/Card/GetGems"));
    EXPECT_EQ(Int("rewardValue"), 22);
    // Called directly, in place of a video playing to its end.
    bank.PandaGems();
    bank.PandaGems();  // armed twice: still one claim
    ASSERT_TRUE(On(menu().claimPanel));
    EXPECT_EQ(bank.claimAmount->text, "200");
    ASSERT_TRUE(h.Click("Canvas/claimPanel/Card/claimPanelBtn"));
    EXPECT_EQ(game::Wallet::Diamonds(), 207);
    EXPECT_FALSE(On(menu().claimPanel));
    h.Frames(1);
    EXPECT_EQ(bank.gemCount->text, "0");
    EXPECT_EQ(bank.panda_remain_text->text, "06:01:00");
    EXPECT_EQ(bank.totalGems->text, "207");
    EXPECT_EQ(bank.claimAmount->text, "100");  // the bottle's again
}

TEST_F(Bank, AnEmptyBankAsksForNoVideo) {
    // One minute is short of the 108 s a gem takes, so the click must answer with the toast and
    // leave rewardValue unset.
    PandaBank& bank = OpenBank(TimeSpan(0, 1, 0));
    ASSERT_EQ(bank.gems, 0);
    ASSERT_TRUE(h.Click("Canvas/GemBankPanel/Card/GetGems"));
    EXPECT_EQ(Int("rewardValue", 0), 0);
    ASSERT_NE(engine::Toast::instance(), nullptr);
    EXPECT_EQ(engine::Toast::instance()->text(), "Not Enough Gems");
}

}  // namespace
