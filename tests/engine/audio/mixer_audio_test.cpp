// MixerAudio on a real SDL2_mixer device (SDL's dummy driver in tests): it opens, decodes and
// streams the game's own sounds, and without a usable driver it logs one line and goes silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/ClipFile.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
};

}  // namespace

TEST_F(MixerAudioTest, DummyDeviceOpensAndPlaysTheGamesSounds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerAudio audio;
    ASSERT_TRUE(audio.isOpen()) << (LogBuffer::Lines().empty() ? "" : LogBuffer::Lines()[0]);
    EXPECT_EQ(audio.channelCount(), 32);

    // A short clip is decoded; its decoded length matches what the Ogg header says.
    auto decoded = audio.Load("cheer_good");
    auto header = ClipFile::ReadLength(ClipFile::Find(audio.audioDir(), "cheer_good"));
    ASSERT_TRUE(decoded && header);
    EXPECT_NEAR(*decoded, *header, 0.01f);

    audio.Play(1, "cheer_good", 1, true);
    audio.PlayOneShot(1, "click", 1);
    audio.PlayOneShot(2, "coin", 0.5f);
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_FALSE(audio.IsPlaying(2)) << "one-shots are not a main sound";
    audio.SetSourceVolume(1, 0.2f);
    audio.ToggleMute();
    audio.ToggleMute();
    audio.Stop(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_TRUE(LogBuffer::Lines().empty());
}

TEST_F(MixerAudioTest, LongLoopsStreamAsMusicAndANewOneTakesOver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerAudio audio;
    ASSERT_TRUE(audio.isOpen());
    auto length = audio.Load("music_menu");
    ASSERT_TRUE(length);
    EXPECT_GT(*length, 8.f);
    audio.Play(1, "music_menu", 0.6f, true);
    EXPECT_TRUE(audio.IsPlaying(1));
    audio.Play(2, "music_gameplay", 0.6f, true);
    EXPECT_TRUE(audio.IsPlaying(2));
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.Stop(1);  // stopping the old owner leaves the new music alone
    EXPECT_TRUE(audio.IsPlaying(2));
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(2));
}

TEST_F(MixerAudioTest, NewSoundsTakeTheOldestOneShotsChannelButNeverALoops) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerAudioDef def;
    def.channels = 4;
    MixerAudio audio(def);
    ASSERT_TRUE(audio.isOpen());
    audio.Play(1, "cheer_good", 1, true);  // a loop is never cut for a one-shot
    for (int i = 0; i < 10; ++i) audio.PlayOneShot(2, "complete_bad", 1);
    EXPECT_TRUE(audio.IsPlaying(1));
    audio.Play(3, "cheer_bad", 1, true);
    audio.Play(4, "reward", 1, true);
    audio.Play(5, "star", 1, true);
    audio.Play(6, "coin", 1, true);  // four loops hold all four channels: this one cannot start
    EXPECT_FALSE(audio.IsPlaying(6));
    EXPECT_TRUE(audio.IsPlaying(1) && audio.IsPlaying(3) && audio.IsPlaying(4) && audio.IsPlaying(5));
    EXPECT_TRUE(LogBuffer::Contains("all 4 mixer channels hold loops"));
}

TEST_F(MixerAudioTest, ImpossibleDriverFallsBackToSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_sound_driver");
    MixerAudio audio;
    EXPECT_FALSE(audio.isOpen());
    ASSERT_EQ(LogBuffer::Lines().size(), 1u);
    EXPECT_NE(LogBuffer::Lines()[0].find("carries on silent"), std::string::npos);

    // Silent, like NullAudio — yet clips still load, so their lengths are known.
    auto length = audio.Load("click");
    ASSERT_TRUE(length);
    EXPECT_GT(*length, 0.f);
    audio.Play(1, "music_menu", 1, true);
    audio.PlayOneShot(1, "click", 1);
    audio.SetSourceVolume(1, 0.5f);
    audio.ToggleMute();
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.Stop(1);
    audio.StopAll();
    EXPECT_EQ(LogBuffer::Lines().size(), 1u);
}
