/*
 * Guards one save file for the length of a run. The constructor takes the lock, Open hands the
 * caller a store and keeps a plain pointer to it when it is a file, and AfterFrame and Finish use
 * that pointer to flush writes that are still waiting. MayWrite stands before both flushes, and
 * problem() gathers the reasons for not saving into the one text that the notices and the closing
 * log line show.
 */
#include "app/RunSave.h"

#include "engine/core/Log.h"
#include "engine/services/SqlitePrefsStore.h"
#include "engine/ui/Toast.h"

namespace app {

using engine::SaveLock;
using engine::SqlitePrefsStore;

RunSave::RunSave(const std::string& savePath) : path_(savePath), lock_(savePath) {
    // Only Taken refuses the run; Unlocked, where no lock could be made, goes on and is warned
    // about in Open.
    if (lock_.state() == SaveLock::State::Taken)
        refusal_ = "the save \"" + path_ + "\" is in use: " + lock_.problem() + "; quit it first, or give this one another --save";
}

std::unique_ptr<engine::PrefsStore> RunSave::Open(bool namedByPlayer) {
    if (lock_.state() == SaveLock::State::Unlocked)
        engine::LogWarning("Save file \"", path_, "\": ", lock_.problem(), "; a second copy of the game on it is not noticed until the lock can be made");
    std::string error;
    SqlitePrefsStore::Failure failure = SqlitePrefsStore::Failure::None;
    auto store = SqlitePrefsStore::Open(path_, &error, {.moveAsideForeignFiles = !namedByPlayer}, &failure);
    if (failure == SqlitePrefsStore::Failure::NotASave) {
        refusal_ = "--save " + error;
        return nullptr;
    }
    if (store) {
        // Ownership goes to the caller, so the store has to live until the last AfterFrame or
        // Finish call.
        sqlite_ = store.get();
        return store;
    }
    // A newer version's save that cannot even be read is still never written over.
    memoryOnly_ = failure == SqlitePrefsStore::Failure::Newer ? SqlitePrefsStore::kNewerSave : "the save cannot be written";
    engine::LogError("Save file \"", path_, "\" cannot be used (", error,
                     "); this run keeps its values in memory only and saves nothing");
    return std::make_unique<engine::MemoryPrefsStore>();
}

std::string RunSave::problem() const {
    if (!memoryOnly_.empty()) return memoryOnly_;
    if (takenMeanwhile_ && sqlite_ && !sqlite_->savingProblem().empty()) return "another copy of the game is using the save";
    return sqlite_ ? sqlite_->savingProblem() : std::string();
}

// A run that started with no lock (none could be made: a read-only folder) takes it before it
// writes; when another copy took the save meanwhile, this one writes nothing more to it.
bool RunSave::MayWrite() {
    // Still Unlocked after this try counts as permission; only Taken forbids the flush.
    if (lock_.state() != SaveLock::State::Held) lock_.TryAgain();
    takenMeanwhile_ = lock_.state() == SaveLock::State::Taken;
    return !takenMeanwhile_;
}

void RunSave::AfterFrame(float realSeconds) {
    if (sqlite_ && !sqlite_->savingProblem().empty()) {
        sinceRetry_ += realSeconds;
        if (sinceRetry_ >= kRetrySeconds) {
            sinceRetry_ = 0;
            if (MayWrite()) sqlite_->Flush();
        }
    }
    std::string now = problem();
    // Compared with the text last shown, so an unchanged problem is told once, while a different
    // reason or the recovery gets its own notice.
    if (now == told_) return;
    told_ = now;
    if (!now.empty()) engine::Toast::Show("Progress is not being saved: " + now, kNoticeSeconds);
    else engine::Toast::Show("Progress is being saved again", kNoticeSeconds);
}

bool RunSave::Finish() {
    if (sqlite_ && !sqlite_->savingProblem().empty() && MayWrite()) sqlite_->Flush();
    std::string now = problem();
    if (now.empty()) return true;
    // A run in memory has no count to consult, so it always ends as not saved.
    size_t lost = sqlite_ ? sqlite_->unsavedCount() : 0;
    if (sqlite_ && lost == 0) return true;  // could only be read, but nothing changed
    engine::LogError("Progress was not saved: ", sqlite_ ? std::to_string(lost) + " changed values of this run are" : std::string("this run is"),
                     " not in \"", path_, "\" (", now, ")");
    return false;
}

}  // namespace app
