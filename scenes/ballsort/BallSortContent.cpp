#include "scenes/ballsort/BallSortContent.h"

#include "ballsort/BallPlacement.h"
#include "scenes/Content.h"

namespace scenes::ballsort {

namespace {

constexpr int kColours = 5;
constexpr game::Level kTutorial{1, 2};
constexpr game::Level kGentle{2, 4};   // stands in for a row that cannot be played

// Fields go by position: body, light, dark, mark. The reader matches entries to these rows by
// index.
const BallColour kDefaultColours[kColours] = {
    {"#ff4d5e", "#ffb3ba", "#b3152c", "M70,42L77.6,61.5L98.5,62.7L82.4,76L87.6,96.3L70,85L52.4,96.3L57.6,76L41.5,62.7L62.4,61.5Z"},
    {"#3da5ff", "#b8e0ff", "#1557a8", "M70,42L98,70L70,98L42,70Z"},
    {"#4cd964", "#c2f5c9", "#1c8a34", "M70,42L99,94L41,94Z"},
    {"#ffd23f", "#fff3b8", "#c98a00", "M70,50A20,20 0 1 1 69.9,50Z"},
    {"#9b5de5", "#dcc4fa", "#5a2aa0", "M61,42H79V61H98V79H79V98H61V79H42V61H61Z"},
};

std::string Colour(const engine::DataNode& n, const std::string& fallback) {
    std::string s = n.String(fallback);
    // The length test comes first, so s[0] is there to read. "#FF9F1C" passes; "#fff" fails with 4
    // characters instead of 7.
    bool hex = s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) {
        n.Report("expected a colour like \"#ff9f1c\", got \"" + s + "\"; using " + fallback);
        return fallback;
    }
    return s;
}

std::vector<game::Level> ReadLevels(const engine::DataNode& list) {
    std::vector<game::Level> out;
    if (!list.isArray() || list.size() == 0) {
        list.Report("expected a list of levels; playing the tutorial and one gentle level");
        return {kTutorial, kGentle};
    }
    for (size_t i = 0; i < list.size(); ++i) {
        engine::DataNode row = list[i];
        game::Level l{row["ball"].Int(0), row["tube"].Int(0)};
        // A first row of 3 colours and 5 tubes becomes 1 and 2 here, before the playability check
        // below sees it.
        if (i == 0 && l.ball != 1) {
            row.Report("row 0 is the tutorial and has one colour; using 1 colour and 2 tubes");
            l = kTutorial;
        }
        // A row the deal could never finish is turned away here, not discovered by a player.
        if (std::string why = game::BallPlacement::RowProblem(l.tube, l.ball); !why.empty()) {
            // A bad row is replaced, not dropped, so the rows after it keep their level numbers.
            row.Report("rejected: " + why + "; a 2-colour, 4-tube level plays in its place");
            l = i == 0 ? kTutorial : kGentle;
        }
        out.push_back(l);
    }
    return out;
}

}  // namespace

BallSortContent ReadBallSortContent(const engine::DataFile& file) {
    BallSortContent c;
    engine::DataNode root = file.root();
    c.levels = ReadLevels(root["levels"]);

    engine::DataNode colours = root["colours"];
    for (int i = 0; i < kColours; ++i) {
        const BallColour& d = kDefaultColours[i];
        engine::DataNode n = colours[static_cast<size_t>(i)];
        // An absent entry takes its default whole, without a report of its own; the count check
        // after the loop tells of it. Entries past the fifth are not read.
        if (!n.exists()) {
            c.colours.push_back(d);
            continue;
        }
        c.colours.push_back({Colour(n["body"], d.body), Colour(n["light"], d.light), Colour(n["dark"], d.dark), n["mark"].String(d.mark)});
    }
    if (colours.size() != static_cast<size_t>(kColours))
        colours.Report("expected exactly " + std::to_string(kColours) + " ball colours, got " + std::to_string(colours.size()));

    engine::DataNode styles = root["tubeStyles"];
    for (size_t i = 0; i < styles.size(); ++i) {
        engine::DataNode n = styles[i];
        TubeStyle s;
        s.name = n["name"].String("Tube " + std::to_string(i + 1));
        // The first style has 0 as fallback and as both bounds, which keeps one tube free; later
        // ones fall back to 500 coins.
        s.price = i == 0 ? n["price"].Int(0, 0, 0) : n["price"].Int(500, 1, 1000000);
        s.glass = Colour(n["glass"], "#bfeaff");
        s.rim = Colour(n["rim"], "#ffffff");
        s.base = Colour(n["base"], "#3da5ff");
        // Needs s.base already read: a style without a trim, or with a malformed one, takes its
        // own base colour.
        s.trim = n["trim"].exists() ? Colour(n["trim"], s.base) : s.base;
        s.band = n["band"].OptionalFloat(0, 0, 1);
        c.styles.push_back(s);
    }
    // Also covers a missing list, whose loop adds nothing. The style index is a saved choice, so
    // index 0 has to exist.
    if (c.styles.empty()) {
        styles.Report("expected a list of tube styles; only the plain glass tube is on sale");
        c.styles.push_back({"Clear Glass", 0, "#bfeaff", "#ffffff", "#3da5ff", "#3da5ff", 0});
    }
    return c;
}

BallSortContent BallSortContent::Read(const Content& content) { return ReadBallSortContent(content.File("ballsort.json")); }

}  // namespace scenes::ballsort
