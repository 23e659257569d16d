/*
 * Builds an Engine on fake services and steps it by hand. The constructor moves the services into
 * the engine and keeps raw pointers for the accessors, so those are good only while the engine
 * lives. Taps and holds queue pointer events, then run frames through Frames, which advances the
 * engine by one fixed step each time.
 */
#include "tests/support/Harness.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "scenes/SceneList.h"

namespace test {

using namespace engine;

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(options) {
    LogBuffer::echoToStderr = !options_.quietLog;
    // The buffer is static, so lines from an earlier harness would otherwise satisfy Logged.
    LogBuffer::Clear();
    Services s;
    auto clock = std::make_unique<FakeClock>(options_.start);
    auto random = std::make_unique<ScriptedRandom>();
    auto device = std::make_unique<RecordingDevice>();
    auto prefs = std::make_unique<MemoryPrefsStore>();
    auto audio = std::make_unique<RecordingAudio>();
    // Taken before the move, which leaves the local pointer empty.
    audio_ = audio.get();
    s.audio = std::move(audio);
    auto ads = std::make_unique<ScriptedAdMediation>();
    ads_ = ads.get();
    s.ads = std::move(ads);
    clock_ = clock.get();
    random_ = random.get();
    device_ = device.get();
    prefs_ = prefs.get();
    s.clock = std::move(clock);
    s.random = std::move(random);
    s.device = std::move(device);
    s.prefs = std::move(prefs);
    engine_ = std::make_unique<Engine>(std::move(s));
    if (options_.registerGameScenes) scenes::RegisterScenes(engine_->sceneManager());
}

Harness::~Harness() {
    // Goes first so that anything logged during teardown still obeys quietLog.
    engine_.reset();
    LogBuffer::echoToStderr = true;
}

void Harness::Load(const std::string& sceneName) { engine_->LoadFirstScene(sceneName); }

void Harness::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(options_.frameSeconds);
}

void Harness::Run(float seconds) {
    // Rounds to the nearest frame: at 1/60, 0.5 s gives 30.5, cut to 30, and a quotient of 29.999
    // still gives 30.
    int n = static_cast<int>(seconds / options_.frameSeconds + 0.5f);
    Frames(n);
}

void Harness::TapScreen(Vector2 screen) {
    Input::QueuePointerDown(screen);
    Frames(1);
    Input::QueuePointerUp(screen);
    Frames(1);
}

void Harness::Hold(Vector2 screen, float seconds) {
    Input::QueuePointerDown(screen);
    // Under half a frame this runs none, leaving press and release queued together.
    Run(seconds);
    Input::QueuePointerUp(screen);
    Frames(1);
}

bool Harness::Click(const std::string& path) {
    // The same press and release at the control's centre a player's tap makes.
    if (!UIDriver::Click(path)) return false;
    Frames(2);
    return true;
}

std::vector<std::string> Harness::Log() const { return LogBuffer::Lines(); }
bool Harness::Logged(const std::string& fragment) const { return LogBuffer::Contains(fragment); }
void Harness::ClearLog() { LogBuffer::Clear(); }

}  // namespace test
