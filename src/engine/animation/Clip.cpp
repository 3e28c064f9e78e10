/*
 * Turns a clip document into an `AnimationClip` and samples its tracks by time. `Load` hands the
 * parsed document to `Read`, which sends each track element through `ReadTrack` and gathers events
 * itself. `ReadTrack` checks the keys, puts them in time order by refusing any other, and works
 * out missing slopes once, so that `Evaluate` need only find two keys and blend them. Bad numbers
 * are thrown as `ValueError` deep in the parsing and caught where the attribute or element at
 * fault is known.
 */
#include "engine/animation/Clip.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/content/Document.h"
#include "engine/core/Strings.h"

namespace Engine {
namespace {

// Numbers, or a colour: "0 1 0", "2", "#ff8800".
int ParseChannels(std::string_view text, Vec4& value) {
  // The result is the number of channels written. With fewer than four, the rest of `value` is
  // left as the caller set it.
  text = Trim(text);
  if (text.starts_with('#')) {
    Color color;
    ParseValue(color, text);
    value = color.ToVec4();
    return 4;
  }
  const auto words = Words(text);
  if (words.empty() || words.size() == 2 || words.size() > 4) {
    throw ValueError(fmt::format("'{}' is no value of 1, 3 or 4 numbers", text));
  }
  for (size_t i = 0; i < words.size(); ++i) {
    const auto number = ParseFloat(words[i]);
    if (!number) throw ValueError(fmt::format("'{}' is no number", words[i]));
    value[static_cast<int>(i)] = *number;
  }
  return static_cast<int>(words.size());
}

float ParseTime(std::string_view text) {
  const auto time = ParseFloat(text);
  // The finite test is needed for NaN, which `*time < 0` would let through and which would defeat
  // the ordering of keys.
  if (!time || !std::isfinite(*time) || *time < 0) {
    throw ValueError(fmt::format("'{}' is no time of 0 or more", text));
  }
  return *time;
}

// Slopes that pass through each key without overshooting it: flat at a peak or a trough and at the ends,
// elsewhere the neighbours' secant limited so that the curve stays between the keys.
void SmoothSlopes(std::vector<Track::Key>& keys, const std::vector<bool>& given) {
  const size_t count = keys.size();
  for (size_t i = 0; i < count; ++i) {
    if (given[i]) continue;
    Vec4 slope{0};
    if (i > 0 && i + 1 < count) {
      const float before = keys[i].time - keys[i - 1].time;
      const float after = keys[i + 1].time - keys[i].time;
      for (int c = 0; c < 4; ++c) {
        const float left = before > 0 ? (keys[i].value[c] - keys[i - 1].value[c]) / before : 0;
        const float right = after > 0 ? (keys[i + 1].value[c] - keys[i].value[c]) / after : 0;
        // Opposite signs mean a peak or trough, and a zero means a level side or two keys at one
        // time. The slope stays 0 there. Past this line both spans are above 0, so the division
        // below is sound.
        if (left * right <= 0) continue;
        const float secant = (keys[i + 1].value[c] - keys[i - 1].value[c]) / (before + after);
        // For values 0, 1, 10 at times 0, 1, 2, the sides are 1 and 9 and the secant is 5. The
        // limit of 3 wins, or the curve would dip below 0 before the middle key.
        const float limit = 3 * std::min(std::abs(left), std::abs(right));
        slope[c] = std::clamp(secant, -limit, limit);
      }
    }
    keys[i].in = keys[i].out = slope;
  }
}

Track ReadTrack(const Node& node, Track::Property property) {
  Track track;
  track.property = property;
  track.path = node.Text("path");
  if (property == Track::Property::Field) {
    node.AllowOnly({"path", "component", "field", "curve", "keys"});
    track.component = node.Require("component").value;
    track.field = node.Require("field").value;
  } else {
    node.AllowOnly({"path", "curve", "keys"});
  }
  if (const Attribute* curve = node.Find("curve")) {
    if (curve->value == "smooth") {
      track.interpolation = Interpolation::Smooth;
    } else if (curve->value == "linear") {
      track.interpolation = Interpolation::Linear;
    } else if (curve->value == "step") {
      track.interpolation = Interpolation::Step;
    } else {
      FailAttribute(*curve, "a curve is smooth, linear or step");
    }
  }

  std::vector<bool> slopesGiven;
  int channels = 0;
  // Both ways of writing keys end here, so they share one order and one channel count. `channels`
  // is 0 until the first key fixes it.
  auto addKey = [&](float time, std::string_view value) {
    Track::Key key{.time = time};
    int count = ParseChannels(value, key.value);
    // A single number sets every axis of a position, rotation or scale.
    if (property != Track::Property::Field && count == 1) {
      key.value = Vec4(key.value.x, key.value.x, key.value.x, 0);
      count = 3;
    }
    if (property != Track::Property::Field && count != 3) throw ValueError("this takes x y z");
    if (channels && count != channels) throw ValueError("every key of a track has the same number of values");
    // Equal times are allowed and make a jump: between the first and last key times, `Evaluate`
    // takes the later of the two from that moment on.
    if (!track.keys.empty() && time < track.keys.back().time) {
      throw ValueError("keys go by rising time");
    }
    channels = count;
    track.keys.push_back(key);
    slopesGiven.push_back(false);
  };

  if (const Attribute* keys = node.Find("keys")) {
    try {
      for (std::string_view piece : Split(keys->value, ',')) {
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos) throw ValueError("a key is written 'time: value'");
        addKey(ParseTime(Trim(piece.substr(0, colon))), piece.substr(colon + 1));
      }
    } catch (const ValueError& error) {
      FailAttribute(*keys, error.what());
    }
  }
  // These keys follow those of the `keys` attribute, so with both present the first <Key> may not
  // be earlier than the attribute's last.
  for (const Node& child : node.children) {
    if (child.name != "Key") child.Fail(fmt::format("a track holds <Key>s, not <{}>", child.name));
    child.AllowOnly({"time", "value", "in", "out"});
    try {
      addKey(ParseTime(child.Require("time").value), child.Require("value").value);
      Track::Key& key = track.keys.back();
      const Attribute* in = child.Find("in");
      const Attribute* out = child.Find("out");
      // One slope given serves for both sides. Unlike a value, a single number is not spread over
      // the axes here: a position's slope needs all three.
      if (in || out) {
        slopesGiven.back() = true;
        Vec4 slope{0};
        if (in && ParseChannels(in->value, slope) != channels) throw ValueError("'in' has the wrong size");
        key.in = slope;
        slope = Vec4(0);
        if (out && ParseChannels(out->value, slope) != channels) throw ValueError("'out' has the wrong size");
        key.out = out ? slope : key.in;
        if (!in) key.in = key.out;
      }
    } catch (const ValueError& error) {
      child.Fail(error.what());
    }
  }
  if (track.keys.empty()) node.Fail("a track needs at least one key");
  track.channels = channels;
  // `slopesGiven` has one entry per key, and the marked ones keep their written slopes.
  if (track.interpolation == Interpolation::Smooth) SmoothSlopes(track.keys, slopesGiven);
  return track;
}

}  // namespace

