/*
 * Reads a sound recipe into layers of notes and renders them to samples. Parse settles the sound's
 * length first, because tones and patterns take their timing from it; where none is given, the
 * length comes from the notes. Render then builds each note on its own, through oscillator or
 * noise, envelope, filters, drive and gain, and adds it to one mix that is scaled to the wanted
 * peak. Nothing is kept between calls and the noise is seeded from the recipe, so the same recipe
 * gives the same samples.
 */
#include "engine/audio/Synthesis.h"

#include <cmath>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/content/Codec.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace Engine::Synthesis {
namespace {

constexpr float kRate = AudioClip::kSampleRate;
constexpr float kTwoPi = 2 * kPi;
// Sounds that do not loop end with this short fade, so that their last sample is silence.
constexpr float kEndFade = 0.003f;
constexpr float kDefaultToneSeconds = 0.25f;

// Numbers notes as MIDI does, with 69 for A4 at 440 hertz and a factor of 2 per 12 semitones. C4
// is 12 * 5 + 0 = 60, about 261.6 hertz; Cb4 is 59, the same as B3.
std::optional<float> NoteFrequency(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A to G above C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitones[name[0] - 'A'];
  name.remove_prefix(1);
  if (name[0] == '#' || name[0] == 'b') {
    semitone += name[0] == '#' ? 1 : -1;
    name.remove_prefix(1);
  }
  const auto octave = ParseInt(name);
  if (!octave || *octave < 0 || *octave > 9) return std::nullopt;
  const int midi = 12 * (*octave + 1) + semitone;
  return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12);
}

std::vector<float> ParseChord(std::string_view token) {
  std::vector<float> frequencies;
  for (std::string_view part : Split(token, '+')) {
    if (const auto hertz = ParseFloat(part); hertz && *hertz > 0) {
      frequencies.push_back(*hertz);
    } else if (const auto note = NoteFrequency(part)) {
      frequencies.push_back(*note);
    } else {
      throw ValueError(
          fmt::format("'{}' is no note: write C4, F#3, Bb2, a number of hertz, '.' or '-'", part));
    }
  }
  return frequencies;
}

Wave ParseWave(const Node& node, bool allowNoise) {
  const std::string_view text = node.Text("wave", "sine");
  if (text == "sine") return Wave::Sine;
  if (text == "square") return Wave::Square;
  if (text == "saw") return Wave::Saw;
  if (text == "triangle") return Wave::Triangle;
  if (text == "noise" && allowNoise) return Wave::Noise;
  FailAttribute(*node.Find("wave"), "the wave is sine, square, saw or triangle, or noise in a pattern");
}

void ReadFilter(const Node& node, std::string_view name, FilterKind kind, Layer& layer) {
  const Attribute* attribute = node.Find(name);
  if (!attribute) return;
  const auto words = Words(attribute->value);
  std::vector<float> hertz;
  for (std::string_view word : words) {
    const auto value = ParseFloat(word);
    if (!value || *value <= 0) FailAttribute(*attribute, "a cut-off is one or two frequencies in hertz");
    hertz.push_back(*value);
  }
  if (hertz.empty() || hertz.size() > 2)
    FailAttribute(*attribute, "a cut-off is one or two frequencies in hertz");
  // With one frequency, front and back are the same and the cut-off stays put; with two it sweeps
  // from the first to the second.
  layer.filters.push_back({kind, hertz.front(), hertz.back(), AttributeOr<float>(node, "resonance", 0.707f)});
}

