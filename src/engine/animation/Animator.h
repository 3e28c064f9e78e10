#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Controller.h"
#include "engine/animation/StateHook.h"
#include "engine/scene/Component.h"

namespace Engine {

// What an animator does with the motion of its own object ("" in a clip).
enum class RootMotion {
  Off,    // The object is posed like any other.
  Apply,  // The object is moved and turned by the clip's motion, in its own frame.
  Give,   // The motion is left for the caller, in `DeltaPosition()` and `DeltaRotation()`.
};

// Plays a controller's states on its object and the objects below it, once per frame at `Phase::Animation`,
// on game time: drawn or not, on screen or not. It binds to the objects by their paths when first enabled
// and keeps them, so that they may be renamed afterwards.
//
//   <Animator controller="Animations/Zombie/Controller" speed="1" rootMotion="Give" />
//
// Clip events are calls to handlers of the object's components (`Object::Send`). They are raised after the
// frame's pose is set, in the order of their times, once per pass through a clip: at its start, at its end,
// on every loop, however long the frame. The rules:
// - a layer whose weight is 0 raises none;
// - a blend raises those of its heaviest clip only, at the blend's own time;
// - a state that is cut off (by a transition with no exit time, or by `Play` or `CrossFade`) raises none
//   from the step it is cut off; one left by an exit-time transition raises its events until it has faded
//   out;
// - an event raised in a step is dropped if a handler has replaced the state that raised it, switched the
//   animator off or destroyed it.
// Switching the animator off raises nothing and runs no hooks. Switching it on again starts every layer over
// at its default state, with every parameter at its default.
class Animator : public Component {
 public:
  static void Reflect(Schema<Animator>& schema);

  // Keeps the time of a state that plays already, and starts any other at 0.
  static constexpr float kKeepTime = -1;
  // Any layer that has the state, the lowest first.
  static constexpr int kAnyLayer = -1;

  // Changing it takes effect when the animator is next switched on.
  Asset<AnimatorController> controller;
  // Multiplies every state's speed; 0 holds the pose. Below 0 counts as 0.
  float speed = 1;
  RootMotion rootMotion = RootMotion::Off;

  // By full name ("SnipeActions.SnipeStand") or by its last part if that is unique. An unknown name is logged
  // and ignored.
  void Play(std::string_view state, int layer = kAnyLayer, float normalizedTime = kKeepTime);
  // Fades to the state over `normalizedDuration` of the current state's length. Fading to the state that
  // plays does nothing unless `normalizedOffset` is given.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = kAnyLayer,
                 float normalizedOffset = kKeepTime);

  // Unknown names are ignored, and read as 0 or false. Setting an int or a float rounds or converts.
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // Stays set until a transition that tests it is taken, and is cleared only after every layer has looked.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  int LayerCount() const;
  // -1 for a name that the controller has not.
  int LayerIndex(std::string_view name) const;
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // The state that plays, or is being faded to. Empty while there is no controller.
  StateInfo CurrentState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // The last step's motion of the object itself, with `RootMotion::Give` or `Apply`: in the world, and as a
  // turn to apply before the object's rotation.
  Vec3 DeltaPosition() const { return deltaPosition_; }
  Quat DeltaRotation() const { return deltaRotation_; }

  // The hook instances of this animator of class `T` or derived from it, layer by layer and state by state.
  template <class T>
  std::vector<T*> Hooks() const {
    std::vector<T*> found;
    for (const auto& hook : AllHooks()) {
      if (auto* match = dynamic_cast<T*>(hook)) found.push_back(match);
    }
    return found;
  }

  // Moves on by `seconds` of game time. The animation phase calls it; tests and tools may too.
  void Advance(float seconds);

  ~Animator() override;

 private:
  struct Binding;
  struct Run;

  void OnEnable() override;
  void OnDisable() override;
  std::vector<StateHook*> AllHooks() const;
  bool Ready() const;

  std::unique_ptr<Run> run_;
  Vec3 deltaPosition_{0};
  Quat deltaRotation_{1, 0, 0, 0};
};

}  // namespace Engine
