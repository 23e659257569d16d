/*
 * Turns the puzzle's JSON into colours and boards of colour numbers, dropping what cannot be
 * played. Read takes the colours first, because ReadLevel looks up each layer's name in the
 * finished list and stores its position plus one. A name missing from that list therefore costs
 * the levels that use it. Faults are reported on the node concerned and reading goes on; if too
 * little survives, Read falls back to a built-in level.
 */
#include "scenes/colorsort/ColorSortData.h"

#include <algorithm>
#include <array>
#include <map>

#include "scenes/Content.h"

namespace scenes {

using engine::DataNode;

namespace {

// The cast is needed because isxdigit is undefined for a negative char, which a non-ASCII byte can
// be.
bool IsHexColour(const std::string& s) {
    return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The first level of all, for a file with no level left to play.
ColorSortData::Level Gentle() { return {{{1, 1, 1, 2}, {2, 2, 2}, {1}}, 2}; }

// A colour's number is its place among those kept, not in the file: from "red", a second "red" and
// "blue", blue becomes 2. Bad shades or marks are replaced or left empty, so they do not shift the
// numbers.
std::vector<ColorSortData::Colour> ReadColours(DataNode root) {
    std::map<std::string, std::string> marks;
    DataNode markNode = root["marks"];
    for (const std::string& key : markNode.keys()) marks[key] = markNode[key].String("");

    std::vector<ColorSortData::Colour> out;
    DataNode list = root["colors"];
    if (!list.isArray()) list.Report("expected a list of colours");
    for (size_t i = 0; i < list.size(); ++i) {
        DataNode c = list[i];
        ColorSortData::Colour colour{c["name"].String(""), c["color"].String(""), c["dark"].String(""), c["mark"].String(""), ""};
        if (colour.name.empty()) continue;  // told by the read
        if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.name == colour.name; })) {
            c["name"].Report("\"" + colour.name + "\" is named twice; the second is left out");
            continue;
        }
        if (!IsHexColour(colour.color)) {
            c["color"].Report("expected a colour as \"#rrggbb\", got \"" + colour.color + "\"; using grey");
            colour.color = "#9aa5b1";
        }
        if (!IsHexColour(colour.dark)) {
            c["dark"].Report("expected a colour as \"#rrggbb\", got \"" + colour.dark + "\"; using dark grey");
            colour.dark = "#4a5360";
        }
        auto mark = marks.find(colour.mark);
        if (mark == marks.end() || mark->second.empty()) {
            c["mark"].Report("no mark \"" + colour.mark + "\" in /marks; the colour has no mark");
        } else {
            colour.path = mark->second;
        }
        // Tested only when a further usable colour is ready to be added, so a list of exactly the
        // maximum reports nothing.
        if (static_cast<int>(out.size()) == game::ColorSortSolver::kMaxColor) {
            c.Report("more than 15 colours; the rest are left out");
            break;
        }
        out.push_back(colour);
    }
    return out;
}

// One level, or false (with the fault told) when it cannot be played.
bool ReadLevel(DataNode node, const std::vector<ColorSortData::Colour>& colours, ColorSortData::Level& level) {
    DataNode tubes = node["tubes"];
    if (!tubes.isArray() || tubes.size() == 0) {
        tubes.Report("expected a list of tubes; the level is left out");
        return false;
    }
    if (tubes.size() > static_cast<size_t>(game::ColorSortSolver::kMaxTubes)) {
        tubes.Report("more than 16 tubes; the level is left out");
        return false;
    }
    // Indexed by colour number, hence the extra place; entry 0 stays unused.
    std::array<int, game::ColorSortSolver::kMaxColor + 1> count{};
    for (size_t t = 0; t < tubes.size(); ++t) {
        DataNode tube = tubes[t];
        // An empty list passes: it is an empty tube to pour into.
        if (!tube.isArray() || tube.size() > static_cast<size_t>(game::ColorSortSolver::kSlots)) {
            tube.Report("expected a list of at most four colours; the level is left out");
            return false;
        }
        std::vector<int> layers;
        for (size_t k = 0; k < tube.size(); ++k) {
            std::string name = tube[k].String("");
            auto it = std::find_if(colours.begin(), colours.end(), [&](const auto& c) { return c.name == name; });
            if (it == colours.end()) {
                tube[k].Report("no colour \"" + name + "\" in /colors; the level is left out");
                return false;
            }
            int id = static_cast<int>(it - colours.begin()) + 1;
            layers.push_back(id);
            ++count[static_cast<size_t>(id)];
        }
        // The level fills up as tubes pass, so a later failure leaves it partial; the caller must
        // discard it on false.
        level.tubes.push_back(layers);
    }
    // With four slots, 8 layers of a colour fill two tubes and pass, while 6 leave a remainder of
    // 2 and fail. A colour the level does not use counts 0 and passes. A non-zero count came from
    // a colour that was found, so id - 1 is within the list.
    for (size_t id = 1; id < count.size(); ++id)
        if (count[id] % game::ColorSortSolver::kSlots != 0) {
            tubes.Report("\"" + colours[id - 1].name + "\" has " + std::to_string(count[id]) +
                         " layers, which cannot fill whole tubes; the level is left out");
            return false;
        }
    level.moves = node["moves"].OptionalInt(0, 0, 10000);
    return true;
}

}  // namespace

ColorSortData ColorSortData::Read(const Content& content) { return Read(content.File("colorsort.json")); }

ColorSortData ColorSortData::Read(const engine::DataFile& file) {
    ColorSortData data;
    DataNode root = file.root();
    data.colors = ReadColours(root);
    DataNode levels = root["levels"];
    // The ok() test keeps a file that failed to load from also being told it lacks levels.
    if (file.ok() && !levels.isArray()) levels.Report("expected a list of levels");
    for (size_t i = 0; i < levels.size(); ++i) {
        Level level;
        if (ReadLevel(levels[i], data.colors, level)) data.levels.push_back(level);
    }
    // Fewer than two colours replaces the levels too, since their numbers refer to the list being
    // swapped out. If only the levels are missing, the file's own first two colours are kept and
    // used.
    if (data.levels.empty() || data.colors.size() < 2) {
        // Nothing playable: the puzzle still opens, on one gentle level in two plain colours.
        if (data.colors.size() < 2)
            data.colors = {{"blue", "#2f74ff", "#123fb0", "", ""}, {"red", "#ff3b4a", "#b01328", "", ""}};
        // This board skips ReadLevel but keeps its rule: colour 1 has 3 + 1 layers and colour 2
        // has 1 + 3, four each.
        data.levels = {Gentle()};
    }
    return data;
}

}  // namespace scenes