// What tones, noises and patterns share: envelope, pitch movement, colour and level.
Layer ReadLayer(const Node& node, uint32_t index) {
  Layer layer;
  layer.attack = std::max(AttributeOr<float>(node, "attack", layer.attack), 0.f);
  layer.decay = std::max(AttributeOr<float>(node, "decay", layer.decay), 0.f);
  layer.sustain = Clamp01(AttributeOr<float>(node, "sustain", layer.sustain));
  layer.release = std::max(AttributeOr<float>(node, "release", layer.release), 0.f);
  layer.gain = AttributeOr<float>(node, "gain", 1);
  layer.drive = std::max(AttributeOr<float>(node, "drive", 0), 0.f);
  layer.seed = static_cast<uint32_t>(AttributeOr<int>(node, "seed", static_cast<int>(index + 1)));
  // A ratio of frequencies: 12 semitones give 2, and 0 gives exactly 1, which RenderNote tests for
  // to skip the glide.
  layer.glideTo = std::pow(2.f, AttributeOr<float>(node, "slide", 0) / 12);
  layer.glideSeconds = std::max(AttributeOr<float>(node, "slideTime", 0), 0.f);
  if (const Attribute* vibrato = node.Find("vibrato")) {
    const auto pair = ParseAttribute<Vec2>(*vibrato);
    layer.vibratoSemitones = pair.x;
    layer.vibratoRate = pair.y;
  }
  ReadFilter(node, "lowPass", FilterKind::LowPass, layer);
  ReadFilter(node, "highPass", FilterKind::HighPass, layer);
  ReadFilter(node, "bandPass", FilterKind::BandPass, layer);
  return layer;
}

constexpr std::string_view kSharedAttributes[] = {"attack",  "decay",    "sustain",  "release",   "gain",
                                                  "drive",   "seed",     "slide",    "slideTime", "vibrato",
                                                  "lowPass", "highPass", "bandPass", "resonance"};

void CheckAttributes(const Node& node, std::initializer_list<std::string_view> own) {
  for (const Attribute& attribute : node.attributes) {
    const bool isShared = std::ranges::find(kSharedAttributes, attribute.name) != std::end(kSharedAttributes);
    const bool isOwn = std::find(own.begin(), own.end(), attribute.name) != own.end();
    if (!isShared && !isOwn) FailAttribute(attribute, fmt::format("unknown in a <{}>", node.name));
  }
}

Layer ReadTone(const Node& node, uint32_t index, float soundLength, bool isNoise) {
  CheckAttributes(
      node, isNoise ? std::initializer_list<std::string_view>{"start", "length"}
                    : std::initializer_list<std::string_view>{"wave", "frequency", "to", "start", "length"});
  Layer layer = ReadLayer(node, index);
  layer.wave = isNoise ? Wave::Noise : ParseWave(node, false);
  Note note;
  note.start = std::max(AttributeOr<float>(node, "start", 0), 0.f);
  const float fallback = soundLength > 0 ? std::max(soundLength - note.start, 0.f) : kDefaultToneSeconds;
  note.held = std::max(AttributeOr<float>(node, "length", fallback), 0.f);
  if (!isNoise) {
    const Attribute& frequency = node.Require("frequency");
    const float hertz = ParseAttribute<float>(frequency);
    if (hertz <= 0) FailAttribute(frequency, "a frequency is above 0 hertz");
    note.frequencies = {hertz};
    if (const Attribute* to = node.Find("to")) {
      const float target = ParseAttribute<float>(*to);
      if (target <= 0) FailAttribute(*to, "a frequency is above 0 hertz");
      // Replaces whatever slide set: 220 to 440 is a ratio of 2.
      layer.glideTo = target / hertz;
    }
  }
  if (layer.glideSeconds <= 0) layer.glideSeconds = note.held;
  layer.notes.push_back(std::move(note));
  return layer;
}

