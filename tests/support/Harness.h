// Runs the game headless for a test: in-memory prefs, a fake clock, scripted random numbers and
// adverts, recording audio and a null renderer; frames at a fixed step; taps and clicks through
// the real input path; the diagnostic log at hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/ScriptedAdMediation.h"

namespace test {

class Harness {
public:
    struct Options {
        float frameSeconds = 1 / 60.f;       // every Frame() call advances this much real time
        engine::DateTime start = engine::DateTime(2026, 12, 23, 9, 0, 0);  // the fake clock's start
        bool quietLog = true;                // keep the log out of the test output
        bool registerGameScenes = true;      // the game's build list, as the app has it
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    engine::Engine& engine() { return *engine_; }
    engine::FakeClock& clock() { return *clock_; }
    engine::ScriptedRandom& random() { return *random_; }
    engine::RecordingDevice& device() { return *device_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    engine::RecordingAudio& audio() { return *audio_; }
    /// The advert network: every load fills at the next frame unless scripted otherwise, and a
    /// video ends only when the test completes it.
    engine::ScriptedAdMediation& ads() { return *ads_; }

    /// Loads a scene of the build list at once (as the app does for its first scene).
    void Load(const std::string& sceneName);
    /// Runs `n` frames.
    void Frames(int n);
    /// Runs frames until `seconds` of real time have passed (game time follows the time scale).
    void Run(float seconds);
    /// Moves the fake clock (the date and time the game reads), without running frames.
    void AdvanceClock(engine::TimeSpan by) { clock_->Advance(by); }

    /// A tap at a point in reference screen units (720 × 1280, origin bottom left): press in one
    /// frame, release in the next.
    void TapScreen(engine::Vector2 screen);
    /// A tap on a world point, through the main camera.
    void TapWorld(engine::Vector2 world);
    /// Presses at `screen`, holds for `seconds`, then releases.
    void Hold(engine::Vector2 screen, float seconds);
    /// Clicks the UI control at an object path ("Canvas/GameCompletePanel/next") by tapping its
    /// centre. Returns false (and the test should fail) when no such active control exists.
    bool Click(const std::string& path);

    /// Lines the game logged since the harness started (or since ClearLog).
    std::vector<std::string> Log() const;
    bool Logged(const std::string& fragment) const;
    void ClearLog();

private:
    Options options_;
    engine::FakeClock* clock_ = nullptr;
    engine::ScriptedRandom* random_ = nullptr;
    engine::RecordingDevice* device_ = nullptr;
    engine::PrefsStore* prefs_ = nullptr;
    engine::RecordingAudio* audio_ = nullptr;
    engine::ScriptedAdMediation* ads_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test
