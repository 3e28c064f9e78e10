#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Component;
class Object;
struct FieldInfo;

enum class Space { World, Local };
enum class Axis { All, X, Y, Z };
enum class LoopKind {
  Restart,  // each loop starts again from the start
  Yoyo,     // every second loop runs backwards
};
inline constexpr int kEndless = -1;

// A value that moves to a target over time, stepped once a frame after the routines, on game time unless it
// is told otherwise. Make one with the functions below and shape it with the setters that follow, at once:
//
//   Tween::Fade(label, 0, 0.3f).SetDelay(1).SetEase(Ease::OutExpo).OnComplete(*this, [this] { Close(); });
//
// The returned reference is good until the end of the frame; keep a `Ref<Tween>` for longer. That reads as
// none once the tween has ended, for whatever reason.
//
// - It starts from where the value stands when its delay is over, unless given `From`.
// - As it starts, a tween ends every older tween of the same value, running or waiting, without their
//   completions, so the newest always wins. One axis counts as the same value as that axis and the whole.
// - It runs on while its object is inactive, and ends silently when its object or component is destroyed.
class Tween final : public Referable {
 public:
  // Position, along all axes or one.
  static Tween& Move(Object& target, Vec3 to, float seconds, Space space = Space::World);
  static Tween& Move(Object& target, Axis axis, float to, float seconds, Space space = Space::World);
  static Tween& MoveX(Object& target, float to, float seconds, Space space = Space::World) {
    return Move(target, Axis::X, to, seconds, space);
  }
  static Tween& MoveY(Object& target, float to, float seconds, Space space = Space::World) {
    return Move(target, Axis::Y, to, seconds, space);
  }
  static Tween& MoveZ(Object& target, float to, float seconds, Space space = Space::World) {
    return Move(target, Axis::Z, to, seconds, space);
  }
  // Along a smooth line from where the object stands through every point to the last, at an even speed.
  static Tween& Path(Object& target, std::vector<Vec3> points, float seconds, Space space = Space::World);

  // Rotation as Euler degrees. The whole rotation takes the shortest way to `to`; one axis turns by the
  // shortest angle about it while the others keep their angles from the start.
  static Tween& Rotate(Object& target, Vec3 to, float seconds, Space space = Space::World);
  static Tween& Rotate(Object& target, Axis axis, float to, float seconds, Space space = Space::World);
  static Tween& RotateX(Object& target, float to, float seconds, Space space = Space::World) {
    return Rotate(target, Axis::X, to, seconds, space);
  }
  static Tween& RotateY(Object& target, float to, float seconds, Space space = Space::World) {
    return Rotate(target, Axis::Y, to, seconds, space);
  }
  static Tween& RotateZ(Object& target, float to, float seconds, Space space = Space::World) {
    return Rotate(target, Axis::Z, to, seconds, space);
  }

