// Line-based scripts for testing from outside: each line is played through the real input path
// (the same queue the window feeds). Parse() reports the first bad line with its number.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace app {

struct ScriptCommand {
    enum Kind { Wait, Frames, Tap, Hold, Click, Key, Screenshot, Dump, WaitFor, Ad };
    Kind kind = Wait;
    int line = 0;               // 1-based line in the file, for messages
    float seconds = 0;          // Wait, Hold; WaitFor: how long to wait at most
    int frames = 0;             // Frames
    engine::Vector2 screen;     // Tap, Hold: reference screen units, origin bottom left (converted)
    std::string text;           // Click, WaitFor: object path; Key: key name; Screenshot/Dump: file; Ad: watch | close
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script.txt:3: tap needs X and Y in 0..720 and 0..1280"
    bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(const std::string& text, const std::string& name);
ScriptParse LoadScript(const std::string& path);

/// Plays a parsed script one frame at a time. Before each frame the runner calls BeforeFrame,
/// which queues that frame's input; it returns false once the script has ended.
class ScriptPlayer {
public:
    struct Hooks {
        std::function<void(const std::string&)> screenshot;  // save the current frame
        std::function<void(const std::string&)> dump;        // write the scene dump
    };

    ScriptPlayer(std::vector<ScriptCommand> commands, Hooks hooks);
    /// `frameSeconds` is the real time the coming frame will take.
    bool BeforeFrame(float frameSeconds);
    /// A runtime failure (a click on a control that is not there, a waitfor that timed out):
    /// the message, else empty.
    const std::string& error() const { return error_; }

private:
    void Begin(const ScriptCommand& c);
    std::vector<ScriptCommand> commands_;
    Hooks hooks_;
    size_t next_ = 0;
    int stage_ = 0;            // steps within the current command
    float remaining_ = 0;      // seconds left in a wait or hold
    int framesLeft_ = 0;
    engine::Vector2 point_;    // where the current tap presses and releases
    bool active_ = false;
    std::string error_;
    /// The advert on screen: 0 none, 1 playing, 2 its video has ended (or it has no video).
    static int AdState();
    /// Presses and releases at the centre of the control at `path`, or where the camera shows
    /// the world object there (stages 0 and 1 of a click).
    bool Press(const ScriptCommand& c, const std::string& path, int& stage);
};

}  // namespace app