Layer ReadPattern(const Node& node, uint32_t index, float tempo, float soundLength) {
  CheckAttributes(node, {"wave", "notes", "step", "gate", "transpose", "start"});
  if (tempo <= 0) node.Fail("a <Pattern> needs the sound's tempo");
  if (soundLength <= 0) node.Fail("a <Pattern> needs the sound's length or beats");
  Layer layer = ReadLayer(node, index);
  layer.wave = ParseWave(node, true);
  // From beats to seconds: half a beat at tempo 120 is 0.25.
  const float step = AttributeOr<float>(node, "step", 0.5f) * 60 / tempo;
  const float gate = Clamp01(AttributeOr<float>(node, "gate", 0.9f));
  const float transpose = std::pow(2.f, AttributeOr<float>(node, "transpose", 0) / 12);
  const float offset = AttributeOr<float>(node, "start", 0);
  if (step <= 0) FailAttribute(*node.Find("step"), "a step is longer than 0 beats");

  struct Written {
    int step = 0;
    int steps = 1;
    std::vector<float> frequencies;
  };
  std::vector<Written> written;
  int steps = 0;
  const Attribute& notes = node.Require("notes");
  for (std::string_view token : Words(notes.value)) {
    if (token == "|") continue;
    if (token == "-") {
      // Lengthens the last note only if that note runs right up to this step. In "C4 - . -" the
      // note takes 2 steps and the final dash, coming after a rest, is silent.
      if (!written.empty() && written.back().step + written.back().steps == steps) ++written.back().steps;
    } else if (token != ".") {
      try {
        // An x names no pitch; 440 is there so that a pitched wave can play it, while noise
        // ignores the frequency.
        written.push_back({steps, 1, token == "x" ? std::vector<float>{440} : ParseChord(token)});
      } catch (const ValueError& error) {
        FailAttribute(notes, error.what());
      }
    }
    ++steps;
  }
  if (steps == 0) FailAttribute(notes, "a pattern has at least one step");
  // The pattern repeats for as long as the sound lasts.
  const float span = steps * step;
  // The small margin keeps rounding in the running sum from adding a repeat right at the end of
  // the sound. Eight steps of 0.25 seconds repeat every 2 seconds.
  for (float begin = offset; begin < soundLength - 1e-4f; begin += span) {
    for (const Written& one : written) {
      const float start = begin + one.step * step;
      if (start >= soundLength - 1e-4f) continue;
      // Gate is the part of its steps for which a note is held: 0.25 seconds at 0.9 is 0.225, and
      // the release follows.
      Note note{start, one.steps * step * gate, one.frequencies};
      for (float& hertz : note.frequencies) hertz *= transpose;
      layer.notes.push_back(std::move(note));
    }
  }
  if (layer.glideSeconds <= 0) layer.glideSeconds = step;
  return layer;
}

// One second-order section, recomputed as its cut-off moves.
class Biquad {
 public:
  // Changes only the coefficients and leaves the history in place, so a moving cut-off does not
  // restart the filter. The cut-off is held between 10 and 19845 hertz, below half the sample
  // rate, and the floor on resonance avoids dividing by zero.
  void Set(FilterKind kind, float hertz, float resonance) {
    const float w = kTwoPi * std::clamp(hertz, 10.f, kRate * 0.45f) / kRate;
    const float alpha = std::sin(w) / (2 * std::max(resonance, 0.05f));
    const float c = std::cos(w);
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case FilterKind::LowPass: b0 = b2 = (1 - c) / 2, b1 = 1 - c; break;
      case FilterKind::HighPass: b0 = b2 = (1 + c) / 2, b1 = -(1 + c); break;
      case FilterKind::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    const float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }

  float Run(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Softens the corners of stepped waves, which would otherwise alias into a hiss.
float Blep(float phase, float step) {
  // The jump lies where the phase wraps, and only phases within one step of it are corrected. With
  // a step of 0.01, phase 0.005 gives -0.25 and phase 0.995 gives 0.25. The step must not exceed
  // 0.5, or the two ranges would overlap.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

float Oscillate(Wave wave, float phase, float step) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Saw: return 2 * phase - 1 - Blep(phase, step);
    case Wave::Square: {
      // The square falls at phase 0.5, so a second correction is taken half a cycle away, wrapped
      // back into 0 to 1.
      const float shifted = phase + 0.5f - std::floor(phase + 0.5f);
      return (phase < 0.5f ? 1.f : -1.f) + Blep(phase, step) - Blep(shifted, step);
    }
    case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
    case Wave::Noise: return 0;
  }
  return 0;
}

float Envelope(const Layer& layer, float time, float held) {
  auto level = [&](float t) {
    // A zero attack or decay fails its test, so neither is divided by.
    if (t < layer.attack) return t / layer.attack;
    t -= layer.attack;
    if (t < layer.decay) return 1 - (1 - layer.sustain) * (t / layer.decay);
    return layer.sustain;
  };
  if (time < held) return level(time);
  if (layer.release <= 0) return 0.f;
  // Fades from the level reached at the end of the hold, so a note let go early does not jump:
  // with an attack of 0.01 and a hold of 0.005 it falls from 0.5.
  return level(held) * std::max(0.f, 1 - (time - held) / layer.release);
}

class Noise {
 public:
  // The shifts in Next would keep a state of 0 at 0 forever; the + 1 moves seed 0 away from it.
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ ^= state_ << 13, state_ ^= state_ >> 17, state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1;
  }

