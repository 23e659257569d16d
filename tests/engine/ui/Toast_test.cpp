// The toast: its own top canvas kept across loads, one message at a time, fading out on real time,
// and never in the way of a tap.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UIDriver.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// The helpers use Toast::instance() without a null check, so a test must call Toast::Show first;
// until then instance() is null.
class Toasts : public UiTest {
protected:
    static Text* Label() { return Toast::instance()->gameObject()->GetComponentInChildren<Text>(true); }
    static Image* Pill() { return Toast::instance()->gameObject()->GetComponentInChildren<Image>(true); }
    // Turns seconds into whole 1/60 s frames: 1.2 s becomes 72. Rounding keeps a float product
    // just under a whole number from losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
};

}  // namespace

TEST_F(Toasts, ShowsFadesAndExpires) {
    EXPECT_EQ(Toast::instance(), nullptr);
    // A rival for the ordering check below; if the toast's canvas were the only one, being last
    // would prove nothing.
    Canvas::Create("Popup", 100);
    Toast::Show("Not enough coins", 1.5f, Color::Hex(0xffd040));
    Toast* t = Toast::instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->scene(), &e.persistentScene());
    EXPECT_EQ(Canvas::Ordered().back(), t->GetComponent<Canvas>()) << "drawn above every other canvas";
    Seconds(0.5f);
    EXPECT_TRUE(t->isShowing());
    EXPECT_FLOAT_EQ(t->alpha(), 1);
    EXPECT_EQ(Label()->text, "Not enough coins");
    EXPECT_EQ(Label()->color, Color::Hex(0xffd040));
    Image* pill = Pill();
    EXPECT_GT(pill->cornerRadius, 0) << "a rounded pill";
    EXPECT_LT(pill->color.a, 1) << "see-through";

    Seconds(1.2f);  // 1.7 s: fading out
    EXPECT_TRUE(t->isShowing());
    EXPECT_GT(t->alpha(), 0);
    EXPECT_LT(t->alpha(), 1);
    EXPECT_LT(Label()->color.a, 1);
    Seconds(0.3f);  // 2.0 s: past 1.5 + 0.35
    EXPECT_FALSE(t->isShowing());
    EXPECT_FLOAT_EQ(t->alpha(), 0);
    EXPECT_FALSE(pill->gameObject()->activeSelf());

    // A pause does not hold a toast on screen; a nonsense duration gets the default 2 s.
    Time::timeScale = 0;
    Toast::Show("Paused", std::nanf(""));
    // 1.9 s is just short of the default 2 s, and 2.4 s in all is past 2.35 s, when the fade ends,
    // so the two checks pin the duration from both sides.
    Seconds(1.9f);
    EXPECT_TRUE(t->isShowing());
    Seconds(0.5f);
    EXPECT_FALSE(t->isShowing());
    Time::timeScale = 1;
    EXPECT_EQ(Toast::instance(), t) << "one widget, reused";
}

TEST_F(Toasts, NewToastReplacesTheOldAndMovesWhereAsked) {
    Toast::Show("First", 1, Color::white(), ToastPosition::BottomCenter);
    Frames();
    // Fetched once and read again after the second Show, which works because the same pill is
    // moved and resized, not rebuilt.
    auto* pill = static_cast<RectTransform*>(Pill()->transform());
    EXPECT_EQ(UIDriver::CenterOf(*pill), (Vector2{360, Toast::instance()->bottomOffset}));
    Seconds(0.8f);
    Toast::Show("Second message that is a fair bit longer", 1, Color::white(), ToastPosition::MiddleCenter);
    // 1.3 s after the first Show its own 1 s would be over and the fade begun, so full alpha means
    // the second Show restarted the count.
    Seconds(0.5f);
    EXPECT_EQ(Label()->text, "Second message that is a fair bit longer");
    EXPECT_FLOAT_EQ(Toast::instance()->alpha(), 1) << "the timer started again";
    EXPECT_EQ(UIDriver::CenterOf(*pill), (Vector2{360, 640}));
    EXPECT_GT(pill->size().x, 400) << "sized to the longer text";
    EXPECT_EQ(Toast::instance()->gameObject()->GetComponentsInChildren<Text>(true).size(), 1u);
    Seconds(1);
    EXPECT_FALSE(Toast::instance()->isShowing());
}

TEST_F(Toasts, SurvivesSceneLoadsAndNeverTakesTheTap) {
    int clicks = 0;
    e.sceneManager().Add("Menu", 0, [&] {
        Canvas* c = Canvas::Create("Canvas");
        MakeButton("play", c->transform(), {360, 640}, {600, 400}, &clicks);
    });
    e.LoadFirstScene("Menu");
    Toast::Show("Saved!", 2, Color::white(), ToastPosition::MiddleCenter);
    // A third of a second in, the 2 s toast is still up and centred on the button, so the tap
    // lands where both overlap.
    Frames(20);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1) << "the button under the toast still clicks";

    // Only about 0.4 s of the 2 s have passed by the checks below, so a missing toast would have
    // been lost to the load, not to its timer.
    SceneManager::LoadScene("Menu");
    Frames();
    ASSERT_NE(Toast::instance(), nullptr);
    EXPECT_TRUE(Toast::instance()->isShowing());
    EXPECT_NE(GameObject::Find("Toast/Pill"), nullptr);
}
