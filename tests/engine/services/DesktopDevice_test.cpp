// DesktopDevice: only http(s) addresses reach the system, vibration reaches the shake hook, and
// Quit ends the loop.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopDevice.h"

using namespace engine;

namespace {

// Drives a DesktopDevice through its replaceable hooks, so no browser or controller is needed.
// Addresses go in through OpenURL, and each either reaches the openUrl hook or leaves a refusal in
// the shared LogBuffer. Vibrate passes its length on to the onVibrate hook, while Quit is checked
// through the flag it sets on the Engine.
TEST(DesktopDeviceTest, OpensOnlyWebAddresses) {
    LogBuffer::echoToStderr = false;
    DesktopDevice device;
    std::vector<std::string> opened;
    device.openUrl = [&](const char* url) { opened.push_back(url); return 0; };

    const std::vector<std::string> accepted = {"https://example.com/pulpwheel", "HTTP://Example.com",
                                               "http://example.com:8080/a?b=1#c", "https://play.example/app?id=x%20y"};
    const std::vector<std::string> refused = {
        "", "file:///etc/passwd", "/home/player/.local/share/pulpwheel/save.db", "save.db", "javascript:alert(1)",
        "mailto:team@example.com", "ftp://example.com", "steam://run/1", "data:text/html,<b>hi</b>", "http://",
        "https://", "http:///etc/passwd", "http:example.com", "https://exa mple.com", "https://example.com\n--new-window",
        " https://example.com", "-https://example.com", "https://example.com\t", std::string("https://a\0b", 11),
        "https://@evil", "http://:80"};
    for (const auto& url : accepted) {
        LogBuffer::Clear();
        device.OpenURL(url);
        EXPECT_FALSE(LogBuffer::Contains("refused")) << url;
    }
    for (const auto& url : refused) {
        // Cleared for each address, or one earlier refusal would satisfy the check for those after
        // it.
        LogBuffer::Clear();
        device.OpenURL(url);
        EXPECT_TRUE(LogBuffer::Contains("OpenURL: refused")) << url;
    }
    // Compares after both loops, so it also proves that no refused address reached the hook and
    // that accepted ones arrive unchanged and in order.
    EXPECT_EQ(opened, accepted);
}

TEST(DesktopDeviceTest, VibrateCallsTheShakeHookAndQuitEndsTheLoop) {
    // The device is never handed e, yet Quit sets its flag, so the engine has to exist before Quit
    // is called.
    Engine e;
    DesktopDevice device;
    std::vector<int> shakes;
    device.onVibrate = [&](int ms) { shakes.push_back(ms); };
    device.Vibrate(40);
    device.Vibrate(-3);  // nonsense lengths are clamped, not passed on
    EXPECT_EQ(shakes, (std::vector<int>{40, 0}));
    EXPECT_EQ(device.lastRumbleCount, 0);  // no controller is open in a test

    EXPECT_FALSE(e.quitRequested);
    device.Quit();
    EXPECT_TRUE(e.quitRequested);
}

}  // namespace