 private:
  uint32_t state_;
};

std::vector<float> RenderNote(const Layer& layer, const Note& note, const Sound& sound, uint32_t seed) {
  const auto count = static_cast<size_t>(std::ceil((note.held + layer.release) * kRate));
  std::vector<float> out(count);
  std::vector<float> hertz = note.frequencies;
  float vibratoRate = layer.vibratoRate;
  // A tone held through a whole loop fits a whole number of cycles into it, or the join would beat.
  const bool isDrone = sound.isLoop && note.held >= sound.length * 0.99f;
  if (isDrone) {
    // In a loop of 2 seconds, 440.3 hertz makes 880.6 cycles, rounded to 881, so it becomes 440.5.
    // The floor of 1 cycle keeps a low tone from rounding to 0.
    auto fit = [&](float value) { return std::max(1.f, std::round(value * sound.length)) / sound.length; };
    if (layer.glideTo == 1) {
      for (float& one : hertz) one = fit(one);
    }
    if (vibratoRate > 0) vibratoRate = fit(vibratoRate);
  }
  std::vector<float> phases(hertz.size(), 0.f);
  Noise noise(seed);
  // Keeps a chord about as loud as one note: four notes are each scaled by 0.5.
  const float chordScale = hertz.empty() ? 1 : 1 / std::sqrt(static_cast<float>(hertz.size()));
  for (size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / kRate;
    float value = 0;
    if (layer.wave == Wave::Noise) {
      value = noise.Next();
    } else {
      // Most tones hold their pitch, and a glide ends at its target: only the glide itself needs the power.
      const float glide = std::min(time / std::max(layer.glideSeconds, 1e-4f), 1.f);
      // The power makes the glide even in semitones: with a ratio of 4, halfway gives 2, one
      // octave of the two.
      float bend = layer.glideTo == 1 ? 1.f : glide == 1 ? layer.glideTo : std::pow(layer.glideTo, glide);
      if (layer.vibratoSemitones != 0) {
        bend *= std::pow(2.f, layer.vibratoSemitones * std::sin(kTwoPi * vibratoRate * time) / 12);
      }
      for (size_t k = 0; k < hertz.size(); ++k) {
        const float step = std::min(hertz[k] * bend / kRate, 0.5f);
        value += Oscillate(layer.wave, phases[k], step) * chordScale;
        // The phase is summed step by step rather than taken from the time, so a changing pitch
        // leaves no break in the wave.
        phases[k] += step;
        phases[k] -= std::floor(phases[k]);
      }
    }
    out[i] = value * Envelope(layer, time, note.held);
  }
  for (const Filter& filter : layer.filters) {
    Biquad section;
    for (size_t i = 0; i < count; ++i) {
      // New coefficients every 16 samples save most of the work, and i = 0 sets them before the
      // first Run. The sweep spans the note with its release and is even in pitch: from 800 to 200
      // hertz it stands at 400 halfway.
      if (i % 16 == 0) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        section.Set(filter.kind, filter.from * std::pow(filter.to / filter.from, t), filter.resonance);
      }
      out[i] = section.Run(out[i]);
    }
  }
  if (layer.drive > 0) {
    // Scaled so that an input of 1 still gives 1. Gain comes after, so it changes the level and
    // not the distortion.
    const float scale = 1 / std::tanh(layer.drive);
    for (float& sample : out) sample = std::tanh(sample * layer.drive) * scale;
  }
  for (float& sample : out) sample *= layer.gain;
  return out;
}

}  // namespace

