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
  Synthesis::Sound sound = Synthesis::Parse(recipe);
  const bool isLoop = sound.isLoop;
  return std::make_shared<AudioClip>(recipe.name, Synthesis::Render(sound), isLoop);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, bool isLoop)
    : name_(std::move(name)), samples_(std::move(samples)), isLoop_(isLoop) {}

float AudioClip::Peak() const {
  float peak = 0;
  for (float sample : samples_) peak = std::max(peak, std::abs(sample));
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
  const auto dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  out.write("RIFF", 4);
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
  for (float sample : samples_) {
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  return static_cast<bool>(out.flush());
}

}  // namespace Engine
