// The sound files the game ships in scenes/audio: each one is there, reads, and has a sane length
// (the music loops long enough not to nag, the effects short enough to stay out of the way).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ClipFile.h"

using namespace engine;

TEST(GameSounds, EveryShippedSoundReadsWithASaneLength) {
    const std::string dir = std::string(PULPWHEEL_CONTENT_DIR) + "/audio";
    struct Expect {
        std::string name;
        float minSeconds, maxSeconds;
    };
    const std::vector<Expect> sounds = {
        {"click", 0.02f, 0.3f},        {"popup", 0.1f, 1.f},         {"whoosh", 0.1f, 1.f},
        {"swoosh", 0.1f, 1.f},         {"fruit_cut", 0.1f, 1.f},     {"juice_pour", 0.5f, 3.f},
        {"coin", 0.1f, 1.5f},          {"cash", 0.3f, 2.f},          {"reward", 0.3f, 2.f},
        {"star", 0.2f, 2.f},           {"cheer_good", 0.5f, 3.f},    {"cheer_bad", 0.5f, 3.f},
        {"complete_bad", 1.f, 4.f},    {"spin_tick", 0.01f, 0.2f},   {"spin_wheel", 1.f, 5.f},
        {"cannon_shot", 0.2f, 1.5f},   {"balloon_blast", 0.1f, 1.f}, {"tap_continue", 0.1f, 1.f},
        {"blade_wood", 0.1f, 1.f},     {"music_menu", 8.f, 20.f},    {"music_gameplay", 8.f, 20.f},
        {"music_puzzle", 8.f, 20.f},   {"music_bonus", 8.f, 20.f},
    };
    for (const Expect& s : sounds) {
        SCOPED_TRACE(s.name);
        std::string path = ClipFile::Find(dir, s.name);
        ASSERT_FALSE(path.empty()) << "missing in " << dir;
        auto length = ClipFile::ReadLength(path);
        ASSERT_TRUE(length.has_value()) << path << " does not read";
        EXPECT_GE(*length, s.minSeconds);
        EXPECT_LE(*length, s.maxSeconds);
    }
    std::uintmax_t bytes = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir)) bytes += f.file_size();
    EXPECT_LT(bytes, 3u * 1000 * 1000) << "the sounds should stay small";
}
