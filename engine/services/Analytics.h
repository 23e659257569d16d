// Analytics: progression events, impression-revenue notices and remote configuration values.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Initialize() = 0;
    virtual bool initialized() const = 0;
    /// A progression event with one or two parts ("Level_Start", "Level_No12").
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2 = {}) = 0;
    /// Called with (network, revenue) for every advert impression reported to it.
    virtual void SubscribeImpressions(std::function<void(const std::string&, double)> handler) = 0;
    virtual void ReportImpression(const std::string& network, double revenue) = 0;
    virtual bool remoteConfigReady() const = 0;
    virtual std::string RemoteValue(const std::string& key, const std::string& defaultValue) const = 0;
};

/// Keeps everything in memory; remote values are set by the test or the app.
class RecordingAnalytics : public Analytics {
public:
    struct Event {
        ProgressionStatus status;
        std::string part1, part2;
    };
    void Initialize() override { initialized_ = true; }
    bool initialized() const override { return initialized_; }
    void ProgressionEvent(ProgressionStatus s, const std::string& p1, const std::string& p2) override {
        events.push_back({s, p1, p2});
    }
    void SubscribeImpressions(std::function<void(const std::string&, double)> h) override { handlers_.push_back(std::move(h)); }
    void ReportImpression(const std::string& network, double revenue) override {
        for (auto& h : handlers_) h(network, revenue);
    }
    bool remoteConfigReady() const override { return remoteReady; }
    std::string RemoteValue(const std::string& key, const std::string& def) const override {
        auto it = remote.find(key);
        return remoteReady && it != remote.end() ? it->second : def;
    }

    std::vector<Event> events;
    std::map<std::string, std::string> remote;
    bool remoteReady = false;

private:
    bool initialized_ = false;
    std::vector<std::function<void(const std::string&, double)>> handlers_;
};

}  // namespace engine
