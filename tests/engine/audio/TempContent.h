// A throw-away content root for audio tests: <tmp>/audio/ with small silent WAV files of known
// lengths (and broken files on request), removed again when the test ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class TempContent {
public:
    TempContent() {
        char pattern[] = "/tmp/pulpwheel-audio-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "audio");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    std::string root() const { return root_.string(); }

    /// A silent 16-bit mono WAV of `seconds` at 8 kHz, as audio/<name>.wav.
    void Wav(const std::string& name, double seconds) {
        const uint32_t rate = 8000, bytes = uint32_t(seconds * rate) * 2;
        std::ofstream f(root_ / "audio" / (name + ".wav"), std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
        f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
        f.write("data", 4); u32(bytes);
        std::string silence(bytes, '\0');
        f.write(silence.data(), std::streamsize(silence.size()));
    }
    /// A file named like a clip that holds no audio.
    void Garbage(const std::string& fileName) {
        std::ofstream(root_ / "audio" / fileName, std::ios::binary) << "this is not a sound file at all";
    }

private:
    std::filesystem::path root_;
};

}  // namespace test
