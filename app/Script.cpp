/*
 * Parses a text script into a list of commands and plays them one frame at a time. ParseScript
 * checks word counts, numbers and ranges before anything runs, so the player can rely on them.
 * BeforeFrame walks the list through next_, while stage_, remaining_ and framesLeft_ hold the
 * progress of the current command and are reset by Begin. It queues input for the coming frame and
 * returns true, or moves straight on when a command is done. A press and its release go to
 * separate calls, with point_ kept between them.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace app {

using engine::Input;

namespace {

constexpr const char* kAdClose = "AdCanvas/AdFullScreen/Close";  // the full-screen advert's close button
constexpr float kAdAppears = 3;     // seconds an `ad` line waits for the advert to come on screen
constexpr float kLongestAd = 180;   // seconds it waits at most for a video to end

// The whole word must be a number: "12x" stops the reading at x and is refused. from_chars also
// reads "inf" and "nan", hence the finite test, without which nan would pass the range checks in
// ParseScript.
bool ToFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A script's own words in a message: any byte outside printable ASCII shown as \xNN, so a
// damaged or binary file cannot put control codes on the terminal.
std::string Printable(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Splits at whitespace with no quoting, so a path with a space in it arrives as separate words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

// A point read from a script is a point of the reference screen: on a taller screen it keeps its
// distance from the top, on a wider one its place in the middle column, where layouts keep the play.
engine::Vector2 OnScreen(engine::Vector2 parsed) {
    // With a reference of 720 by 1280 and a screen of 720 by 1600, a parsed y of 1180 becomes
    // 1500: 100 below the top on both. On a screen 920 wide, x moves right by 100.
    engine::Vector2 screen = engine::Screen::size();
    return {parsed.x + (screen.x - engine::ScreenFit::kReferenceWidth) / 2,
            parsed.y + screen.y - engine::ScreenFit::kReferenceHeight};
}

}  // namespace

ScriptParse ParseScript(const std::string& text, const std::string& name) {
    ScriptParse out;
    // A byte-order mark, as some editors write, is not part of the first line.
    const std::string bom = "\xEF\xBB\xBF";
    std::istringstream in(text.rfind(bom, 0) == 0 ? text.substr(bom.size()) : text);
    std::string raw;
    int lineNo = 0;
    // lineNo is captured by reference, so the message names the line being read. Commands already
    // parsed are dropped, so a script with an error is never played in part.
    auto fail = [&](const std::string& what) {
        out.error = name + ":" + std::to_string(lineNo) + ": " + Printable(what);
        out.commands.clear();
        return out;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # starts a comment anywhere in the line, inside a word too, so no path can contain
        // one.
        auto hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "wait") {
            c.kind = ScriptCommand::Wait;
            if (w.size() != 2 || !ToFloat(w[1], c.seconds) || c.seconds < 0 || c.seconds > 86400)
                return fail("wait needs SECONDS (0 to 86400)");
        } else if (verb == "frames") {
            c.kind = ScriptCommand::Frames;
            if (w.size() != 2 || !ToInt(w[1], c.frames) || c.frames < 0 || c.frames > 10000000)
                return fail("frames needs a whole number N");
        } else if (verb == "tap" || verb == "hold") {
            c.kind = verb == "tap" ? ScriptCommand::Tap : ScriptCommand::Hold;
            float x, y;
            size_t want = verb == "tap" ? 3 : 4;
            // The word count comes first: || stops there, so w[1] and w[2] are read only when they
            // exist.
            if (w.size() != want || !ToFloat(w[1], x) || !ToFloat(w[2], y) || x < 0 || x > 720 || y < 0 || y > 1280)
                return fail(verb + (verb == "tap" ? " needs X Y" : " needs X Y SECONDS") + " with X in 0..720 and Y in 0..1280");
            if (verb == "hold" && (!ToFloat(w[3], c.seconds) || c.seconds < 0 || c.seconds > 3600))
                return fail("hold needs SECONDS (0 to 3600) after X Y");
            c.screen = {x, 1280 - y};  // scripts count y from the top, like a screenshot (see OnScreen)
        } else if (verb == "waitfor") {
            c.kind = ScriptCommand::WaitFor;
            c.seconds = 60;
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && (!ToFloat(w[2], c.seconds) || c.seconds <= 0 || c.seconds > 86400)))
                return fail("waitfor needs an object path and at most SECONDS (default 60), e.g. waitfor Canvas/GameCompletePanel 30");
            c.text = w[1];
        } else if (verb == "click") {
            c.kind = ScriptCommand::Click;
            if (w.size() != 2) return fail("click needs one object path such as Canvas/Panel/next");
            c.text = w[1];
        } else if (verb == "key") {
            c.kind = ScriptCommand::Key;
            // An unknown name is caught here, so playback can queue KeyFromName(c.text) without
            // testing it again.
            if (w.size() != 2 || engine::KeyFromName(w[1]) == engine::KeyCode::None)
                return fail("key needs a key name: space, escape, return, m, f11, f12, left, right, up, down, backspace");
            c.text = w[1];
        } else if (verb == "screenshot" || verb == "dump") {
            c.kind = verb == "screenshot" ? ScriptCommand::Screenshot : ScriptCommand::Dump;
            if (w.size() != 2) return fail(verb + " needs one file path");
            c.text = w[1];
        } else if (verb == "ad") {
            c.kind = ScriptCommand::Ad;
            if (w.size() != 2 || (w[1] != "watch" && w[1] != "close"))
                return fail("ad needs watch (the video plays to its end, then Close) or close (Close at once)");
            c.text = w[1];
        } else {
            return fail("unknown command '" + verb + "' (wait, waitfor, frames, tap, hold, click, key, screenshot, dump, ad)");
        }
        out.commands.push_back(c);
    }
    return out;
}

ScriptParse LoadScript(const std::string& path) {
    std::error_code ec;
    std::ifstream in(path);
    // On Linux a folder can be opened as a stream and only reading it fails, so it is tested for
    // separately; otherwise it would pass as an empty script.
    if (!in || std::filesystem::is_directory(path, ec)) {
        ScriptParse p;
        p.error = path + (std::filesystem::is_directory(path, ec) ? ": is a folder, not a script" : ": cannot be opened");
        return p;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScript(ss.str(), path);
}

int ScriptPlayer::AdState() {
    if (!engine::Engine::exists()) return 0;
    auto* net = dynamic_cast<engine::SimulatedAdNetwork*>(engine::Engine::current().services().ads.get());
    if (!net || !net->showing()) return 0;
    const auto& s = *net->showing();
    // 1 holds only for a rewarded advert whose video is still running; any other format is ready
    // to close as soon as it shows.
    return s.format == engine::AdFormat::Rewarded && !s.videoEnded ? 1 : 2;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// Queues half a click per call: stage 0 finds the target and presses, a later stage releases at
// the same point_, even if the target has moved or gone since. It raises `stage` itself: a click
// passes stage_, an `ad` line a local copy that it stores back with its offset of 10.
bool ScriptPlayer::Press(const ScriptCommand& c, const std::string& path, int& stage) {
    if (stage == 0) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        engine::Camera* camera = engine::Camera::main();
        if (rt) {
            engine::Vector2 corners[4];
            rt->GetWorldCorners(corners);
            point_ = (corners[0] + corners[2]) * 0.5f;
        } else if (go && camera) {
            // A world object (a tube, a fruit): tapped where the camera shows its position.
            engine::Vector3 at = camera->WorldToScreenPoint(go->transform()->position());
            point_ = {at.x, at.y};
        } else {
            error_ = "script line " + std::to_string(c.line) + ": no active control or world object at " + Printable(path);
            return false;
        }
        Input::QueuePointerMove(point_);
        Input::QueuePointerDown(point_);
    } else {
        Input::QueuePointerUp(point_);
    }
    stage += 1;
    return true;
}

void ScriptPlayer::Begin(const ScriptCommand& c) {
    stage_ = 0;
    // For an `ad` line remaining_ runs the other way: it starts at 0 and adds up the time waited.
    remaining_ = c.kind == ScriptCommand::Ad ? 0 : c.seconds;
    framesLeft_ = c.frames;
    active_ = true;
}

// True means a frame has to run before the next call; false means the script ended or failed,
// which error() tells apart. An error stays set, so later calls return false as well.
bool ScriptPlayer::BeforeFrame(float frameSeconds) {
    // Commands that take no frame (dump, a finished wait) run back to back.
    for (;;) {
        if (!error_.empty()) return false;
        if (!active_) {
            if (next_ >= commands_.size()) return false;
            Begin(commands_[next_]);
        }
        const ScriptCommand& c = commands_[next_];
        auto finish = [&] {
            active_ = false;
            ++next_;
        };
        switch (c.kind) {
            case ScriptCommand::Wait:
                // A wait of 0.5 s with frames of 0.25 s lets two frames pass; the third call finds
                // 0 left and goes on to the next command at once. The tolerance keeps rounding
                // left over from the subtractions from costing an extra frame.
                if (remaining_ <= 1e-6f) { finish(); continue; }
                remaining_ -= frameSeconds;
                return true;
            case ScriptCommand::WaitFor: {
                engine::GameObject* go = engine::GameObject::Find(c.text);
                // Looked at before the time limit, so an object that shows during the last allowed
                // frame still counts. An object already there takes no frame.
                if (go && go->activeInHierarchy()) { finish(); continue; }
                if (remaining_ <= 0) {
                    std::ostringstream why;
                    why << "script line " << c.line << ": " << Printable(c.text) << " did not show within " << c.seconds << " s";
                    error_ = why.str();
                    return false;
                }
                remaining_ -= frameSeconds;
                return true;
            }
            case ScriptCommand::Frames:
                // "frames 3" returns true three times, and the fourth call starts the next
                // command; "frames 0" takes no frame.
                if (framesLeft_ <= 0) { finish(); continue; }
                --framesLeft_;
                return true;
            case ScriptCommand::Click:
                // Two calls queue the press and the release, the third moves on. A target that is
                // not found makes Press set error_ and return false, which ends the script.
                if (stage_ < 2) return Press(c, c.text, stage_);
                finish();
                continue;
            case ScriptCommand::Tap:
            case ScriptCommand::Key: {
                if (stage_ == 0) {
                    point_ = OnScreen(c.screen);
                    if (c.kind == ScriptCommand::Key) Input::QueueKeyDown(engine::KeyFromName(c.text));
                    else { Input::QueuePointerMove(point_); Input::QueuePointerDown(point_); }
                    stage_ = 1;
                    return true;
                }
                if (stage_ == 1) {
                    if (c.kind == ScriptCommand::Key) Input::QueueKeyUp(engine::KeyFromName(c.text));
                    else Input::QueuePointerUp(point_);
                    stage_ = 2;
                    return true;
                }
                finish();
                continue;
            }
            case ScriptCommand::Hold:
                if (stage_ == 0) {
                    point_ = OnScreen(c.screen);
                    Input::QueuePointerMove(point_);
                    Input::QueuePointerDown(point_);
                    stage_ = 1;
                    remaining_ = c.seconds;
                    return true;
                }
                if (stage_ == 1) {
                    // "hold" with 0.5 s at 0.25 s a frame: pressed before frame 1, 0.25 left
                    // before frame 2, 0 left before frame 3, where the release is queued. A hold
                    // of 0 is released on the second call, so it still lasts one frame.
                    remaining_ -= frameSeconds;
                    if (remaining_ > 1e-6f) return true;
                    Input::QueuePointerUp(point_);
                    stage_ = 2;
                    return true;
                }
                finish();
                continue;
            case ScriptCommand::Ad: {
                // As a player would: wait for the advert to come up, watch the video to its end
                // (or not), then press its Close button through the input queue.
                if (stage_ == 0) {
                    int state = AdState();
                    bool ready = state == 2 || (state == 1 && c.text == "close");
                    if (!ready) {
                        remaining_ += frameSeconds;
                        // The limit depends on how far the advert got: 3 s while none is on
                        // screen, 180 s while a video plays, both measured from the start of this
                        // line.
                        if (remaining_ > (state == 0 ? kAdAppears : kLongestAd)) {
                            error_ = "script line " + std::to_string(c.line) +
                                     (state == 0 ? ": ad: no advert came on screen" : ": ad: the video did not end");
                            return false;
                        }
                        return true;
                    }
                    // From 10 on AdState is not asked again, so the release still follows the
                    // press whatever the advert has done meanwhile. 10 presses, 11 releases, 12
                    // finishes.
                    stage_ = 10;
                }
                int press = stage_ - 10;
                if (press < 2) {
                    if (!Press(c, kAdClose, press)) return false;
                    stage_ = 10 + press;
                    return true;
                }
                finish();
                continue;
            }
            case ScriptCommand::Screenshot:
                // The picture is saved when the coming frame is drawn, so the lines after it wait
                // for the next frame: a click on the next line must not show in the picture.
                if (hooks_.screenshot) hooks_.screenshot(c.text);
                finish();
                return true;
            case ScriptCommand::Dump:
                if (hooks_.dump) hooks_.dump(c.text);
                finish();
                continue;
        }
    }
}

}  // namespace app
