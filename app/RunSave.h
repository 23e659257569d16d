// The run's save: taken for this run alone (a second copy of the game on the same save stops
// before touching it), opened, watched after every frame so the player is told on screen when
// progress is not being saved, retried now and then, and flushed once more at the end.
#pragma once

#include <memory>
#include <string>

#include "engine/services/Prefs.h"
#include "engine/services/SaveLock.h"

namespace engine {
class SqlitePrefsStore;
}

namespace app {

class RunSave {
public:
    static constexpr double kRetrySeconds = 5;     // real time between tries while the file is behind
    static constexpr float kNoticeSeconds = 4;     // how long the on-screen notice stays

    /// Takes the save's lock; when another copy holds it, `refusal()` says so.
    explicit RunSave(const std::string& savePath);
    RunSave(const RunSave&) = delete;
    RunSave& operator=(const RunSave&) = delete;

    /// Opens the save. `namedByPlayer` (--save): a file there that is not a save is refused and
    /// left alone (`refusal()` says so) instead of being moved aside. Returns the store the run
    /// uses: the save, or, when none can be read or made, one in memory (told as not saving).
    std::unique_ptr<engine::PrefsStore> Open(bool namedByPlayer);

    /// Why this run must not start (empty when it may).
    const std::string& refusal() const { return refusal_; }
    /// Why progress is not being saved right now (empty while it is).
    std::string problem() const;

    /// After each frame: a try at the waiting writes every few seconds, and a notice on screen
    /// when saving stops (again when it stops anew).
    void AfterFrame(float realSeconds);
    /// The last try at the end of the run; false, with the run's closing log line saying what
    /// was lost, when progress was not saved.
    bool Finish();

private:
    bool MayWrite();

    std::string path_;
    engine::SaveLock lock_;
    engine::SqlitePrefsStore* sqlite_ = nullptr;  // the store handed out, when it is a file
    std::string memoryOnly_;                       // why no file is used at all
    std::string refusal_;
    std::string told_;                             // the problem last shown to the player
    bool takenMeanwhile_ = false;                  // another copy took the save while this one had no lock
    double sinceRetry_ = 0;
};

}  // namespace app
