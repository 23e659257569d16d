/*
 * Writes analytics events as JSON lines and answers lookups of remote values. Each event starts in
 * Line, which stamps the time, may gain fields of its own and ends in Append, which opens the file
 * on first use. Initialize fills remote_ and then sets remoteReady_; until then RemoteValue gives
 * the caller's default. Events do not wait for Initialize.
 */
#include "engine/services/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"

namespace engine {
namespace {

using nlohmann::json;

// Events carry the game's own clock, so a run with --clock-offset logs the days it played in.
std::string Now() {
    if (Engine::exists()) return Engine::current().services().clock->Now().ToIsoString();
    // Without an engine there is no game clock to ask, so the system's is used.
    return SystemClock().Now().ToIsoString();
}

const char* StatusName(ProgressionStatus s) {
    switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the cases above; with no default case, compilers can warn
    // when a new status is left out.
    return "Unknown";
}

json Line(const char* event) { return json{{"time", Now()}, {"event", event}}; }

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataDirectory,
                               std::optional<std::map<std::string, std::string>> remoteFromSettings)
    : directory_(std::move(dataDirectory)), settingsRemote_(std::move(remoteFromSettings)) {}

void LocalAnalytics::Initialize() {
    if (initialized_) return;
    // Set before any work, so a second call returns at once even if writing or loading failed.
    initialized_ = true;
    Append(Line("initialize").dump());
    // An empty map from the settings still counts as given, and the file is then not read.
    if (settingsRemote_) remote_ = *settingsRemote_;
    else LoadRemoteFile();
    remoteReady_ = true;
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2) {
    json line = Line("progression");
    line["status"] = StatusName(status);
    line["part1"] = part1;
    if (!part2.empty()) line["part2"] = part2;
    // Replacement characters instead of an exception for a name that is not valid UTF-8.
    Append(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void LocalAnalytics::SubscribeImpressions(std::function<void(const std::string&, double)> handler) {
    impressionHandlers_.push_back(std::move(handler));
}

void LocalAnalytics::ReportImpression(const std::string& network, double revenue) {
    json line = Line("impression");
    line["network"] = network;
    line["revenue"] = revenue;
    // Written before the handlers run, so this line comes ahead of any that a handler causes.
    Append(line.dump(-1, ' ', false, json::error_handler_t::replace));
    auto handlers = impressionHandlers_;  // a handler may subscribe another
    for (auto& h : handlers) h(network, revenue);
}

std::string LocalAnalytics::RemoteValue(const std::string& key, const std::string& defaultValue) const {
    auto it = remote_.find(key);
    return remoteReady_ && it != remote_.end() ? it->second : defaultValue;
}

void LocalAnalytics::Append(const std::string& jsonLine) {
    if (outFailed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        // A failure here is not final: the open below decides, and ec only adds the reason to the
        // warning.
        std::filesystem::create_directories(directory_, ec);
        out_.open(eventsPath(), std::ios::app);
        if (!out_) {
            // Later events return at the top, so a bad folder gives one warning rather than one
            // per event.
            outFailed_ = true;
            LogWarning("Analytics: cannot write \"", eventsPath().string(), "\"", ec ? " (" + ec.message() + ")" : "",
                "; events of this run are not recorded");
            return;
        }
    }
    // Flushed per line: a run that crashes still leaves every event before the crash.
    out_ << jsonLine << '\n';
    out_.flush();
    // Counted only while the stream is still good after the flush.
    if (out_) ++linesWritten_;
}

void LocalAnalytics::LoadRemoteFile() {
    std::filesystem::path path = remoteConfigPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // no remote values: every read gives its default
    std::ifstream in(path);
    if (!in) {
        LogWarning("Remote config \"", path.string(), "\" cannot be read; remote values keep their defaults");
        return;
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        LogWarning("Remote config \"", path.string(), "\" is not valid JSON (", e.what(), "); it is ignored");
        return;
    }
    if (!doc.is_object()) {
        LogWarning("Remote config \"", path.string(), "\" must be an object of \"key\": value pairs, not ", doc.type_name(),
            "; it is ignored");
        return;
    }
    // Values are kept as text: true becomes "true", 3 becomes "3". An entry of another type is
    // skipped without dropping the rest.
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) remote_[key] = value.get<std::string>();
        else if (value.is_boolean()) remote_[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number()) remote_[key] = value.dump();
        else
            LogWarning("Remote config \"", path.string(), "\": \"", key, "\" is ", value.type_name(),
                "; only texts, numbers and true/false are read, so it keeps its default");
    }
}

}  // namespace engine
