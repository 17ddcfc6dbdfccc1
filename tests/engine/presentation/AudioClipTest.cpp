/*
 * Loads clips from real WAV files, or from bytes that are no wave file, which the tests write
 * under content_ and then ask for by resource path, without the extension. Loaded clips are shared
 * between calls, so the fixture unloads them after each test. What cannot be loaded comes back as
 * null or is left out of the list, and log_ shows that it was reported.
 */
#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/LogCapture.h"
#include "support/ContentFolder.h"
#include "support/SineWav.h"

namespace engine {
namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void TearDown() override { AudioClip::UnloadAll(); }

    testsupport::ContentFolder content_;
    LogCapture log_;
};

TEST_F(AudioClipTest, LoadsAWavByResourcePathOnceAndSharesIt) {
    testsupport::WriteSineWav(content_.Root() / "sound/Button.wav", 0.1f, 22050, 2);

    const auto clip = AudioClip::Load("sound/Button");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Button");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    // 0.1 s at 22050 Hz is 2205 frames; a frame holds a sample for both channels, so stereo does
    // not double it.
    EXPECT_EQ(clip->sampleFrames(), 2205);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
    EXPECT_EQ(AudioClip::Load("sound/Button"), clip);
}

TEST_F(AudioClipTest, LoadAllTakesEveryDecodableClipOfAFolderByName) {
    for (const char* name : {"Cut_Sound_2", "Button", "Cut_Sound_1"}) {
        testsupport::WriteSineWav(content_.Root() / "sound" / (std::string(name) + ".wav"), 0.05f);
    }
    content_.Write("sound/Broken.wav", "RIFF");

    std::vector<std::string> names;
    for (const auto& clip : AudioClip::LoadAll("sound")) names.push_back(clip->name());

    // Sorted by name, not by the order of writing, and without the broken file.
    EXPECT_EQ(names, (std::vector<std::string>{"Button", "Cut_Sound_1", "Cut_Sound_2"}));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Broken.wav"));
}

TEST_F(AudioClipTest, MissingOrUndecodableClipGivesNoneAndIsLogged) {
    content_.Write("sound/Broken.wav", "not a wave file at all");
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case& c : {Case{"sound/Missing", "sound/Missing"}, Case{"sound/Broken", "Broken.wav"},
                          Case{"../outside", "../outside"}}) {
        SCOPED_TRACE(c.path);
        // Without this, an error logged by an earlier case could satisfy a later one.
        log_.Clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, c.logged));
    }
}

}  // namespace
}  // namespace engine
