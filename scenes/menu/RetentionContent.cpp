/*
 * Lays the values of the retention file over a complete built-in set. Read starts from Builtin,
 * then passes each wheel layout and achievement row to a reader that changes it in place, with the
 * value already there as the fallback. Entries are matched by position, so their order in the file
 * matters. A list of the wrong length is reported, its surplus entries are ignored, and places it
 * does not reach keep their built-in values.
 */
#include "scenes/menu/RetentionContent.h"

#include <algorithm>

#include "engine/data/DataFile.h"
#include "scenes/Content.h"

namespace scenes::menu {

namespace {

using Prize = game::FortuneWheel::Prize;

// The shape of the node picks the kind: the plain string "weapon", or an object with a coins or
// diamonds key. Coins are tested first, so an object with both keys gives coins. Both amounts are
// read with a lower bound of 1, while a weapon carries 0.
Prize ReadPrize(const engine::DataNode& node, Prize fallback) {
    if (!node.isObject() && node.String("") == "weapon") return Prize{Prize::Kind::Weapon, 0};
    if (node.isObject() && node["coins"].exists()) return Prize{Prize::Kind::Coins, node["coins"].Int(fallback.amount, 1)};
    if (node.isObject() && node["diamonds"].exists())
        return Prize{Prize::Kind::Diamonds, node["diamonds"].Int(fallback.amount, 1)};
    node.Report("expected \"weapon\", {\"coins\": N} or {\"diamonds\": N}; the built-in prize stands in");
    return fallback;
}

void ReadLayout(const engine::DataNode& node, RetentionContent::WheelLayout& out) {
    out.name = node["name"].OptionalString(out.name);
    engine::DataNode colors = node["colors"];
    if (colors.size() != 4) colors.Report("expected 4 sector colours");
    for (size_t s = 0; s < 4 && s < colors.size(); ++s) out.colors[s] = colors[s].String(out.colors[s]);
    engine::DataNode prizes = node["prizes"];
    if (prizes.size() != 4) prizes.Report("expected 4 prizes, for 0, 90, 180 and 270 degrees");
    // The position in the list is the sector: entry s belongs to s * 90 degrees, so prizes[2] is
    // the one for 180.
    for (size_t s = 0; s < 4 && s < prizes.size(); ++s) out.prizes[s] = ReadPrize(prizes[s], out.prizes[s]);
}

// Three positive thresholds that grow tier by tier, and three rewards of 0 or more.
void ReadAchievement(const engine::DataNode& node, RetentionContent::Achievement& out) {
    out.data.name = node["name"].String(out.data.name);
    // The title falls back to the name, so the name has to be read first.
    out.title = node["title"].OptionalString(out.data.name);
    out.about = node["about"].OptionalString(out.about);
    out.icon = node["icon"].OptionalString(out.icon);
    engine::DataNode items = node["rewardItem"], gems = node["gems"];
    if (items.size() != 3) items.Report("expected 3 thresholds");
    if (gems.size() != 3) gems.Report("expected 3 rewards");
    for (size_t t = 0; t < 3; ++t) {
        // Each tier must exceed the one just stored. With 600 read for the first tier over the
        // built-in 100, 500, 2000, the second tier's floor is 601, and its fallback rises from 500
        // to 601 as well.
        const int floor = t == 0 ? 1 : out.data.rewardItem[t - 1] + 1;
        if (t < items.size()) out.data.rewardItem[t] = items[t].Int(std::max(floor, out.data.rewardItem[t]), floor);
        if (t < gems.size()) out.data.gems[t] = gems[t].Int(out.data.gems[t], 0);
    }
}

}  // namespace

RetentionContent RetentionContent::Builtin() {
    RetentionContent r;
    const auto prizes = game::FortuneWheel::DefaultPrizes();
    for (size_t l = 0; l < r.wheel.size(); ++l) r.wheel[l].prizes = prizes[l];
    // Every row starts from the same thresholds, 100, 500 and 2000, which pay 10, 30 and 80 gems.
    for (auto& a : r.achievements) a.data = {"", {100, 500, 2000}, {10, 30, 80}};
    return r;
}

RetentionContent RetentionContent::Read(const Content& content) {
    RetentionContent r = Builtin();

    engine::DataNode root = content.File("retention.json").root();
    engine::DataNode layouts = root["wheel"]["layouts"];
    if (layouts.size() != r.wheel.size()) layouts.Report("expected 4 wheel layouts (the last the mega wheel)");
    for (size_t l = 0; l < r.wheel.size() && l < layouts.size(); ++l) ReadLayout(layouts[l], r.wheel[l]);
    engine::DataNode rows = root["achievements"];
    if (rows.size() != r.achievements.size()) rows.Report("expected 6 achievements");
    for (size_t a = 0; a < r.achievements.size() && a < rows.size(); ++a) ReadAchievement(rows[a], r.achievements[a]);
    return r;
}

}  // namespace scenes::menu
