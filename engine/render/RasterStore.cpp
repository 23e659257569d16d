/*
 * Keeps rasterised pictures on disk, each in a file named by a hash of its recipe and of the
 * library versions that draw it. Make asks Find first and, on a miss, rasterises and hands the
 * result to Keep. Find looks among the entries preloaded for the first frame before it opens a
 * file. The function from FirstFramePreload loads the entries an earlier run listed, and
 * FirstFrameDone drops the unused ones and saves this run's list. The lists and the preloaded
 * entries are shared between threads under earlyMutex_.
 */
#include "engine/render/RasterStore.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'P', 'W', 'R', 'A', 'S', 'T', 'E', 'R'};
// It enters both the key and the header, so raising it changes every file name as well as failing
// the check in Read.
constexpr uint32_t kFormat = 1;  // raise when the file layout or the pixel conversion changes

struct Header {
    char magic[8];
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t extra;   // the caller's number (a text block's letter size)
    uint64_t key;     // hash of what decides the pixels
    uint64_t pixels;  // hash of the pixels that follow
};
// The struct is written and read as raw bytes, so its layout is the file's: 8 + 4 × 4 + 2 × 8 =
// 40, with no padding.
static_assert(sizeof(Header) == 40);

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// Eight bytes a step, multiply and fold.
uint64_t RasterStore::Hash(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = seed ^ (size * 0xff51afd7ed558ccdull);
    auto mix = [](uint64_t v) {
        v ^= v >> 33;
        v *= 0xc4ceb9fe1a85ec53ull;
        v ^= v >> 29;
        return v;
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        h = (h ^ mix(v * 0x87c37b91114253d5ull)) * 0x4cf5ad432745937full;
    }
    uint64_t tail = 0;
    // The last 0 to 7 bytes are padded with zeros. The size is mixed in too, so data that differs
    // only by trailing zero bytes still hashes as different input.
    std::memcpy(&tail, p + i, size - i);
    h = (h ^ mix(tail + size)) * 0x4cf5ad432745937full;
    return mix(h);
}

namespace {

// Everything that decides an entry's pixels beside its recipe: the libraries that draw them.
uint64_t KeyOf(const std::string& recipe) {
    // Worked out once, on the first call, and kept for the run; a library that is absent at that
    // moment counts as version 0.0.0 from then on. A library upgrade changes every key, so older
    // entries are no longer found and stay until Prune removes them.
    static const uint64_t makers = [] {
        auto version = [](const SDL_version& v) {
            return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
        };
        SDL_version sdl, none{};
        SDL_GetVersion(&sdl);
        int ftMajor = 0, ftMinor = 0, ftPatch = 0;
        const ImageLibrary* image = ImageLibrary::Get();
        const FontLibrary* ttf = FontLibrary::Get();
        if (ttf) ttf->GetFreeTypeVersion(&ftMajor, &ftMinor, &ftPatch);
        std::string s = "SDL " + version(sdl) + " SDL_image " + version(image ? *image->Linked_Version() : none) + " SDL_ttf " +
                        version(ttf ? *ttf->Linked_Version() : none) + " FreeType " + std::to_string(ftMajor) + "." +
                        std::to_string(ftMinor) + "." + std::to_string(ftPatch) + " format " + std::to_string(kFormat);
        return RasterStore::Hash(s.data(), s.size());
    }();
    return RasterStore::Hash(recipe.data(), recipe.size(), makers);
}

// An SVG picture's recipe: its size, then its text.
std::string Recipe(const RasterJob& job) { return "svg " + std::to_string(job.width) + "x" + std::to_string(job.height) + "\n" + job.svg; }

}  // namespace

