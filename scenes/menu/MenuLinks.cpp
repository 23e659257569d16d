/*
 * Turns the settings' "links" node into one MenuLinks value. Read sends each single address
 * through Link and both lists of games through Promotions, which uses Link again for every entry
 * it keeps. A missing link or a list of the wrong length is reported on its node and reading goes
 * on with the next one.
 */
#include "scenes/menu/MenuLinks.h"

#include "engine/data/DataFile.h"
#include "scenes/Content.h"

namespace scenes::menu {

namespace {

// Every menu link is expected in the settings; a missing one is told like a bad one.
std::string Link(const engine::DataNode& node) {
    if (!node.exists()) node.Report("missing; the button opens nothing");
    return node.OptionalLink();
}

// A list of the wrong length is still read, but never past count: with a count of 5, seven entries
// give the first five and three entries give three. Callers must therefore go by the vector's
// size.
std::vector<MenuLinks::Promotion> Promotions(const engine::DataNode& list, size_t count) {
    std::vector<MenuLinks::Promotion> out;
    if (list.size() != count) list.Report("expected " + std::to_string(count) + " games, got " + std::to_string(list.size()));
    for (size_t i = 0; i < list.size() && i < count; ++i) {
        engine::DataNode e = list[i];
        MenuLinks::Promotion p;
        p.title = e["title"].String("");
        p.fruit = e["fruit"].OptionalString(p.fruit);
        p.top = e["top"].OptionalString(p.top);
        p.bottom = e["bottom"].OptionalString(p.bottom);
        p.link = Link(e["link"]);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

MenuLinks MenuLinks::Read(const Content& content) {
    engine::DataNode links = content.settings().root()["links"];
    MenuLinks m;
    m.store = Link(links["store"]);
    m.privacy = Link(links["privacy"]);
    m.developer = Link(links["developer"]);
    const char* social[] = {"network", "photos", "videos"};
    for (size_t i = 0; i < 3; ++i) m.social[i] = Link(links["social"][social[i]]);
    m.cards = Promotions(links["cards"], kCards);
    m.games = Promotions(links["games"], kGames);
    return m;
}

}  // namespace scenes::menu
