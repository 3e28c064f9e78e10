/*
 * Moves objects and component fields towards target values over time, one step per frame. The
 * factory functions fill in a `Tween` and hand it to a shared `TweenSystem`, which owns it; the
 * reference they return is for chaining settings. Once its delay has passed, `Advance` calls
 * `Start`, which ends older tweens of the same value and records where this one begins. From then
 * on `Apply` eases the progress and `Write` stores the result. `Finish` only marks a tween as
 * ended, and the system frees it at the end of a later or current step, so code still running
 * inside a tween keeps a valid object.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace Engine {

// Owns every tween and steps them once a frame. Tweens made while it steps begin with the next frame.
class TweenSystem : public Referable {
 public:
  void Start() {
    During(Phase::Tweens).Subscribe(*this, [this] { Step(); });
  }

  // The reference is to the tween itself and not to its slot in the list, so it survives the list
  // growing. It is good until the step that removes the ended tween. Serials rise from 1 and give
  // the order of creation, which `ReplaceOlder` compares.
  Tween& Add(std::unique_ptr<Tween> tween) {
    tween->serial_ = ++lastSerial_;
    Tween& added = *tween;
    tweens_.push_back(std::move(tween));
    return added;
  }

  // The newest tween of a value wins over the ones before it.
  void ReplaceOlder(const Tween& newest) {
    for (const auto& tween : tweens_) {
      // Tweens in one group may share a value without ending each other. The test against an empty
      // `Lifetime` is needed because two tweens without a group would otherwise count as the same
      // group.
      const bool isSameGroup = newest.group_ != Lifetime() && tween->group_ == newest.group_;
      // Age goes by creation and not by start, so an older tween still waiting out its delay is
      // ended too. Its completion does not run.
      if (tween->serial_ < newest.serial_ && !tween->isEnded_ && !isSameGroup && tween->Overlaps(newest)) {
        tween->Finish(false);
      }
    }
  }

  // Acts on every matching tween that has not ended and returns how many there were. It walks by
  // index and reads the size anew each time, because `act` may run a completion that adds tweens;
  // those are then examined as well.
  template <class Match, class Act>
  int ForEach(Match match, Act act) {
    int count = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
      Tween& tween = *tweens_[i];
      // Ended tweens stay in the list until `Step` removes them, so they have to be passed over
      // here.
      if (tween.isEnded_ || !match(tween)) continue;
      act(tween);
      ++count;
    }
    return count;
  }

 private:
  void Step() {
    const float scaled = Time::Delta();
    const float unscaled = Time::UnscaledDelta();
    // By index and up to the count at the start: completions may start, replace or kill tweens.
    for (size_t i = 0, count = tweens_.size(); i < count; ++i) {
      Tween& tween = *tweens_[i];
      if (tween.isEnded_) continue;
      // Tested before the pause, so that a paused tween whose target is gone is dropped too. It
      // ends without its completion.
      if (!tween.IsTargetAlive()) {
        tween.Finish(false);
        continue;
      }
      if (!tween.isPaused_) tween.Advance(tween.isUnscaled_ ? unscaled : scaled);
    }
    // The only place where tweens are freed. Doing it after the loop keeps the indices steady and
    // keeps alive a tween that was ended from inside its own `Advance`.
    std::erase_if(tweens_, [](const auto& tween) { return tween->isEnded_; });
  }

  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t lastSerial_ = 0;
};

namespace {

TweenSystem& System() { return RunState<TweenSystem>(); }

// Gives the index of an axis in a vector, counting on X, Y and Z being numbered from 1.
// `Axis::All` has no index, so callers deal with it first.
int AxisIndex(Axis axis) { return static_cast<int>(axis) - 1; }

}  // namespace

// Registers the tween at once but does not touch the target, which leaves time to chain settings
// before the first step. A negative duration becomes 0, and such a tween, unless endless,
// completes on its first step after the delay.
Tween& Tween::Begin(Kind kind, Object& object, Component* component, Axis axis, Vec4 to, float seconds) {
  std::unique_ptr<Tween> made(new Tween());
  made->kind_ = kind;
  made->object_ = &object;
  made->component_ = component;
  made->axis_ = axis;
  made->to_ = to;
  made->seconds_ = std::max(seconds, 0.f);
  return System().Add(std::move(made));
}

Tween& Tween::BeginShake(Kind kind, Object& target, float seconds, Vec3 strength, int vibrato,
                         float randomness, bool fadeOut) {
  // The goal is left empty because a shake never blends towards one: `Apply` adds the offsets from
  // `PlanShake` to the value read at the start.
  Tween& tween = Begin(kind, target, nullptr, Axis::All, {}, seconds);
  tween.space_ = Space::Local;
  tween.ease_ = Ease::Linear;
  tween.isShake_ = true;
  tween.shakeStrength_ = strength;
  tween.shakeVibrato_ = std::max(vibrato, 1);
  tween.shakeRandomness_ = std::clamp(randomness, 0.f, 180.f);
  tween.shakeFades_ = fadeOut;
  return tween;
}

Tween& Tween::ShakePosition(Object& target, float seconds, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  return BeginShake(Kind::Position, target, seconds, strength, vibrato, randomness, fadeOut);
}

Tween& Tween::ShakeRotation(Object& target, float seconds, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  return BeginShake(Kind::Rotation, target, seconds, strength, vibrato, randomness, fadeOut);
}

// Fills `path_` with offsets from the resting value, one for each swing and a closing zero.
// Seeding with the serial gives each tween its own sequence.
void Tween::PlanShake() {
  // A shake only decorates, so it draws from its own numbers rather than the game's.
  RandomSource random(serial_);
  // Vibrato counts swings per second: 10 over 0.5 seconds makes 5 swings, and so 6 entries. Even
  // the shortest shake gets one.
  const int swings = std::max(1, static_cast<int>(std::round(static_cast<float>(shakeVibrato_) * seconds_)));
  path_.clear();
  // The fixed 0.5 keeps the vector from having zero length, which could not be normalized.
  Vec3 heading = glm::normalize(Vec3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), 0.5f));
  for (int swing = 0; swing < swings; ++swing) {
    // Each swing heads back the way the last one came, turned aside by up to `randomness` degrees.
    const float turn = glm::radians(random.Range(-shakeRandomness_, shakeRandomness_));
    // The cross product gives a direction at right angles to the heading. The small added vector
    // keeps a zero random vector from leaving nothing to normalize.
    const Vec3 aside =
        glm::normalize(glm::cross(heading, random.InsideUnitSphere() + Vec3(0.01f, 0.02f, 0.03f)));
    // Both parts are unit vectors at right angles, so this turns the reversed heading by exactly
    // `turn`.
    heading = glm::normalize(-heading * std::cos(turn) + aside * std::sin(turn));
    // Five fading swings are scaled by 1, 0.8, 0.6, 0.4 and 0.2.
    const float fade = shakeFades_ ? 1 - static_cast<float>(swing) / static_cast<float>(swings) : 1;
    path_.push_back(heading * shakeStrength_ * fade);
  }
  // Brings the value back to where it was when the shake ends.
  path_.push_back(Vec3(0));
}

Tween& Tween::Move(Object& target, Vec3 to, float seconds, Space space) {
  Tween& tween = Begin(Kind::Position, target, nullptr, Axis::All, {to, 0}, seconds);
  tween.space_ = space;
  return tween;
}

Tween& Tween::Move(Object& target, Axis axis, float to, float seconds, Space space) {
  // A single axis keeps its number in x whichever axis it is, which is the layout `Read` and
  // `Write` use.
  Tween& tween = Begin(Kind::Position, target, nullptr, axis, {to, 0, 0, 0}, seconds);
  tween.space_ = space;
  tween.size_ = axis == Axis::All ? 3 : 1;
  if (axis == Axis::All) tween.to_ = Vec4(to, to, to, 0);
  return tween;
}

// An empty list is allowed: `Start` puts the object's own position in front, and `PathPoint` then
// returns that one point.
Tween& Tween::Path(Object& target, std::vector<Vec3> points, float seconds, Space space) {
  Tween& tween = Begin(Kind::Path, target, nullptr, Axis::All, {}, seconds);
  tween.space_ = space;
  tween.path_ = std::move(points);
  if (!tween.path_.empty()) tween.to_ = Vec4(tween.path_.back(), 0);
  return tween;
}

Tween& Tween::Rotate(Object& target, Vec3 to, float seconds, Space space) {
  Tween& tween = Begin(Kind::Rotation, target, nullptr, Axis::All, {to, 0}, seconds);
  tween.space_ = space;
  return tween;
}

Tween& Tween::Rotate(Object& target, Axis axis, float to, float seconds, Space space) {
  if (axis == Axis::All) return Rotate(target, Vec3(to), seconds, space);
  Tween& tween = Begin(Kind::Rotation, target, nullptr, axis, {to, 0, 0, 0}, seconds);
  tween.space_ = space;
  tween.size_ = 1;
  return tween;
}

Tween& Tween::Scale(Object& target, Vec3 to, float seconds) {
  Tween& tween = Begin(Kind::Scale, target, nullptr, Axis::All, {to, 0}, seconds);
  tween.space_ = Space::Local;
  return tween;
}

Tween& Tween::Scale(Object& target, Axis axis, float to, float seconds) {
  if (axis == Axis::All) return Scale(target, Vec3(to), seconds);
  Tween& tween = Begin(Kind::Scale, target, nullptr, axis, {to, 0, 0, 0}, seconds);
  tween.space_ = Space::Local;
  tween.size_ = 1;
  return tween;
}

// Looks the field up by name and checks its type once, here, because `Read` and `Write` later cast
// the access without checking.
Tween& Tween::BeginField(Component& target, std::string_view field, int size, Axis axis, Vec4 to,
                         float seconds) {
  const FieldInfo* info = target.GetType().FindField(field);
  const FieldAccess* access = info ? info->access.get() : nullptr;
  const bool fits =
      access && (size == 1 && axis == Axis::All ? dynamic_cast<const TypedAccess<float>*>(access) != nullptr
                 : size == 2 || (size == 1 && axis != Axis::All && axis != Axis::Z)
                     ? dynamic_cast<const TypedAccess<Vec2>*>(access) != nullptr
                 : size == 3 || size == 1 ? dynamic_cast<const TypedAccess<Vec3>*>(access) != nullptr
                                          : dynamic_cast<const TypedAccess<Color>*>(access) != nullptr);
  Tween& tween = Begin(Kind::Field, target.Owner(), &target, axis, to, seconds);
  tween.size_ = size;
  tween.field_ = info;
  if (!fits) {
    Log::Error("{} on '{}' has no field '{}' that a tween can move this way", target.GetType().name,
               target.Owner().Path(), field);
    // Ended before it is ever stepped, but still returned so that chained settings have a tween to
    // act on. `FromValue` checks for this and writes nothing.
    tween.Finish(false);
  }
  return tween;
}

Tween& Tween::Field(Component& target, std::string_view field, float to, float seconds) {
  return BeginField(target, field, 1, Axis::All, {to, 0, 0, 0}, seconds);
}

Tween& Tween::Field(Component& target, std::string_view field, Vec2 to, float seconds) {
  return BeginField(target, field, 2, Axis::All, {to, 0, 0}, seconds);
}

Tween& Tween::Field(Component& target, std::string_view field, Vec3 to, float seconds) {
  return BeginField(target, field, 3, Axis::All, {to, 0}, seconds);
}

Tween& Tween::Field(Component& target, std::string_view field, Color to, float seconds) {
  return BeginField(target, field, 4, Axis::All, to.ToVec4(), seconds);
}

Tween& Tween::Field(Component& target, std::string_view field, Axis axis, float to, float seconds) {
  // With size 1, `Axis::All` stands for a plain float field in `BeginField`, so here it is turned
  // into X.
  return BeginField(target, field, 1, axis == Axis::All ? Axis::X : axis, {to, 0, 0, 0}, seconds);
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.f);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopKind kind) {
  // Any negative count means endless, and 0 is raised to 1.
  loops_ = count < 0 ? kEndless : std::max(count, 1);
  loopKind_ = kind;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  isUnscaled_ = unscaled;
  return *this;
}

Tween& Tween::InGroup(const Referable& group) {
  group_ = group.GetLifetime();
  return *this;
}

// Holds one action, so a later call replaces an earlier one. The owner's lifetime is checked when
// the tween ends, and the action is skipped if the owner has gone.
Tween& Tween::OnComplete(const Referable& owner, Action action) {
  completionOwner_ = owner.GetLifetime();
  completion_ = std::move(action);
  return *this;
}

Tween& Tween::FromValue(Vec4 from) {
  from_ = from;
  hasFrom_ = true;
  // Written at once so that the value already shows during a delay. `Start` writes it again, since
  // something else may have changed it meanwhile.
  if (!isEnded_ && IsTargetAlive()) Write(from);
  return *this;
}

// Also the normal end of a tween, called by `Advance` when its time is up. With `complete` the
// target jumps to its final value first; without it the target stays where it is.
void Tween::Kill(bool complete) {
  if (isEnded_) return;
  if (complete && IsTargetAlive()) {
    // A tween killed during its delay has no starting value yet, and `Apply` needs one.
    if (!isStarted_) Start();
    // A yoyo that runs an even number of times ends where it began.
    const bool endsBack = loopKind_ == LoopKind::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    Apply(endsBack ? 0.f : 1.f);
  }
  Finish(complete);
}

// A field tween needs its component as well as the object that owns it.
bool Tween::IsTargetAlive() const { return object_ && (kind_ != Kind::Field || component_); }

// A field tween records its component's owner too, so asking for an object also finds the tweens
// on its components.
bool Tween::Touches(const Referable& target) const {
  const Lifetime lifetime = target.GetLifetime();
  if (object_.Get() && object_->GetLifetime() == lifetime) return true;
  return component_.Get() && component_->GetLifetime() == lifetime;
}

bool Tween::Overlaps(const Tween& other) const {
  // A path writes the position, so it competes with plain moves. Space is not compared: a local
  // and a world move of one object overlap.
  auto property = [](const Tween& tween) { return tween.kind_ == Kind::Path ? Kind::Position : tween.kind_; };
  if (property(*this) != property(other)) return false;
  if (kind_ == Kind::Field) {
    if (field_ != other.field_ || component_.Get() != other.component_.Get()) return false;
  } else if (object_.Get() != other.object_.Get()) {
    return false;
  }
  // Tweens of X and Y can run side by side, while `Axis::All` clashes with each of them.
  return axis_ == Axis::All || other.axis_ == Axis::All || axis_ == other.axis_;
}

void Tween::Start() {
  // Done before anything is read, so the starting value is where the replaced tween left it and
  // the motion carries on from there.
  System().ReplaceOlder(*this);
  if (isShake_) {
    isStarted_ = true;
    from_ = Read();
    PlanShake();
    return;
  }
  if (kind_ == Kind::Rotation) {
    // Taken before `from` is written, which keeps the other axes where they stand.
    const Quat now = space_ == Space::World ? object_->Rotation() : object_->LocalRotation();
    startEuler_ = ToEuler(now);
  }
  // Set between the two steps on purpose: from here `Write` takes the other axes from
  // `startEuler_`, which must be filled by now.
  isStarted_ = true;
  if (hasFrom_) Write(from_);
  if (kind_ == Kind::Rotation) {
    const Quat now = space_ == Space::World ? object_->Rotation() : object_->LocalRotation();
    if (axis_ == Axis::All) {
      fromRotation_ = hasFrom_ ? Euler(Vec3(from_)) : now;
      toRotation_ = Euler(Vec3(to_));
      // A quaternion and its negative are the same rotation. Matching the signs makes the blend
      // take the shorter way round.
      if (glm::dot(fromRotation_, toRotation_) < 0) toRotation_ = -toRotation_;
      return;
    }
    const float start = hasFrom_ ? from_.x : startEuler_[AxisIndex(axis_)];
    from_.x = start;
    // The goal is restated as the start plus the difference, so that the plain blend in `Apply`
    // covers just that difference.
    to_.x = start + DeltaAngle(start, to_.x);
    return;
  }
  if (!hasFrom_) from_ = Read();
  if (kind_ == Kind::Path) {
    // The line runs from where the object stands through every point.
    path_.insert(path_.begin(), Vec3(from_));
    // Holds the distance travelled up to each sample, starting with 0. Three spans give 1 + 3 * 16
    // = 49 entries, and `PathPoint` searches them to keep the speed even.
    pathLengths_.assign(1, 0.f);
    constexpr int kSamplesPerSpan = 16;
    Vec3 last = path_.front();
    for (size_t span = 0; span + 1 < path_.size(); ++span) {
      for (int sample = 1; sample <= kSamplesPerSpan; ++sample) {
        const Vec3 point = SplineAt(static_cast<float>(span) + static_cast<float>(sample) / kSamplesPerSpan);
        pathLengths_.push_back(pathLengths_.back() + Distance(last, point));
        last = point;
      }
    }
  }
}

// Returns false once the tween has ended.
bool Tween::Advance(float seconds) {
  if (delay_ > 0) {
    delay_ -= seconds;
    if (delay_ > 0) return true;
    // Time left over from the delay goes into the motion: 0.1 seconds of delay and a step of 0.16
    // leave 0.06.
    seconds = -delay_;
    delay_ = 0;
  }
  if (!isStarted_) Start();
  elapsed_ += seconds;
  // Endless tweens never reach their total. A zero duration gives a total of 0 and ends just
  // below.
  const float total = loops_ == kEndless ? kInfinity : seconds_ * static_cast<float>(loops_);
  if (elapsed_ >= total) {
    Kill(true);
    return false;
  }
  // The loop under way, and how far into it.
  const float loop = seconds_ > 0 ? std::floor(elapsed_ / seconds_) : 0;
  // With a duration of 2 and 5 seconds elapsed, loop 2 is under way and progress is 0.5. Only an
  // endless tween can get here with a zero duration, and it rests at 1.
  float progress = seconds_ > 0 ? (elapsed_ - loop * seconds_) / seconds_ : 1;
  // Odd loops run backwards. The flip comes before the ease, so the way back retraces the same
  // curve.
  if (loopKind_ == LoopKind::Yoyo && std::fmod(loop, 2.f) == 1) progress = 1 - progress;
  Apply(progress);
  return true;
}

void Tween::Apply(float progress) {
  const float eased = Evaluate(ease_, progress);
  if (isShake_) {
    // From rest to the first swing, then from swing to swing, the last of which is back at rest.
    const float along = std::clamp(eased, 0.f, 1.f) * static_cast<float>(path_.size());
    // At the very end `along` equals the size, so the index is held at the last entry and the
    // blend reaches it in full.
    const int swing = std::min(static_cast<int>(along), static_cast<int>(path_.size()) - 1);
    const Vec3 before = swing > 0 ? path_[swing - 1] : Vec3(0);
    const Vec3 offset = glm::mix(before, path_[swing], along - static_cast<float>(swing));
    Write(from_ + Vec4(offset, 0));
    return;
  }
  switch (kind_) {
    case Kind::Path: {
      const Vec3 point = PathPoint(eased);
      Write({point, 0});
      return;
    }
    case Kind::Rotation:
      // A full turn blends between two rotations. A single axis falls through and blends its angle
      // as a number.
      if (axis_ == Axis::All) {
        const Quat rotation = glm::normalize(glm::slerp(fromRotation_, toRotation_, eased));
        space_ == Space::World ? object_->SetRotation(rotation) : object_->SetLocalRotation(rotation);
        return;
      }
      [[fallthrough]];
    // An eased value beyond 1 carries on past the goal, which is how overshoot shows.
    default: Write(from_ + (to_ - from_) * eased);
  }
}

void Tween::Finish(bool callCompletion) {
  if (isEnded_) return;
  // Set before the completion runs, so a completion that kills this tween again returns at the
  // top.
  isEnded_ = true;
  Expire();
  // Taken out first, so that it runs once however the completion comes back here.
  Action completion = std::move(completion_);
  completion_ = nullptr;
  // An endless tween never completes, even when it is killed with `complete`.
  if (callCompletion && completion && completionOwner_.IsAlive() && loops_ != kEndless) completion();
}

// Returns the current value in the layout of `from_` and `to_`: all components, or the one chosen
// axis in x.
Vec4 Tween::Read() const {
  auto pick = [&](Vec3 value) {
    return axis_ == Axis::All ? Vec4(value, 0) : Vec4(value[AxisIndex(axis_)], 0, 0, 0);
  };
  switch (kind_) {
    case Kind::Position:
    case Kind::Path: return pick(space_ == Space::World ? object_->Position() : object_->LocalPosition());
    case Kind::Rotation:
      return pick(ToEuler(space_ == Space::World ? object_->Rotation() : object_->LocalRotation()));
    case Kind::Scale: return pick(object_->LocalScale());
    case Kind::Field: {
      void* owner = field_->toOwner(component_->Address());
      const FieldAccess* access = field_->access.get();
      if (size_ == 4) return static_cast<const TypedAccess<Color>*>(access)->Get(owner).ToVec4();
      if (size_ == 1 && axis_ == Axis::All)
        return {static_cast<const TypedAccess<float>*>(access)->Get(owner), 0, 0, 0};
      // Size 1 with an axis fits both a `Vec2` and a `Vec3` field, so the type has to be asked for
      // here.
      if (auto* vec2 = dynamic_cast<const TypedAccess<Vec2>*>(access)) {
        const Vec2 value = vec2->Get(owner);
        return axis_ == Axis::All ? Vec4(value, 0, 0) : Vec4(value[AxisIndex(axis_)], 0, 0, 0);
      }
      return pick(static_cast<const TypedAccess<Vec3>*>(access)->Get(owner));
    }
  }
  return {};
}

void Tween::Write(Vec4 value) {
  // Replaces one component and keeps the others as they are now, so that tweens on different axes
  // of a position or scale add up.
  auto merge = [&](Vec3 now) {
    if (axis_ == Axis::All) return Vec3(value);
    now[AxisIndex(axis_)] = value.x;
    return now;
  };
  switch (kind_) {
    case Kind::Position:
    case Kind::Path:
      if (space_ == Space::World) {
        object_->SetPosition(merge(object_->Position()));
      } else {
        object_->SetLocalPosition(merge(object_->LocalPosition()));
      }
      return;
    case Kind::Rotation: {
      // One axis turns while the others keep the angles they had when the tween began.
      const Quat current = space_ == Space::World ? object_->Rotation() : object_->LocalRotation();
      // Many sets of angles describe one rotation, so reading them back each frame could make the
      // other axes jump. Before the start there are no stored angles, and the current ones are
      // used.
      const Quat rotation =
          Euler(axis_ == Axis::All ? Vec3(value) : merge(isStarted_ ? startEuler_ : ToEuler(current)));
      space_ == Space::World ? object_->SetRotation(rotation) : object_->SetLocalRotation(rotation);
      return;
    }
    case Kind::Scale: object_->SetLocalScale(merge(object_->LocalScale())); return;
    case Kind::Field: {
      void* owner = field_->toOwner(component_->Address());
      const FieldAccess* access = field_->access.get();
      if (size_ == 4) {
        static_cast<const TypedAccess<Color>*>(access)->Set(owner, {value.x, value.y, value.z, value.w});
      } else if (size_ == 1 && axis_ == Axis::All) {
        static_cast<const TypedAccess<float>*>(access)->Set(owner, value.x);
      } else if (auto* vec2 = dynamic_cast<const TypedAccess<Vec2>*>(access)) {
        Vec2 now = vec2->Get(owner);
        if (axis_ == Axis::All) {
          now = Vec2(value);
        } else {
          now[AxisIndex(axis_)] = value.x;
        }
        vec2->Set(owner, now);
      } else {
        auto* vec3 = static_cast<const TypedAccess<Vec3>*>(access);
        vec3->Set(owner, merge(vec3->Get(owner)));
      }
      return;
    }
  }
}

Vec4 Tween::CurrentValue() const { return IsTargetAlive() ? Read() : Vec4(); }

// Finds the point at `progress`. Until `Start` has measured the line, or when it has no length,
// progress is spread evenly over the points.
Vec3 Tween::PathPoint(float progress) const {
  if (path_.empty()) return {};
  if (path_.size() == 1) return path_.front();
  const float spans = static_cast<float>(path_.size() - 1);
  float along = progress * spans;
  // Once the lengths are known, progress is spread evenly over the distance rather than over the points.
  if (pathLengths_.size() > 1 && pathLengths_.back() > 0) {
    const float wanted = std::clamp(progress, 0.f, 1.f) * pathLengths_.back();
    const auto above = std::upper_bound(pathLengths_.begin(), pathLengths_.end(), wanted);
    // At progress 1 the search runs off the end, so the index is held at the last entry. The lower
    // limit keeps `index - 1` valid.
    const auto index = std::clamp<ptrdiff_t>(above - pathLengths_.begin(), 1,
                                             static_cast<ptrdiff_t>(pathLengths_.size() - 1));
    const float low = pathLengths_[index - 1], high = pathLengths_[index];
    // Repeated points add no distance, and the test avoids dividing by zero.
    const float within = high > low ? (wanted - low) / (high - low) : 0;
    // Turns a place among the samples into a place among the spans: with 2 spans and 33 lengths,
    // sample 19.5 becomes 19.5 * 2 / 32, about 1.22.
    along = (static_cast<float>(index - 1) + within) * spans / static_cast<float>(pathLengths_.size() - 1);
    // Overshooting eases run on past the ends along the first and last spans.
    if (progress < 0 || progress > 1) along = progress * spans;
  }
  return SplineAt(along);
}

// Needs at least two points. The whole part of `along` picks the span and the rest is the place
// within it: 2.25 is a quarter into span 2. Past either end, t leaves 0 to 1 and the end span's
// curve is extended.
Vec3 Tween::SplineAt(float along) const {
  const int last = static_cast<int>(path_.size()) - 1;
  const int span = std::clamp(static_cast<int>(std::floor(along)), 0, last - 1);
  const float t = along - static_cast<float>(span);
  const Vec3 p1 = path_[span], p2 = path_[span + 1];
  // The ends are mirrored so that the line leaves the first point and reaches the last one straight.
  const Vec3 p0 = span > 0 ? path_[span - 1] : 2.f * p1 - p2;
  const Vec3 p3 = span + 2 <= last ? path_[span + 2] : 2.f * p2 - p1;
  const float t2 = t * t, t3 = t2 * t;
  // A Catmull-Rom curve: it gives p1 at t = 0 and p2 at t = 1, so the line passes through each
  // point.
  return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                 (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

namespace Tweens {

int Kill(const Referable& target, bool complete) {
  return System().ForEach([&](const Tween& tween) { return tween.Touches(target); },
                          [&](Tween& tween) { tween.Kill(complete); });
}

int Kill(std::string_view id, bool complete) {
  return System().ForEach([&](const Tween& tween) { return tween.Id() == id; },
                          [&](Tween& tween) { tween.Kill(complete); });
}

// A paused tween gets no time at all, so its delay stands still too. The count includes tweens
// that were already paused.
int Pause(const Referable& target) {
  return System().ForEach([&](const Tween& tween) { return tween.Touches(target); },
                          [](Tween& tween) { tween.Pause(); });
}

int Pause(std::string_view id) {
  return System().ForEach([&](const Tween& tween) { return tween.Id() == id; },
                          [](Tween& tween) { tween.Pause(); });
}

int Resume(const Referable& target) {
  return System().ForEach([&](const Tween& tween) { return tween.Touches(target); },
                          [](Tween& tween) { tween.Resume(); });
}

int Resume(std::string_view id) {
  return System().ForEach([&](const Tween& tween) { return tween.Id() == id; },
                          [](Tween& tween) { tween.Resume(); });
}

// Tweens that are paused or still waiting out a delay count as well.
bool IsTweening(const Referable& target) {
  return System().ForEach([&](const Tween& tween) { return tween.Touches(target); }, [](Tween&) {}) > 0;
}

int Count() {
  return System().ForEach([](const Tween&) { return true; }, [](Tween&) {});
}

}  // namespace Tweens

}  // namespace Engine
