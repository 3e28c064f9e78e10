#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/content/Asset.h"
#include "engine/content/Node.h"

namespace Engine {

struct StateHookClass;

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;
};

struct TransitionCondition {
  enum class Test { IsSet, IsClear, Equals, NotEquals, Greater, Less };
  int parameter = 0;
  Test test = Test::IsSet;
  float value = 0;
};

struct StateTransition {
  // An index into the layer's states.
  int to = 0;
  // All must hold.
  std::vector<TransitionCondition> conditions;
  // With an exit time the transition waits until the state's normalised time has reached it.
  bool hasExitTime = false;
  float exitTime = 0;
  // The cross-fade, as a fraction of the length of the state being left.
  float duration = 0;
  // Where the next state starts, as a normalised time.
  float offset = 0;
  // For any-state transitions: whether one may restart the state that plays.
  bool toSelf = false;
};

// One clip of a state, and where it sits in the state's blend.
struct BlendMotion {
  Asset<AnimationClip> clip;
  Vec2 at{0};
};

struct StateHookPrototype {
  const StateHookClass* hookClass = nullptr;
  // Its fields, as written.
  Node fields;
};

struct AnimatorState {
  enum class Blend { None, Linear, Plane };

  // Dotted with the groups it is in.
  std::string name;
  Blend blend = Blend::None;
  // Parameters that place the blend; the second only for `Plane`.
  int blendX = -1, blendY = -1;
  std::vector<BlendMotion> motions;
  float speed = 1;
  // A float parameter that multiplies `speed`, or -1.
  int speedParameter = -1;
  std::vector<StateTransition> transitions;
  std::vector<StateHookPrototype> hooks;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  // Adds its clips' motion since their first frame to the layers below instead of replacing them.
  bool additive = false;
  // Paths of the objects the layer may move, each with everything below it; empty for all.
  std::vector<std::string> mask;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  // Checked from every state, ahead of its own transitions.
  std::vector<StateTransition> anyState;

  // By full name, or by its last part when only one state has that; -1 when none matches.
  int FindState(std::string_view stateName) const;
  bool Masks(std::string_view path) const;
};

// Parameters, layers, states and transitions of animators, read from a content file (docs/content.md) and
// checked as they are read. Shared read-only between animators.
class AnimatorController {
 public:
  // Broken content is a `ContentError` naming file and line.
  static std::shared_ptr<AnimatorController> Load(std::string_view path);
  static std::shared_ptr<AnimatorController> Read(const Node& node);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  // -1 for a name that it has not.
  int FindParameter(std::string_view parameterName) const;
  const std::vector<AnimatorLayer>& Layers() const { return layers_; }
  // Every object path that a clip of it moves, once each.
  const std::vector<std::string>& Paths() const { return paths_; }
  int PathIndex(std::string_view path) const;

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<std::string> paths_;
};

}  // namespace Engine
