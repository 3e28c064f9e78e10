/*
 * Turns tweens written as text into running ones and plays them as a set. `Play` and `Restart`
 * both go through `Start`, which has `MakeTween` parse the strings and choose the kind of tween,
 * then puts the timing, looping and completion on it. `running_` and `starts_` are matched to
 * `tweens` by index, so the order of `tweens` has to stay put between plays. Completions come back
 * to `OnTweenEnd`, which carries out the end once nothing is left running.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Log.h"

namespace Engine {

REGISTER_COMPONENT(TweenAnimation);

void AuthoredTween::Reflect(Schema<AuthoredTween>& schema) {
  schema.Field("id", &AuthoredTween::id)
      .Field("target", &AuthoredTween::target)
      .Field("property", &AuthoredTween::property)
      .Field("axis", &AuthoredTween::axis)
      .Field("from", &AuthoredTween::from)
      .Field("to", &AuthoredTween::to)
      .Field("points", &AuthoredTween::points)
      .Field("seconds", &AuthoredTween::seconds)
      .Field("delay", &AuthoredTween::delay)
      .Field("ease", &AuthoredTween::ease)
      .Field("loops", &AuthoredTween::loops)
      .Field("loop", &AuthoredTween::loop)
      .Field("unscaled", &AuthoredTween::unscaled);
}

void TweenAnimation::Reflect(Schema<TweenAnimation>& schema) {
  schema.Field("tweens", &TweenAnimation::tweens)
      .Field("playOnEnable", &TweenAnimation::playOnEnable)
      .Field("end", &TweenAnimation::end)
      .Field("onEnd", &TweenAnimation::onEnd)
      .Handler("Play", &TweenAnimation::Play)
      .Handler("Restart", &TweenAnimation::Restart)
      .Handler("Stop", &TweenAnimation::Stop)
      .Handler("Pause", &TweenAnimation::Pause)
      .Handler("Resume", &TweenAnimation::Resume);
}

namespace {

template <class V>
V Parse(std::string_view text) {
  V value{};
  ParseValue(value, text);
  return value;
}

// The numbers that a type lacks become zero, so 2.5 gives {2.5, 0, 0, 0}. A single axis puts its
// number first whichever axis it is, which is the form that `Tween::From(float)` uses as well.
Vec4 AsVec4(float value) { return {value, 0, 0, 0}; }
Vec4 AsVec4(Vec2 value) { return {value, 0, 0}; }
Vec4 AsVec4(Vec3 value) { return {value, 0}; }
Vec4 AsVec4(Color value) { return value.ToVec4(); }

// Makes the tween that `authored` describes, and gives how its `from` text reads. Throws `ValueError`.
Tween& MakeTween(const AuthoredTween& authored, Object& object, std::optional<Vec4>& from) {
  const std::string_view property = authored.property;
  const bool isOneAxis = authored.axis != Axis::All;
  // The sample serves only for its type, which picks the parser. With an empty `from` text the
  // optional stays empty, and `Start` takes that as the sign to use the start it has kept.
  auto read = [&](auto sample) {
    if (!authored.from.empty()) from = AsVec4(Parse<decltype(sample)>(authored.from));
  };
  const Space space = property.starts_with("local") ? Space::Local : Space::World;
  if (property == "position" || property == "localPosition" || property == "rotation" ||
      property == "localRotation" || property == "scale") {
    // Leaving out the first letter lets one test match both "rotation" and "localRotation".
    const bool isRotation = property.ends_with("otation");
    if (isOneAxis) {
      read(0.f);
      const auto to = Parse<float>(authored.to);
      if (property == "scale") return Tween::Scale(object, authored.axis, to, authored.seconds);
      return isRotation ? Tween::Rotate(object, authored.axis, to, authored.seconds, space)
                        : Tween::Move(object, authored.axis, to, authored.seconds, space);
    }
    read(Vec3());
    const auto to = Parse<Vec3>(authored.to);
    if (property == "scale") return Tween::Scale(object, to, authored.seconds);
    return isRotation ? Tween::Rotate(object, to, authored.seconds, space)
                      : Tween::Move(object, to, authored.seconds, space);
  }
  if (property == "path" || property == "localPath") {
    read(Vec3());
    return Tween::Path(object, authored.points, authored.seconds, space);
  }
  // "Graphic.alpha" is cut into "Graphic" and "alpha". Both are views into `authored.property`, so
  // they hold no longer than that string stays unchanged.
  const auto dot = property.find('.');
  if (dot == std::string_view::npos)
    throw ValueError(fmt::format("'{}' is no property that tweens", property));
  const std::string_view className = property.substr(0, dot), fieldName = property.substr(dot + 1);
  Component* component = nullptr;
  // The first component that passes `IsA` wins, so with several of a class on one object only the
  // first can be reached from a template.
  for (Component* candidate : object.Components()) {
    if (candidate->GetType().IsA(className)) {
      component = candidate;
      break;
    }
  }
  if (!component) throw ValueError(fmt::format("'{}' has no {}", object.Path(), className));
  const FieldInfo* field = component->GetType().FindField(fieldName);
  // An unknown name leaves this null. The casts below then give null too, and without an axis the
  // code runs through to the error at the end.
  const FieldAccess* access = field ? field->access.get() : nullptr;
  if (isOneAxis || dynamic_cast<const TypedAccess<float>*>(access)) {
    read(0.f);
    return isOneAxis ? Tween::Field(*component, fieldName, authored.axis, Parse<float>(authored.to),
                                    authored.seconds)
                     : Tween::Field(*component, fieldName, Parse<float>(authored.to), authored.seconds);
  }
  if (dynamic_cast<const TypedAccess<Vec2>*>(access)) {
    read(Vec2());
    return Tween::Field(*component, fieldName, Parse<Vec2>(authored.to), authored.seconds);
  }
  if (dynamic_cast<const TypedAccess<Vec3>*>(access)) {
    read(Vec3());
    return Tween::Field(*component, fieldName, Parse<Vec3>(authored.to), authored.seconds);
  }
  if (dynamic_cast<const TypedAccess<Color>*>(access)) {
    read(Color());
    return Tween::Field(*component, fieldName, Parse<Color>(authored.to), authored.seconds);
  }
  throw ValueError(fmt::format("{} has no float, vector or colour field '{}'", className, fieldName));
}

}  // namespace

// `Stop` kills without completing, so the tweens of the play before do not set off `onEnd` or the
// end action.
void TweenAnimation::Play() {
  Stop();
  for (size_t i = 0; i < tweens.size(); ++i) Start(i);
}

// Tweens that share the id all start again, while the rest run on undisturbed.
void TweenAnimation::Restart(const std::string& id) {
  for (size_t i = 0; i < tweens.size(); ++i) {
    if (tweens[i].id != id) continue;
    // The old run has to be killed by hand: tweens of one group do not end each other, so both
    // would go on moving the same value. The size is checked because `running_` is empty until the
    // first `Start`.
    if (i < running_.size() && running_[i]) running_[i]->Kill();
    Start(i);
  }
}

void TweenAnimation::Pause() {
  for (const auto& tween : running_) {
    if (tween) tween->Pause();
  }
}

void TweenAnimation::Resume() {
  for (const auto& tween : running_) {
    if (tween) tween->Resume();
  }
}

void TweenAnimation::Stop() {
  for (const auto& tween : running_) {
    if (tween) tween->Kill();
  }
}

// A tween that is paused or still waiting out its delay counts as playing, since its reference
// reads as none only once it has ended.
bool TweenAnimation::IsPlaying() const {
  return std::any_of(running_.begin(), running_.end(), [](const Ref<Tween>& tween) { return tween.Get(); });
}

void TweenAnimation::OnEnable() {
  if (playOnEnable) Play();
}

void TweenAnimation::Start(size_t index) {
  // Growing the lists keeps the entries they have, so starts taken in earlier plays survive.
  running_.resize(tweens.size());
  starts_.resize(tweens.size());
  const AuthoredTween& authored = tweens[index];
  Object& object = authored.target ? *authored.target : Owner();
  try {
    std::optional<Vec4> from;
    Tween& tween = MakeTween(authored, object, from);
    if (!from) {
      // Taken once and then reused. If a move from 0 to 80 is stopped at 50, the next play starts
      // from 0 again, not from 50. It must be read before `FromValue` below, which writes to the
      // property at once.
      if (!starts_[index]) starts_[index] = tween.CurrentValue();
      from = starts_[index];
    }
    // The shared group lets a fade in and a later fade out of one value stand side by side;
    // otherwise the one that starts later would end the other. Naming this component as the owner
    // keeps the completion from being called after it is gone.
    tween.SetDelay(authored.delay)
        .FromValue(*from)
        .SetEase(authored.ease)
        .SetLoops(authored.loops, authored.loop)
        .SetUnscaled(authored.unscaled)
        .SetId(authored.id)
        .InGroup(*this)
        .OnComplete(*this, [this] { OnTweenEnd(); });
    running_[index] = &tween;
  } catch (const ValueError& error) {
    // A tween that cannot be made is logged and passed over, and the others still play.
    Log::Error("{}: tween {} of '{}': {}", Owner().Path(), index, authored.property, error.what());
  }
}

// Called for each tween that reaches its end, but only the last gets past the check. With one
// tween of 0.6 seconds and another of 0.3 after a delay of 0.6, the call at 0.6 returns and the
// one at 0.9 goes on. An endless tween in the set holds the end back until it is stopped.
void TweenAnimation::OnTweenEnd() {
  if (IsPlaying()) return;
  onEnd.Call();
  switch (end) {
    case EndAction::None: break;
    case EndAction::Deactivate: Owner().SetActive(false); break;
    case EndAction::Destroy: Owner().Destroy(); break;
  }
}

}  // namespace Engine
