#include "engine/audio/ClipFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t ReadU64(const unsigned char* p) {
    return uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32;
}

// Ogg Vorbis: the sample rate sits in the identification packet of the first page.
std::optional<uint32_t> OggRate(const std::vector<unsigned char>& d) {
    const size_t n = d.size();
    if (n < 27 || std::memcmp(d.data(), "OggS", 4) != 0) return std::nullopt;
    const size_t segments = d[26];
    const size_t packet = 27 + segments;
    if (packet + 16 > n || d[packet] != 1 || std::memcmp(&d[packet + 1], "vorbis", 6) != 0)
        return std::nullopt;
    const uint32_t rate = ReadU32(&d[packet + 12]);
    if (rate == 0) return std::nullopt;
    return rate;
}

// The granule position of the last page is the total number of samples per channel. `d` holds
// the file's last bytes (or all of it); the pages are searched from the end.
std::optional<uint64_t> OggSamples(const std::vector<unsigned char>& d) {
    const size_t n = d.size();
    if (n < 27) return std::nullopt;
    for (size_t i = n - 27 + 1; i-- > 0;) {
        if (d[i] == 'O' && std::memcmp(&d[i], "OggS", 4) == 0 && d[i + 4] == 0) {
            const uint64_t granule = ReadU64(&d[i + 6]);
            if (granule == UINT64_MAX) continue;  // a page on which no packet ends
            return granule;
        }
    }
    return std::nullopt;
}

std::vector<unsigned char> ReadBytes(std::ifstream& in, std::streamoff from, size_t count) {
    std::vector<unsigned char> d(count);
    in.clear();
    in.seekg(from);
    in.read(reinterpret_cast<char*>(d.data()), std::streamsize(count));
    d.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    return d;
}

// RIFF WAVE: the data chunk's size over the byte rate of the fmt chunk.
std::optional<float> WavLength(const std::vector<unsigned char>& d) {
    const size_t n = d.size();
    if (n < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(&d[8], "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= n;) {
        const uint32_t size = ReadU32(&d[at + 4]);
        if (std::memcmp(&d[at], "fmt ", 4) == 0 && at + 8 + 12 <= n) byteRate = ReadU32(&d[at + 8 + 8]);
        if (std::memcmp(&d[at], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A writer that streamed the file may leave the size open; trust what is really there.
            const uint64_t present = n - (at + 8);
            return float(double(std::min<uint64_t>(size, present)) / byteRate);
        }
        at += 8 + uint64_t(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

bool ClipFile::IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    char previous = '/';
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '/';
        if (!plain || (c == '/' && previous == '/')) return false;
        previous = c;
    }
    return true;  // no '.' is allowed at all, so ".." cannot appear
}

std::string ClipFile::Find(const std::string& audioDir, const std::string& name) {
    if (!IsPlainName(name)) return {};
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path p = std::filesystem::path(audioDir) / (name + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<float> ClipFile::ReadLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0) return std::nullopt;
    // An Ogg file's length needs only its first page and its last: a page is at most
    // kLongestOggPage bytes, so the last one starting is within that many bytes of the end.
    // Music is read at every start, so the hundreds of kilobytes between stay on disk.
    std::vector<unsigned char> head = ReadBytes(in, 0, size_t(std::min<std::streamoff>(size, kLongestOggPage)));
    if (auto rate = OggRate(head)) {
        const std::streamoff from = std::max<std::streamoff>(0, size - kLongestOggPage);
        auto samples = OggSamples(ReadBytes(in, from, size_t(size - from)));
        // Should the last pages end no packet, the whole file is searched, as it always was.
        if (!samples && from > 0) samples = OggSamples(ReadBytes(in, 0, size_t(size)));
        if (!samples) return std::nullopt;
        return float(double(*samples) / *rate);
    }
    return WavLength(ReadBytes(in, 0, size_t(size)));
}

}  // namespace engine