RasterStore::RasterStore(std::string folder, uint64_t maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::string RasterStore::PathFor(const std::string& recipe) const { return folder_ + "/" + Hex(KeyOf(recipe)) + ".raster"; }
std::string RasterStore::PathFor(const RasterJob& job) const { return PathFor(Recipe(job)); }

Raster RasterStore::Make(const RasterJob& job) {
    // An empty folder name turns the cache off; Find, Keep and FirstFramePreload test for it too.
    if (folder_.empty()) return RasteriseSvg(job);
    std::string recipe = Recipe(job);
    Raster r;
    if (Find(recipe, r)) {
        // The file holds neither of these two fields, so they come from the job at hand.
        r.key = job.key;
        r.longSide = job.longSide;
        return r;
    }
    r = RasteriseSvg(job);
    if (r.ok) Keep(recipe, r);
    return r;
}

bool RasterStore::Find(const std::string& recipe, Raster& out, uint32_t* extra) {
    if (folder_.empty()) return false;
    uint64_t key = KeyOf(recipe);
    // The preloaded entries appear only when Preload ends, so looking earlier would miss them and
    // read the same files again. The wait comes before the lock because Preload takes that lock to
    // finish.
    if (preloading_.valid()) preloading_.wait();
    {
        std::lock_guard<std::mutex> lock(earlyMutex_);
        // Noted before the outcome is known, so art that is missing now and made during this first
        // frame is also listed for the next run.
        if (firstFrame_) Used(key);
        if (auto it = early_.find(key); it != early_.end()) {
            // The pixels are moved out and the entry erased, so a second Find for the same recipe
            // reads the file.
            out = std::move(it->second.raster);
            if (extra) *extra = it->second.extra;
            early_.erase(it);
            ++hits_;
            return true;
        }
    }
    // Read outside the lock, so threads can load different entries at the same time.
    if (!Read(folder_ + "/" + Hex(key) + ".raster", key, out, extra)) return false;
    ++hits_;
    return true;
}

void RasterStore::Keep(const std::string& recipe, const Raster& raster, uint32_t extra) {
    if (folder_.empty() || !writable_ || !raster.ok) return;
    uint64_t key = KeyOf(recipe);
    Write(folder_ + "/" + Hex(key) + ".raster", key, raster, extra);
}

// The caller must hold earlyMutex_. Keys stay in order of first use, without repeats, and under
// the same cap Preload checks, so a list saved from here is not refused for its length.
void RasterStore::Used(uint64_t key) {
    if (used_.size() < kFirstFrameMost && std::find(used_.begin(), used_.end(), key) == used_.end()) used_.push_back(key);
}

std::function<void()> RasterStore::FirstFramePreload() {
    // Gives out one preload per store; a second call returns null. The returned function must be
    // run or dropped, since Find and FirstFrameDone block until then, and it must run while the
    // store exists because the task holds `this`.
    if (folder_.empty() || preloading_.valid()) return nullptr;
    // Dropped unrun, the task still readies the future (a broken promise), so no Find waits forever.
    auto task = std::make_shared<std::packaged_task<void()>>([this] { Preload(); });
    preloading_ = task->get_future().share();
    return [task] { (*task)(); };
}

void RasterStore::Preload() {
    std::string path = folder_ + "/" + kFirstFrameList;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;  // a first start, or a cache deleted
    std::vector<uint64_t> keys;
    bool sound = true;
    char line[64];
    while (sound && std::fgets(line, sizeof line, f)) {
        size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\n') line[--length] = 0;
        char* end = nullptr;
        unsigned long long key = std::strtoull(line, &end, 16);
        // A line must be exactly sixteen characters that all parse as one hexadecimal number, the
        // form Hex writes. One line that fails discards the whole list.
        sound = length == 16 && end == line + 16 && keys.size() < kFirstFrameMost;
        if (sound) keys.push_back(key);
    }
    std::fclose(f);
    if (!sound) {
        LogWarning("Art cache: ", path, " is not a list of entries; the first frame reads its art as it goes");
        keys.clear();
    }
    // Filled without the lock, which is then held only to move the results in. An entry that
    // cannot be read is left out here but stays in listed_.
    std::map<uint64_t, Early> read;
    for (uint64_t key : keys) {
        Early e;
        if (Read(folder_ + "/" + Hex(key) + ".raster", key, e.raster, &e.extra)) read.emplace(key, std::move(e));
    }
    std::lock_guard<std::mutex> lock(earlyMutex_);
    listed_ = std::move(keys);
    early_ = std::move(read);
}

void RasterStore::FirstFrameDone() {
    // Waiting while holding earlyMutex_ would deadlock, since Preload needs it to finish.
    if (preloading_.valid()) preloading_.wait();
    std::vector<uint64_t> used;
    {
        std::lock_guard<std::mutex> lock(earlyMutex_);
        if (!firstFrame_) return;
        firstFrame_ = false;
        early_.clear();
        used.swap(used_);
        // The comparison includes the order; an unchanged list is not written again.
        if (used == listed_ || folder_.empty() || !writable_) return;
    }
    std::string text;
    for (uint64_t key : used) text += Hex(key) + "\n";
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string path = folder_ + "/" + kFirstFrameList, temp = path + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    // Renaming a finished file over the old list means a stopped run cannot leave half a list
    // under the real name.
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) fs::remove(temp, ec);  // only a head start lost: the next first frame reads as it goes
}

