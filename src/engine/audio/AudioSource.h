#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

// Plays clips from its object. A source moves on in real time, whatever the time scale, and whether or not
// there is a sound device: with none, everything below behaves the same and nothing is heard.
//
// At most `kVoiceLimit` sources sound at once. When more are playing, those heard least (after volume and
// distance) are stopped, the newest first among equals.
class AudioSource : public Component {
 public:
  static constexpr int kVoiceLimit = 24;

  static void Reflect(Schema<AudioSource>& schema);

  Asset<AudioClip> clip;
  bool loop = false;
  // From 0 to 1.
  float volume = 1;
  // A rate: 2 plays an octave up and twice as fast. Not below 0.
  float pitch = 1;
  bool playOnEnable = false;
  // 0 is heard the same everywhere; 1 fades with distance from the `AudioListener` and pans to its side.
  float spatialBlend = 0;
  // Full volume up to `minDistance`, fading to silence at `maxDistance`.
  float minDistance = 1;
  float maxDistance = 50;

  // From the start, also when paused or already playing. Nothing happens without a clip.
  void Play();
  // Keeps the play position. Does nothing unless playing.
  void Pause();
  // Goes on from where `Pause` stopped; a stopped source stays stopped.
  void Resume();
  void Stop();
  // A paused source reads as not playing.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  // Changes with every start, so that whoever started a sound on a shared source can tell whether it is
  // still theirs.
  uint64_t PlayId() const { return playId_; }

  // The clip's length in seconds, 0 without one.
  float ClipLength() const;
  // Seconds into the clip.
  float PlayPosition() const { return position_; }
  // Clamped to the clip.
  void SetPlayPosition(float seconds);

  // Plays `sound` once over whatever the source is playing, at `volumeScale` times its volume. It does not
  // count as playing, and `Stop` ends it too.
  void PlayOneShot(const Asset<AudioClip>& sound, float volumeScale = 1);

  // How loud the source is heard now, from 0 to 1: volume times the fall-off with distance.
  float Audibility() const;

  // From -1 (left) to 1, by where the listener hears the source.
  float Pan() const;

 private:
  friend class AudioSystem;

  enum class State { Stopped, Playing, Paused };

  struct OneShot {
    Asset<AudioClip> clip;
    float position = 0;
    float volumeScale = 1;
    uint64_t id = 0;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Moves the play position on by `seconds` of real time; false once nothing is left to play.
  bool Advance(float seconds);

  State state_ = State::Stopped;
  float position_ = 0;
  // Tells one start from the next, so that the mixer knows when to begin a clip afresh.
  uint64_t playId_ = 0;
  std::vector<OneShot> oneShots_;
};

// Where the world is heard from, usually on the camera. The newest enabled one is used.
class AudioListener : public Component {
 public:
  // None when no listener is enabled.
  static AudioListener* Current();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

// The sound device. Opened lazily by the first source that plays; without a device it stays closed.
namespace Audio {

// Whether sound is actually heard.
bool HasDevice();
// Every source that sounds now, for tests and tools.
int PlayingVoiceCount();
// The sounds that would be heard now: playing sources and their one-shots that are not silent, by volume or
// by distance.
int HeardVoiceCount();

}  // namespace Audio

}  // namespace Engine
