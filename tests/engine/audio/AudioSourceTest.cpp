/*
 * Checks clip loading and the playback clock of AudioSource by running engine frames of fixed
 * length and reading time(), isPlaying() and oneShotCount(). Clips come either from the fixture
 * folder or from AudioClip::Create with a chosen length, so the expected positions are plain sums
 * of frames.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Frame length in seconds; three frames therefore move a source on by 0.3.
constexpr double kDt = 0.1;

struct AudioTest : ::testing::Test {
    Engine e{Engine::Options{.assets = TS_TEST_FIXTURES "/audio"}};

    AudioSource& Source(std::shared_ptr<AudioClip> clip, bool playOnAwake, bool loop = false) {
        SceneObject& o = SceneObject::Create("Speaker");
        // The object is inactive while the source is set up, because playOnAwake acts on enabling
        // and needs the clip and loop flag by then.
        o.SetActive(false);
        auto& s = o.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.playOnAwake = playOnAwake;
        s.loop = loop;
        o.SetActive(true);
        return s;
    }
};

TEST_F(AudioTest, WavClipHasItsLengthAndFormat) {
    auto mono = Resources::Load<AudioClip>("Sounds/tone");
    EXPECT_EQ(mono->name(), "tone");
    EXPECT_DOUBLE_EQ(mono->length(), 0.5);
    EXPECT_EQ(mono->frequency(), 8000);
    EXPECT_EQ(mono->channels(), 1);
    auto stereo = Resources::Load<AudioClip>("Sounds/stereo.wav");
    EXPECT_DOUBLE_EQ(stereo->length(), 0.25);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samples(), 1000);
}

TEST_F(AudioTest, UnreadableSoundFilesNameTheFile) {
    // A path without an extension is looked up as ".wav", and the message shows that completed
    // name.
    const struct {
        const char* path;
        const char* says;
    } cases[] = {
        {"Sounds/broken", "Sounds/broken.wav: not a readable WAV file"},
        {"Sounds/song.ogg", "Sounds/song.ogg: only WAV sound files are supported"},
        {"Sounds/missing", "Sounds/missing.wav: file not found"},
    };
    for (const auto& c : cases) {
        try {
            Resources::Load<AudioClip>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& err) { EXPECT_NE(std::string(err.what()).find(c.says), std::string::npos) << err.what(); }
    }
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndStopsAtTheEnd) {
    auto& s = Source(AudioClip::Create("beep", 0.35), true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0);
    e.RunFrames(3, kDt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3, 1e-9);
    // The fourth frame reaches 0.4 s, past the 0.35 s clip, so playback ends and the position
    // returns to zero.
    e.Frame(kDt);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0);
}

TEST_F(AudioTest, LoopingClipWrapsAround) {
    auto& s = Source(AudioClip::Create("loop", 0.25), true, true);
    e.RunFrames(3, kDt);
    EXPECT_TRUE(s.isPlaying());
    // 0.3 s played minus one length of 0.25 s leaves 0.05 s; the remainder is kept, not reset to
    // zero.
    EXPECT_NEAR(s.time(), 0.05, 1e-9);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningAndStopEndsEverything) {
    auto& s = Source(AudioClip::Create("long", 10), false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    e.RunFrames(5, kDt);
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    s.Play();
    EXPECT_DOUBLE_EQ(s.time(), 0);
    s.PlayOneShot(AudioClip::Create("click", 1));
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    auto& s = Source(AudioClip::Create("music", 10), true);
    auto click = AudioClip::Create("click", 0.15);
    s.PlayOneShot(click);
    // The first click has played 0.1 of its 0.15 s when the second starts. The next frame ends the
    // first, and the one after ends the second.
    e.Frame(kDt);
    s.PlayOneShot(click);
    EXPECT_EQ(s.oneShotCount(), 2);
    e.Frame(kDt);
    EXPECT_EQ(s.oneShotCount(), 1);
    e.Frame(kDt);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_NEAR(s.time(), 0.3, 1e-9);  // the clip went on under them
}

TEST_F(AudioTest, NothingPlaysWithoutAClip) {
    auto& s = Source(nullptr, true);
    EXPECT_FALSE(s.isPlaying());
    // A null one-shot must be ignored, not counted as playing.
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlaybackFollowsRealTimeAndStopsWhenDisabled) {
    auto& s = Source(AudioClip::Create("music", 10), true);
    // A time scale of 0 stops scaled time, yet two frames still advance the clip by 0.2 s.
    Time::SetTimeScale(0);
    e.RunFrames(2, kDt);
    EXPECT_NEAR(s.time(), 0.2, 1e-9);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(e.Module<AudioModule>().sources().empty());
    // Enabling again triggers playOnAwake, which starts from the beginning instead of resuming at
    // 0.2 s.
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0);
}

}  // namespace
