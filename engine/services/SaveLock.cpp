/*
 * Opens the lock file and asks for an exclusive flock without waiting, recording the outcome in
 * state_ and the reason for a failure in problem_.
 */
#include "engine/services/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::filesystem::path SaveLock::LockPathFor(const std::filesystem::path& savePath) {
    std::filesystem::path p = savePath;
    // Appends to the file name itself, so "game.db" becomes "game.db.lock".
    p += ".lock";
    return p;
}

SaveLock::SaveLock(const std::filesystem::path& savePath) : lockPath_(LockPathFor(savePath)) { Take(); }

bool SaveLock::TryAgain() {
    if (state_ != State::Held) {
        // Take leaves state_ alone on most failures, so an earlier Taken would otherwise outlive
        // its cause.
        state_ = State::Unlocked;
        problem_.clear();
        Take();
    }
    return state_ == State::Held;
}

void SaveLock::Take() {
    fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) fd_ = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // an existing lock file in a read-only folder
    if (fd_ < 0) {
        problem_ = "could not make the lock file \"" + lockPath_.string() + "\": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    // Copied at once, because building the message or closing the file can change errno.
    int err = errno;
    if (err == EWOULDBLOCK) {
        state_ = State::Taken;
        problem_ = "another copy of the game is running on it (it holds \"" + lockPath_.string() + "\")";
    } else {
        problem_ = "could not lock \"" + lockPath_.string() + "\": " + std::strerror(err);
    }
    ::close(fd_);
    // Keeps the destructor from closing the descriptor twice.
    fd_ = -1;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