  // Shakes the local position, or the local rotation in Euler degrees, about where it stands, and ends back
  // there: `vibrato` swings a second, each up to `strength` along each axis and heading up to `randomness`
  // degrees away from straight back, shrinking to nothing over the tween when `fadeOut`.
  static Tween& ShakePosition(Object& target, float seconds, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
  static Tween& ShakeRotation(Object& target, float seconds, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

  // Local scale.
  static Tween& Scale(Object& target, Vec3 to, float seconds);
  static Tween& Scale(Object& target, float to, float seconds) { return Scale(target, Vec3(to), seconds); }
  static Tween& Scale(Object& target, Axis axis, float to, float seconds);

  // A field that the component's class lists in its `Reflect`, by name: a float, `Vec2`, `Vec3` or `Color`.
  // A field of another type or name is logged as an error and gives a tween that has already ended.
  static Tween& Field(Component& target, std::string_view field, float to, float seconds);
  static Tween& Field(Component& target, std::string_view field, Vec2 to, float seconds);
  static Tween& Field(Component& target, std::string_view field, Vec3 to, float seconds);
  static Tween& Field(Component& target, std::string_view field, Color to, float seconds);
  // One axis of a `Vec2` or `Vec3` field.
  static Tween& Field(Component& target, std::string_view field, Axis axis, float to, float seconds);
  // The `alpha` and `color` fields of interface graphics and groups.
  static Tween& Fade(Component& target, float alpha, float seconds) {
    return Field(target, "alpha", alpha, seconds);
  }
  static Tween& Tint(Component& target, Color color, float seconds) {
    return Field(target, "color", color, seconds);
  }

  // The default is `kDefaultEase`.
  Tween& SetEase(Ease ease);
  // Seconds before it starts; only the first loop waits.
  Tween& SetDelay(float seconds);
  // Sets the value to `from` at once, and again as the tween starts after its delay, and starts from there.
  // Give the type that the tween moves: a float for one axis or a float field, Euler degrees for a rotation.
  Tween& From(float from) { return FromValue({from, 0, 0, 0}); }
  Tween& From(Vec2 from) { return FromValue({from, 0, 0}); }
  Tween& From(Vec3 from) { return FromValue({from, 0}); }
  Tween& From(Color from) { return FromValue(from.ToVec4()); }
  // `count` runs in all, or `kEndless`.
  Tween& SetLoops(int count, LoopKind kind = LoopKind::Restart);
  Tween& SetId(std::string id);
  // Runs on real time, through pauses of the time scale.
  Tween& SetUnscaled(bool unscaled = true);
  // Tweens of one group leave each other be, so that a set of them can fade a value in and later out.
  Tween& InGroup(const Referable& group);
  // Called once, when the tween reaches its end, and only while `owner` lives. An endless tween has none.
  Tween& OnComplete(const Referable& owner, Action action);

  void Pause() { isPaused_ = true; }
  void Resume() { isPaused_ = false; }
  bool IsPaused() const { return isPaused_; }
  // Leaves the value where it is. With `complete`, it first moves to the end and calls the completion.
  void Kill(bool complete = false);

  const std::string& Id() const { return id_; }
  // Whether it moves that object, one of the object's components, or that component.
  bool Touches(const Referable& target) const;
  float Duration() const { return seconds_; }
  // Seconds run since the delay ended, loops included.
  float Elapsed() const { return elapsed_; }

  // The value that the tween moves, as it stands now, in the terms of `From`; and `From` for any of them.
  // Meant for authored tweens, which replay from a value they keep.
  Vec4 CurrentValue() const;
  Tween& FromValue(Vec4 from);

 private:
  friend class TweenSystem;
  enum class Kind { Position, Path, Rotation, Scale, Field };

  Tween() = default;
  static Tween& Begin(Kind kind, Object& object, Component* component, Axis axis, Vec4 to, float seconds);
  static Tween& BeginShake(Kind kind, Object& target, float seconds, Vec3 strength, int vibrato,
                           float randomness, bool fadeOut);
  void PlanShake();
  static Tween& BeginField(Component& target, std::string_view field, int size, Axis axis, Vec4 to,
                           float seconds);
  bool IsTargetAlive() const;
  bool Overlaps(const Tween& other) const;
  // Moves on by `seconds`; false once it has ended.
  bool Advance(float seconds);
  void Start();
  void Apply(float progress);
  void Finish(bool callCompletion);
  Vec4 Read() const;
  void Write(Vec4 value);
  Vec3 PathPoint(float progress) const;
  // Through point `i` at `i`, with no regard for distance.
  Vec3 SplineAt(float along) const;

  Kind kind_ = Kind::Position;
  Ref<Object> object_;
  Ref<Component> component_;
  const FieldInfo* field_ = nullptr;
  // How many of a value's four numbers are moved.
  int size_ = 3;
  Axis axis_ = Axis::All;
  Space space_ = Space::World;
  Vec4 from_;
  Vec4 to_;
  Quat fromRotation_;
  Quat toRotation_;
  Vec3 startEuler_;
  std::vector<Vec3> path_;
  std::vector<float> pathLengths_;
  // A shake's swings, as offsets from where it began, and what shapes them.
  bool isShake_ = false;
  Vec3 shakeStrength_;
  int shakeVibrato_ = 10;
  float shakeRandomness_ = 90;
  bool shakeFades_ = true;
  bool hasFrom_ = false;
  bool isStarted_ = false;
  bool isEnded_ = false;

  Ease ease_ = kDefaultEase;
  float seconds_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  int loops_ = 1;
  LoopKind loopKind_ = LoopKind::Restart;
  bool isUnscaled_ = false;
  bool isPaused_ = false;
  std::string id_;
  uint64_t serial_ = 0;
  Lifetime group_;
  Lifetime completionOwner_;
  Action completion_;
};

// Acting on many tweens at once. A target is an object, which covers the tweens of its components too, or a
// component. Each returns how many tweens it reached.
namespace Tweens {

int Kill(const Referable& target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int Pause(const Referable& target);
int Pause(std::string_view id);
int Resume(const Referable& target);
int Resume(std::string_view id);
bool IsTweening(const Referable& target);
// Tweens that have not ended, for tests and tools.
int Count();

}  // namespace Tweens

}  // namespace Engine