// Needs at least one key, which `ReadTrack` ensures. Outside the keys the first or last value
// holds.
Vec4 Track::Evaluate(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave a time strictly between the first and last key, so `next` is neither
  // the beginning nor the end and `next - 1` exists.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  if (interpolation == Interpolation::Step || span <= 0) return a.value;
  const float s = (time - a.time) / span;
  if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
  // Cubic Hermite weights. Slopes are per unit of time, hence the factor `span`. Halfway from 0 to
  // 10 over a span of 2, with `a.out` 0 and `b.in` 5, the result is 5 - 1.25 = 3.75.
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return a.value * h00 + a.out * (h10 * span) + b.value * h01 + b.in * (h11 * span);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
  auto clip = Read(LoadDocument(path));
  // The path replaces any `name` written in the document.
  clip->name_ = std::string(path);
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const Node& node) {
  if (node.name != "Clip") node.Fail(fmt::format("a clip's root is <Clip>, not <{}>", node.name));
  node.AllowOnly({"length", "loop", "name"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = node.Text("name");
  clip->loop_ = AttributeOr(node, "loop", false);

  float latest = 0;
  for (const Node& child : node.children) {
    if (child.name == "Position") {
      clip->tracks_.push_back(ReadTrack(child, Track::Property::Position));
    } else if (child.name == "Rotation") {
      clip->tracks_.push_back(ReadTrack(child, Track::Property::Rotation));
    } else if (child.name == "Scale") {
      clip->tracks_.push_back(ReadTrack(child, Track::Property::Scale));
    } else if (child.name == "Field") {
      clip->tracks_.push_back(ReadTrack(child, Track::Property::Field));
    } else if (child.name == "Event") {
      child.AllowOnly({"time", "call", "int"});
      ClipEvent event{.location = child.location};
      try {
        event.time = ParseTime(child.Require("time").value);
      } catch (const ValueError& error) {
        child.Fail(error.what());
      }
      event.handler = child.Require("call").value;
      if (const Attribute* argument = child.Find("int")) {
        // Tells `int="0"` apart from an event with no argument.
        event.hasArgument = true;
        event.argument = ParseAttribute<int>(*argument);
      }
      latest = std::max(latest, event.time);
      clip->events_.push_back(std::move(event));
      // Skips the line after the chain, which reads the track just added; an event adds none.
      continue;
    } else {
      child.Fail(fmt::format("a clip holds <Position>, <Rotation>, <Scale>, <Field> and <Event>, not <{}>",
                             child.name));
    }
    latest = std::max(latest, clip->tracks_.back().keys.back().time);
  }

  if (const Attribute* length = node.Find("length")) {
    clip->length_ = ParseAttribute<float>(*length);
    // Written as a negation so that NaN fails too.
    if (!(clip->length_ > 0) || !std::isfinite(clip->length_)) FailAttribute(*length, "a length is above 0");
    // The small margin forgives rounding: a key at 1.000005 fits a length of 1.
    if (latest > clip->length_ + 1e-5f) FailAttribute(*length, "a key or event lies beyond the length");
  } else {
    // A pose with all its keys at 0 gives no length to derive.
    if (latest <= 0) node.Fail("a clip with no key after 0 needs a length");
    clip->length_ = latest;
  }
  // Events may be written in any order. The stable sort keeps those with equal times in document
  // order.
  std::stable_sort(clip->events_.begin(), clip->events_.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace Engine