Sound Parse(const Node& recipe) {
  recipe.AllowOnly({"length", "peak", "loop", "tempo", "beats"});
  Sound sound;
  const float tempo = AttributeOr<float>(recipe, "tempo", 0);
  sound.length = AttributeOr<float>(recipe, "length", 0);
  if (const Attribute* beats = recipe.Find("beats")) {
    if (tempo <= 0) FailAttribute(*beats, "beats need a tempo");
    // Eight beats at tempo 120 are 4 seconds; beats win over a length given beside them.
    sound.length = ParseAttribute<float>(*beats) * 60 / tempo;
  }
  sound.peak = AttributeOr<float>(recipe, "peak", sound.peak);
  if (sound.peak <= 0 || sound.peak > 1)
    FailAttribute(*recipe.Find("peak"), "the peak lies above 0, at most 1");
  sound.isLoop = AttributeOr<bool>(recipe, "loop", false);
  if (sound.isLoop && sound.length <= 0) recipe.Fail("a loop needs a length, or a tempo and beats");

  uint32_t index = 0;
  for (const Node& child : recipe.children) {
    if (child.name == "Tone" || child.name == "Noise") {
      sound.layers.push_back(ReadTone(child, index, sound.length, child.name == "Noise"));
    } else if (child.name == "Pattern") {
      sound.layers.push_back(ReadPattern(child, index, tempo, sound.length));
    } else {
      child.Fail(fmt::format("a sound is made of <Tone>, <Noise> and <Pattern>, not <{}>", child.name));
    }
    ++index;
  }
  if (sound.layers.empty()) recipe.Fail("a sound needs at least one <Tone>, <Noise> or <Pattern>");
  if (sound.length <= 0) {
    for (const Layer& layer : sound.layers) {
      for (const Note& note : layer.notes)
        sound.length = std::max(sound.length, note.start + note.held + layer.release);
    }
  }
  if (sound.length <= 0) recipe.Fail("the sound has no length");
  return sound;
}

// Also called ahead of rendering to announce a clip's size, so Render must return exactly this
// many samples.
int SampleCount(const Sound& sound) { return static_cast<int>(std::lround(sound.length * kRate)); }

std::vector<float> Render(const Sound& sound) {
  const auto count = static_cast<int64_t>(SampleCount(sound));
  std::vector<float> mix(static_cast<size_t>(count), 0.f);
  if (count == 0) return mix;
  uint32_t seed = 0;
  for (const Layer& layer : sound.layers) {
    for (const Note& note : layer.notes) {
      // The counter runs over the notes of the whole sound, so repeated noise hits differ from one
      // another yet come out the same at each render.
      const std::vector<float> rendered = RenderNote(layer, note, sound, layer.seed * 7919u + seed++);
      const auto begin = static_cast<int64_t>(std::lround(note.start * kRate));
      for (size_t i = 0; i < rendered.size(); ++i) {
        int64_t at = begin + static_cast<int64_t>(i);
        if (sound.isLoop) {
          // What runs past the end of a loop is laid over its start: in 44100 samples, 44200 lands
          // on 100.
          at %= count;
        } else if (at >= count) {
          break;
        }
        mix[static_cast<size_t>(at)] += rendered[i];
      }
    }
  }
  if (!sound.isLoop) {
    // At most 132 samples; i = 0 is the last sample, which becomes 0. The fade comes before the
    // peak is measured, so that scaling goes by what is left.
    const auto fade = std::min<int64_t>(count, std::lround(kEndFade * kRate));
    for (int64_t i = 0; i < fade; ++i)
      mix[static_cast<size_t>(count - 1 - i)] *= static_cast<float>(i) / fade;
  }
  float peak = 0;
  for (float sample : mix) peak = std::max(peak, std::abs(sample));
  if (peak > 0) {
    // The whole mix is scaled, so layer gains count only against each other: a mix reaching 1.6
    // with a wanted peak of 0.8 is halved. Silence is left alone, as its peak of 0 cannot be
    // divided by.
    for (float& sample : mix) sample *= sound.peak / peak;
  }
  return mix;
}

}  // namespace Engine::Synthesis
