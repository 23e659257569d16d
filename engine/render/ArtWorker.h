// A thread that rasterises SVG text into RGBA pixels, so art a scene will only show later is made
// while frames go on. It knows nothing of caches or textures: the art cache hands it jobs and
// takes the finished pictures back on its own thread (uploads happen there).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct RasterJob {
    std::string key;   // the sprite's key (who asked)
    int longSide = 0;  // the raster size asked for
    std::string svg;   // the text to rasterise (placeholders filled)
    int width = 0, height = 0;
};

struct Raster {
    std::string key;
    int longSide = 0;
    bool ok = false;
    std::string error;           // why not, when !ok
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows from the top
};

/// Rasterises one job (SDL_image's SVG reader); safe to call on any thread.
Raster RasteriseSvg(const RasterJob& job);

class RasterStore;

class ArtWorker {
public:
    /// With a store, pictures come from it when it has them and go into it when made.
    explicit ArtWorker(std::shared_ptr<RasterStore> store = nullptr) : store_(std::move(store)) {}
    ~ArtWorker();
    ArtWorker(const ArtWorker&) = delete;
    ArtWorker& operator=(const ArtWorker&) = delete;

    /// Queues a job (the thread starts with the first one).
    void Add(RasterJob job);
    /// The pictures finished so far (moved out).
    std::vector<Raster> TakeDone();
    /// Jobs not yet finished, queued or running.
    size_t pending() const;
    /// Drops queued jobs and pictures not yet taken (a running one finishes and is dropped).
    void Cancel();
    /// Waits until every queued job is finished (tests, screenshots).
    void Wait();

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<RasterJob> jobs_;
    std::vector<Raster> done_;
    int running_ = 0;
    uint64_t generation_ = 0;  // bumped by Cancel: a job started before it is dropped
    bool stop_ = false;
    std::shared_ptr<RasterStore> store_;
    std::thread thread_;
};

}  // namespace engine
