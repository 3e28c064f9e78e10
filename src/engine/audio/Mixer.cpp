/*
 * Mixes the published voices into 16-bit stereo on the audio thread of SDL_mixer. The simulation
 * calls Open, then Publish with the full set of voices; Fill runs as the music hook whenever the
 * device wants a buffer and moves the voices on by itself. The two meet in one map of voices under
 * a lock. A voice missing from the latest set is marked as leaving, and Fill fades it out over one
 * buffer and erases it.
 */
#include "engine/audio/Mixer.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Engine::Mixer {
namespace {

// Farther apart than this, the device jumps to where the simulation says a voice is.
constexpr double kLargestDrift = 0.15;
constexpr int kBufferFrames = 1024;

// A voice as the device has it. The cursor counts clip samples, and the two gains are those
// reached at the end of the last buffer; they start at 0, so a new voice fades in over its first
// one.
struct Playing {
  Voice target;
  double cursor = 0;
  float left = 0, right = 0;
  bool isLeaving = false;
};

struct Device {
  std::mutex lock;
  std::unordered_map<uint64_t, Playing> voices;
  int frequency = AudioClip::kSampleRate;
  bool isOpen = false;
  bool wasTried = false;
};

Device& TheDevice() {
  static Device device;
  return device;
}

// Linear interpolation between samples; the rate carries pitch and any difference in device frequency.
float SampleAt(const AudioClip& clip, double cursor, bool isLoop) {
  const auto samples = clip.Samples();
  const auto count = static_cast<int64_t>(samples.size());
  if (count == 0) return 0;
  const auto index = static_cast<int64_t>(std::floor(cursor));
  const float fraction = static_cast<float>(cursor - static_cast<double>(index));
  auto at = [&](int64_t i) -> float {
    // The double modulo brings a negative index into range too, and the last sample of a loop
    // blends into the first.
    if (isLoop) return samples[static_cast<size_t>(((i % count) + count) % count)];
    return i >= 0 && i < count ? samples[static_cast<size_t>(i)] : 0.f;
  };
  return at(index) + (at(index + 1) - at(index)) * fraction;
}

void Fill(void* /*userdata*/, Uint8* stream, int bytes) {
  Device& device = TheDevice();
  const int frames = bytes / static_cast<int>(2 * sizeof(int16_t));
  std::vector<float> mix(static_cast<size_t>(frames) * 2, 0.f);
  {
    std::lock_guard guard(device.lock);
    // Clip samples per device frame: a device at 48000 hertz gives 0.91875, so the clip keeps its
    // pitch.
    const double step = static_cast<double>(AudioClip::kSampleRate) / device.frequency;
    for (auto it = device.voices.begin(); it != device.voices.end();) {
      Playing& playing = it->second;
      const Voice& voice = playing.target;
      // Music still being made starts where it stands once it is.
      if (!voice.clip->IsReady()) {
        ++it;
        continue;
      }
      const float endLeft = playing.isLeaving ? 0 : voice.left;
      const float endRight = playing.isLeaving ? 0 : voice.right;
      const double length = voice.clip->SampleCount();
      // Gains glide across the buffer, so changes of volume and starts and stops do not click.
      for (int frame = 0; frame < frames; ++frame) {
        // Reaches 1 at the last frame, so the next buffer goes on from exactly the end gain.
        const float t = static_cast<float>(frame + 1) / frames;
        const float sample = SampleAt(*voice.clip, playing.cursor, voice.isLoop);
        mix[2 * frame] += sample * (playing.left + (endLeft - playing.left) * t);
        mix[2 * frame + 1] += sample * (playing.right + (endRight - playing.right) * t);
        playing.cursor += step * voice.rate;
        if (voice.isLoop && playing.cursor >= length) playing.cursor -= length;
      }
      playing.left = endLeft;
      playing.right = endRight;
      const bool ended = !voice.isLoop && playing.cursor >= length;
      it = playing.isLeaving || ended ? device.voices.erase(it) : std::next(it);
    }
  }
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (size_t i = 0; i < mix.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.f, 1.f) * 32767.f));
  }
}

}  // namespace

bool Open() {
  Device& device = TheDevice();
  if (device.wasTried) return device.isOpen;
  // Set before the attempt, so that a failure is not tried again at the next sound; Close resets
  // it.
  device.wasTried = true;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  Platform::KeepSignalsFromLibrary();
  if ((driver && std::string_view(driver) == "none") || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("No sound device: playing silently");
    return false;
  }
  // Asking for no changes lets the library convert to whatever the device takes.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    Log::Info("No sound device ({}): playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  device.frequency = frequency > 0 ? frequency : AudioClip::kSampleRate;
  // From here SDL_mixer calls Fill in place of its own music player.
  Mix_HookMusic(Fill, nullptr);
  device.isOpen = true;
  return true;
}

bool IsOpen() { return TheDevice().isOpen; }

void Publish(std::vector<Voice> voices) {
  Device& device = TheDevice();
  if (!device.isOpen) return;
  std::lock_guard guard(device.lock);
  for (auto& [id, playing] : device.voices) playing.isLeaving = true;
  for (Voice& voice : voices) {
    if (!voice.clip || voice.clip->SampleCount() == 0) continue;
    const double position = static_cast<double>(voice.position) * AudioClip::kSampleRate;
    auto [it, isNew] = device.voices.try_emplace(voice.id);
    Playing& playing = it->second;
    const double length = voice.clip->SampleCount();
    double drift = std::abs(playing.cursor - position);
    // The short way round a loop: in 441000 samples, cursor 440000 and position 1000 are 2000
    // apart, not 439000. That is 0.045 seconds, so there is no jump.
    if (voice.isLoop) drift = std::min(drift, length - drift);
    drift /= AudioClip::kSampleRate;
    // While a clip is still being made its cursor stands still in Fill, so this also carries it
    // forward until playback can begin.
    if (isNew || drift > kLargestDrift) playing.cursor = position;
    playing.isLeaving = false;
    playing.target = std::move(voice);
  }
}

void Close() {
  Device& device = TheDevice();
  if (device.isOpen) {
    // Done before the lock is taken: these calls can wait for a running Fill, which needs the same
    // lock.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard guard(device.lock);
  device.voices.clear();
  device.isOpen = false;
  device.wasTried = false;
}

}  // namespace Engine::Mixer
