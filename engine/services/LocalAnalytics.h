// The desktop's analytics: every event becomes one JSON line appended to events.jsonl in the data
// folder, and remote values are read from remote_config.json there (or given by the app from its
// settings). Nothing leaves the machine; the file is for us to read after a play session.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/services/Analytics.h"

namespace engine {

class LocalAnalytics : public Analytics {
public:
    /// Events go to `dataDirectory`/events.jsonl (the folder is made when the first line is
    /// written). Remote values are `remoteFromSettings` when given; otherwise they are read from
    /// `dataDirectory`/remote_config.json at Initialize.
    explicit LocalAnalytics(std::filesystem::path dataDirectory,
                            std::optional<std::map<std::string, std::string>> remoteFromSettings = std::nullopt);

    /// Writes the "initialize" line and loads the remote values (once; later calls do nothing).
    void Initialize() override;
    bool initialized() const override { return initialized_; }
    void ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2 = {}) override;
    void SubscribeImpressions(std::function<void(const std::string&, double)> handler) override;
    /// Writes an "impression" line and passes it on to every subscriber.
    void ReportImpression(const std::string& network, double revenue) override;
    /// True once Initialize has looked for remote values, whether or not there were any (a
    /// missing or malformed file leaves every value at the caller's default).
    bool remoteConfigReady() const override { return remoteReady_; }
    std::string RemoteValue(const std::string& key, const std::string& defaultValue) const override;

    std::filesystem::path eventsPath() const { return directory_ / "events.jsonl"; }
    std::filesystem::path remoteConfigPath() const { return directory_ / "remote_config.json"; }
    /// Lines actually written to the file (a folder that cannot be written loses them, logged once).
    int linesWritten() const { return linesWritten_; }

private:
    void Append(const std::string& jsonLine);
    void LoadRemoteFile();

    std::filesystem::path directory_;                     // the player's data folder
    std::optional<std::map<std::string, std::string>> settingsRemote_;  // remote values from the settings
    std::map<std::string, std::string> remote_;           // values RemoteValue answers with
    bool initialized_ = false;                            // Initialize was called
    bool remoteReady_ = false;                            // remote values were looked for
    std::ofstream out_;                                   // events.jsonl, opened on the first line
    bool outFailed_ = false;                              // the file could not be opened (logged once)
    int linesWritten_ = 0;                                // lines that reached the file
    std::vector<std::function<void(const std::string&, double)>> impressionHandlers_;  // subscribers
};

}  // namespace engine
