#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Node.h"
#include "engine/core/Math.h"

namespace Engine {

// How a track moves between its keys.
enum class Interpolation {
  Smooth,  // Through every key without overshooting it, unless a key gives its own slopes.
  Linear,
  Step,  // Holds each key's value until the next.
};

// One keyed value of one target. Values have one to four channels: a float, a vector, Euler degrees or a
// colour.
struct Track {
  enum class Property { Position, Rotation, Scale, Field };

  struct Key {
    float time = 0;
    Vec4 value{0};
    // Slopes per second on either side; a key written without them gets smooth ones.
    Vec4 in{0}, out{0};
  };

  // 1, 3 or 4.
  int Channels() const { return channels; }
  Vec4 Evaluate(float time) const;

  // A child path below the animated object, "" for the object itself.
  std::string path;
  Property property = Property::Position;
  // For `Field`: a component's class and one of its float, `Vec3` or `Color` fields.
  std::string component;
  std::string field;
  int channels = 3;
  Interpolation interpolation = Interpolation::Smooth;
  std::vector<Key> keys;  // By rising time; at least one.
};

// A call that a clip makes when its playing passes a time: `handler` on the animated object's components,
// with `argument` if it has one.
struct ClipEvent {
  float time = 0;
  std::string handler;
  bool hasArgument = false;
  int argument = 0;
  Location location;
};

// Keyed motion of a figure or any object, read from a content file (docs/content.md). Shared read-only
// between animators.
class AnimationClip {
 public:
  // Broken content is a `ContentError` naming file and line.
  static std::shared_ptr<AnimationClip> Load(std::string_view path);
  static std::shared_ptr<AnimationClip> Read(const Node& node);

  const std::string& Name() const { return name_; }
  // Seconds; always above zero.
  float Length() const { return length_; }
  bool IsLooping() const { return loop_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  // By rising time; events of equal times keep their written order.
  const std::vector<ClipEvent>& Events() const { return events_; }

 private:
  std::string name_;
  float length_ = 1;
  bool loop_ = false;
  std::vector<Track> tracks_;
  std::vector<ClipEvent> events_;
};

}  // namespace Engine
