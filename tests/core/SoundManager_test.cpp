// The sound service plays each clip through its own source, only while the player's settings
// allow it, reading them at every call.
#include <gtest/gtest.h>

#include <functional>

#include "core/CoinSound.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "tests/support/Harness.h"

namespace {

using engine::AudioSource;
using engine::RecordingAudio;
using game::SoundManager;

// The shipped sounds, so the recording backend finds them and records each play.
engine::AudioClip Clip(const std::string& name) { return engine::AudioClip::Load(name); }

// Each test gets a new fixture, so its own harness and its own object carrying the service, five
// sources and the coin sound. Tests call the service, then judge it by the events the harness's
// audio backend recorded.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        sound = go->AddComponent<SoundManager>();
        // Every call adds one more source to the same object. Five separate sources have separate
        // ids, which is how a clip sent through the wrong one is caught.
        auto source = [go] { return engine::Ref<AudioSource>(go->AddComponent<AudioSource>()); };
        sound->FruitCutSource = source();
        sound->JuicerInSource = source();
        sound->GeneralSource = source();
        sound->BGSource = source();
        sound->BalloonBlast = source();
        // The music clip sits on its source because PlayBGClip takes no clip; the one-shot clips
        // below are fields of the service instead.
        sound->BGSource->clip = Clip("music_menu");
        sound->BGSource->loop = true;
        sound->popUp = Clip("popup");
        sound->rewardConfirmed = Clip("reward");
        sound->whoosh = Clip("whoosh");
        sound->cheer_good = Clip("cheer_good");
        sound->cheer_bad = Clip("cheer_bad");
        sound->complete_bad = Clip("complete_bad");
        sound->star = Clip("star");
        sound->cashClip = Clip("cash");
        coin = go->AddComponent<game::CoinSound>();
        // The fields are filled before this first frame, so start-up code that runs in it finds
        // them set.
        h.Frames(1);
    }

    // Returns copies in recorded order, so a result stays usable after ClearEvents; it is empty
    // when no event has that kind.
    std::vector<RecordingAudio::Event> Events(RecordingAudio::Kind kind) {
        std::vector<RecordingAudio::Event> out;
        for (const auto& e : h.audio().events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    test::Harness h;
    // These pointers own nothing: the components belong to the object made in SetUp, and sound
    // must not be used once it is destroyed.
    SoundManager* sound = nullptr;
    game::CoinSound* coin = nullptr;
};

TEST_F(SoundManagerTest, EachOperationPlaysItsClipThroughItsSourceOnlyWhileSoundIsOn) {
    // The four methods that take a clip all get this one, so only the source id tells their plays
    // apart. The lambdas hold it by reference, so it must outlive the table.
    const engine::AudioClip given = Clip("click");
    struct Case {
        const char* name;
        std::function<void()> play;
        engine::Ref<AudioSource> source;
        const char* clip;
    };
    const std::vector<Case> cases = {
        {"PlayGeneraClip", [&] { sound->PlayGeneraClip(given); }, sound->GeneralSource, "click"},
        {"PlayFruitCut", [&] { sound->PlayFruitCut(given); }, sound->FruitCutSource, "click"},
        {"PlayJuicerIn", [&] { sound->PlayJuicerIn(given); }, sound->JuicerInSource, "click"},
        {"PlayBalloonClip", [&] { sound->PlayBalloonClip(given); }, sound->BalloonBlast, "click"},
        {"PopUpSound", [&] { sound->PopUpSound(); }, sound->GeneralSource, "popup"},
        {"RewardConfirmed", [&] { sound->RewardConfirmed(); }, sound->GeneralSource, "reward"},
        {"Swoosh", [&] { sound->Swoosh(); }, sound->FruitCutSource, "whoosh"},
        {"CheerSound Good", [&] { sound->CheerSound("Good"); }, sound->GeneralSource, "cheer_good"},
        {"CheerSound Bad", [&] { sound->CheerSound("Bad"); }, sound->GeneralSource, "cheer_bad"},
        {"CompleteSound", [&] { sound->CompleteSound(); }, sound->GeneralSource, "complete_bad"},
        {"StarSound", [&] { sound->StarSound(); }, sound->GeneralSource, "star"},
        {"PlayCoinSound", [&] { coin->PlayCoinSound(); }, sound->GeneralSource, "cash"},
    };

    // Sound off: not one one-shot, yet the music still starts while "Music" is on.
    engine::Prefs::SetInt("Sound", 0);
    for (const Case& c : cases) c.play();
    sound->PlayBGClip();
    EXPECT_TRUE(Events(RecordingAudio::Kind::OneShot).empty());
    auto plays = Events(RecordingAudio::Kind::Play);
    // An assertion that stops the test, since plays[0] below needs an element.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "music_menu");
    EXPECT_EQ(plays[0].source, sound->BGSource->sourceId());

    // Sound on again: the very next call is heard, through the right source, as a one-shot.
    engine::Prefs::SetInt("Sound", 1);
    for (const Case& c : cases) {
        // Cleared for each case, so the single shot counted is its own and the music started above
        // does not fail the check for Play events.
        h.audio().ClearEvents();
        c.play();
        auto shots = Events(RecordingAudio::Kind::OneShot);
        ASSERT_EQ(shots.size(), 1u) << c.name;
        EXPECT_EQ(shots[0].clip, c.clip) << c.name;
        EXPECT_EQ(shots[0].source, c.source->sourceId()) << c.name;
        EXPECT_TRUE(Events(RecordingAudio::Kind::Play).empty()) << c.name;
    }
}

TEST_F(SoundManagerTest, SettingsDefaultToOnAndOnlyOneMeansOn) {
    // A fresh install has neither key: both read as on.
    sound->StarSound();
    sound->PlayBGClip();
    EXPECT_EQ(h.audio().PlayCount("star"), 1);
    EXPECT_EQ(h.audio().PlayCount("music_menu"), 1);

    // Drops the two plays just counted, so the final check covers only the calls made under the
    // new settings.
    h.audio().ClearEvents();
    engine::Prefs::SetInt("Music", 0);
    engine::Prefs::SetInt("Sound", 2);  // a tampered value is not "on"
    sound->StarSound();
    sound->PlayBGClip();
    EXPECT_TRUE(h.audio().events().empty());
}

TEST_F(SoundManagerTest, CheerSoundKnowsOnlyExactGoodAndBad) {
    // Sound is unset here and so reads as on; the silence can come only from the names, which
    // differ in case, by a trailing space or altogether.
    for (const char* type : {"good", "bad", "GOOD", "Good ", "", "Cheer"}) sound->CheerSound(type);
    EXPECT_TRUE(h.audio().events().empty());
}

TEST_F(SoundManagerTest, CoinSoundWithoutASoundServiceIsSilent) {
    // Only the service component goes; the object and its coin sound live on. The frame lets the
    // removal take effect before the coin sound is asked to play.
    engine::Destroy(sound);
    h.Frames(1);
    coin->PlayCoinSound();
    EXPECT_TRUE(Events(RecordingAudio::Kind::OneShot).empty());
}

}  // namespace
