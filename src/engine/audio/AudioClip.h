#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace Engine {

struct Node;

// A sound held in memory as mono samples from -1 to 1. Clips are made when they are loaded, from the recipes
// in "Audio/<name>.xml" (see docs/content.md), so no recorded sound is shipped.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // `path` is a resource path such as "Audio/RifleShot". Broken recipes are a `ContentError`; a recipe that
  // is not there is a warning and a clip of no samples.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // A recipe written in place of a path, as a `<Sound>` element.
  static std::shared_ptr<AudioClip> Read(const Node& recipe);
  // Samples made by code; they are used as given.
  AudioClip(std::string name, std::vector<float> samples, bool isLoop = false);

  const std::string& Name() const { return name_; }
  // A long recipe is made on another thread: these wait for it.
  std::span<const float> Samples() const;
  // Known at once, however long the samples take to make.
  int SampleCount() const { return sampleCount_; }
  // In seconds.
  float Length() const { return static_cast<float>(sampleCount_) / kSampleRate; }
  // Whether the samples are made, without waiting: the sound device plays silence until they are.
  bool IsReady() const { return isReady_.load(std::memory_order_acquire); }
  // Made to be looped: its end leads into its start without a click.
  bool IsLoop() const { return isLoop_; }
  float Peak() const;

  // Writes 16-bit mono PCM, for listening and for tools. False if the file cannot be written.
  bool WriteWav(const std::filesystem::path& file) const;

 private:
  AudioClip(std::string name, int sampleCount, bool isLoop);

  std::string name_;
  std::vector<float> samples_;
  int sampleCount_ = 0;
  bool isLoop_ = false;
  std::atomic<bool> isReady_{true};
  mutable std::mutex waiting_;
  // Last, so that a clip left while its samples are being made waits for them before the rest goes.
  mutable std::future<void> making_;
};

}  // namespace Engine
