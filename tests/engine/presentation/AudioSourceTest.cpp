/*
 * Drives AudioSource components in a World and checks what is heard through the shared
 * AudioManager. SetUp writes and loads a 0.3 s tone, and AddSource puts it on a new object. Timing
 * is real: a sound that does not loop ends after about 0.3 s, while a looping one has to be
 * stopped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/AudioManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/Eventually.h"
#include "support/SineWav.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::WriteSineWav(folder_.Path() / "tone.wav", 0.3f);
        clip_ = AudioClip::FromFile(folder_.Path() / "tone.wav", "tone");
        ASSERT_NE(clip_, nullptr);
    }
    // The manager outlives the fixture, so a loop left running would spoil the playingCount()
    // checks of later tests.
    void TearDown() override { AudioManager::Instance().StopAll(); }

    // Keeps the object inactive until the clip and flags are set, since activating it is what
    // starts a play-on-awake source. Activated earlier, the source would start without its clip or
    // its loop flag.
    AudioSource& AddSource(bool playOnAwake, bool loop = false) {
        GameObject& object = world_.CreateGameObject("speaker");
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip(clip_);
        source.SetPlayOnAwake(playOnAwake);
        source.SetLoop(loop);
        object.SetActive(true);
        return source;
    }

    testsupport::TempFolder folder_;
    std::shared_ptr<const AudioClip> clip_;
    World world_;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAndStopsOnRequest) {
    AudioSource& source = AddSource(false);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(testsupport::Eventually([&] { return !source.isPlaying(); }));

    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioSource& looping = AddSource(true, true);
    AudioSource& quiet = AddSource(false);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());

    looping.SetMute(true);
    looping.SetVolume(0.3f);
    EXPECT_TRUE(looping.isPlaying()) << "a muted source plays on";
    // 500 ms is well past the 300 ms clip, so a sound that played once would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(looping.isPlaying()) << "a loop outlasts its clip";

    looping.SetEnabled(false);
    EXPECT_FALSE(looping.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsAndDestroyingTheObjectEndsTheSound) {
    // Looping, so the count cannot drop because the clip ran out: 1 means the second Play replaced
    // the first, and 0 later means that destroying the object ended the sound.
    AudioSource& source = AddSource(false, true);
    source.Play();
    source.Play();
    EXPECT_EQ(AudioManager::Instance().playingCount(), 1);

    // The source goes with its object, so from here on only the manager may be asked, not the
    // reference.
    world_.DestroyImmediate(source.gameObject());

    EXPECT_EQ(AudioManager::Instance().playingCount(), 0);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    AudioSource& source = AddSource(false);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
