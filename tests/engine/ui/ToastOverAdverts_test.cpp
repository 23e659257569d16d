// A message raised while a full-screen advert covers the game waits behind it, clock held, and
// shows for its whole time once the advert is closed.
#include <gtest/gtest.h>

#include "engine/ui/Toast.h"
#include "tests/support/Harness.h"

namespace {

TEST(ToastOverAdverts, AMessageWaitsForTheAdvertToClose) {
    test::Harness h;
    auto& ads = h.ads();
    ads.Initialize("");
    ads.Load(engine::AdFormat::Rewarded, "rv");
    h.Frames(2);
    ASSERT_TRUE(ads.IsReady(engine::AdFormat::Rewarded, "rv"));
    ads.Show(engine::AdFormat::Rewarded, "rv");
    h.Frames(1);
    ASSERT_TRUE(ads.FullScreenShowing());

    engine::Toast::Show("Reward!", 2);
    h.Run(3.f);
    engine::Toast* t = engine::Toast::instance();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isShowing());          // still to come
    EXPECT_TRUE(ads.FullScreenShowing());

    ads.CompleteShowing();
    ads.CloseShowing();
    h.Run(0.5f);
    EXPECT_TRUE(t->isShowing());
    EXPECT_GT(t->alpha(), 0.9f);          // now in full view
    h.Run(2.f);
    EXPECT_FALSE(t->isShowing());
}

}  // namespace
