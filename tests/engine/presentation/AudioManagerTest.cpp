/*
 * Follows sounds from clip to channel to handle: Clip() makes a tone of a given length, PlaySound
 * or PlayMusic starts it and returns an AudioPlayback, and the tests watch that handle,
 * playingCount() and the log. All tests but the last use silent_, which is new for each test and
 * so starts with its channels free. The last one uses the shared Instance() and has to leave
 * nothing playing there. Sounds end by real time, so their end is polled for with Eventually.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioManager.h"
#include "engine/LogCapture.h"
#include "support/Eventually.h"
#include "support/SineWav.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    // Numbers the files with files_, so that a second clip in a test does not overwrite the first.
    // A failed load is only recorded here, because gtest's ASSERT macros need a function returning
    // void; the caller then gets null.
    std::shared_ptr<const AudioClip> Clip(float seconds) {
        const auto file = folder_.Path() / ("clip" + std::to_string(files_++) + ".wav");
        testsupport::WriteSineWav(file, seconds);
        auto clip = AudioClip::FromFile(file, "tone");
        EXPECT_NE(clip, nullptr);
        return clip;
    }

    testsupport::TempFolder folder_;
    int files_ = 0;
    LogCapture log_;
    AudioManager silent_{AudioOutput::Silent};
};

TEST_F(AudioManagerTest, HeardVolumeIsGlobalTimesGroupTimesOwn) {
    struct Case {
        float global, music, sound;
        AudioGroup group;
        float own;
        float heard;
    };
    // The second row works out as 0.5 x 0.5 x 0.8 = 0.2. In the last row the sound volume of -1
    // counts as 0, so the result is 0 and not negative.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, AudioGroup::Sound, 1.0f, 1.0f},  {0.5f, 1.0f, 0.5f, AudioGroup::Sound, 0.8f, 0.2f},
        {0.5f, 0.5f, 0.0f, AudioGroup::Music, 1.0f, 0.25f},  // music ignores the sound volume
        {1.0f, 0.0f, 1.0f, AudioGroup::Sound, 1.0f, 1.0f},   // and sounds the music volume
        {0.0f, 1.0f, 1.0f, AudioGroup::Music, 1.0f, 0.0f},   // global silences everything
        {2.0f, 1.5f, -1.0f, AudioGroup::Music, 3.0f, 1.0f},  // every volume is held to 0..1
        {1.0f, 1.0f, -1.0f, AudioGroup::Sound, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        silent_.SetGlobalVolume(c.global);
        silent_.SetMusicVolume(c.music);
        silent_.SetSoundVolume(c.sound);
        EXPECT_NEAR(silent_.EffectiveVolume(c.group, c.own), c.heard, 1e-6f)
            << c.global << " " << c.music << " " << c.sound << " " << c.own;
    }
}

TEST_F(AudioManagerTest, SilentDeviceKeepsTimeByTheClipsLength) {
    ASSERT_TRUE(silent_.silent());
    const auto shortClip = Clip(0.3f);

    const AudioPlayback once = silent_.PlaySound(shortClip);
    const AudioPlayback music = silent_.PlayMusic(shortClip);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_TRUE(music.isPlaying());

    EXPECT_TRUE(testsupport::Eventually([&] { return !once.isPlaying(); }));
    EXPECT_TRUE(music.isPlaying()) << "music loops until it is stopped";
    // The sound that ran out is no longer counted, though nobody stopped it; only the music is
    // left.
    EXPECT_EQ(silent_.playingCount(), 1);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(silent_.playingCount(), 0);
}

TEST_F(AudioManagerTest, AnOldHandleNeverTouchesTheSoundNowOnItsChannel) {
    const auto shortClip = Clip(0.05f);
    const AudioPlayback first = silent_.PlaySound(shortClip);
    // The first sound must be over before the second starts, or its channel could not be taken
    // again.
    ASSERT_TRUE(testsupport::Eventually([&] { return !first.isPlaying(); }));

    // One second is long enough for this sound to be still playing when the checks below run.
    const AudioPlayback second = silent_.PlaySound(Clip(1.0f));
    first.Stop();

    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioManagerTest, NothingToPlayOrNoFreeChannelGivesAHandleThatIsNotPlaying) {
    EXPECT_FALSE(silent_.PlaySound(nullptr).isPlaying());
    EXPECT_FALSE(silent_.PlaySound(Clip(0.0f)).isPlaying()) << "an empty clip";

    const auto clip = Clip(0.1f);
    std::vector<AudioPlayback> loops;
    // Music fills the channels because it loops: short sounds might end and free a channel before
    // the extra one asks for it.
    for (int i = 0; i < AudioManager::kChannelCount; ++i) loops.push_back(silent_.PlayMusic(clip));
    const AudioPlayback extra = silent_.PlaySound(clip);

    EXPECT_FALSE(extra.isPlaying());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "channels are busy"));
    // The refused sound must not have pushed out the oldest one.
    EXPECT_TRUE(loops.front().isPlaying());
    silent_.StopAll();
    EXPECT_FALSE(loops.back().isPlaying());
}

// The device the game gets: a sound card, SDL's dummy driver, or the silent stand-in.
TEST_F(AudioManagerTest, TheGamesDevicePlaysASoundForItsLength) {
    AudioManager& manager = AudioManager::Instance();
    EXPECT_FALSE(manager.driverName().empty());

    const AudioPlayback sound = manager.PlaySound(Clip(0.3f), 0.5f);
    sound.SetVolume(0.25f);

    EXPECT_TRUE(sound.isPlaying()) << "on " << manager.driverName();
    EXPECT_TRUE(testsupport::Eventually([&] { return !sound.isPlaying(); })) << "on " << manager.driverName();

    // A stopped sound frees its channel: more stops than channels leave every start playing.
    const auto loop = Clip(0.3f);
    for (int i = 0; i < 2 * AudioManager::kChannelCount; ++i) {
        const AudioPlayback music = manager.PlayMusic(loop);
        // Stops at the first failed start, whose number tells whether the channels ran out.
        ASSERT_TRUE(music.isPlaying()) << "start " << i << " on " << manager.driverName();
        music.Stop();
    }
    EXPECT_EQ(manager.playingCount(), 0);
}

}  // namespace
}  // namespace engine
