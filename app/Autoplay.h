// Running a mode's bot for --autoplay: its summary line and its JSON report.
#pragma once

#include <string>

#include "core/Bot.h"

namespace app {

/// One line on what the bot did ("autoplay slicing: 20 won, 0 lost of 20 in ... frames ...").
std::string AutoplaySummary(const game::BotReport& report);
/// Writes the report as JSON; false (with a log line) when the file cannot be written.
bool WriteAutoplayReport(const game::BotReport& report, const std::string& path);

}  // namespace app
