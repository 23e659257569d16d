/*
 * Polls the engine's input for three key presses once a frame has run and hands each to the audio
 * service, the window or the renderer. Each target is checked for null first, so a key whose
 * target is absent does nothing.
 */
#include "app/DesktopKeys.h"

#include "app/Paths.h"

#include <ctime>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRender.h"

namespace app {

using engine::Input;
using engine::KeyCode;

namespace {

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

DesktopKeys::DesktopKeys(engine::SdlRender* window, engine::Renderer* renderer, std::string folder)
    : window_(window), renderer_(renderer), folder_(std::move(folder)) {}

void DesktopKeys::AfterFrame() {
    if (Input::GetKeyDown(KeyCode::M)) {
        if (auto& audio = engine::Engine::current().services().audio) audio->ToggleMute();
    }
    if (Input::GetKeyDown(KeyCode::F11) && window_) window_->ToggleFullscreen();
    if (Input::GetKeyDown(KeyCode::F12) && renderer_) {
        std::string stamp = Timestamp();
        // Three shots under one stamp count 1, 2, 3 and get no suffix, -2 and -3, so none takes
        // another's name; a new stamp starts again at 1.
        shotsThisSecond_ = stamp == lastStamp_ ? shotsThisSecond_ + 1 : 1;
        lastStamp_ = stamp;
        std::string shot = folder_ + "/screenshot-" + stamp +
                           (shotsThisSecond_ > 1 ? "-" + std::to_string(shotsThisSecond_) : "") + ".png";
        MakeDirectories(folder_);
        renderer_->Screenshot(shot);  // the renderer says where it went once the frame is drawn
    }
}

}  // namespace app
