/*
 * Renders a bot's report in two forms, one line of text and indented JSON. The two functions share
 * no state and only read the report, so either can be called without the other.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace app {

std::string AutoplaySummary(const game::BotReport& r) {
    char line[256];
    // snprintf cuts this part at 255 characters; the details are appended to the string afterwards
    // and have no such limit. A wall time of zero prints a speed of 0 instead of dividing by it.
    std::snprintf(line, sizeof line, "autoplay %s: %d won, %d lost of %d in %lld frames (%.2f s wall, %.0f game s a wall s); "
                  "TotalCoins %d, Diamonds %d",
                  r.mode.c_str(), r.levelsWon, r.levelsLost, r.levelsAsked, static_cast<long long>(r.frames), r.wallSeconds,
                  r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0.0, r.coins, r.diamonds);
    std::string out = line;
    // What the mode adds that fits on a line (saved progress, counts by kind).
    for (auto it = r.details.begin(); it != r.details.end(); ++it)
        if (it.value().is_number() || it.value().is_string() ||
            (it.value().is_object() && it.key() != "start"))
            out += ", " + it.key() + " " + it.value().dump();
    return out;
}

bool WriteAutoplayReport(const game::BotReport& report, const std::string& path) {
    std::ofstream out(path);
    if (!out) {
        engine::LogError("autoplay: cannot write the report to ", path);
        return false;
    }
    out << report.ToJson().dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace app
