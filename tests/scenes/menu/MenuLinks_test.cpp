// The menu's links as the settings give them: the shipped ones all usable, and a link that is not
// an http or https address told at start-up and left empty, so its button opens nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataFile.h"
#include "scenes/Content.h"
#include "scenes/menu/MenuLinks.h"
#include "tests/support/Harness.h"

namespace {

using scenes::menu::MenuLinks;

// Matches on a substring, so a caller gives just the setting's path and the message, not the whole
// text of the fault. An empty list gives false.
bool Has(const std::vector<std::string>& faults, const std::string& part) {
    for (const auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

TEST(MenuLinks, TheShippedLinksAreAllThere) {
    test::Harness h;
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR);
    const MenuLinks& links = content->Table<MenuLinks>();
    EXPECT_FALSE(links.store.empty());
    EXPECT_FALSE(links.privacy.empty());
    EXPECT_FALSE(links.developer.empty());
    for (const auto& s : links.social) EXPECT_FALSE(s.empty());
    // The counts are checked first because the loops below would pass without a single check on an
    // empty list.
    ASSERT_EQ(links.cards.size(), MenuLinks::kCards);
    ASSERT_EQ(links.games.size(), MenuLinks::kGames);
    for (const auto& g : links.cards) EXPECT_FALSE(g.link.empty() || g.title.empty()) << g.title;
    for (const auto& g : links.games) EXPECT_FALSE(g.link.empty() || g.title.empty()) << g.title;
}

TEST(MenuLinks, AnAddressThatIsNotAWebPageIsToldAndDropped) {
    test::Harness h;
    // The raw string needs its json delimiter: the store value contains a parenthesis followed by
    // a quote, which would end a plain one early. Three links have schemes other than http and
    // https, and both lists are shorter than the menu expects.
    auto settings = engine::DataFile::FromText(R"json({"links": {
        "store": "javascript:alert(1)", "privacy": "file:///etc/passwd", "developer": "https://example.com/games",
        "social": {"network": "https://example.com/n", "photos": "ftp://example.com/p", "videos": "https://example.com/v"},
        "cards": [{"title": "One", "link": "https://example.com/1"}],
        "games": []}})json", "settings.json");
    auto content = scenes::Content::Load(PULPWHEEL_CONTENT_DIR, settings);
    const MenuLinks& links = content->Table<MenuLinks>();
    EXPECT_EQ(links.store, "");
    EXPECT_EQ(links.privacy, "");
    EXPECT_EQ(links.developer, "https://example.com/games");
    // The photos link is dropped but keeps its slot, so videos is still at index 2 and does not
    // move up to 1.
    EXPECT_EQ(links.social[1], "");
    EXPECT_EQ(links.social[2], "https://example.com/v");
    // A short list keeps its own length, here 1 of 5, and is not padded. The assertion also guards
    // the index below.
    ASSERT_EQ(links.cards.size(), 1u);
    EXPECT_EQ(links.cards[0].fruit, "apple");  // the tile's defaults
    const auto faults = content->Faults();
    EXPECT_TRUE(Has(faults, "/links/store: expected an http or https address"));
    EXPECT_TRUE(Has(faults, "/links/social/photos: expected an http or https address"));
    EXPECT_TRUE(Has(faults, "/links/cards: expected 5 games, got 1"));
    EXPECT_TRUE(Has(faults, "/links/games: expected 4 games, got 0"));
}

}  // namespace
