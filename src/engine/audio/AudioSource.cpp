/*
 * Keeps the play state of sound sources in step with real time and tells the mixer what should be
 * heard. Play, Resume and PlayOneShot put a source on a shared list, which opens the device the
 * first time. Once a frame the system advances the listed sources, drops the finished ones, stops
 * those beyond the voice limit and publishes the rest as voices, in that order. Volume and pan are
 * worked out against the current listener.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Frame.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"

namespace Engine {

REGISTER_COMPONENT(AudioSource);
REGISTER_COMPONENT(AudioListener);

// The sources that are playing, moved on once a frame, and the listeners in the order they were enabled.
class AudioSystem : public Referable {
 public:
  void Start() {
    During(Phase::Effects).Subscribe(*this, [this] { Step(Time::UnscaledDelta()); });
  }

  ~AudioSystem() override { Mixer::Close(); }

  void Add(AudioSource& source) {
    Mixer::Open();
    const auto found = std::find_if(playing_.begin(), playing_.end(),
                                    [&](const Ref<AudioSource>& ref) { return ref.Get() == &source; });
    // A source is listed once even if it is started again, or Step would advance it twice a frame.
    if (found == playing_.end()) playing_.emplace_back(&source);
  }

  // One counter serves clips and one-shots alike, since the mixer keys its voices by this number.
  // The first id is 1, which leaves 0 for a source that was never started.
  uint64_t NextId() { return ++lastId_; }

  std::vector<Ref<AudioListener>> listeners;

  int HeardCount() const {
    int heard = 0;
    for (const Ref<AudioSource>& ref : playing_) {
      if (!ref || ref->Audibility() <= 0) continue;
      if (ref->IsPlaying()) ++heard;
      for (const auto& shot : ref->oneShots_) heard += shot.volumeScale > 0 ? 1 : 0;
    }
    return heard;
  }

  int VoiceCount() const {
    return static_cast<int>(std::count_if(playing_.begin(), playing_.end(), [](const Ref<AudioSource>& ref) {
      return ref && ref->IsPlaying();
    }));
  }

 private:
  void Step(float seconds) {
    // Dead references go here too, which is why LimitVoices and Publish can follow the rest
    // without a check. A paused source with no one-shots also leaves the list; Resume puts it
    // back.
    std::erase_if(playing_,
                  [&](const Ref<AudioSource>& source) { return !source || !source->Advance(seconds); });
    LimitVoices();
    Publish();
  }

  void LimitVoices() {
    std::vector<AudioSource*> sounding;
    for (const auto& source : playing_) {
      if (source->IsPlaying()) sounding.push_back(source.Get());
    }
    if (static_cast<int>(sounding.size()) <= AudioSource::kVoiceLimit) return;
    // Loudest first; among equals the one that started first keeps its voice.
    std::stable_sort(sounding.begin(), sounding.end(), [](AudioSource* a, AudioSource* b) {
      const float heardA = a->Audibility(), heardB = b->Audibility();
      return heardA != heardB ? heardA > heardB : a->playId_ < b->playId_;
    });
    // One-shots do not count towards the limit, but Stop ends those of the source as well. The
    // source stays listed until the next step and gives Publish nothing.
    for (size_t i = AudioSource::kVoiceLimit; i < sounding.size(); ++i) sounding[i]->Stop();
  }

  void Publish() const {
    if (!Mixer::IsOpen()) return;
    std::vector<Mixer::Voice> voices;
    for (const auto& source : playing_) {
      const float pan = source->Pan();
      const float heard = source->Audibility();
      // Equal-power panning keeps a sound as loud as it crosses the middle.
      const float angle = (pan + 1) * kPi / 4;
      // In the middle the angle is 45 degrees and both sides come to 1. At pan 0.5 it is 67.5
      // degrees: left is 0.54 and right 1.31, which the min below holds to 1.
      const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
      const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
      if (source->IsPlaying()) {
        voices.push_back({source->playId_, source->clip, source->position_, source->pitch,
                          heard * std::min(left, 1.f), heard * std::min(right, 1.f), source->loop});
      }
      // Dividing the volume out again leaves just the fall-off: volume 0.5 heard at 0.25 gives
      // 0.5. The floor avoids dividing by zero when the source is muted.
      const float spatial = heard / std::max(source->volume, 1e-6f);
      for (const auto& shot : source->oneShots_) {
        const float gain = spatial * source->volume * shot.volumeScale;
        voices.push_back({shot.id, shot.clip, shot.position, source->pitch, gain * std::min(left, 1.f),
                          gain * std::min(right, 1.f), false});
      }
    }
    Mixer::Publish(std::move(voices));
  }

  std::vector<Ref<AudioSource>> playing_;
  uint64_t lastId_ = 0;
};

namespace {
AudioSystem& System() { return RunState<AudioSystem>(); }
}  // namespace

void AudioSource::Reflect(Schema<AudioSource>& schema) {
  schema.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Handler("Play", &AudioSource::Play)
      .Handler("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  if (!clip || !IsRunning()) return;
  state_ = State::Playing;
  position_ = 0;
  // A fresh id makes the mixer begin a new voice while the old one fades out. Under the old id, a
  // restart within the mixer's drift limit would not be heard.
  playId_ = System().NextId();
  System().Add(*this);
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::Resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  System().Add(*this);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  position_ = 0;
  oneShots_.clear();
}

float AudioSource::ClipLength() const { return clip ? clip->Length() : 0; }

void AudioSource::SetPlayPosition(float seconds) { position_ = std::clamp(seconds, 0.f, ClipLength()); }

void AudioSource::PlayOneShot(const Asset<AudioClip>& sound, float volumeScale) {
  if (!sound || !IsRunning()) return;
  oneShots_.push_back({sound, 0, volumeScale, System().NextId()});
  System().Add(*this);
}

float AudioSource::Audibility() const {
  float heard = Clamp01(volume);
  const AudioListener* listener = AudioListener::Current();
  if (spatialBlend <= 0 || !listener) return heard;
  const float distance = Distance(Position(), listener->Position());
  const float nearest = std::max(minDistance, 0.f);
  const float farthest = std::max(maxDistance, nearest);
  const float falloff =
      farthest > nearest ? 1 - InverseLerp(nearest, farthest, distance) : (distance <= nearest ? 1.f : 0.f);
  // The blend sets how much of the fall-off counts. Halfway between minDistance and maxDistance
  // the fall-off is 0.5, so a blend of 0.5 gives 0.75 of the volume.
  return heard * (1 - Clamp01(spatialBlend) * (1 - falloff));
}

float AudioSource::Pan() const {
  const AudioListener* listener = AudioListener::Current();
  if (spatialBlend <= 0 || !listener) return 0;
  const Vec3 toSource = Normalized(Position() - listener->Position());
  return Clamp01(spatialBlend) * Dot(toSource, listener->Owner().Right());
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::Advance(float seconds) {
  const float rate = std::max(pitch, 0.f);
  for (auto& shot : oneShots_) shot.position += seconds * rate;
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.position >= shot.clip->Length(); });
  if (state_ == State::Playing) {
    position_ += seconds * rate;
    const float length = ClipLength();
    if (position_ >= length) {
      if (loop && length > 0) {
        // The overshoot is kept, so the loop does not fall behind: 2.1 seconds into a 2 second
        // clip becomes 0.1.
        position_ = Wrap(position_, length);
      } else {
        state_ = State::Stopped;
        position_ = 0;
      }
    }
  }
  // False takes the source off the system's list, so a source whose clip has ended stays there
  // while a one-shot still sounds.
  return state_ == State::Playing || !oneShots_.empty();
}

AudioListener* AudioListener::Current() {
  AudioSystem* system = FindRunState<AudioSystem>();
  if (!system) return nullptr;
  auto& listeners = system->listeners;
  std::erase_if(listeners, [](const Ref<AudioListener>& listener) { return !listener; });
  // Listeners are added at the back, so the last one is the newest.
  return listeners.empty() ? nullptr : listeners.back().Get();
}

void AudioListener::OnEnable() { System().listeners.emplace_back(this); }

void AudioListener::OnDisable() {
  std::erase_if(System().listeners,
                [&](const Ref<AudioListener>& listener) { return listener.Get() == this; });
}

namespace Audio {

bool HasDevice() { return Mixer::IsOpen(); }

int PlayingVoiceCount() {
  AudioSystem* system = FindRunState<AudioSystem>();
  return system ? system->VoiceCount() : 0;
}

int HeardVoiceCount() {
  AudioSystem* system = FindRunState<AudioSystem>();
  return system ? system->HeardCount() : 0;
}

}  // namespace Audio

}  // namespace Engine
