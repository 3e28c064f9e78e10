/*
 * Turns a content tree into a checked `AnimatorController` and answers lookups by name in it.
 * `Read` walks the root's children in written order and hands them to one `ControllerReader`,
 * which fills the controller's parameter and path lists directly, while a layer is built aside and
 * moved in once whole. Within a layer, transitions note their targets by name, and these become
 * indices after the last state is read. Conditions, blends and speeds look parameters up at once,
 * so a parameter has to be written before the layer that names it.
 */
#include "engine/animation/Controller.h"

#include <algorithm>

#include "engine/animation/StateHook.h"
#include "engine/content/Codec.h"
#include "engine/content/Document.h"
#include "engine/core/Strings.h"

namespace Engine {
namespace {

// A transition's target, found once every state of the layer is known. `transition` is -1 for any-state.
struct PendingTarget {
  // Indices rather than pointers: the lists they lead into still grow, and a state is moved into
  // its layer only after its transitions are read.
  int state;
  int transition;
  std::string name;
  std::string group;
  // Points into the tree being read, so that a failed lookup can name the attribute; an entry must
  // not outlive that tree.
  const Attribute* where;
};

// Keeps references to the controller's own lists, so the controller must outlive the reader. One
// reader serves all layers of a controller, which lets paths gather across them.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& controller, std::vector<AnimatorParameter>& parameters,
                   std::vector<std::string>& paths)
      : paths_(paths), controller_(controller), parameters_(parameters) {}

  void ReadParameter(const Node& node) {
    node.AllowOnly({"name", "type", "default"});
    AnimatorParameter parameter{.name = node.Require("name").value};
    const Attribute& type = node.Require("type");
    if (type.value == "float") {
      parameter.type = ParameterType::Float;
    } else if (type.value == "int") {
      parameter.type = ParameterType::Int;
    } else if (type.value == "bool") {
      parameter.type = ParameterType::Bool;
    } else if (type.value == "trigger") {
      parameter.type = ParameterType::Trigger;
    } else {
      FailAttribute(type, "a parameter is a float, int, bool or trigger");
    }
    // Whatever the type, the default ends up in one float: true becomes 1, false 0 and an int 3
    // becomes 3. Without the attribute it stays 0.
    if (const Attribute* value = node.Find("default")) {
      if (parameter.type == ParameterType::Trigger) FailAttribute(*value, "a trigger has no default");
      if (parameter.type == ParameterType::Bool) {
        parameter.defaultValue = ParseAttribute<bool>(*value) ? 1.f : 0.f;
      } else if (parameter.type == ParameterType::Int) {
        parameter.defaultValue = static_cast<float>(ParseAttribute<int>(*value));
      } else {
        parameter.defaultValue = ParseAttribute<float>(*value);
      }
    }
    // Has to come before the push, or the parameter would find itself.
    if (controller_.FindParameter(parameter.name) >= 0) node.Fail("a second parameter of that name");
    parameters_.push_back(std::move(parameter));
  }

  // Fills `layer` in three steps that depend on their order: the states, then the transitions'
  // targets, then the default state. The last two search the finished state list.
  void ReadLayer(const Node& node, AnimatorLayer& layer) {
    node.AllowOnly({"name", "weight", "mask", "blend", "default"});
    layer.name = node.Require("name").value;
    layer.weight = AttributeOr(node, "weight", 1.f);
    if (const Attribute* mask = node.Find("mask")) {
      for (std::string_view path : Split(mask->value, ',')) {
        // Blank pieces are dropped, so a stray comma adds no entry. A mask of nothing but blanks
        // stays empty, which `Masks` takes as no restriction.
        if (!Trim(path).empty()) layer.mask.emplace_back(Trim(path));
      }
    }
    if (const Attribute* blend = node.Find("blend")) {
      if (blend->value == "additive") {
        layer.additive = true;
      } else if (blend->value != "override") {
        FailAttribute(*blend, "a layer's blend is override or additive");
      }
    }
    // Entries left from the layer before would be resolved against this layer's states, where
    // their indices mean something else.
    pending_.clear();
    ReadStates(node, layer, "");
    if (layer.states.empty()) node.Fail("a layer needs a state");
    for (const PendingTarget& target : pending_) Resolve(layer, target);
    // Without the attribute `defaultState` stays 0, the first state read. The name may be a short
    // one, as `FindState` allows.
    if (const Attribute* initial = node.Find("default")) {
      layer.defaultState = layer.FindState(initial->value);
      if (layer.defaultState < 0) FailAttribute(*initial, "the layer has no state of that name");
    }
  }