bool RasterStore::Read(const std::string& path, uint64_t key, Raster& out, uint32_t* extra) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;  // not made yet
    std::string damage;
    Header h{};
    // The checks run in order and the first failure is the one reported. The size limits come
    // before the resize, so a damaged header can ask for at most 8192 × 8192 × 4 bytes, 256 MiB.
    if (std::fread(&h, sizeof h, 1, f) != 1) damage = "shorter than its header";
    else if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) damage = "not an art cache entry";
    else if (h.format != kFormat) damage = "of another format (" + std::to_string(h.format) + ")";
    else if (h.key != key) damage = "made for other art";
    else if (h.width == 0 || h.height == 0 || h.width > 8192 || h.height > 8192)
        damage = "of an impossible size " + std::to_string(h.width) + "x" + std::to_string(h.height);
    if (damage.empty()) {
        out.rgba.resize(size_t(h.width) * size_t(h.height) * 4);
        if (std::fread(out.rgba.data(), 1, out.rgba.size(), f) != out.rgba.size()) damage = "cut short";
        else if (std::fgetc(f) != EOF) damage = "longer than its pixels";
        else if (Hash(out.rgba.data(), out.rgba.size()) != h.pixels) damage = "holding other pixels than it says";
    }
    std::fclose(f);
    if (!damage.empty()) {
        LogWarning("Art cache: ", path, " is ", damage, "; it is rasterised again");
        std::error_code ec;
        // Removing the file makes this an ordinary miss, so Make can write a good entry in its
        // place. `out` may be partly filled by now and is emptied for the caller.
        fs::remove(path, ec);
        out = Raster{};
        return false;
    }
    out.width = int(h.width);
    out.height = int(h.height);
    out.ok = true;
    if (extra) *extra = h.extra;
    return true;
}

void RasterStore::Write(const std::string& path, uint64_t key, const Raster& raster, uint32_t extra) {
    // Runs before the new file exists, so that file is not counted. It trims once per store, so
    // the folder can grow past the limit until a later run.
    Prune();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Written whole under a name of this thread's, then renamed: a reader never sees half an entry.
    std::ostringstream tid;
    tid << std::this_thread::get_id();
    std::string temp = path + ".new-" + tid.str();
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.width = uint32_t(raster.width);
    h.height = uint32_t(raster.height);
    h.key = key;
    h.extra = extra;
    h.pixels = Hash(raster.rgba.data(), raster.rgba.size());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    // Taken at once, before later calls can overwrite errno.
    int openError = f ? 0 : errno;
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(raster.rgba.data(), 1, raster.rgba.size(), f) == raster.rgba.size();
    // Buffered bytes may reach the disk only at the close, so its result counts as well. It stands
    // first in the condition so that the file is closed even after a failed write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        // exchange returns the former value, so only the first thread to fail logs the warning;
        // after that Keep returns without trying.
        if (writable_.exchange(false))
            LogWarning("Art cache: ", folder_, " cannot be written (", f ? "writing " + temp + " failed" : std::string(std::strerror(openError)),
                       "); art is rasterised afresh at every start");
        return;
    }
    ++writes_;
}

void RasterStore::Prune() {
    // Held throughout the trimming, so other writers wait until it is over rather than adding
    // files meanwhile.
    std::lock_guard<std::mutex> lock(pruneMutex_);
    if (pruned_) return;
    pruned_ = true;
    struct Found {
        fs::path path;
        fs::file_time_type time;
        uintmax_t size;
    };
    std::vector<Found> found;
    uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().filename().string().find(".raster.new-") != std::string::npos) {
            fs::remove(it->path(), ec);  // left by a run that stopped while writing
            continue;
        }
        if (it->path().extension() != ".raster") continue;
        Found e{it->path(), it->last_write_time(ec), it->file_size(ec)};
        if (ec) continue;
        total += e.size;
        found.push_back(std::move(e));
    }
    if (total <= maxBytes_) return;
    // Oldest first, down to three quarters of the limit, so this is not needed again soon.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    for (const Found& e : found) {
        // With a limit of 100 MiB, trimming starts above 100 and stops once the total is 75 or
        // less. An entry that cannot be removed stays in the total.
        if (total <= maxBytes_ / 4 * 3) break;
        if (fs::remove(e.path, ec)) total -= e.size;
    }
    Log("Art cache: ", folder_, " trimmed to ", total >> 20, " MiB");
}

}  // namespace engine
