// The advert network of the desktop build: no real adverts, but the same life an advert has on a
// phone. Loads fill or fail after a load time, a full-screen advert shows and is closed, a rewarded
// "video" runs for its length (the reward comes only if it ran to its end), banners and MRECs show
// and hide. With drawPlacements on, the placements are drawn for real on a top-most canvas.
//
// Tests script it: the outcome of the next loads, completing, closing or clicking the advert on
// screen, and a record of every command the game gave, in order. Notices are queued and delivered
// on the main thread in Tick, never inside the call that caused them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services/AdMediation.h"

namespace engine {

class AdPlacementView;

/// How the simulated network behaves; the app fills it from its settings.
struct SimulatedAdConfig {
    float fillRate = 0.9f;                    // chance that a load fills, 0..1
    float loadSeconds = 1.5f;                 // real seconds from Load to its Loaded / LoadFailed notice
    std::vector<int> failureCodes = {204};    // codes a failed load reports, one picked per failure
    float videoSeconds = 15;                  // length of a rewarded video, real seconds
    std::vector<std::string> advertisers = {"Pinecone Media", "Lanternfish Ads", "Bramble Network"};  // networkName of fills
    uint32_t seed = 1;                        // the draws of fill, failure code and advertiser
    double revenuePerImpression = 0.012;      // the Revenue notice of each full-screen display
    float viewRetrySeconds = 10;              // a banner or MREC that did not fill tries again after this
    bool drawPlacements = true;               // draw the placements (off for tests without a screen)
};

/// One command the game gave the network (queries are not recorded: games poll them every frame).
struct AdCall {
    std::string method;                       // "Initialize", "Load", "Show", "CreateView", "ShowView", "HideView"
    AdFormat format = AdFormat::Interstitial; // Initialize: unused
    std::string adUnitId;                     // Initialize: the key
    /// "Show(Rewarded, rv-main)" — for readable test failures.
    std::string ToString() const;
    bool operator==(const AdCall&) const = default;
};

const char* AdFormatName(AdFormat format);

class SimulatedAdNetwork : public AdMediation {
public:
    static constexpr int kNoFill = 204;           // the usual failure code of a load
    static constexpr int kNotReady = 1001;        // Show without a loaded advert
    static constexpr int kAlreadyShowing = 1002;  // Show while another full-screen advert is up
    static constexpr int kNotInitialized = 1003;  // Load or Show before Initialize
    static constexpr int kWrongFormat = 1004;     // Show of a banner, CreateView of a full-screen format

    explicit SimulatedAdNetwork(SimulatedAdConfig config = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Initialize(const std::string& sdkKey) override;
    bool initialized() const override { return initialized_; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateView(AdFormat format, const std::string& adUnitId, AdPosition position) override;
    void ShowView(AdFormat format, const std::string& adUnitId) override;
    void HideView(AdFormat format, const std::string& adUnitId) override;
    /// True while the banner or MREC is asked to show and has filled (it is on screen).
    bool IsViewShowing(AdFormat format) const override;
    void Tick(float realSeconds) override;
    bool FullScreenShowing() const override { return showing_.has_value(); }

    // ---- scripting (tests, and the placements' own buttons) ----
    /// The next Load (of `format`, or of any format when not given) fills or fails with `errorCode`,
    /// whatever the fill rate says. Queued outcomes are used in order.
    void ScriptNextLoad(bool fills, int errorCode = kNoFill, std::optional<AdFormat> format = std::nullopt);
    void FailNextLoad(int errorCode = kNoFill, std::optional<AdFormat> format = std::nullopt) { ScriptNextLoad(false, errorCode, format); }
    void FillNextLoad(std::optional<AdFormat> format = std::nullopt) { ScriptNextLoad(true, kNoFill, format); }
    /// The video on screen runs to its end now (a reward follows for a rewarded advert).
    void CompleteShowing();
    /// The close button of the full-screen advert: Dismissed follows (no reward if the video had not ended).
    void CloseShowing();
    /// A tap on the advert itself (full-screen, or the banner / MREC of `format`).
    void ClickShowing();
    void ClickView(AdFormat format);

    /// Every command so far, oldest first.
    const std::vector<AdCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    const SimulatedAdConfig& config() const { return config_; }

    // ---- what is on screen (the placements and tests read it) ----
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        std::string networkName;
        double elapsed = 0;       // real seconds on screen
        bool videoEnded = false;  // rewarded: the video ran to its end
        bool closing = false;     // closed; Dismissed is queued
    };
    /// The full-screen advert on screen, if any.
    const std::optional<Showing>& showing() const { return showing_; }
    /// Seconds left of the rewarded video on screen (0 when none, or when it has ended).
    float videoSecondsLeft() const;
    struct View {
        std::string adUnitId;
        AdPosition position = AdPosition::BottomCenter;
        bool shown = false;        // asked to show (ShowView) and not hidden since
        bool filled = false;       // has an advert to show
        std::string networkName;   // who filled it
        double retryIn = -1;       // seconds until a failed view loads again (< 0: not waiting)
    };
    /// The banner or MREC of `format`, if created. Transient — do not store.
    const View* view(AdFormat format) const;

private:
    struct Slot {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double elapsed = 0;        // seconds since the load began
        bool fills = false;        // decided when the load began
        int errorCode = kNoFill;   // reported when it does not fill
        std::string networkName;   // who fills it
    };
    struct Scripted {
        bool fills = true;                // the load fills
        int errorCode = kNoFill;          // or fails with this
        std::optional<AdFormat> format;   // only for loads of this format (empty: any)
    };
    using SlotKey = std::pair<AdFormat, std::string>;

    void StartLoad(AdFormat format, const std::string& adUnitId);
    void Queue(AdNoticeKind kind, AdFormat format, const std::string& adUnitId, const std::string& network = {},
               int errorCode = 0, double revenue = 0);
    void Record(const char* method, AdFormat format, const std::string& adUnitId);
    static bool IsFullScreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen; }

    SimulatedAdConfig config_;
    std::mt19937 rng_;                               // seeded from config_.seed
    bool initialized_ = false;                       // Initialize was called
    bool initPending_ = false;                       // the Initialized notice is still to come
    std::map<SlotKey, Slot> slots_;                  // one per format and advert unit
    std::map<AdFormat, View> views_;                 // the banner and the MREC
    std::optional<Showing> showing_;                 // the full-screen advert on screen
    std::vector<Scripted> scripted_;                 // outcomes of the next loads
    std::vector<AdNotice> queue_;                    // notices for the next Tick
    std::vector<AdCall> calls_;                      // every command, in order
    std::unique_ptr<AdPlacementView> placements_;    // what is drawn (null when drawPlacements is off)
    std::shared_ptr<SimulatedAdNetwork*> self_;      // the placements' buttons reach us through this; null once gone
};

}  // namespace engine
