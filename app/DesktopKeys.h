// The desktop's own keys — M mutes, F11 toggles full screen, F12 saves a screenshot — read from
// the engine's input after each frame, so a script's `key f12` does what the real key does.
#pragma once

#include <string>

namespace engine {
class Renderer;
class SdlRender;
}  // namespace engine

namespace app {

class DesktopKeys {
public:
    /// `window` may be null (headless: no full screen), `renderer` too (a bot run draws nothing);
    /// screenshots go into `folder` as screenshot-<time>.png.
    DesktopKeys(engine::SdlRender* window, engine::Renderer* renderer, std::string folder);
    /// Call after every engine frame: acts on the keys pressed in it.
    void AfterFrame();

private:
    engine::SdlRender* window_;
    engine::Renderer* renderer_;
    std::string folder_;
    int shotsThisSecond_ = 0;   // a second shot within one clock second gets a -2, -3 ... suffix
    std::string lastStamp_;
};

}  // namespace app
