// One save, one writer: an advisory lock (flock) on "<save>.lock" beside the save, held for as long
// as this object lives. A second copy of the game on the same save finds the lock taken and stops
// instead of overwriting the first copy's values from its own memory. The lock goes with the
// process, so a killed game never leaves a save locked; the empty lock file stays behind.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class SaveLock {
public:
    enum class State {
        Held,       // this run is the save's only writer
        Taken,      // another running copy holds the save
        Unlocked,   // no lock file can be made there (a read-only folder); nothing else runs the check
    };

    /// Tries once, without waiting.
    explicit SaveLock(const std::filesystem::path& savePath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& lockPath() const { return lockPath_; }
    /// Why the lock is not held (empty when it is).
    const std::string& problem() const { return problem_; }

    /// Once more, when the lock is not held (no lock file could be made before, or another copy
    /// held it): true when it is held now; state() says what stands in the way.
    bool TryAgain();

    /// "<save>.lock".
    static std::filesystem::path LockPathFor(const std::filesystem::path& savePath);

private:
    void Take();

    std::filesystem::path lockPath_;
    State state_ = State::Unlocked;
    std::string problem_;
    int fd_ = -1;
};

}  // namespace engine
