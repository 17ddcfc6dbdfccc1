/*
 * Exercises the static MSoundManager against a temporary preference file, two generated WAV clips
 * and a scheduler whose frames advance only through RunFrames. The clip table, AudioManager and
 * PlayerPrefs outlive a single test, so SetUp wires them up and TearDown puts them back. Playback
 * is observed through the handle stored with a clip name, and volumes are read from the
 * AudioManager instance or from the saved preferences.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioManager.h"
#include "engine/LogCapture.h"
#include "engine/PreferenceStore.h"
#include "framework/services/LogicScheduler.h"
#include "framework/services/MSoundManager.h"
#include "support/SineWav.h"
#include "support/TempFolder.h"

namespace Zentrik::SoundManager {
namespace {

class FrameCounter : public ILogicFrameSource {
public:
    [[nodiscard]] std::int32_t LogicLoopIndex() const override { return index; }
    std::int32_t index = 0;
};

// A first run's preference store, a scheduler driven frame by frame and two clips.
class MSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(folder_.Path()));
        engine::PlayerPrefs::Use(store_.get());
        for (const char* name : {"Button", "success"}) {
            testsupport::WriteSineWav(folder_.Path() / (std::string(name) + ".wav"), 0.05f);
            MSoundManager::AddSoundDemoAudioData(
                name, engine::AudioClip::FromFile(folder_.Path() / (std::string(name) + ".wav"), name));
        }
        MSoundManager::UseScheduler(&scheduler_);
    }
    // Order matters: ApplySavedVolumes needs a preference store still installed, so PlayerPrefs
    // lets go of it last. That must still happen here, because store_ is destroyed after TearDown
    // and PlayerPrefs would keep a dangling pointer.
    void TearDown() override {
        engine::AudioManager::Instance().StopAll();
        MSoundManager::Reset();
        MSoundManager::ApplySavedVolumes();  // nothing saved any more: every volume back at 1
        engine::PlayerPrefs::Use(nullptr);
    }

    void RunFrames(int count) {
        // The post-increment is done before OnLoginLoop runs, so the first call receives 0 while
        // LogicLoopIndex() already returns 1.
        for (int i = 0; i < count; ++i) scheduler_.OnLoginLoop(frames_.index++);
    }
    // Throws std::out_of_range for a name that was not registered. The handle is returned by
    // value, so a test can keep it and compare it after a later play.
    [[nodiscard]] static engine::AudioPlayback Last(std::string_view name) {
        return MSoundManager::soundDemoAudioDatas.at(std::string(name)).audio;
    }

    // folder_ comes before store_, so the store is destroyed before the folder that holds its
    // file; frames_ comes before scheduler_, which is built with its address.
    testsupport::TempFolder folder_;
    std::unique_ptr<engine::PreferenceStore> store_;
    FrameCounter frames_;
    LogicScheduler scheduler_{&frames_};
};

TEST_F(MSoundManagerTest, TwoSoundsInOneFramePlayOnceAndOneThreeFramesLaterPlaysAgain) {
    MSoundManager::PlaySound("Button");
    const engine::AudioPlayback first = Last("Button");
    EXPECT_TRUE(first.valid());
    MSoundManager::PlaySound("Button");
    EXPECT_EQ(Last("Button"), first) << "dropped, not queued";
    RunFrames(3);
    MSoundManager::PlaySound("Button");
    EXPECT_NE(Last("Button"), first);
}

TEST_F(MSoundManagerTest, AnUnknownNameIsLoggedAndDoesNotBlockTheNextSound) {
    engine::LogCapture log;
    MSoundManager::PlaySound("Trumpet");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "音乐列表不存在Key:Trumpet"));
    MSoundManager::PlaySound("success");
    EXPECT_TRUE(Last("success").valid());
}

TEST_F(MSoundManagerTest, VolumesAreSavedAndTheSavedOnesComeBack) {
    EXPECT_FALSE(MSoundManager::isAlMusicVolumeOn()) << "nothing saved on a first run";
    MSoundManager::StopMusic();
    EXPECT_EQ(engine::AudioManager::Instance().musicVolume(), 1.0f) << "StopMusic does nothing then";

    MSoundManager::StopAllSound();
    for (auto key : {MSoundManager::kGlobalVolumeKey, MSoundManager::kMusicVolumeKey, MSoundManager::kSoundVolumeKey}) {
        // The fallback of -1 tells a key that was never written from one saved as 0.
        EXPECT_EQ(engine::PlayerPrefs::GetFloat(key, -1.0f), 0.0f) << key;
    }
    EXPECT_FALSE(MSoundManager::isAllVolumeOn());
    MSoundManager::OpenAllSound();
    EXPECT_TRUE(MSoundManager::isAllVolumeOn());
    EXPECT_TRUE(MSoundManager::isAlMusicVolumeOn());
}

TEST_F(MSoundManagerTest, TheMusicSwitchSilencesMusicAndSoundsAndIsKept) {
    EXPECT_TRUE(MSoundManager::IsGameSoundOn()) << "a first run hears the game";
    MSoundManager::SetGameSoundOn(false);
    engine::AudioManager& audio = engine::AudioManager::Instance();
    EXPECT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_EQ(audio.soundVolume(), 0.0f);
    EXPECT_FALSE(MSoundManager::IsGameSoundOn());

    // A new run puts the saved volumes back.
    audio.SetMusicVolume(1.0f);
    audio.SetSoundVolume(1.0f);
    // Both volumes were just raised to 1 by hand, so the zeros below can only come from what
    // SetGameSoundOn(false) saved.
    MSoundManager::ApplySavedVolumes();
    EXPECT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_EQ(audio.soundVolume(), 0.0f);
    EXPECT_EQ(audio.globalVolume(), 1.0f) << "never saved: stays at 1";

    MSoundManager::SetGameSoundOn(true);
    EXPECT_EQ(audio.soundVolume(), 1.0f);
    EXPECT_TRUE(MSoundManager::IsGameSoundOn());
}

}  // namespace
}  // namespace Zentrik::SoundManager
