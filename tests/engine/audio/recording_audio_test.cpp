// RecordingAudio: what tests see of the sound — every request in order, and what is sounding now.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/TempContent.h"

using namespace engine;

namespace {

// Calls the backend directly with made-up source ids, with no AudioSource in between. The engine
// is there to move time forward, which is what ends a sound.
class RecordingAudioTest : public ::testing::Test {
protected:
    RecordingAudioTest() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
        // Three distinct lengths, so a test can let one clip run out while another is still
        // sounding.
        content.Wav("click", 0.1);
        content.Wav("cheer", 1.0);
        content.Wav("music", 3.0);
        Services s;
        auto rec = std::make_unique<RecordingAudio>();
        // Kept for the tests before the services take ownership; the engine member keeps the
        // backend alive.
        audio = rec.get();
        s.audio = std::move(rec);
        engine = std::make_unique<Engine>(std::move(s));
        audio->SetContentRoot(content.root());
    }
    /// Runs frames for `seconds` of real time.
    void Run(float seconds) {
        // Counts in 0.05 s frames, stopping a hair early so that rounding in the sum cannot add
        // one: 0.9 s is 18 frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine->Frame(0.05f);
    }

    test::TempContent content;
    RecordingAudio* audio = nullptr;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(RecordingAudioTest, OneShotSoundsForItsLengthThenStops) {
    audio->PlayOneShot(7, "cheer", 0.5f);
    ASSERT_EQ(audio->events().size(), 1u);
    const auto& e = audio->events()[0];
    EXPECT_EQ(e.kind, RecordingAudio::Kind::OneShot);
    EXPECT_EQ(e.clip, "cheer");
    EXPECT_EQ(e.source, 7u);
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_TRUE(e.audible);
    EXPECT_TRUE(audio->IsClipPlaying("cheer"));
    EXPECT_FALSE(audio->IsPlaying(7)) << "a one-shot is not the source's main sound";
    // The clip lasts 1.0 s: it must still sound at 0.9 s and be over by 1.1 s.
    Run(0.9f);
    EXPECT_TRUE(audio->IsClipPlaying("cheer"));
    Run(0.2f);
    EXPECT_FALSE(audio->IsClipPlaying("cheer"));
    // Counts starts, so a clip that has already ended is still included.
    EXPECT_EQ(audio->PlayCount("cheer"), 1);
}

TEST_F(RecordingAudioTest, LoopPlaysUntilStoppedAndStopTouchesOnlyItsSource) {
    audio->Play(1, "music", 1, true);
    audio->PlayOneShot(2, "cheer", 1);
    audio->PlayOneShot(1, "cheer", 1);
    Run(0.5f);
    EXPECT_TRUE(audio->IsPlaying(1));
    // Listed in the order they were started, with one entry per sound, so the same clip can appear
    // twice.
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"music", "cheer", "cheer"}));
    // 5.5 s in all: the 3 s loop has wrapped, while both 1 s cheers have run out by themselves.
    Run(5.f);  // longer than the clip: a loop goes on
    EXPECT_TRUE(audio->IsPlaying(1));
    EXPECT_TRUE(audio->IsClipPlaying("music"));

    // Ends the loop at once, with no frame needed, and records the stop with its source id.
    audio->Stop(1);
    EXPECT_FALSE(audio->IsPlaying(1));
    EXPECT_FALSE(audio->IsClipPlaying("music"));
    EXPECT_EQ(audio->events().back().kind, RecordingAudio::Kind::Stop);
    EXPECT_EQ(audio->events().back().source, 1u);
}

TEST_F(RecordingAudioTest, StopsOneShotsOfTheStoppedSourceButNotOthers) {
    audio->PlayOneShot(1, "cheer", 1);
    audio->PlayOneShot(2, "cheer", 1);
    audio->Stop(1);
    // Both sources play the same clip, so the single entry left shows that Stop picks sounds by
    // source and not by clip name.
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"cheer"}));
    audio->StopAll();
    EXPECT_TRUE(audio->PlayingClips().empty());
}

