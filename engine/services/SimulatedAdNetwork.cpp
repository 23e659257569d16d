/*
 * Imitates an advert network with timers and seeded draws. Load and CreateView start a slot for a
 * format and advert unit; Tick ages it until it fills or fails, copies the result to the matching
 * view and starts failed views again after a wait. Show uses up a ready slot and opens the single
 * full-screen showing, which stays until CloseShowing. Outcomes go into one queue that Tick
 * delivers near its end. Initialize has to come first, or Load, Show and CreateView queue an error
 * instead.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/AdPlacementView.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::Banner: return "Banner";
    case AdFormat::MRec: return "MRec";
    }
    return "Unknown";
}

std::string AdCall::ToString() const {
    // Initialize has no format of its own and is recorded with a placeholder one, so the text
    // leaves it out.
    if (method == "Initialize") return method + "(" + adUnitId + ")";
    return method + "(" + AdFormatName(format) + ", " + adUnitId + ")";
}

// The seed is read from config_, since the parameter has been moved from by then; this relies on
// config_ being declared before rng_.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdConfig config)
    : config_(std::move(config)), rng_(config_.seed), self_(std::make_shared<SimulatedAdNetwork*>(this)) {
    // Settings come from a file a person edits: out-of-range values are pulled back, and said so.
    auto& c = config_;
    // Written as a negated range test so that NaN, which fails every comparison, is caught too:
    // 1.3 becomes 1 and NaN becomes 0.
    if (!(c.fillRate >= 0 && c.fillRate <= 1)) {
        LogWarning("Ads: fill rate ", c.fillRate, " is outside 0..1; using ", std::isnan(c.fillRate) ? 0.f : std::clamp(c.fillRate, 0.f, 1.f));
        c.fillRate = std::isnan(c.fillRate) ? 0.f : std::clamp(c.fillRate, 0.f, 1.f);
    }
    if (!(c.loadSeconds >= 0)) {
        LogWarning("Ads: load time ", c.loadSeconds, " s is not a time; using 0");
        c.loadSeconds = 0;
    }
    if (!(c.videoSeconds > 0)) {
        LogWarning("Ads: video length ", c.videoSeconds, " s is not a length; using 15");
        c.videoSeconds = 15;
    }
    if (!(c.viewRetrySeconds >= 0)) c.viewRetrySeconds = 10;
    // StartLoad picks an index from 0 to size() - 1 in this list and the next, so neither may be
    // empty.
    if (c.failureCodes.empty()) c.failureCodes = {kNoFill};
    if (c.advertisers.empty()) c.advertisers = {"Simulated"};
    if (c.drawPlacements) placements_ = std::make_unique<AdPlacementView>(self_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    *self_ = nullptr;  // a button press still in flight finds nobody instead of a dead network
    placements_.reset();
}

// The commands call this before their checks, so refused calls are in the record as well.
void SimulatedAdNetwork::Record(const char* method, AdFormat format, const std::string& adUnitId) {
    calls_.push_back({method, format, adUnitId});
}

void SimulatedAdNetwork::Queue(AdNoticeKind kind, AdFormat format, const std::string& adUnitId,
                               const std::string& network, int errorCode, double revenue) {
    AdNotice n;
    n.kind = kind;
    n.format = format;
    n.adUnitId = adUnitId;
    n.networkName = network;
    n.errorCode = errorCode;
    n.revenue = revenue;
    queue_.push_back(std::move(n));
}

// A repeated call is recorded but starts nothing. The first one only sets initPending_, and the
// next Tick turns that into the Initialized notice.
void SimulatedAdNetwork::Initialize(const std::string& sdkKey) {
    Record("Initialize", AdFormat::Interstitial, sdkKey);
    if (initialized_) return;
    initialized_ = true;
    initPending_ = true;
    // The key itself stays out of the log.
    Log("Ads: simulated network started", sdkKey.empty() ? " (no key given)" : "", ": fill rate ", config_.fillRate,
        ", load time ", config_.loadSeconds, " s, video ", config_.videoSeconds, " s");
}

void SimulatedAdNetwork::ScriptNextLoad(bool fills, int errorCode, std::optional<AdFormat> format) {
    scripted_.push_back({fills, errorCode, format});
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    Record("Load", format, adUnitId);
    if (!initialized_) {
        LogWarning("Ads: Load of ", AdFormatName(format), " \"", adUnitId, "\" before Initialize");
        Queue(AdNoticeKind::LoadFailed, format, adUnitId, {}, kNotInitialized);
        return;
    }
    if (!IsFullScreen(format)) {
        LogWarning("Ads: ", AdFormatName(format), " \"", adUnitId, "\" loads through CreateView, not Load");
        Queue(AdNoticeKind::LoadFailed, format, adUnitId, {}, kWrongFormat);
        return;
    }
    StartLoad(format, adUnitId);
}

void SimulatedAdNetwork::StartLoad(AdFormat format, const std::string& adUnitId) {
    // The first request for a format and unit creates its slot here, in the Idle state.
    Slot& slot = slots_[{format, adUnitId}];
    // Such a call also takes no random draws, uses up no scripted outcome and leads to no further
    // notice.
    if (slot.state != Slot::State::Idle) return;  // already loading or loaded: nothing new to do
    // Three draws per load whatever happens, so one scripted outcome does not shift later ones.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double fillDraw = unit(rng_);
    size_t codeDraw = std::uniform_int_distribution<size_t>(0, config_.failureCodes.size() - 1)(rng_);
    size_t nameDraw = std::uniform_int_distribution<size_t>(0, config_.advertisers.size() - 1)(rng_);
    // The draw is below 1, so with a strict comparison a rate of 1 fills every unscripted load and
    // a rate of 0 fills none.
    slot.fills = fillDraw < config_.fillRate;
    slot.errorCode = config_.failureCodes[codeDraw];
    slot.networkName = config_.advertisers[nameDraw];
    // Takes the oldest outcome that fits and leaves the others queued. With a Rewarded failure
    // queued before an any-format fill, an Interstitial load takes the fill and the failure waits
    // for a Rewarded load.
    auto it = std::find_if(scripted_.begin(), scripted_.end(),
                           [format](const Scripted& s) { return !s.format || *s.format == format; });
    if (it != scripted_.end()) {
        slot.fills = it->fills;
        slot.errorCode = it->errorCode;
        scripted_.erase(it);
    }
    slot.state = Slot::State::Loading;
    slot.elapsed = 0;
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = slots_.find({format, adUnitId});
    return initialized_ && it != slots_.end() && it->second.state == Slot::State::Ready;
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
    Record("Show", format, adUnitId);
    int error = 0;
    // The order decides which code is reported: asking for an unloaded advert while another is up
    // gives 1002, not 1001.
    if (!initialized_) error = kNotInitialized;
    else if (!IsFullScreen(format)) error = kWrongFormat;
    else if (showing_) error = kAlreadyShowing;
    else if (!IsReady(format, adUnitId)) error = kNotReady;
    if (error) {
        Log("Ads: cannot show ", AdFormatName(format), " \"", adUnitId, "\" (error ", error, ")");
        Queue(AdNoticeKind::DisplayFailed, format, adUnitId, {}, error);
        return;
    }
    Slot& slot = slots_[{format, adUnitId}];
    // Only the state changes, so the slot's networkName is still there for the showing and its
    // notices below.
    slot.state = Slot::State::Idle;  // an advert is shown once; the game loads the next
    showing_ = Showing{};
    showing_->format = format;
    showing_->adUnitId = adUnitId;
    showing_->networkName = slot.networkName;
    Queue(AdNoticeKind::Displayed, format, adUnitId, slot.networkName);
    Queue(AdNoticeKind::Revenue, format, adUnitId, slot.networkName, 0, config_.revenuePerImpression);
    if (placements_) placements_->Sync(*this);
}

// The format is checked before initialization, the reverse of Load, so a full-screen format sent
// too early gets kWrongFormat.
void SimulatedAdNetwork::CreateView(AdFormat format, const std::string& adUnitId, AdPosition position) {
    Record("CreateView", format, adUnitId);
    if (IsFullScreen(format)) {
        LogWarning("Ads: CreateView is for banners and MRECs, not ", AdFormatName(format));
        Queue(AdNoticeKind::LoadFailed, format, adUnitId, {}, kWrongFormat);
        return;
    }
    if (!initialized_) {
        LogWarning("Ads: CreateView of ", AdFormatName(format), " \"", adUnitId, "\" before Initialize");
        Queue(AdNoticeKind::LoadFailed, format, adUnitId, {}, kNotInitialized);
        return;
    }
    View& v = views_[format];
    // There is one view per format. When another unit takes it over, the old unit's slot goes too,
    // so a load still running there never reports.
    if (v.adUnitId != adUnitId) slots_.erase({format, v.adUnitId});
    // Has to be read before the view is reset below.
    bool shown = v.adUnitId == adUnitId && v.shown;  // creating the same view again keeps it on screen
    v = View{};
    v.adUnitId = adUnitId;
    v.position = position;
    v.shown = shown;
    // StartLoad ignores a slot that is loading or ready, so dropping it is what makes creating the
    // same view again start a fresh load.
    slots_.erase({format, adUnitId});
    StartLoad(format, adUnitId);
    if (placements_) placements_->Sync(*this);
}

void SimulatedAdNetwork::ShowView(AdFormat format, const std::string& adUnitId) {
    Record("ShowView", format, adUnitId);
    auto it = views_.find(format);
    // Naming a unit other than the format's current one counts as not created.
    if (it == views_.end() || it->second.adUnitId != adUnitId) {
        LogWarning("Ads: ShowView of ", AdFormatName(format), " \"", adUnitId, "\" before CreateView");
        return;
    }
    it->second.shown = true;
    if (placements_) placements_->Sync(*this);
}

void SimulatedAdNetwork::HideView(AdFormat format, const std::string& adUnitId) {
    Record("HideView", format, adUnitId);
    auto it = views_.find(format);
    if (it == views_.end() || it->second.adUnitId != adUnitId) return;
    it->second.shown = false;
    if (placements_) placements_->Sync(*this);
}

bool SimulatedAdNetwork::IsViewShowing(AdFormat format) const {
    const View* v = view(format);
    // ShowView may come before the load ends; the view then counts as showing once Tick marks it
    // filled.
    return v && v->shown && v->filled;
}

const SimulatedAdNetwork::View* SimulatedAdNetwork::view(AdFormat format) const {
    auto it = views_.find(format);
    return it == views_.end() ? nullptr : &it->second;
}

float SimulatedAdNetwork::videoSecondsLeft() const {
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->videoEnded) return 0;
    // A 15 second video that has run for 4 gives 11.
    return static_cast<float>(std::max(0.0, config_.videoSeconds - showing_->elapsed));
}

void SimulatedAdNetwork::CompleteShowing() {
    // videoEnded guards the reward here and in Tick, so a showing earns it once, whichever gets
    // there first.
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->videoEnded) return;
    showing_->elapsed = std::max<double>(showing_->elapsed, config_.videoSeconds);
    showing_->videoEnded = true;
    Queue(AdNoticeKind::RewardReceived, showing_->format, showing_->adUnitId, showing_->networkName);
    if (placements_) placements_->Sync(*this);
}

void SimulatedAdNetwork::CloseShowing() {
    if (!showing_) return;
    // A reward, if the video earned one, was queued when it ended, so it always comes before this.
    Queue(AdNoticeKind::Dismissed, showing_->format, showing_->adUnitId, showing_->networkName);
    // Cleared only after the notice is queued, because the notice is built from it.
    showing_.reset();
    if (placements_) placements_->Sync(*this);
}

void SimulatedAdNetwork::ClickShowing() {
    if (showing_) Queue(AdNoticeKind::Clicked, showing_->format, showing_->adUnitId, showing_->networkName);
}

void SimulatedAdNetwork::ClickView(AdFormat format) {
    const View* v = view(format);
    if (v && v->shown && v->filled) Queue(AdNoticeKind::Clicked, format, v->adUnitId, v->networkName);
}

void SimulatedAdNetwork::Tick(float realSeconds) {
    const double dt = realSeconds > 0 ? realSeconds : 0.0;  // NaN and negatives count as no time
    constexpr double kSlack = 1e-6;                       // float frame times add up a hair short
    if (initPending_) {
        initPending_ = false;
        Queue(AdNoticeKind::Initialized, AdFormat::Interstitial, {});
    }
    for (auto& [key, slot] : slots_) {
        if (slot.state != Slot::State::Loading) continue;
        slot.elapsed += dt;
        // With a load time of 1.5 and ticks of 0.5 the load ends on the third; with 0 it ends on
        // the next Tick, even one of no length.
        if (slot.elapsed + kSlack < config_.loadSeconds) continue;
        const auto& [format, id] = key;
        // A failed slot returns to Idle so that it can be loaded again; a filled one stays Ready
        // until it is shown or its view is created anew.
        slot.state = slot.fills ? Slot::State::Ready : Slot::State::Idle;
        if (slot.fills) Queue(AdNoticeKind::Loaded, format, id, slot.networkName);
        else Queue(AdNoticeKind::LoadFailed, format, id, {}, slot.errorCode);
        // Full-screen formats find nothing here, since CreateView refuses them.
        auto v = views_.find(format);
        if (v != views_.end() && v->second.adUnitId == id) {
            v->second.filled = slot.fills;
            v->second.networkName = slot.fills ? slot.networkName : std::string();
            v->second.retryIn = slot.fills ? -1 : config_.viewRetrySeconds;
        }
    }
    // Runs after the slots, so a view that failed in this Tick already has this frame's time taken
    // off: a 10 second wait stands at 9.5 after a 0.5 second frame. A load restarted here begins
    // ageing in the next Tick.
    for (auto& [format, v] : views_) {
        if (v.retryIn < 0) continue;
        v.retryIn -= dt;
        if (v.retryIn <= kSlack) {
            v.retryIn = -1;
            StartLoad(format, v.adUnitId);
        }
    }
    if (showing_) {
        showing_->elapsed += dt;
        // Other formats just gather time. Even a finished video stays on screen until
        // CloseShowing.
        if (showing_->format == AdFormat::Rewarded && !showing_->videoEnded &&
            showing_->elapsed + kSlack >= config_.videoSeconds) {
            showing_->videoEnded = true;
            Queue(AdNoticeKind::RewardReceived, showing_->format, showing_->adUnitId, showing_->networkName);
        }
    }
    // Handlers run last and may call back in (load the next advert); what they cause waits for the
    // next Tick, so a zero load time still never answers inside the call.
    std::vector<AdNotice> notices;
    // Swapping leaves queue_ empty for what the handlers add, so the list being walked never
    // changes under the loop.
    notices.swap(queue_);
    for (const auto& n : notices) Deliver(n);
    // Comes after the handlers so that what they showed, hid or closed is passed on in the same
    // Tick.
    if (placements_) placements_->Sync(*this);
}

}  // namespace engine
