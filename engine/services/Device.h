// Device services: vibration, opening a link in the system browser, quitting.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Device {
public:
    virtual ~Device() = default;
    virtual void Vibrate(int milliseconds) = 0;
    /// Opens an http(s) address in the system browser; anything else is refused with a log line.
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
};

/// Remembers what was asked (tests, headless runs).
class RecordingDevice : public Device {
public:
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override;
    std::vector<int> vibrations;
    std::vector<std::string> openedUrls;
    bool quitCalled = false;
};

}  // namespace engine
