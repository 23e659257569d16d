#include "engine/services/Services.h"

#include "engine/audio/AudioBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"

namespace engine {

// These four are defaulted here, not in the header, because destroying a unique_ptr needs the
// complete type, which the header only forward-declares.
Services::Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;
Services::~Services() = default;

// Services already given are kept, so a second call changes nothing.
void Services::FillMissing() {
    if (!prefs) prefs = std::make_unique<MemoryPrefsStore>();
    if (!clock) clock = std::make_unique<SystemClock>();
    if (!random) random = std::make_unique<SeededRandom>();
    if (!ads) ads = std::make_unique<NullAdMediation>();
    if (!analytics) analytics = std::make_unique<RecordingAnalytics>();
    if (!device) device = std::make_unique<RecordingDevice>();
    if (!audio) audio = std::make_unique<NullAudio>();
    if (!render) render = std::make_unique<NullRender>();
}

}  // namespace engine