 private:
  // Groups leave no object of their own; they survive only as a prefix of state names. A state
  // "Idle" in "Air" in "Ground" is reached with the group "Ground.Air." and stored as
  // "Ground.Air.Idle". `<AnyState>` is taken only directly in the layer, where the prefix is still
  // empty.
  void ReadStates(const Node& node, AnimatorLayer& layer, const std::string& group) {
    for (const Node& child : node.children) {
      if (child.name == "State") {
        ReadState(child, layer, group);
      } else if (child.name == "Substates") {
        child.AllowOnly({"name"});
        ReadStates(child, layer, group + child.Require("name").value + ".");
      } else if (child.name == "AnyState" && group.empty()) {
        child.AllowOnly({});
        for (const Node& transition : child.children) {
          if (transition.name != "Transition") transition.Fail("<AnyState> holds <Transition>s");
          // The size before the push is the place the new transition will get, which `Resolve`
          // uses to find it again.
          layer.anyState.push_back(
              ReadTransition(transition, group, {-1, static_cast<int>(layer.anyState.size())}));
        }
      } else {
        child.Fail(fmt::format("a layer holds <State>, <Substates> and <AnyState>, not <{}>", child.name));
      }
    }
  }

  // Builds the state aside and appends it last. The blend is read before the children, because it
  // decides how a motion's `at` is parsed.
  void ReadState(const Node& node, AnimatorLayer& layer, const std::string& group) {
    node.AllowOnly({"name", "clip", "speed", "speedParameter", "blend"});
    AnimatorState state{.name = group + node.Require("name").value};
    if (std::any_of(layer.states.begin(), layer.states.end(),
                    [&](const AnimatorState& other) { return other.name == state.name; })) {
      node.Fail("a second state of that name in the layer");
    }
    state.speed = AttributeOr(node, "speed", 1.f);
    if (const Attribute* speed = node.Find("speedParameter")) {
      state.speedParameter = RequireParameter(*speed, {ParameterType::Float});
    }
    if (const Attribute* clip = node.Find("clip")) {
      state.motions.push_back({ParseAttribute<Asset<AnimationClip>>(*clip)});
    }
    if (const Attribute* blend = node.Find("blend")) {
      const auto names = Words(blend->value);
      if (names.empty() || names.size() > 2) FailAttribute(*blend, "a blend takes one or two parameters");
      state.blend = names.size() == 1 ? AnimatorState::Blend::Linear : AnimatorState::Blend::Plane;
      // The name is passed explicitly because the attribute may hold two; without it
      // `RequireParameter` would look for the whole value.
      state.blendX = RequireParameter(*blend, {ParameterType::Float, ParameterType::Int}, names[0]);
      if (names.size() == 2) {
        state.blendY = RequireParameter(*blend, {ParameterType::Float, ParameterType::Int}, names[1]);
      }
    }
    // The index this state will have once appended at the end. It holds only as long as nothing
    // else is added to the layer's states in between.
    const int index = static_cast<int>(layer.states.size());
    for (const Node& child : node.children) {
      if (child.name == "Transition") {
        state.transitions.push_back(
            ReadTransition(child, group, {index, static_cast<int>(state.transitions.size())}));
      } else if (child.name == "Hook") {
        const Attribute& className = child.Require("class");
        const StateHookClass* hookClass = FindStateHookClass(className.value);
        if (!hookClass) FailAttribute(className, "no state hook has that class");
        Node fields = child;
        // `class` picks the hook and is not one of its fields, so it is taken out of the copy
        // before the fields are read. The copy also keeps the prototype independent of the
        // document's tree.
        std::erase_if(fields.attributes,
                      [](const Attribute& attribute) { return attribute.name == "class"; });
        // Read once into a throwaway instance, so that a wrong field fails now rather than in the level.
        auto check = hookClass->make();
        // The cast gives the address of the complete object, which can differ from that of the
        // base the pointer is typed as; `Read` gets it untyped and could not adjust it.
        hookClass->type().Read(dynamic_cast<void*>(check.get()), fields, {});
        state.hooks.push_back({hookClass, std::move(fields)});
      } else if (child.name == "Clip") {
        state.motions.push_back({AnimationClip::Read(child)});
      } else if (child.name == "Motion") {
        child.AllowOnly({"clip", "at"});
        BlendMotion motion;
        if (const Attribute* clip = child.Find("clip")) {
          motion.clip = ParseAttribute<Asset<AnimationClip>>(*clip);
        } else if (const Node* inner = child.Child("Clip")) {
          motion.clip = AnimationClip::Read(*inner);
        } else {
          child.Fail("a motion needs a clip");
        }
        const Attribute& at = child.Require("at");
        if (state.blend == AnimatorState::Blend::Plane) {
          motion.at = ParseAttribute<Vec2>(at);
        } else {
          // Without a plane `at` is a single number and `y` stays 0. Clips given by the `clip`
          // attribute or a `<Clip>` child have no `at` and sit at 0.
          motion.at.x = ParseAttribute<float>(at);
        }
        state.motions.push_back(std::move(motion));
      } else {
        child.Fail(
            fmt::format("a state holds <Transition>, <Hook>, <Clip> and <Motion>, not <{}>", child.name));
      }
    }
    // No motion at all is allowed without a blend; such a state adds no paths.
    if (state.blend == AnimatorState::Blend::None && state.motions.size() > 1) {
      node.Fail("a state with several motions needs a blend parameter");
    }
    if (state.blend != AnimatorState::Blend::None && state.motions.empty())
      node.Fail("a blend needs motions");
    // Puts linear motions in rising order of `x`: written at 2, 0 and 1 they end up as 0, 1, 2.
    // Equal positions keep their written order. Motions of a plane stay as written.
    if (state.blend == AnimatorState::Blend::Linear) {
      std::stable_sort(state.motions.begin(), state.motions.end(),
                       [](const BlendMotion& a, const BlendMotion& b) { return a.at.x < b.at.x; });
    }
    // Must run before the move below, which empties `state`.
    for (const BlendMotion& motion : state.motions) AddPaths(*motion.clip);
    layer.states.push_back(std::move(state));
  }

