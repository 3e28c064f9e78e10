#pragma once

#include <cstdint>
#include <vector>

namespace Engine {
struct Node;
}

// Turns a sound recipe into samples at `AudioClip::kSampleRate`. The format is in docs/content.md.
namespace Engine::Synthesis {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { LowPass, HighPass, BandPass };

struct Filter {
  FilterKind kind = FilterKind::LowPass;
  // Hertz, moving from the first to the second over the layer.
  float from = 0, to = 0;
  float resonance = 0.707f;
};

// One struck note of a layer.
struct Note {
  float start = 0;  // seconds
  float held = 0;   // seconds from the start of the attack to the start of the release
  std::vector<float> frequencies;
};

struct Layer {
  Wave wave = Wave::Sine;
  std::vector<Note> notes;
  // The pitch moves to `glideTo` times the note's frequency over `glideSeconds`.
  float glideTo = 1;
  float glideSeconds = 0;
  float vibratoSemitones = 0;
  float vibratoRate = 0;
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.05f;
  float gain = 1;
  float drive = 0;
  std::vector<Filter> filters;
  uint32_t seed = 1;
};

struct Sound {
  std::vector<Layer> layers;
  float length = 0;  // seconds
  float peak = 0.89f;
  bool isLoop = false;
};

// Fails with the recipe's file and line on anything it does not know.
Sound Parse(const Node& recipe);
// Loops wrap what runs past their end round to their start, so the join is seamless.
std::vector<float> Render(const Sound& sound);
// How many samples `Render` makes.
int SampleCount(const Sound& sound);

}  // namespace Engine::Synthesis
