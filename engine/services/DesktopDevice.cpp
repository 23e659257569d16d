#include "engine/services/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void DesktopDevice::Vibrate(int milliseconds) {
    milliseconds = std::clamp(milliseconds, 0, 5000);
    lastRumbleCount = 0;
    // Only controllers someone already opened (the front end does, on connection); opening one
    // here just to shake it would also steal it from the input code.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (pad && SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0)
                ++lastRumbleCount;
        }
    }
    if (onVibrate) onVibrate(milliseconds);
}

bool DesktopDevice::IsWebAddress(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces, tabs, new lines or control bytes
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0) rest = 7;
    else return false;
    // A host must follow: "http://" alone, "http:///etc/passwd" or "http://?x" name no site.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#' && url[rest] != '@' &&
           url[rest] != ':';
}

namespace {
// The address as a log line may show it: control bytes would break the line.
std::string Printable(const std::string& s) {
    std::string out = s;
    for (auto& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
}  // namespace

void DesktopDevice::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        LogWarning("OpenURL: refused \"", Printable(url), "\" (only http:// and https:// web addresses are opened)");
        return;
    }
    int rc = openUrl ? openUrl(url.c_str()) : SDL_OpenURL(url.c_str());
    if (rc != 0) LogWarning("OpenURL: the system could not open \"", url, "\"", openUrl ? "" : std::string(": ") + SDL_GetError());
}

void DesktopDevice::Quit() {
    if (Engine::exists()) Engine::current().quitRequested = true;
}

}  // namespace engine
