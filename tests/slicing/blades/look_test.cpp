// How blades look: the picture of the selected weapon on the launcher and in flight, the larger
// blade of a nearly charged M weapon, and the weapon table against the art's palette.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Prefs.h"
#include "slicing/BulletEffect.h"
#include "tests/slicing/blades/BladeRig.h"

namespace {

using engine::Prefs;
using test::BladeRig;

// Parses the file anew on each call and does not check the result; the table test below asserts
// ok() itself.
engine::DataFile Palette() {
    return engine::DataFile::Load(std::string(PULPWHEEL_CONTENT_DIR) + "/art/blades/palette.json");
}

/// The sprite the art's palette gives weapon `index`.
engine::Sprite PaletteBlade(const engine::DataFile& palette, int index) {
    // The index is not range-checked here, so callers pass a place within the palette, 0 to 71.
    engine::DataNode w = palette.root()[static_cast<size_t>(index)];
    engine::Sprite s("blades/" + w["template"].String(""));
    for (const char* key : {"BLADE", "EDGE", "HANDLE", "ACCENT"}) s.params[key] = w[key].String("");
    return s;
}

// The two files are matched by position: entry i of the weapon table must be entry i of the
// palette, because a selected weapon is known only by its index.
TEST(BladeLook, WeaponTableHoldsEveryPaletteBlade) {
    engine::DataFile weapons = engine::DataFile::Load(std::string(PULPWHEEL_CONTENT_DIR) + "/data/weapons.json");
    engine::DataFile palette = Palette();
    ASSERT_TRUE(weapons.ok() && palette.ok());
    engine::DataNode list = weapons.root()["weapons"];
    // Both sizes are asserted before the loop, so a short list stops the test here instead of
    // failing once for each absent entry.
    ASSERT_EQ(list.size(), 72u);
    ASSERT_EQ(palette.root().size(), 72u);
    for (int i = 0; i < 72; ++i) {
        engine::DataNode w = list[static_cast<size_t>(i)];
        engine::Sprite want = PaletteBlade(palette, i);
        EXPECT_EQ(w["sprite"].String(""), want.asset) << "weapon " << i;
        // The loop runs over the palette's four keys; a further key in the weapon table would not
        // be compared.
        for (const auto& [key, value] : want.params) EXPECT_EQ(w["params"][key].String(""), value) << "weapon " << i << " " << key;
    }
    EXPECT_GT(weapons.root()["WeaponReloadTime"].Float(0), 0.f);
    EXPECT_TRUE(weapons.errors().empty());
}

// The selected and shown indices differ only for a selection outside the table: 500 and -2 both
// show blade 0.
struct LookCase {
    const char* name;
    int selected;            // "SelectedWeapon"
    int shownIndex;          // the palette blade expected on screen
    const char* kind;        // kind flag set to 1, or nullptr
    int points;              // "CurrentSuperPoints" when the blade is made
    float scale;             // the flying blade's picture scale
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookCase; failures then print the case name instead of raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class BladeLookCase : public ::testing::TestWithParam<LookCase> {};

// Saved values are written before Build, since the launcher's pictures are checked straight after
// it, with no frame run in between.
TEST_P(BladeLookCase, LauncherAndFlyingBlade) {
    const LookCase& c = GetParam();
    BladeRig rig;
    Prefs::SetInt("SelectedWeapon", c.selected);
    Prefs::SetInt("CurrentSuperPoints", c.points);
    if (c.kind) Prefs::SetInt(c.kind, 1);
    rig.Build();
    engine::Sprite want = PaletteBlade(Palette(), c.shownIndex);

    EXPECT_EQ(rig.launcher->WeaponRenderer->sprite, want);
    // The side blades carry the selected picture too, even in the cases without the T flag.
    EXPECT_EQ(rig.launcher->Weapon2Rend->sprite, want);
    EXPECT_EQ(rig.launcher->Weapon3Rend->sprite, want);

    ASSERT_TRUE(rig.FireOnce());
    auto* blade = rig.Blades().front()->GetComponent<game::BulletEffect>();
    ASSERT_TRUE(blade->WeaponRenderer);
    EXPECT_EQ(blade->WeaponRenderer->sprite, want);
    // A blade in flight is drawn 1.25 times the size of the one resting, so it is easy to follow.
    EXPECT_FLOAT_EQ(blade->WeaponRenderer->transform()->lossyScale().x, 1.25f * c.scale);
    // Checking both axes shows that the picture grows without stretching: M at four points gives
    // 1.25 * 1.5 = 1.875, the other cases 1.25.
    EXPECT_FLOAT_EQ(blade->WeaponRenderer->transform()->lossyScale().y, 1.25f * c.scale);
}

// The M cases sit on either side of the threshold, three points and four; the T case shows that
// four points alone do not enlarge the blade.
INSTANTIATE_TEST_SUITE_P(
    Cases, BladeLookCase,
    ::testing::Values(LookCase{"first", 0, 0, nullptr, 0, 1}, LookCase{"gold_cleaver", 13, 13, nullptr, 0, 1},
                      LookCase{"last", 71, 71, nullptr, 0, 1},
                      LookCase{"M_at_four_points_is_larger", 5, 5, "M_SuperWeapon", 4, 1.5f},
                      LookCase{"M_at_three_points_is_not", 5, 5, "M_SuperWeapon", 3, 1},
                      LookCase{"T_at_four_points_is_not", 5, 5, "T_SuperWeapon", 4, 1},
                      LookCase{"unknown_weapon_shows_the_first", 500, 0, nullptr, 0, 1},
                      LookCase{"negative_weapon_shows_the_first", -2, 0, nullptr, 0, 1}));

// The launcher and the fired blade both show the selected weapon, so the test fires as well and
// still expects a single line for index 90.
TEST(BladeLook, UnknownWeaponIsLoggedOnce) {
    BladeRig rig;
    Prefs::SetInt("SelectedWeapon", 90);
    rig.Build();
    rig.FireOnce();
    int lines = 0;
    // Each comparison adds 0 or 1, so the sum is the number of matching log lines.
    for (const std::string& l : rig.h.Log()) lines += l.find("\"SelectedWeapon\" is 90") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(BladeLook, RestingBladeLeavesWithTheShotAndComesBackAfterTheReload) {
    for (bool gun : {false, true}) {
        BladeRig rig;
        if (gun) Prefs::SetInt("G_SuperWeapon", 1);
        rig.Build();
        engine::GameObject* resting = rig.launcher->WeaponRenderer->gameObject();
        ASSERT_TRUE(rig.FireOnce());
        EXPECT_EQ(resting->activeSelf(), gun) << "a gun keeps its blade in view";
        auto* body = rig.Blades().front()->GetComponent<engine::Rigidbody>();
        // The gun flag selects Speed2 and its absence Speed1; the velocity is read before any
        // further frame can end the flight.
        EXPECT_FLOAT_EQ(body->velocity.y, gun ? rig.launcher->Speed2 : rig.launcher->Speed1);
        EXPECT_FLOAT_EQ(body->velocity.x, 0);
        // The reload has to finish within 0.45 s of the shot for the hidden blade to be back; the
        // gun's blade just has to remain visible.
        rig.h.Run(0.45f);
        EXPECT_TRUE(resting->activeSelf());
    }
}

}  // namespace
