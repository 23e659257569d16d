// Every outbound link of the menu, read once a run from the settings' "links": the game's store
// page, the privacy page, the maker's store page, the three social pages, and the promoted games
// (5 cards in the quit question, 4 in the settings) with the look of their tiles. A link that is
// not an http or https address is told and left empty, so its button does nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace scenes {

class Content;

namespace menu {

struct MenuLinks {
    struct Promotion {
        std::string title;            // the game's name under its tile
        std::string fruit = "apple";  // the fruit on the tile (fruits/<name>)
        std::string top = "#ffb347";  // the tile's colours
        std::string bottom = "#ff5e7e";
        std::string link;
    };
    static constexpr size_t kCards = 5;
    static constexpr size_t kGames = 4;

    std::string store, privacy, developer;
    std::array<std::string, 3> social;   // 1 network, 2 photos, 3 videos
    std::vector<Promotion> cards, games;

    static MenuLinks Read(const Content& content);
};

}  // namespace menu
}  // namespace scenes
