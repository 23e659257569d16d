#include "engine/services/AdMediation.h"

namespace engine {

void NullAdMediation::Show(AdFormat format, const std::string& id) {
    AdNotice n;
    n.kind = AdNoticeKind::DisplayFailed;
    n.format = format;
    n.adUnitId = id;
    n.errorCode = -1;
    Deliver(n);
}

void NullAdMediation::Tick(float) {
    if (pendingInit_) {
        pendingInit_ = false;
        AdNotice n;
        n.kind = AdNoticeKind::Initialized;
        Deliver(n);
    }
    // Taking the list first means a handler that calls Load again queues for the next Tick instead
    // of growing the list being walked.
    auto failed = std::move(failed_);
    failed_.clear();
    for (auto& [format, id] : failed) {
        AdNotice n;
        n.kind = AdNoticeKind::LoadFailed;
        n.format = format;
        n.adUnitId = id;
        n.errorCode = 204;  // no fill
        Deliver(n);
    }
}

}  // namespace engine
