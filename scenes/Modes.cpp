/*
 * Holds the fixed table of bot-playable modes and answers lookups by exact name and a joined list
 * of names from it. Each row's factory passes the level count to its bot.
 */
#include "scenes/Modes.h"

#include "ballsort/BallSortBot.h"
#include "colorsort/ColorSortBot.h"
#include "slicing/SlicingBot.h"

namespace scenes {

const std::vector<Mode>& Modes() {
    // Built on the first call and never changed, so the pointers FindMode returns stay valid until
    // the process ends.
    static const std::vector<Mode> modes = {
        {"slicing", "fruit slicing: throws at the wheel's fruits, presses next or restart", "Gameplay",
         [](int levels) { return std::make_unique<game::SlicingBot>(levels); }},
        {"ballsort", "ball sort: from the front menu through the loading screen, taps tubes by the solver's plan", "BallSort",
         [](int levels) { return std::make_unique<game::BallSortBot>(levels); }},
        {"colorsort", "colour sort: solves the board on screen and pours it tap by tap, presses next", "ColorSort",
         [](int levels) { return std::make_unique<game::ColorSortBot>(levels); }},
    };
    return modes;
}

const Mode* FindMode(const std::string& name) {
    for (const Mode& m : Modes())
        if (m.name == name) return &m;
    return nullptr;
}

std::string ModeNames(const std::string& separator) {
    std::string out;
    // The separator goes in only once out has text, giving "slicing, ballsort, colorsort" with no
    // stray comma.
    for (const Mode& m : Modes()) out += (out.empty() ? "" : separator) + m.name;
    return out;
}

}  // namespace scenes