  // `from` is the state and the transition's place in its list, the state being -1 for any-state.
  StateTransition ReadTransition(const Node& node, const std::string& group, std::pair<int, int> from) {
    node.AllowOnly({"to", "when", "exitTime", "duration", "offset", "toSelf"});
    StateTransition transition;
    const Attribute& to = node.Require("to");
    // `to` is not set yet, since the target may be a state further down. The entry notes where the
    // transition will be stored, so the caller must append it at exactly that place.
    pending_.push_back({from.first, from.second, to.value, group, &to});
    if (const Attribute* exitTime = node.Find("exitTime")) {
      transition.hasExitTime = true;
      transition.exitTime = ParseAttribute<float>(*exitTime);
      if (transition.exitTime < 0) FailAttribute(*exitTime, "an exit time is 0 or more");
    }
    // A negative duration or offset is raised to 0, unlike a negative exit time, which fails.
    transition.duration = std::max(0.f, AttributeOr(node, "duration", 0.f));
    transition.offset = std::max(0.f, AttributeOr(node, "offset", 0.f));
    transition.toSelf = AttributeOr(node, "toSelf", false);
    if (const Attribute* when = node.Find("when")) {
      for (std::string_view piece : Split(when->value, ',')) {
        if (!Trim(piece).empty()) transition.conditions.push_back(ReadCondition(*when, Trim(piece)));
      }
    }
    // Checked after blank pieces are skipped, so a `when` of only commas counts as having no
    // condition.
    if (!transition.hasExitTime && transition.conditions.empty()) {
      node.Fail("a transition needs a condition or an exit time");
    }
    return transition;
  }

  // "OnAttack", "not isAim", "ActionID == 4", "hp gt 0".
  TransitionCondition ReadCondition(const Attribute& where, std::string_view text) {
    const auto words = Words(text);
    TransitionCondition condition;
    // One word is a parameter that must be set, and "not" before it asks for it to be clear. Two
    // words without a leading "not" fall through to the length check below and fail there.
    if (words.size() == 1 || (words.size() == 2 && words[0] == "not")) {
      condition.parameter =
          RequireParameter(where, {ParameterType::Bool, ParameterType::Trigger}, words.back());
      condition.test =
          words.size() == 1 ? TransitionCondition::Test::IsSet : TransitionCondition::Test::IsClear;
      if (condition.test == TransitionCondition::Test::IsClear &&
          parameters_[condition.parameter].type == ParameterType::Trigger) {
        FailAttribute(where, "a trigger is only ever tested for being set");
      }
      return condition;
    }
    if (words.size() != 3) FailAttribute(where, fmt::format("'{}' is no condition", text));
    // "hp gt 0" gives the index of hp, `Greater` and 0. Bools and triggers are refused in this
    // form.
    condition.parameter = RequireParameter(where, {ParameterType::Int, ParameterType::Float}, words[0]);
    const std::string_view test = words[1];
    if (test == "==") {
      condition.test = TransitionCondition::Test::Equals;
    } else if (test == "!=") {
      condition.test = TransitionCondition::Test::NotEquals;
    } else if (test == "gt") {
      condition.test = TransitionCondition::Test::Greater;
    } else if (test == "lt") {
      condition.test = TransitionCondition::Test::Less;
    } else {
      FailAttribute(where, fmt::format("'{}' is no test: ==, !=, gt or lt", test));
    }
    const auto value = ParseFloat(words[2]);
    // Tests whether a number was parsed, not its value, so "0" passes.
    if (!value) FailAttribute(where, fmt::format("'{}' is no number", words[2]));
    condition.value = *value;
    return condition;
  }

