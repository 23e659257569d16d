// The desktop's device services: vibration becomes a rumble of any open game controller plus a
// hook the app points at the camera shake; links open in the system browser, but only http and
// https addresses; quitting asks the front end to end the loop.
#pragma once

#include <functional>
#include <string>

#include "engine/services/Device.h"

namespace engine {

class DesktopDevice : public Device {
public:
    /// Rumbles every open game controller for `milliseconds` and calls `onVibrate`.
    void Vibrate(int milliseconds) override;
    /// Hands `url` to the system browser when it is a plain http(s) address; anything else (a
    /// file path, another scheme, spaces or control characters) is refused with a log line.
    void OpenURL(const std::string& url) override;
    /// Sets Engine::current().quitRequested.
    void Quit() override;

    /// Whether OpenURL would pass `url` on: "http://" or "https://" (any letter case), then a host,
    /// and no whitespace or control characters anywhere.
    static bool IsWebAddress(const std::string& url);

    std::function<void(int milliseconds)> onVibrate;  // the app attaches the camera shake here
    std::function<int(const char* url)> openUrl;      // what opens a link; null = SDL_OpenURL (tests replace it)
    int lastRumbleCount = 0;                           // controllers the last Vibrate reached
};

}  // namespace engine
