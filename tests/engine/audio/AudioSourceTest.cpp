/*
 * Plays AudioSource components on objects built from XML and checks what they report as engine
 * time is stepped forward. Step and StepFor move playback along between a command such as Play or
 * Pause and the checks on state and position. Loudness and panning are checked against an
 * AudioListener placed in the scene, and the totals kept by Audio show how many voices play and
 * how many are heard.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

class AudioSourceTest : public Testing::RunTest {
 protected:
  // The clip lasts exactly one second, so the play positions expected below can be worked out
  // straight from the stepped time and the pitch.
  AudioSourceTest() { AddFile("Audio/Second.xml", R"(<Sound length="1"><Tone frequency="440" /></Sound>)"); }

  // The fields are pasted as they are into the <AudioSource> tag, so they must be written as XML
  // attributes. The reference returned belongs to a component of the new object.
  AudioSource& MakeSource(std::string_view fields = "", Vec3 at = {}) {
    Object& object = Make(
        fmt::format(R"(<Object name="Speaker"><AudioSource clip="Audio/Second" {} /></Object>)", fields));
    object.SetPosition(at);
    return object.Require<AudioSource>();
  }
};

TEST_F(AudioSourceTest, PausedReadsAsNotPlayingAndOnlyAPausedSourceResumes) {
  AudioSource& source = MakeSource();
  EXPECT_FLOAT_EQ(source.ClipLength(), 1);

  source.Resume();
  EXPECT_FALSE(source.IsPlaying()) << "a stopped source resumed";

  source.Play();
  StepFor(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  // Kept because stepping reaches 0.5 s only roughly; the paused position can then be compared
  // with this value exactly.
  const float reached = source.PlayPosition();
  EXPECT_NEAR(reached, 0.5f, 0.02f);

  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  StepFor(0.3f);
  EXPECT_FLOAT_EQ(source.PlayPosition(), reached);

  source.Resume();
  StepFor(0.2f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlayPosition(), reached + 0.2f, 0.02f);

  // Stop goes back to zero where Pause kept the position, and it leaves nothing for the following
  // Resume to continue.
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.PlayPosition(), 0);
  source.Resume();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AClipEndsUnlessItLoopsAndPitchSetsTheRate) {
  AudioSource& once = MakeSource();
  AudioSource& looping = MakeSource(R"(loop="true")");
  AudioSource& fast = MakeSource(R"(pitch="2")");
  for (AudioSource* source : {&once, &looping, &fast}) source->Play();

  // At double pitch, 0.6 s covers 1.2 s of sound, past the end of the clip, while the plain source
  // is only at 0.6.
  StepFor(0.6f);
  EXPECT_FALSE(fast.IsPlaying()) << "twice the pitch lasts half as long";
  EXPECT_TRUE(once.IsPlaying());
  StepFor(0.6f);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looping.IsPlaying());
  // After 1.2 s in total the loop has wrapped once, leaving 0.2.
  EXPECT_NEAR(looping.PlayPosition(), 0.2f, 0.03f);
}

TEST_F(AudioSourceTest, SoundIgnoresTheTimeScale) {
  AudioSource& source = MakeSource();
  source.Play();
  Time::SetScale(0);
  StepFor(0.5f);
  EXPECT_NEAR(source.PlayPosition(), 0.5f, 0.02f);
  // Confirms that game time really stood still while the sound moved on.
  EXPECT_FLOAT_EQ(Time::Delta(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutCountingAsPlaying) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(source.clip);
  EXPECT_FALSE(source.IsPlaying());
  Step();
  // Even after a step the one-shot is missing from this count, which covers only sources started
  // with Play.
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);

  source.Play();
  source.PlayOneShot(source.clip);
  StepFor(0.2f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlayPosition(), 0.2f, 0.02f) << "a one-shot restarted the clip";
}

TEST_F(AudioSourceTest, DistanceFromTheListenerFadesSpatialSources) {
  Make(R"(<Object name="Ears"><AudioListener /></Object>)");
  const char* spatial = R"(spatialBlend="1" minDistance="2" maxDistance="12")";
  EXPECT_FLOAT_EQ(MakeSource(spatial, {1, 0, 0}).Audibility(), 1);
  // Between the two distances the level falls in a straight line: at 7 it is (12 - 7) / (12 - 2) =
  // 0.5. Nearer than 2 it is full, and beyond 12 it is zero.
  EXPECT_FLOAT_EQ(MakeSource(spatial, {0, 0, 7}).Audibility(), 0.5f);
  EXPECT_FLOAT_EQ(MakeSource(spatial, {0, 0, 30}).Audibility(), 0);
  EXPECT_FLOAT_EQ(
      MakeSource(R"(spatialBlend="0.5" minDistance="2" maxDistance="12")", {0, 0, 30}).Audibility(), 0.5f);
  // With a blend of 0.5, as just above, half the level ignores distance, so 0.5 remains at 30.
  // Without a blend, distance has no effect and the volume alone counts.
  EXPECT_FLOAT_EQ(MakeSource(R"(volume="0.4")", {0, 0, 30}).Audibility(), 0.4f) << "a flat source fell off";

  EXPECT_GT(MakeSource(spatial, {5, 0, 0}).Pan(), 0.9f);
  EXPECT_LT(MakeSource(spatial, {-5, 0, 0}).Pan(), -0.9f);
}

TEST_F(AudioSourceTest, OnlySoundsThatReachTheListenerCountAsHeard) {
  Make(R"(<Object name="Ears"><AudioListener /></Object>)");
  MakeSource(R"(volume="0")").Play();
  MakeSource(R"(spatialBlend="1" maxDistance="12")", {0, 0, 30}).Play();
  EXPECT_EQ(Audio::PlayingVoiceCount(), 2);
  EXPECT_EQ(Audio::HeardVoiceCount(), 0) << "a muted and an out-of-reach source were heard";
  AudioSource& near = MakeSource(R"(spatialBlend="1" maxDistance="12")", {0, 0, 3});
  near.PlayOneShot(near.clip);
  // One-shots enter the heard count though not the playing one, so the same source adds a second
  // voice once Play is called.
  EXPECT_EQ(Audio::HeardVoiceCount(), 1) << "a one-shot close by is heard";
  near.Play();
  EXPECT_EQ(Audio::HeardVoiceCount(), 2);
}

TEST_F(AudioSourceTest, BeyondTheVoiceLimitTheLeastAudibleAreDropped) {
  Make(R"(<Object name="Ears"><AudioListener /></Object>)");
  std::vector<AudioSource*> sources;
  constexpr int kExtra = 6;
  // Each source stands one unit nearer than the one before, which makes audibility rise with the
  // index. Should kVoiceLimit + kExtra grow past the maxDistance of 100, the farthest would tie at
  // zero and the order of dropping would no longer be determined.
  for (int i = 0; i < AudioSource::kVoiceLimit + kExtra; ++i) {
    // The first ones are the farthest away.
    sources.push_back(&MakeSource(R"(spatialBlend="1" maxDistance="100")",
                                  {0, 0, static_cast<float>(AudioSource::kVoiceLimit + kExtra - i)}));
    sources.back()->Play();
  }
  Step();
  EXPECT_EQ(Audio::PlayingVoiceCount(), AudioSource::kVoiceLimit);
  // The six farthest lose their voices and read as stopped, though Play was called on them.
  for (int i = 0; i < kExtra; ++i) EXPECT_FALSE(sources[i]->IsPlaying()) << "source " << i;
  for (size_t i = kExtra; i < sources.size(); ++i) EXPECT_TRUE(sources[i]->IsPlaying()) << "source " << i;
}

TEST_F(AudioSourceTest, InactiveSourcesAreSilentAndDisablingStops) {
  AudioSource& source = MakeSource();
  source.Play();
  source.Owner().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.Owner().SetActive(true);
  MakeSource(R"(playOnEnable="true")");
  // The count of one is the playOnEnable source: switching the first object back on does not
  // restart what was stopped.
  EXPECT_EQ(Audio::PlayingVoiceCount(), 1);
}

TEST_F(AudioSourceTest, WithNoDeviceEverythingRunsSilently) {
  // Copied into a string because setenv may invalidate the pointer from getenv. An unset variable
  // is kept as empty, which is how the restoring line knows to unset it.
  const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "none", 1);
  // The driver has to be set before the restart for the restarted engine to see it.
  Restart();
  AudioSource& source = MakeSource(R"(loop="true")");
  source.Play();
  StepFor(1.5f);
  EXPECT_FALSE(Audio::HasDevice());
  EXPECT_TRUE(source.IsPlaying());
  // 1.5 s into a looping clip of one second is 0.5, so time is kept even without a device.
  EXPECT_NEAR(source.PlayPosition(), 0.5f, 0.03f);
  before.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  // Restarts once more so that the restored driver takes effect again.
  Restart();
}

TEST_F(AudioSourceTest, ADestroyedSourceFallsSilent) {
  // Looping, so that silence at the end can only come from the destruction and not from the clip
  // running out.
  AudioSource& source = MakeSource(R"(loop="true")");
  source.Play();
  Step();
  source.Owner().Destroy();
  Step(2);
  EXPECT_EQ(Audio::PlayingVoiceCount(), 0);
}

}  // namespace
}  // namespace Engine