  // Returns the index of a parameter of one of `types`, failing if there is none. With no `name`
  // the attribute's whole value is the name.
  int RequireParameter(const Attribute& where, std::initializer_list<ParameterType> types,
                       std::string_view name = {}) {
    if (name.empty()) name = where.value;
    const int index = controller_.FindParameter(name);
    if (index < 0) FailAttribute(where, fmt::format("no parameter is called '{}'", name));
    // Indexing relies on the failure above not returning, as `index` would be -1 here.
    if (std::find(types.begin(), types.end(), parameters_[index].type) == types.end()) {
      FailAttribute(where, fmt::format("'{}' is the wrong kind of parameter here", name));
    }
    return index;
  }

  // Tries the name inside the transition's own group first, then as written. From the group
  // "Ground.", "Idle" means "Ground.Idle" if that exists, else whatever `FindState` gives for
  // "Idle". Groups in between are not tried one by one.
  void Resolve(AnimatorLayer& layer, const PendingTarget& target) {
    int index = layer.FindState(target.group + target.name);
    if (index < 0) index = layer.FindState(target.name);
    if (index < 0) FailAttribute(*target.where, "the layer has no state of that name");
    // A state of 2 and a transition of 0 lead to `states[2].transitions[0]`; -1 and 1 lead to
    // `anyState[1]`.
    StateTransition& transition = target.state < 0
                                      ? layer.anyState[target.transition]
                                      : layer.states[target.state].transitions[target.transition];
    transition.to = index;
  }

  // Appends each path on first sight, so an index once given stays valid as more clips follow.
  // Masks play no part: a path the layer's mask excludes is listed too.
  void AddPaths(const AnimationClip& clip) {
    for (const Track& track : clip.Tracks()) {
      if (std::find(paths_.begin(), paths_.end(), track.path) == paths_.end()) paths_.push_back(track.path);
    }
  }

 public:
  std::vector<std::string>& paths_;

 private:
  AnimatorController& controller_;
  // The same list that `controller_.FindParameter` searches, so its indices fit here and a
  // parameter is found as soon as it is pushed.
  std::vector<AnimatorParameter>& parameters_;
  std::vector<PendingTarget> pending_;
};

}  // namespace

// Full names win over short ones, so they are searched through first. With "Ground.Idle" and
// "Air.Idle", "Idle" gives -1 as ambiguous; a state named just "Idle" beside them would be
// returned instead. A name with a dot can match only in full, because the part after the last dot
// holds none.
int AnimatorLayer::FindState(std::string_view stateName) const {
  int found = -1;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string_view name = states[i].name;
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && name.substr(dot + 1) == stateName) {
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
  }
  return found;
}

bool AnimatorLayer::Masks(std::string_view path) const {
  if (mask.empty()) return true;
  for (const std::string& root : mask) {
    // The slash keeps siblings apart: "Spine" covers "Spine" and "Spine/Arm" but not "Spine2". The
    // size is compared first so that the index stays within the path.
    if (path == root || (path.starts_with(root) && path.size() > root.size() && path[root.size()] == '/')) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
  return Read(LoadDocument(path));
}

// Nothing is returned until the whole tree has passed, so a caller does not get a half-read
// controller. Layer names are compared before the move, which would leave `layer.name`
// unspecified.
std::shared_ptr<AnimatorController> AnimatorController::Read(const Node& node) {
  if (node.name != "Controller")
    node.Fail(fmt::format("a controller's root is <Controller>, not <{}>", node.name));
  node.AllowOnly({});
  auto controller = std::make_shared<AnimatorController>();
  ControllerReader reader(*controller, controller->parameters_, controller->paths_);
  for (const Node& child : node.children) {
    if (child.name == "Parameter") {
      reader.ReadParameter(child);
    } else if (child.name == "Layer") {
      AnimatorLayer layer;
      reader.ReadLayer(child, layer);
      if (std::any_of(controller->layers_.begin(), controller->layers_.end(),
                      [&](const AnimatorLayer& other) { return other.name == layer.name; })) {
        child.Fail("a second layer of that name");
      }
      controller->layers_.push_back(std::move(layer));
    } else {
      child.Fail(fmt::format("a controller holds <Parameter> and <Layer>, not <{}>", child.name));
    }
  }
  if (controller->layers_.empty()) node.Fail("a controller needs a layer");
  return controller;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

// A linear search by exact text; the index is the place in `Paths()`, and -1 means that no clip
// has a track with that path.
int AnimatorController::PathIndex(std::string_view path) const {
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (paths_[i] == path) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace Engine
