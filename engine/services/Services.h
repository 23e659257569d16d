// The platform services one engine runs with. The app fills them with the real ones (SQLite
// prefs, system clock, simulated advert network, ...); the test harness with in-memory and
// scripted ones. A missing service is replaced by its null form when the engine starts.
#pragma once

#include <memory>

namespace engine {

class PrefsStore;
class Clock;
class RandomSource;
class AdMediation;
class Analytics;
class Device;
class AudioBackend;
class RenderBackend;

struct Services {
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Device> device;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<RenderBackend> render;

    Services();
    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;
    ~Services();

    /// Puts the null (or in-memory) form in place of every service not given.
    void FillMissing();
};

}  // namespace engine
