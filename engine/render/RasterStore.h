// Rasterised art kept on disk between runs, so a start shows its first frame without waiting for
// the SVG rasteriser. An entry is named after a hash of everything that decides its pixels (the
// SVG text with its placeholders filled, the size asked for, the rasteriser's version) and holds
// a header that says so again plus a hash of the pixels; an entry that does not match all of it
// is damaged or stale, is logged, and is made again. Safe to use from several threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/ArtWorker.h"

namespace engine {

class RasterStore {
public:
    /// Keeps its entries in `folder` (made when the first one is written); an empty folder keeps nothing.
    explicit RasterStore(std::string folder, uint64_t maxBytes = kDefaultMaxBytes);

    /// The picture `job` asks for: from the folder when a sound entry is there, else rasterised
    /// and written there for the next run.
    Raster Make(const RasterJob& job);

    /// Any other picture, by a recipe: text naming everything that decides its pixels. True with
    /// `out` (and the number kept beside it) filled when a sound entry is there.
    bool Find(const std::string& recipe, Raster& out, uint32_t* extra = nullptr);
    /// Keeps `raster` (and a number of the caller's) for a later Find of the same recipe.
    void Keep(const std::string& recipe, const Raster& raster, uint32_t extra = 0);

    /// The reading of the entries the last start's first frame used (the list kept in the folder
    /// as kFirstFrameList), as a task to run on a thread beside the window being made, so that
    /// this start's first frame finds them in memory; from now on a Find waits until the task has
    /// run (or was dropped unrun). A missing or damaged list reads nothing (a damaged one is
    /// logged); a listed entry is checked as any other and, damaged, deleted and made again.
    /// Empty without a folder, or when asked for a second time.
    std::function<void()> FirstFramePreload();
    /// After the first frame: keeps the list of the entries that frame used, read or written, for
    /// the next start (rewritten only when it changed), and lets go of what was read ahead for it
    /// and not asked for.
    void FirstFrameDone();

    /// The entry's file for `job` or a recipe (whether or not it exists).
    std::string PathFor(const RasterJob& job) const;
    std::string PathFor(const std::string& recipe) const;
    const std::string& folder() const { return folder_; }

    /// A fast 64-bit hash of bytes (not for security: it tells one picture or file from another).
    static uint64_t Hash(const void* data, size_t size, uint64_t seed = 0x9e3779b97f4a7c15ull);

    int hits() const { return hits_; }      // pictures read from the folder
    int writes() const { return writes_; }  // pictures written to it

    static constexpr uint64_t kDefaultMaxBytes = 64ull << 20;  // past this the oldest entries go
    static constexpr const char* kFirstFrameList = "first-frame.list";
    static constexpr size_t kFirstFrameMost = 256;  // entries listed at most

private:
    bool Read(const std::string& path, uint64_t key, Raster& out, uint32_t* extra);
    void Write(const std::string& path, uint64_t key, const Raster& raster, uint32_t extra);
    void Prune();
    void Preload();
    void Used(uint64_t key);  // an entry the first frame asked for (with the preload lock held)

    struct Early {
        Raster raster;
        uint32_t extra = 0;
    };

    std::string folder_;
    uint64_t maxBytes_;
    std::atomic<bool> writable_{true};  // false once the folder could not be written (said once)
    std::mutex pruneMutex_;
    bool pruned_ = false;               // the folder is trimmed once a run, at its first write
    std::atomic<int> hits_{0}, writes_{0};
    std::shared_future<void> preloading_;  // the read ahead of the first frame's entries, until it has run
    std::mutex earlyMutex_;                // guards the three below
    std::map<uint64_t, Early> early_;      // entries read ahead, until asked for or the first frame is done
    std::vector<uint64_t> listed_;         // the list as it was read
    std::vector<uint64_t> used_;           // entries this start's first frame asked for, in order
    bool firstFrame_ = true;               // until FirstFrameDone
};

}  // namespace engine
