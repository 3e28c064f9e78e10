/*
 * Plays sources through the mixer while the sound device writes to a file, then judges the
 * recording by its peak and by the loudness of its two channels. The fixture's constructor points
 * the driver at the file and restarts, and only then makes the listener, so that the listener
 * belongs to the restarted game. A test then starts its source, calls Listen to step the game and
 * collect the samples, and passes them to Measure.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

// Sends the mix to a file through the sound library's disk driver, so that what a player would hear can be
// measured.
class MixerTest : public Testing::RunTest {
 protected:
  MixerTest() : output_(saveFolder.Path() / "heard.raw") {
    // Copied into a string before setenv runs, because setenv may invalidate the pointer that
    // getenv gave.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) driver_ = driver;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    Restart();
    Make(R"(<Object name="Ears"><AudioListener /></Object>)");
  }

  ~MixerTest() override {
    // An empty driver_ stands for a variable that was not set, so it is removed again instead of
    // being set to nothing.
    driver_.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
  }

  // Runs the game in real time for a while, then closes the device and reads what it was sent.
  std::vector<int16_t> Listen(float seconds) {
    for (float passed = 0; passed < seconds; passed += Testing::kFrame) {
      Step();
      // The device takes sound by the clock, so steps run without a pause would leave only a short
      // recording.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_TRUE(Audio::HasDevice());
    Restart();
    std::ifstream file(output_, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
  }

  std::filesystem::path output_;
  std::string driver_;
};

struct Levels {
  int peak = 0;
  double left = 0, right = 0;
};

Levels Measure(const std::vector<int16_t>& stereo) {
  Levels levels;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    // Widened to int, where the lowest sample, -32768, has the magnitude 32768, which 16 bits
    // cannot hold.
    levels.peak = std::max({levels.peak, std::abs(int{stereo[i]}), std::abs(int{stereo[i + 1]})});
    levels.left += static_cast<double>(stereo[i]) * stereo[i];
    levels.right += static_cast<double>(stereo[i + 1]) * stereo[i + 1];
  }
  // At least one, so that an empty recording measures 0 and not 0 / 0.
  const double frames = std::max<double>(1, static_cast<double>(stereo.size() / 2));
  // Root mean square as a share of full scale: a channel that stays at 16384 gives 0.5.
  levels.left = std::sqrt(levels.left / frames) / 32768;
  levels.right = std::sqrt(levels.right / frames) / 32768;
  return levels;
}

TEST_F(MixerTest, MusicIsHeardLoudWithoutClipping) {
  Object& music = Make(R"(<Object name="Music"><AudioSource clip="Audio/MenuLoop" loop="true" /></Object>)");
  music.Require<AudioSource>().Play();
  const Levels levels = Measure(Listen(0.5f));
  EXPECT_GT(levels.left, 0.05);
  EXPECT_NEAR(levels.left, levels.right, 0.01) << "a flat sound is centred";
  // 32767 is the highest 16-bit sample, so a peak below it means that no sample reached either
  // limit.
  EXPECT_LT(levels.peak, 32767);
}

TEST_F(MixerTest, ASoundOnTheRightIsHeardOnTheRight) {
  Object& growl = Make(R"(<Object name="Zombie" position="6 0 0">
                           <AudioSource clip="Audio/MenuLoop" loop="true" spatialBlend="1" maxDistance="20" />
                         </Object>)");
  growl.Require<AudioSource>().Play();
  const Levels levels = Measure(Listen(0.5f));
  EXPECT_GT(levels.right, 4 * levels.left);
}

TEST_F(MixerTest, APausedSourceFallsSilent) {
  Object& music = Make(R"(<Object name="Music"><AudioSource clip="Audio/MenuLoop" loop="true" /></Object>)");
  music.Require<AudioSource>().Play();
  // Paused before the first step, so not even the start of the clip may reach the recording.
  music.Require<AudioSource>().Pause();
  EXPECT_EQ(Measure(Listen(0.3f)).peak, 0);
}

}  // namespace
}  // namespace Engine
