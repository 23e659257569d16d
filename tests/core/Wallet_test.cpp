// The purse: purchases refused when the stored balance is short (a tampered negative one included),
// payouts that stop at the 32-bit limit, and one notice a frame carrying the frame's sum; the kit's
// counter follows that notice.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/Wallet.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/kit/WalletCounter.h"
#include "tests/support/Harness.h"

namespace {

using engine::Prefs;
using game::Wallet;

// Hears the purse's notices.
class Ear : public engine::Behaviour {
public:
    std::vector<Wallet::Change> heard;
    void Start() override {
        Wallet::Listen(this, [this](const Wallet::Change& c) { heard.push_back(c); });
    }
};

struct SpendCase {
    const char* name;
    int stored;
    int price;
    bool paid;
    int after;
};
void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class Spend : public ::testing::TestWithParam<SpendCase> {};

TEST_P(Spend, RefusedUnlessTheStoredBalanceHoldsThePrice) {
    const SpendCase& c = GetParam();
    test::Harness h;
    for (bool coins : {true, false}) {
        const char* key = coins ? "TotalCoins" : "Diamonds";
        Prefs::SetInt(key, c.stored);
        EXPECT_EQ(coins ? Wallet::TrySpendCoins(c.price) : Wallet::TrySpendDiamonds(c.price), c.paid) << key;
        EXPECT_EQ(Prefs::GetInt(key, 0), c.after) << key;
        EXPECT_EQ(coins ? Wallet::Coins() : Wallet::Diamonds(), c.after) << key;  // read as stored
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wallet, Spend,
    ::testing::Values(SpendCase{"one_short", 499, 500, false, 499}, SpendCase{"exact_balance", 500, 500, true, 0},
                      SpendCase{"more_than_enough", 900, 500, true, 400},
                      SpendCase{"tampered_negative", -50, 10, false, -50},
                      SpendCase{"tampered_negative_free_item", -50, 0, false, -50},
                      SpendCase{"negative_price", 100, -20, false, 100}));

TEST(Wallet, PayoutsStopAtTheLimitAndNegativePayoutsPayNothing) {
    test::Harness h;
    Prefs::SetInt("TotalCoins", INT_MAX - 5);
    Wallet::AddCoins(100);
    EXPECT_EQ(Wallet::Coins(), INT_MAX);
    Wallet::AddDiamonds(-30);
    EXPECT_EQ(Wallet::Diamonds(), 0);
    Prefs::SetInt("Diamonds", -40);  // a tampered save is paid into as it stands
    Wallet::AddDiamonds(50);
    EXPECT_EQ(Wallet::Diamonds(), 10);
}

TEST(Wallet, OneNoticeAFrameWithTheFramesSum) {
    test::Harness h;
    Prefs::SetInt("TotalCoins", 100);
    auto* ear = engine::GameObject::Create("Ear")->AddComponent<Ear>();
    h.Frames(1);
    Wallet::AddCoins(200);
    Wallet::AddCoins(50);
    Wallet::AddDiamonds(3);
    EXPECT_TRUE(Wallet::TrySpendCoins(30));
    EXPECT_TRUE(ear->heard.empty());  // nothing until the frame ends
    h.Frames(1);
    ASSERT_EQ(ear->heard.size(), 1u);
    EXPECT_EQ(ear->heard[0].coinsAdded, 220);
    EXPECT_EQ(ear->heard[0].coins, 320);
    EXPECT_EQ(ear->heard[0].diamondsAdded, 3);
    EXPECT_EQ(ear->heard[0].diamonds, 3);
    h.Frames(3);
    EXPECT_EQ(ear->heard.size(), 1u);  // quiet frames send nothing
    EXPECT_FALSE(Wallet::TrySpendCoins(10000));
    h.Frames(1);
    EXPECT_EQ(ear->heard.size(), 1u);  // nor does a refused purchase
}

TEST(Wallet, ACounterFollowsTheNoticeAndAGoneListenerIsDropped) {
    test::Harness h;
    Prefs::SetInt("Diamonds", 7);
    engine::Canvas* canvas = engine::Canvas::Create("Canvas");
    auto* label = engine::GameObject::CreateUI("Pill", canvas->transform())->transform();
    auto* text = engine::GameObject::CreateUI("diamondText", label)->AddComponent<engine::Text>();
    scenes::kit::FollowPurse(text, scenes::kit::WalletCounter::Currency::Diamonds);
    auto* ear = engine::GameObject::Create("Ear")->AddComponent<Ear>();
    h.Frames(1);
    EXPECT_EQ(text->text, "7");
    Prefs::SetInt("Diamonds", 9);  // written behind the purse's back: not followed
    h.Frames(1);
    EXPECT_EQ(text->text, "7");
    engine::Destroy(ear->gameObject());  // its notice would reach a freed object if kept
    h.Frames(1);
    Wallet::AddDiamonds(1);
    h.Frames(1);
    EXPECT_EQ(text->text, "10");
    EXPECT_GT(label->localScale.x, 1.f);  // the pill pulses
}

}  // namespace
