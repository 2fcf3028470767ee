/*
 * Drives the audio system frame by frame and checks how muting, restarting and one-shots act on
 * its two sources. The fixture loads a scene and finds the system in it, after which the tests
 * call its methods and read volume, time and play state straight from the sources. Muting changes
 * only the volume, so playback time runs on underneath. The last test does without the scene to
 * see what happens when the sources are not set.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/framework/FrameworkFixture.h"

using Framework::Managers::AudioSystem;
using Framework::Managers::SoundEnum;

namespace {

constexpr double kDt = 0.1;

// The audio system of a scene document: a looping music source that plays by itself and a
// silent source for one-shots, both referenced from the system's editor fields.
struct AudioSystemTest : FrameworkFixture {
    // The base fixture is built first, so its engine is already there when the scene loads.
    AudioSystemTest() {
        engine::SceneManager::Get().LoadNow("Audio", engine::LoadSceneMode::Single);
        audio = Framework::Utility::SceneSearch::FindObjectOfType<AudioSystem>();
    }
    AudioSystem* audio = nullptr;
    // Both accessors dereference audio, so they may be used only once the scene search has found
    // the system.
    engine::AudioSource& music() { return *audio->bgMusicAudioSource; }
    engine::AudioSource& sound() { return *audio->soundAudioSource; }
};

TEST_F(AudioSystemTest, TheMusicPlaysAsItsSourceIsSetUpAtFullVolume) {
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->isMuted);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(sound().isPlaying());
    EXPECT_EQ(music().volume, 1.0f);
    // 25 frames of 0.1 s make 2.5 s, which in a 2 s loop leaves the time at 0.5.
    e.RunFrames(25, kDt);  // past the end of the 2 s clip: it loops
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), 0.5, 1e-6);
}

TEST_F(AudioSystemTest, MuteAndUnmuteSetBothVolumesAtOnce) {
    // Each operation comes twice in a row, because repeating it must change nothing.
    const struct {
        void (AudioSystem::*op)();
        float volume;
        bool muted;
    } steps[] = {
        {&AudioSystem::Mute, 0.0f, true},
        {&AudioSystem::Mute, 0.0f, true},
        {&AudioSystem::Unmute, 1.0f, false},
        {&AudioSystem::Unmute, 1.0f, false},
    };
    for (const auto& s : steps) {
        (audio->*s.op)();
        EXPECT_EQ(audio->isMuted, s.muted);
        EXPECT_EQ(music().volume, s.volume);
        EXPECT_EQ(sound().volume, s.volume);
    }
}

TEST_F(AudioSystemTest, MusicStartedWhileMutedBecomesAudibleOnUnmuteWithoutRestarting) {
    audio->Mute();
    music().Stop();
    audio->PlayBgMusic(SoundEnum::BG_MUSIC);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().volume, 0.0f);
    EXPECT_EQ(music().clip, audio->bgMusic);
    // Five silent frames bring the music to 0.5 s; the same time after Unmute shows that it was
    // not started again.
    e.RunFrames(5, kDt);
    audio->Unmute();
    EXPECT_EQ(music().volume, 1.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), 0.5, 1e-6);
}

TEST_F(AudioSystemTest, PlayBgMusicWhilePlayingRestartsFromTheBeginning) {
    e.RunFrames(7, kDt);
    EXPECT_GT(music().time(), 0.6);
    audio->PlayBgMusic(SoundEnum::BG_MUSIC);
    EXPECT_DOUBLE_EQ(music().time(), 0);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(AudioSystemTest, PlayOnceOverlapsOnTheSoundSource) {
    audio->PlayOnce(SoundEnum::BG_MUSIC);
    e.Frame(kDt);
    // Starting a second one-shot 0.1 s later must not cut off the first, hence a count of 2.
    audio->PlayOnce(SoundEnum::BG_MUSIC);
    EXPECT_EQ(sound().oneShotCount(), 2);
    EXPECT_TRUE(sound().isPlaying());
    EXPECT_NEAR(music().time(), 0.1, 1e-6);  // the music is not touched
}

// Uses no fixture, so it registers the components itself. Both sources are unset, and the error
// names the music one, which Mute therefore reaches first.
TEST(AudioSystemWithoutSources, AMissingSourceIsAnErrorNamingTheField) {
    Framework::RegisterComponents();
    engine::Engine e;
    auto& audio = engine::SceneObject::Create("Audio").AddComponent<AudioSystem>();
    try {
        audio.Mute();
        ADD_FAILURE();
    } catch (const engine::Error& err) {
        EXPECT_NE(std::string(err.what()).find("bgMusicAudioSource is not set"), std::string::npos);
    }
}

}  // namespace
