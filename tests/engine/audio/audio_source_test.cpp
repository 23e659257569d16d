// AudioSource and AudioClip through the engine: play, stop, one-shots, the lifecycle stopping
// sounds, volume reaching the backend, and missing clips.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Prefab.h"
#include "tests/engine/audio/TempContent.h"

using namespace engine;

namespace {

// Runs sources against a RecordingAudio, which logs requests and tracks what is sounding, so no
// sound device is needed.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
        // The lengths matter: waits in the tests are chosen to fall just before or after 0.2 s and
        // 2.0 s.
        content.Wav("tick", 0.2);
        content.Wav("loop", 2.0);
        Services s;
        auto rec = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before ownership moves into the services. It is good only as
        // long as the engine that holds the backend.
        audio = rec.get();
        s.audio = std::move(rec);
        engine = std::make_unique<Engine>(std::move(s));
        audio->SetContentRoot(content.root());
    }
    AudioSource* MakeSource(bool playOnAwake = false, bool loop = true) {
        // Fields are set before the object wakes, as a builder does.
        Prefab speaker;
        speaker.name = "speaker";
        // The builder captures the arguments by reference, which works because Instantiate runs it
        // before this function returns.
        speaker.build = [&](GameObject& go) {
            auto* src = go.AddComponent<AudioSource>();
            src->clip = AudioClip::Load("loop");
            src->loop = loop;
            src->playOnAwake = playOnAwake;
        };
        return Instantiate(speaker)->GetComponent<AudioSource>();
    }
    void Run(float seconds) {
        // Steps of 0.05 s. The small margin keeps rounding in the running sum from adding a frame:
        // 0.3 s gives 6 frames, not 7.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine->Frame(0.05f);
    }

    // Declared first and so destroyed last: the files outlive the engine that reads them.
    test::TempContent content;
    RecordingAudio* audio = nullptr;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(AudioSourceTest, ClipKnowsItsLength) {
    AudioClip clip = AudioClip::Load("loop");
    EXPECT_TRUE(clip);
    EXPECT_EQ(clip.name, "loop");
    EXPECT_NEAR(clip.length, 2.0f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayLoopsUntilStop) {
    AudioSource* src = MakeSource();
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // Longer than the 2 s clip, so the sound must have wrapped round.
    Run(3.f);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Exactly two events: wrapping round is not recorded as another Play. The ASSERT also guards
    // the indexing below.
    ASSERT_EQ(audio->events().size(), 2u);
    EXPECT_EQ(audio->events()[0].kind, RecordingAudio::Kind::Play);
    EXPECT_TRUE(audio->events()[0].loop);
    EXPECT_EQ(audio->events()[0].source, src->sourceId());
    EXPECT_EQ(audio->events()[1].kind, RecordingAudio::Kind::Stop);
}

TEST_F(AudioSourceTest, PlayOnceEndsWithTheClip) {
    AudioSource* src = MakeSource(false, false);
    src->Play();
    // 1.9 s is just short of the 2 s clip; the next 0.2 s takes it past the end.
    Run(1.9f);
    EXPECT_TRUE(src->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOnTopAndScaleWithVolume) {
    AudioSource* src = MakeSource();
    src->volume = 0.5f;
    src->Play();
    src->PlayOneShot(AudioClip::Load("tick"), 0.5f);
    src->PlayOneShot(AudioClip::Load("tick"));
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"loop", "tick", "tick"}));
    // Event 0 is the loop. A one-shot's volume is the source's times its own scale: 0.5 * 0.5 =
    // 0.25, then 0.5 * 1 = 0.5 with the default scale.
    EXPECT_FLOAT_EQ(audio->events()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio->events()[2].volume, 0.5f);
    EXPECT_TRUE(src->isPlaying()) << "the main sound goes on under the one-shots";
    // Outlasts the 0.2 s ticks, leaving the loop alone.
    Run(0.3f);
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"loop"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectWakes) {
    AudioSource* src = MakeSource(true);
    EXPECT_TRUE(src->isPlaying());
    // One start, not a second one from both waking and being enabled.
    EXPECT_EQ(audio->PlayCount("loop"), 1);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
    AudioSource* a = MakeSource(true);
    a->gameObject()->SetActive(false);
    // No frame has run since SetActive, so the sound has to stop during that call.
    EXPECT_FALSE(audio->IsClipPlaying("loop"));
    a->Play();  // a hidden speaker stays quiet
    a->PlayOneShot(AudioClip::Load("tick"));
    EXPECT_TRUE(audio->PlayingClips().empty());
    a->gameObject()->SetActive(true);  // playOnAwake plays again on enable
    EXPECT_TRUE(a->isPlaying());

    AudioSource* b = MakeSource(true);
    Destroy(b->gameObject());
    // The test gives the destroyed object a frame to go away before looking at what still sounds.
    engine->Frame(0.05f);
    EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"loop"})) << "only a's loop is left";
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachTheBackend) {
    AudioSource* src = MakeSource(true);
    src->volume = 0.3f;
    // volume and mute are plain fields, so a new value reaches the backend during a frame, not on
    // assignment.
    engine->Frame(0.05f);
    EXPECT_FLOAT_EQ(audio->SourceVolume(src->sourceId()), 0.3f);
    src->mute = true;
    engine->Frame(0.05f);
    EXPECT_FLOAT_EQ(audio->SourceVolume(src->sourceId()), 0.f);
    src->PlayOneShot(AudioClip::Load("tick"));
    // A muted source's one-shot is still recorded, but marked as not audible.
    EXPECT_FALSE(audio->events().back().audible);
}

TEST_F(AudioSourceTest, MissingClipLogsItsFileAndPlaysNothing) {
    AudioClip clip = AudioClip::Load("fanfare");
    EXPECT_FALSE(clip);
    EXPECT_TRUE(LogBuffer::Contains(content.root() + "/audio/fanfare.ogg"));
    AudioSource* src = MakeSource();
    src->clip = clip;
    src->Play();
    src->PlayOneShot(clip);
    EXPECT_FALSE(src->isPlaying());
    // A missing clip leaves no trace in the record, neither a Play nor a Stop.
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(AudioSourceTest, SourceIdsAreTheEnginesOwnAndNeverReused) {
    AudioSource* a = MakeSource();
    AudioSource* b = MakeSource();
    const AudioSourceId first = a->sourceId(), gone = b->sourceId();
    EXPECT_NE(first, gone);
    // Frees b's place before another source is made, so an id based on the place alone would come
    // back.
    Destroy(b->gameObject());
    engine->Frame(0.05f);
    EXPECT_NE(MakeSource()->sourceId(), gone) << "a freed slot's next source gets an id of its own";

    // The same build in a fresh engine numbers its sources the same, so runs and dumps agree.
    engine.reset();
    // From here on `audio` points to a backend that went with the old engine and must not be used.
    // The new one gets no content root, as this check compares ids and needs no sound.
    Services s;
    s.audio = std::make_unique<RecordingAudio>();
    engine = std::make_unique<Engine>(std::move(s));
    EXPECT_EQ(MakeSource()->sourceId(), first);
}
