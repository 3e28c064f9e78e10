#pragma once

#include <string>
#include <vector>

#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {

// One tween written in a template.
struct AuthoredTween {
  static void Reflect(Schema<AuthoredTween>& schema);

  // Lets code restart some of an animation's tweens by name.
  std::string id;
  // None for the animation's own object.
  Ref<Object> target;
  // "position", "localPosition", "rotation", "localRotation", "scale", "path", "localPath", or a component's
  // field as "Class.field" ("Graphic.alpha", "RectTransform.anchoredPosition").
  std::string property;
  Axis axis = Axis::All;
  // Written as the property's value is. With no `from`, the tween starts from the value that the property
  // had when the animation first played, so a restart always looks the same.
  std::string from;
  std::string to;
  // The points of a path, after the start.
  std::vector<Vec3> points;
  float seconds = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  // How many runs, or -1 for no end.
  int loops = 1;
  LoopKind loop = LoopKind::Restart;
  bool unscaled = false;
};

enum class EndAction { None, Deactivate, Destroy };

// Tweens set out in a template and played together:
//
//   <TweenAnimation end="Deactivate">
//     <tweens>
//       <Tween property="localPosition" axis="Y" to="80" seconds="0.6" ease="OutQuad" />
//       <Tween id="2" property="Graphic.alpha" from="1" to="0" seconds="0.3" delay="0.6" />
//     </tweens>
//   </TweenAnimation>
//
// When every tween of a play has run to its end, `onEnd` is called and then `end` is carried out.
class TweenAnimation : public Component {
 public:
  static void Reflect(Schema<TweenAnimation>& schema);

  std::vector<AuthoredTween> tweens;
  // Each time the object becomes active.
  bool playOnEnable = true;
  EndAction end = EndAction::None;
  Binding onEnd;

  // Starts all of them again from the beginning.
  void Play();
  // Starts again only those with that id.
  void Restart(const std::string& id);
  void Pause();
  void Resume();
  // Leaves the values where they are, with no end action.
  void Stop();
  bool IsPlaying() const;

 private:
  void OnEnable() override;
  void Start(size_t index);
  void OnTweenEnd();

  std::vector<Ref<Tween>> running_;
  // The start of each tween that has no `from`, taken when it first plays.
  std::vector<std::optional<Vec4>> starts_;
};

}  // namespace Engine
