/*
 * Turns SVG text into tightly packed RGBA pixels, on the caller's thread or on one background
 * thread. Add queues a job, Run takes jobs oldest first and makes each picture with the lock
 * released, and TakeDone hands over what has gathered. One mutex guards the queue, the results,
 * the running count and the generation.
 */
#include "engine/render/ArtWorker.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterStore.h"

namespace engine {

Raster RasteriseSvg(const RasterJob& job) {
    Raster r;
    r.key = job.key;
    r.longSide = job.longSide;
    std::string why;
    const ImageLibrary* image = ImageLibrary::Get(&why);
    if (!image) {
        r.error = "SDL2_image could not be loaded: " + why;
        return r;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(job.svg.data(), static_cast<int>(job.svg.size()));
    SDL_Surface* raw = rw ? image->LoadSizedSVG_RW(rw, job.width, job.height) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s || SDL_LockSurface(s) != 0) {
        r.error = SDL_GetError();
        if (s) SDL_FreeSurface(s);
        return r;
    }
    r.width = s->w;
    r.height = s->h;
    r.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
    // Copied row by row because a surface's pitch may exceed its width * 4: a row 3 pixels wide
    // fills 12 bytes here even if the surface spaces rows 16 apart.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&r.rgba[size_t(y) * size_t(s->w) * 4], static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    r.ok = true;
    return r;
}

ArtWorker::~ArtWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // The join waits out a picture in progress; jobs still queued were cleared above.
    if (thread_.joinable()) thread_.join();
}

void ArtWorker::Add(RasterJob job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // Checked under the lock, so simultaneous first calls cannot start two threads.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::vector<Raster> ArtWorker::TakeDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Raster> out;
    out.swap(done_);
    return out;
}

size_t ArtWorker::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + size_t(running_);
}

void ArtWorker::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
    done_.clear();
    // A running job kept the old number, say 4; finding 5 when it ends, Run discards its picture.
    ++generation_;
}

void ArtWorker::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void ArtWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        RasterJob job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        uint64_t generation = generation_;
        lock.unlock();
        Raster r = store_ ? store_->Make(job) : RasteriseSvg(job);
        lock.lock();
        --running_;
        // Stored before idle_ is notified, so Wait returns with the last picture ready to take.
        // Failed rasters are stored too, with ok false.
        if (generation == generation_ && !stop_) done_.push_back(std::move(r));
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
