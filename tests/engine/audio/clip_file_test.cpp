// Reading an Ogg file's length from its first and last pages only: long files (the music) must
// read exactly as when the whole file was searched, also when their last pages end no packet.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipFile.h"
#include "tests/engine/audio/TempContent.h"

using namespace engine;

namespace {

// One Ogg page: header with `granule`, a one-segment table and `body`.
std::string Page(uint64_t granule, const std::string& body) {
    std::string p = "OggS";
    p += '\0';  // version
    p += '\0';  // flags
    for (int i = 0; i < 8; ++i) p += char((granule >> (8 * i)) & 0xff);
    p += std::string(12, '\0');  // serial, sequence, checksum
    p += char(1);                // one segment
    p += char(std::min<size_t>(body.size(), 255));
    return p + body;
}

std::string Identification(uint32_t rate) {
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');  // version
    id += char(2);               // channels
    for (int i = 0; i < 4; ++i) id += char((rate >> (8 * i)) & 0xff);
    return id + std::string(16, '\0');
}

}  // namespace

TEST(ClipFile, OggLengthFromTheFirstAndLastPages) {
    test::TempContent content;
    const uint32_t rate = 44100;
    const uint64_t none = UINT64_MAX;
    struct Case {
        const char* what;
        size_t filler;     // bytes of audio between the first page and the page with the length
        uint64_t granule;  // that page's
        int openPages;     // pages after it on which no packet ends (283 bytes each)
        float seconds;
    };
    const std::vector<Case> cases = {
        {"short file", 1000, 44100, 0, 1.f},
        {"long file: the last page is near the end", 400000, 441000 * 2, 0, 20.f},
        {"long file: the last pages end no packet, the one with the length far back", 150000, 88200, 300, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = Page(0, Identification(rate));
        file += std::string(c.filler, 'x') + Page(c.granule, "end");
        for (int i = 0; i < c.openPages; ++i) file += Page(none, std::string(255, 'y'));
        std::string path = content.root() + "/audio/clip.ogg";
        std::ofstream(path, std::ios::binary) << file;
        auto length = ClipFile::ReadLength(path);
        ASSERT_TRUE(length.has_value());
        EXPECT_FLOAT_EQ(*length, c.seconds);
    }
    // Not an Ogg Vorbis file at all, and an empty one: no length.
    std::string path = content.root() + "/audio/bad.ogg";
    std::ofstream(path, std::ios::binary) << std::string(100000, 'z');
    EXPECT_FALSE(ClipFile::ReadLength(path).has_value());
    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    EXPECT_FALSE(ClipFile::ReadLength(path).has_value());
}
