// The advert mediation service: initialise with an application key; load, readiness and show for
// interstitial, rewarded, app-open, banner and medium-rectangle (MREC) placements; notices for
// initialised, loaded, failed, displayed, clicked, dismissed, reward received and revenue. Notices
// are delivered on the main thread, from Tick (called by the engine once a frame).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

enum class AdNoticeKind {
    Initialized,
    Loaded,
    LoadFailed,
    DisplayFailed,
    Displayed,
    Clicked,
    Dismissed,
    RewardReceived,
    Revenue,
};

enum class AdPosition { TopCenter, BottomCenter, Centered };

struct AdNotice {
    AdNoticeKind kind = AdNoticeKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string networkName;  // the advertiser that filled the placement
    int errorCode = 0;        // LoadFailed / DisplayFailed
    double revenue = 0;       // Revenue
};

class AdMediation {
public:
    using Handler = std::function<void(const AdNotice&)>;
    virtual ~AdMediation() = default;

    /// Handlers for one kind of notice (Initialized ignores the format).
    void Subscribe(AdNoticeKind kind, AdFormat format, Handler handler) {
        handlers_.push_back({kind, format, std::move(handler)});
    }
    void UnsubscribeAll() { handlers_.clear(); }

    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool initialized() const = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    /// Full-screen formats only (interstitial, rewarded, app-open).
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    /// Banner and MREC: created once, then shown and hidden.
    virtual void CreateView(AdFormat format, const std::string& adUnitId, AdPosition position) = 0;
    virtual void ShowView(AdFormat format, const std::string& adUnitId) = 0;
    virtual void HideView(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsViewShowing(AdFormat format) const = 0;

    /// Delivers notices whose time has come; called by the engine once a frame with real seconds.
    virtual void Tick(float realSeconds) = 0;
    /// A full-screen advert (interstitial, rewarded, app-open) covers the game now.
    virtual bool FullScreenShowing() const { return false; }

protected:
    void Deliver(const AdNotice& notice) {
        auto copy = handlers_;  // a handler may subscribe more
        for (auto& h : copy)
            if (h.kind == notice.kind && (notice.kind == AdNoticeKind::Initialized || h.format == notice.format)) h.handler(notice);
    }

private:
    struct Entry {
        AdNoticeKind kind;
        AdFormat format;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

/// A network that never fills anything (the default when none is configured).
class NullAdMediation : public AdMediation {
public:
    void Initialize(const std::string&) override { initialized_ = true; pendingInit_ = true; }
    bool initialized() const override { return initialized_; }
    void Load(AdFormat format, const std::string& id) override { failed_.push_back({format, id}); }
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    void Show(AdFormat format, const std::string& id) override;
    void CreateView(AdFormat, const std::string&, AdPosition) override {}
    void ShowView(AdFormat, const std::string&) override {}
    void HideView(AdFormat, const std::string&) override {}
    bool IsViewShowing(AdFormat) const override { return false; }
    void Tick(float) override;

private:
    bool initialized_ = false;
    bool pendingInit_ = false;
    std::vector<std::pair<AdFormat, std::string>> failed_;
};

}  // namespace engine