TEST_F(RecordingAudioTest, PlayReplacesTheSourcesMainSound) {
    audio->Play(1, "music", 1, true);
    // A source holds one main sound. The second Play ends the music though it was looping, and the
    // new sound follows its own loop flag.
    audio->Play(1, "cheer", 1, false);
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"cheer"}));
    // Just past the 1.0 s clip, which was started without looping.
    Run(1.1f);
    EXPECT_FALSE(audio->IsPlaying(1)) << "a clip played once ends with its length";
}

TEST_F(RecordingAudioTest, MutedSoundsAreRecordedAsInaudible) {
    audio->ToggleMute();
    audio->PlayOneShot(1, "click", 1);
    // Mute is a toggle, so this second call turns the sound back on. The next one-shot is
    // inaudible because of its zero volume alone.
    audio->ToggleMute();
    audio->PlayOneShot(1, "click", 0);
    audio->PlayOneShot(1, "click", 1);
    // Inaudible requests are recorded as well, which lets a test tell "asked for but silent" from
    // "never asked for".
    ASSERT_EQ(audio->events().size(), 3u);
    EXPECT_FALSE(audio->events()[0].audible);
    EXPECT_FALSE(audio->events()[1].audible);
    EXPECT_TRUE(audio->events()[2].audible);
    audio->SetMasterVolume(0.5f);
    // The master volume multiplies the sound's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio->Effective(0.8f), 0.4f);
}

// Bad clips: each is logged once, naming the file or the name, and plays nothing at all.
TEST_F(RecordingAudioTest, UnusableClipsLogOnceAndPlayNothing) {
    content.Garbage("broken.wav");
    // `logged` is a piece of the message that must appear, not the whole line.
    struct Case {
        std::string clip;
        std::string logged;
    };
    // The first two names are well formed but lead to no usable file. The last three are refused
    // for their form alone: click.wav does exist in the audio folder, yet a clip name carries
    // neither a path nor an extension.
    const std::vector<Case> cases = {
        {"nothere", content.root() + "/audio/nothere.ogg"},
        {"broken", content.root() + "/audio/broken.wav: not an Ogg Vorbis or WAV file"},
        {"../audio/click", "clip name '../audio/click' is not a plain name"},
        {"/etc/passwd", "clip name '/etc/passwd' is not a plain name"},
        {"click.wav", "clip name 'click.wav' is not a plain name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Emptied for each case, so the count of one line below belongs to this clip alone.
        LogBuffer::Clear();
        EXPECT_FALSE(audio->Load(c.clip).has_value());
        audio->PlayOneShot(1, c.clip, 1);
        // The third attempt with the same bad name, after Load and PlayOneShot. The failure has to
        // be remembered for the log to stay at one line.
        audio->Play(1, c.clip, 1, true);
        EXPECT_FALSE(audio->IsPlaying(1));
        EXPECT_EQ(audio->PlayCount(c.clip), 0);
        EXPECT_TRUE(LogBuffer::Contains(c.logged)) << (LogBuffer::Lines().empty() ? "" : LogBuffer::Lines()[0]);
        EXPECT_EQ(LogBuffer::Lines().size(), 1u) << "said once, not on every play";
    }
    // Holds across all the cases: a request for an unusable clip is not recorded at all.
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(RecordingAudioTest, ContentRootCanMoveAtRunTime) {
    // Loads the old 0.1 s click first, so that a remembered length would show up after the move.
    ASSERT_TRUE(audio->Load("click").has_value());
    test::TempContent other;
    other.Wav("click", 0.25);
    audio->SetContentRoot(other.root());
    EXPECT_EQ(audio->audioDir(), other.root() + "/audio");
    ASSERT_TRUE(audio->Load("click").has_value());
    // The length comes from the new root's file, 0.25 s and not 0.1 s.
    EXPECT_NEAR(*audio->Load("click"), 0.25f, 1e-3f);
    // This clip exists in the old root only and was never put in the new one.
    EXPECT_FALSE(audio->Load("cheer").has_value()) << "clips of the old root are forgotten";
}
