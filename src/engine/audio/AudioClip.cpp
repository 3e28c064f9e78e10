/*
 * Turns a sound recipe into mono samples and hands them to players and to a WAV writer. A short
 * sound is rendered before Read returns; one of two seconds or more comes back at once with its
 * sample count set, while another thread renders into it. That thread writes samples_ and then
 * sets isReady_, so a reader must go through Samples or see IsReady before it touches the data.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/Synthesis.h"
#include "engine/content/Codec.h"
#include "engine/content/Document.h"
#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  // A sound is never worth stopping the game for: one that is not there plays as silence.
  if (!DocumentExists(path)) {
    Log::Warning("there is no sound \"{}\"; it plays as silence", path);
    return std::make_shared<AudioClip>(std::string(path), std::vector<float>{});
  }
  const Node recipe = LoadDocument(path);
  if (recipe.name != "Sound")
    recipe.Fail(fmt::format("a sound recipe begins with <Sound>, not <{}>", recipe.name));
  auto clip = Read(recipe);
  clip->name_ = std::string(path);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Read(const Node& recipe) {
  // Music and other long sounds take tens of milliseconds each to make: they are made beside the loading,
  // which goes on meanwhile.
  constexpr float kMadeApartSeconds = 2;
  Synthesis::Sound sound = Synthesis::Parse(recipe);
  const bool isLoop = sound.isLoop;
  if (sound.length < kMadeApartSeconds)
    return std::make_shared<AudioClip>(recipe.name, Synthesis::Render(sound), isLoop);
  std::shared_ptr<AudioClip> clip(new AudioClip(recipe.name, Synthesis::SampleCount(sound), isLoop));
  // The task holds a bare pointer and does not keep the clip alive. The future from std::async
  // blocks in its destructor, which keeps the clip's members in place until the task is done.
  clip->making_ = std::async(std::launch::async, [made = clip.get(), sound = std::move(sound)] {
    made->samples_ = Synthesis::Render(sound);
    // Release pairs with the acquire in IsReady: a thread that sees true also sees the finished
    // samples.
    made->isReady_.store(true, std::memory_order_release);
  });
  return clip;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, bool isLoop)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleCount_(static_cast<int>(samples_.size())),
      isLoop_(isLoop) {}

AudioClip::AudioClip(std::string name, int sampleCount, bool isLoop)
    : name_(std::move(name)), sampleCount_(sampleCount), isLoop_(isLoop), isReady_(false) {}

std::span<const float> AudioClip::Samples() const {
  if (!IsReady()) {
    std::lock_guard guard(waiting_);
    // A future gives its result once and is invalid afterwards, so the next thread through the
    // lock finds nothing to wait for.
    if (making_.valid()) making_.get();
  }
  return samples_;
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float sample : Samples()) peak = std::max(peak, std::abs(sample));
  return peak;
}

namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool AudioClip::WriteWav(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const std::span<const float> samples = Samples();
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36. One second of
  // sound is 44100 samples, so 88200 data bytes.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // plain PCM
  PutLittleEndian(out, 1, 2);  // one channel
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * 2, 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float sample : samples) {
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  return static_cast<bool>(out.flush());
}

}  // namespace Engine
