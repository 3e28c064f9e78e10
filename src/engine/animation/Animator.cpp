/*
 * Poses objects from blended clips and tells hooks and event handlers what was passed. OnEnable
 * binds each clip's tracks to properties and starts every layer in its default state. Advance then
 * works in a fixed order: move the times, take transitions, blend the layers, write the pose, and
 * after that run the queued callouts. Parameters set between steps steer the transitions and
 * blends of the next one. CrossFade changes a layer at once through StartState, also from within a
 * callout, which is why the dispatch code expects the queue to grow and the animator to vanish.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// More passes than this in one step are treated as this many, which only a broken clip would reach.
constexpr int kMostLoopsPerStep = 10000;
constexpr float kNoWeight = 1e-6f;

// Steps every running animator, in the order they were first switched on.
struct AnimationSystem {
  void Start() {
    During(Phase::Animation).Subscribe(owner, [this] { StepAll(); });
  }

  void StepAll() {
    std::erase_if(animators, [](const Ref<Animator>& animator) { return !animator; });
    // The copy lets a hook or handler switch on another animator during the loop, which may grow
    // `animators`; the newcomer first steps in the next frame. Each is tested again because an
    // earlier one may have destroyed or stopped it.
    for (const auto snapshot = animators; const Ref<Animator>& animator : snapshot) {
      if (animator && animator->IsRunning()) animator->Advance(Time::Delta());
    }
  }

  // An animator switched on again keeps its old place, so it is not stepped twice in a frame.
  void Join(Animator& animator) {
    for (const Ref<Animator>& known : animators) {
      if (known.Get() == &animator) return;
    }
    animators.emplace_back(&animator);
  }

  Referable owner;
  std::vector<Ref<Animator>> animators;
};

Quat EulerOf(Vec4 value) { return Euler(Vec3(value)); }

// Adds `q` to a running sum of rotations, on the same side of the sphere as the sum so far.
void AddRotation(Vec4& sum, Quat q, float weight) {
  // q and -q are the same rotation, so a summand on the far side would cancel the sum instead of
  // adding to it. The first one meets a zero sum, has a dot of 0 and is kept as it is.
  Vec4 v(q.x, q.y, q.z, q.w);
  if (glm::dot(sum, v) < 0) v = -v;
  sum += v * weight;
}

Quat ToQuat(Vec4 v) {
  const float length = glm::length(v);
  // Opposed rotations can cancel out, and dividing by such a length would blow up, so the identity
  // stands in. The constructor takes w first, while the sum keeps it last.
  if (length < 1e-8f) return Quat(1, 0, 0, 0);
  v /= length;
  return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace

// What a track of a clip moves: one property of one object, found once.
struct Animator::Binding {
  Ref<Object> object;
  Track::Property property = Track::Property::Position;
  Ref<Component> component;
  const FieldInfo* field = nullptr;
  int channels = 3;
  // The value before the animator first moved it, which partly covered channels blend from.
  Vec4 rest{0};
  Quat restRotation{1, 0, 0, 0};

  // Per step: what the layers below left, and the layer being summed.
  Vec4 value{0};
  Quat rotation{1, 0, 0, 0};
  bool touched = false;
  // `sum` collects value times weight over the motions of one layer and `weight` the weights
  // alone: a value of 20 at 0.4 leaves 8 and 0.4, which divide back to 20.
  Vec4 sum{0};
  float weight = 0;

  // Tracks of root motion get no stored binding, so among the stored ones this is true where the
  // object is missing. Such bindings are not shared, and Write does nothing for them.
  bool IsRoot() const { return property != Track::Property::Field && !object; }

  void Write() const {
    if (property == Track::Property::Field) {
      if (!component) return;
      // The static casts below hold because OnEnable stores `field` after a dynamic cast has
      // matched its type to `channels`.
      void* instance = field->toOwner(component->Address());
      if (channels == 1) {
        static_cast<const TypedAccess<float>*>(field->access.get())->Set(instance, value.x);
      } else if (channels == 3) {
        static_cast<const TypedAccess<Vec3>*>(field->access.get())->Set(instance, Vec3(value));
      } else {
        static_cast<const TypedAccess<Color>*>(field->access.get())
            ->Set(instance, Color{value.x, value.y, value.z, value.w});
      }
      return;
    }
    if (!object) return;
    if (property == Track::Property::Position) {
      object->SetLocalPosition(Vec3(value));
    } else if (property == Track::Property::Rotation) {
      object->SetLocalRotation(rotation);
    } else {
      object->SetLocalScale(Vec3(value));
    }
  }
};

// What lives as long as one controller stays bound. Switching off and on with the same controller
// keeps the hooks and bindings; another controller gets a new Run.
struct Animator::Run {
  struct Playing {
    int state = -1;
    // On a looping clip 2.25 is a quarter into the third pass; a clip that does not loop holds its
    // end past 1.
    float time = 0;      // Normalised and unwrapped.
    float lastTime = 0;  // Where the last step left it.
    bool fresh = true;   // Its starting instant has not raised its events yet.
    // Set when its Enter callout is queued. A state replaced before that queues no Exit either.
    bool entered = false;
    bool firesEvents = true;
    // Done: it only raises the events that it passed in this step, then goes.
    bool lastStep = false;
    // Differs for each start, even for the same state twice, so that `cut` can name one playing
    // without its successor.
    uint32_t serial = 0;

    bool IsSet() const { return state >= 0; }
  };

  struct Layer {
    Playing current;
    // The state being left, for the length of a fade or for one last step.
    Playing fading;
    float fadeElapsed = 0;
    float fadeSeconds = 0;
    float weight = 1;
  };

  struct Callout {
    enum class Kind { Enter, Update, Exit, Event } kind;
    int layer = 0;
    int state = 0;
    float time = 0;
    uint32_t serial = 0;
    const ClipEvent* event = nullptr;
  };

  std::shared_ptr<const AnimatorController> controller;
  std::vector<float> values;
  std::vector<bool> consumed;
  std::vector<Layer> layers;
  // [layer][state]: the hook instances.
  std::vector<std::vector<std::vector<std::unique_ptr<StateHook>>>> hooks;
  std::vector<Binding> bindings;
  // Per clip, the binding of each of its tracks.
  std::vector<std::pair<const AnimationClip*, std::vector<int>>> clipBindings;
  std::vector<Callout> queue;
  std::vector<std::string> reportedEvents;
  // The states that calls have cut off during this step.
  std::vector<uint32_t> cut;
  uint32_t nextSerial = 1;
  bool dispatching = false;

  void StartState(int layer, int state, float seconds, float offset, bool natural);

  const std::vector<int>& BindingsOf(const AnimationClip& clip) const {
    for (const auto& [known, indices] : clipBindings) {
      if (known == &clip) return indices;
    }
    static const std::vector<int> kNone;
    return kNone;
  }
};

namespace {

const AnimatorState& StateOf(const AnimatorController& controller, int layer, int state) {
  return controller.Layers()[layer].states[state];
}

}  // namespace

REGISTER_COMPONENT(Animator);

void Animator::Reflect(Schema<Animator>& schema) {
  schema.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("rootMotion", &Animator::rootMotion);
}

Animator::~Animator() = default;

// False before the first OnEnable and after one without a controller; the layer and state calls
// then return defaults or do nothing.
bool Animator::Ready() const { return run_ && run_->controller; }

void Animator::OnEnable() {
  RunState<AnimationSystem>().Join(*this);
  if (!controller) {
    run_.reset();
    return;
  }
  // The same controller again keeps the rest values first taken. A different one takes them from
  // the pose as it stands at that moment.
  const bool rebind = !run_ || run_->controller != controller;
  if (rebind) {
    run_ = std::make_unique<Run>();
    run_->controller = controller;
    const AnimatorController& graph = *controller;
    // Objects are found by path once, so that renaming them later changes nothing.
    std::vector<Ref<Object>> objects;
    for (const std::string& path : graph.Paths()) {
      Object* found = path.empty() ? &Owner() : Owner().Find(path);
      if (!found) Log::Warning("{}: the animator finds no object '{}' to move", Owner().Path(), path);
      // A path that finds nothing still takes a slot, so that `objects` stays in step with the
      // path indices.
      objects.emplace_back(found);
    }
    auto bindClip = [&](const AnimationClip& clip) {
      for (const auto& [known, indices] : run_->clipBindings) {
        if (known == &clip) return;
      }
      std::vector<int> indices;
      for (const Track& track : clip.Tracks()) {
        Binding binding;
        binding.property = track.property;
        binding.channels = track.channels;
        const int pathIndex = graph.PathIndex(track.path);
        Object* object = objects[pathIndex].Get();
        // With root motion on, the owner's own position, rotation and scale tracks get index -1 in
        // place of a binding, so the pose does not write them. Advance sums the first two as steps
        // and passes over scale.
        const bool isRoot =
            track.path.empty() && track.property != Track::Property::Field && rootMotion != RootMotion::Off;
        if (!isRoot) binding.object = object;
        if (track.property == Track::Property::Field && object) {
          for (Component* component : object->Components()) {
            if (component->GetType().name != track.component) continue;
            const FieldInfo* field = component->GetType().FindField(track.field);
            const FieldAccess* access = field ? field->access.get() : nullptr;
            const bool fits =
                access && ((track.channels == 1 && dynamic_cast<const TypedAccess<float>*>(access)) ||
                           (track.channels == 3 && dynamic_cast<const TypedAccess<Vec3>*>(access)) ||
                           (track.channels == 4 && dynamic_cast<const TypedAccess<Color>*>(access)));
            if (!fits) {
              Log::Error("{}: {}: {}.{} is no float, Vec3 or Color field of {} values", Owner().Path(),
                         clip.Name(), track.component, track.field, track.channels);
              break;
            }
            binding.component = component;
            binding.field = field;
            void* instance = field->toOwner(component->Address());
            if (track.channels == 1) {
              binding.rest.x = static_cast<const TypedAccess<float>*>(access)->Get(instance);
            } else if (track.channels == 3) {
              binding.rest = Vec4(static_cast<const TypedAccess<Vec3>*>(access)->Get(instance), 0);
            } else {
              binding.rest = static_cast<const TypedAccess<Color>*>(access)->Get(instance).ToVec4();
            }
            break;
          }
        } else if (object) {
          if (track.property == Track::Property::Position) binding.rest = Vec4(object->LocalPosition(), 0);
          if (track.property == Track::Property::Scale) binding.rest = Vec4(object->LocalScale(), 0);
          binding.restRotation = object->LocalRotation();
        }
        // Tracks of one property of one object share a binding.
        int index = -1;
        for (size_t i = 0; i < run_->bindings.size(); ++i) {
          const Binding& other = run_->bindings[i];
          // Two clips that move one property must meet in one sum, or the later binding would
          // overwrite what the earlier one wrote. Bindings without an object are kept apart, since
          // two missing objects would compare equal here.
          if (other.object == binding.object && other.property == binding.property &&
              other.component == binding.component && other.field == binding.field &&
              !(isRoot || other.IsRoot())) {
            index = static_cast<int>(i);
          }
        }
        if (index < 0 && !isRoot) {
          index = static_cast<int>(run_->bindings.size());
          run_->bindings.push_back(binding);
        }
        // One entry for each track, in track order, because Advance looks bindings up by the
        // track's index.
        indices.push_back(isRoot ? -1 : index);
      }
      run_->clipBindings.emplace_back(&clip, std::move(indices));
    };
    run_->hooks.resize(graph.Layers().size());
    for (size_t l = 0; l < graph.Layers().size(); ++l) {
      const AnimatorLayer& layer = graph.Layers()[l];
      run_->hooks[l].resize(layer.states.size());
      for (size_t s = 0; s < layer.states.size(); ++s) {
        for (const BlendMotion& motion : layer.states[s].motions) bindClip(*motion.clip);
        for (const StateHookPrototype& prototype : layer.states[s].hooks) {
          // Each animator has hook instances of its own, so a hook can keep data for its animator.
          // The cast to void* below gives the start of the whole object, whatever its bases, and
          // Read reaches the fields from there.
          auto hook = prototype.hookClass->make();
          hook->type_ = &prototype.hookClass->type();
          hook->type_->Read(dynamic_cast<void*>(hook.get()), prototype.fields, {.object = &Owner()});
          run_->hooks[l][s].push_back(std::move(hook));
        }
      }
    }
  }

  // Every layer starts over.
  Run& run = *run_;
  const AnimatorController& graph = *run.controller;
  run.queue.clear();
  // Values set before the animator was switched off are lost here, unused triggers included.
  run.values.assign(graph.Parameters().size(), 0);
  run.consumed.assign(graph.Parameters().size(), false);
  for (size_t i = 0; i < graph.Parameters().size(); ++i) run.values[i] = graph.Parameters()[i].defaultValue;
  run.layers.assign(graph.Layers().size(), {});
  for (size_t l = 0; l < graph.Layers().size(); ++l) {
    run.layers[l].weight = graph.Layers()[l].weight;
    // `entered` stays false, so the Enter callout is queued by the next step and no hook is
    // entered during OnEnable.
    run.layers[l].current = {.state = graph.Layers()[l].defaultState, .serial = run.nextSerial++};
  }
  deltaPosition_ = Vec3(0);
  deltaRotation_ = Quat(1, 0, 0, 0);
}

void Animator::OnDisable() {
  // Drops the callouts still waiting, so that a dispatch loop under way in Advance finds the queue
  // empty and ends.
  if (run_) run_->queue.clear();
}

// ---- Parameters

namespace {

// Points at the value of a named parameter, or is null without a controller or such a name; the
// setters then do nothing and the getters return 0. The pointer is const when `values` is, so one
// body serves both.
template <class Values>
auto* ParameterSlot(Values& values, const AnimatorController* graph, std::string_view name,
                    ParameterType* type = nullptr) {
  using Slot = decltype(&values[0]);
  if (!graph) return Slot{};
  const int index = graph->FindParameter(name);
  if (index < 0 || index >= static_cast<int>(values.size())) return Slot{};
  if (type) *type = graph->Parameters()[index].type;
  return &values[index];
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
  ParameterType type{};
  if (!run_) return;
  if (float* slot = ParameterSlot(run_->values, run_->controller.get(), name, &type)) {
    // Keeps each value in the form of its type, so that tests by equality stay exact: 2.6 becomes
    // 3 for an Int, and 0.5 becomes 1 for a Bool or Trigger.
    if (type == ParameterType::Int) value = std::round(value);
    if (type == ParameterType::Bool || type == ParameterType::Trigger) value = value != 0 ? 1.f : 0.f;
    *slot = value;
  }
}

void Animator::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.f : 0.f); }
// Stays set until a transition that tests it is taken, however many steps that needs, or until it
// is reset.
void Animator::SetTrigger(std::string_view name) { SetFloat(name, 1); }
void Animator::ResetTrigger(std::string_view name) { SetFloat(name, 0); }

float Animator::GetFloat(std::string_view name) const {
  if (!run_) return 0;
  const float* slot = ParameterSlot(run_->values, run_->controller.get(), name);
  return slot ? *slot : 0;
}

int Animator::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }

bool Animator::HasParameter(std::string_view name) const {
  // Asks the assigned controller, not the bound one, so it can answer before the animator is first
  // switched on.
  return controller && controller->FindParameter(name) >= 0;
}

// ---- Layers and states

int Animator::LayerCount() const { return Ready() ? static_cast<int>(run_->layers.size()) : 0; }

int Animator::LayerIndex(std::string_view name) const {
  if (!Ready()) return -1;
  const auto& layers = run_->controller->Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float Animator::LayerWeight(int layer) const {
  return Ready() && layer >= 0 && layer < LayerCount() ? run_->layers[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Weight 0 removes the layer from the pose and silences its clip events, but its states,
  // transitions and hooks go on.
  if (Ready() && layer >= 0 && layer < LayerCount()) run_->layers[layer].weight = Clamp01(weight);
}

namespace {

// The average of the clip lengths by weight: clips of 1 and 2 seconds at 0.75 and 0.25 give 1.25.
// A state without motions counts as 1 second, so that its time still advances and exit times can
// be reached.
float MotionLength(const AnimatorState& state, const std::vector<float>& weights) {
  float length = 0, total = 0;
  for (size_t i = 0; i < state.motions.size(); ++i) {
    length += state.motions[i].clip->Length() * weights[i];
    total += weights[i];
  }
  return total > 0 ? length / total : state.motions.empty() ? 1.f : state.motions[0].clip->Length();
}

// How much each motion of a state counts, summing to 1.
std::vector<float> BlendWeights(const AnimatorState& state, const std::vector<float>& values) {
  std::vector<float> weights(state.motions.size(), 0);
  if (state.motions.empty()) return weights;
  if (state.blend == AnimatorState::Blend::None || state.motions.size() == 1) {
    weights[0] = 1;
    return weights;
  }
  if (state.blend == AnimatorState::Blend::Linear) {
    const float x = values[state.blendX];
    const auto& motions = state.motions;
    // The motions have to be in rising order of at.x. Beyond either end, the motion there counts
    // alone.
    if (x <= motions.front().at.x) {
      weights.front() = 1;
    } else if (x >= motions.back().at.x) {
      weights.back() = 1;
    } else {
      for (size_t i = 0; i + 1 < motions.size(); ++i) {
        if (x >= motions[i].at.x && x <= motions[i + 1].at.x) {
          // With motions at 0, 2 and 6 and x = 3, the second pair matches and t is (3 - 2) / (6 -
          // 2) = 0.25, so the weights are 0, 0.75 and 0.25.
          const float t = InverseLerp(motions[i].at.x, motions[i + 1].at.x, x);
          weights[i] = 1 - t;
          weights[i + 1] = t;
          break;
        }
      }
    }
    return weights;
  }
  // A plane: each motion by the inverse square of its distance, and one that sits on the point alone.
  const Vec2 point(values[state.blendX], values[state.blendY]);
  float total = 0;
  for (size_t i = 0; i < state.motions.size(); ++i) {
    const float distance = Distance(point, state.motions[i].at);
    if (distance < 1e-4f) {
      std::fill(weights.begin(), weights.end(), 0.f);
      weights[i] = 1;
      return weights;
    }
    // Distances of 1 and 2 give 1 and 0.25, which the total of 1.25 turns into 0.8 and 0.2. The
    // test above keeps the divisor away from zero.
    weights[i] = 1 / (distance * distance);
    total += weights[i];
  }
  for (float& weight : weights) weight /= total;
  return weights;
}

}  // namespace

// During a fade this is the state coming in, not the one going out. The length follows the
// parameters, as it uses the blend weights of this moment.
StateInfo Animator::CurrentState(int layer) const {
  if (!Ready() || layer < 0 || layer >= LayerCount()) return {};
  const Run::Playing& playing = run_->layers[layer].current;
  const AnimatorState& state = StateOf(*run_->controller, layer, playing.state);
  const float length = MotionLength(state, BlendWeights(state, run_->values));
  const bool loops = !state.motions.empty() && state.motions[0].clip->IsLooping();
  return {state.name, playing.time, length, loops, layer};
}

bool Animator::IsInTransition(int layer) const {
  return Ready() && layer >= 0 && layer < LayerCount() && run_->layers[layer].fading.IsSet();
}

// The hooks belong to `run_`. The pointers end with it, when the animator is destroyed or switched
// on with another controller or none.
std::vector<StateHook*> Animator::AllHooks() const {
  std::vector<StateHook*> all;
  if (!run_) return all;
  for (const auto& layer : run_->hooks) {
    for (const auto& state : layer) {
      for (const auto& hook : state) all.push_back(hook.get());
    }
  }
  return all;
}

// Starts a state in a layer, queueing the exits of what it replaces. `seconds` of fade.
void Animator::Run::StartState(int layerIndex, int state, float seconds, float offset, bool natural) {
  Layer& layer = layers[layerIndex];
  auto exit = [&](const Playing& playing) {
    if (playing.IsSet() && playing.entered) {
      queue.push_back({Callout::Kind::Exit, layerIndex, playing.state, playing.time, playing.serial});
    }
  };
  // A layer holds two states at most, so a new start during a fade drops the older outgoing state
  // at once, with what it still gave to the pose.
  exit(layer.fading);
  layer.fading = {};
  // `lastTime` starts at the offset too, so a start at 0.5 neither raises the events of the first
  // half nor adds its root motion.
  Playing next{.state = state, .time = offset, .lastTime = offset, .serial = nextSerial++};
  if (seconds > 0 && layer.current.IsSet()) {
    layer.fading = layer.current;
    // A state left by a transition with an exit time goes on raising its events while it fades;
    // one left by a bare condition or a call falls silent.
    layer.fading.firesEvents = natural && layer.current.firesEvents;
    layer.fadeElapsed = 0;
    layer.fadeSeconds = seconds;
  } else {
    exit(layer.current);
    // A state that ran out raises the events that it passed on its way out.
    if (natural && layer.current.IsSet()) {
      layer.fading = layer.current;
      layer.fading.lastStep = true;
      layer.fadeElapsed = layer.fadeSeconds = 0;
    }
  }
  layer.current = next;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
  if (!Ready()) return;
  const AnimatorController& graph = *run_->controller;
  int found = -1;
  for (int l = 0; l < LayerCount(); ++l) {
    if (layer != kAnyLayer && l != layer) continue;
    found = graph.Layers()[l].FindState(state);
    if (found >= 0) {
      layer = l;
      break;
    }
  }
  if (found < 0) {
    Log::Warning("{}: the animator has no state '{}'", Owner().Path(), state);
    return;
  }
  Run::Layer& playing = run_->layers[layer];
  // A negative offset leaves the state running if it is the current one already; for any other
  // state it counts as 0.
  if (normalizedOffset < 0 && playing.current.state == found) return;
  // Events already collected from these two are dropped by the dispatch loop in Advance.
  run_->cut.push_back(playing.current.serial);
  if (playing.fading.IsSet()) run_->cut.push_back(playing.fading.serial);
  // The duration is a share of the state being left: 0.25 of a 2 second state fades for 0.5
  // seconds.
  const float length = CurrentState(layer).length;
  run_->StartState(layer, found, std::max(0.f, normalizedDuration) * length, std::max(0.f, normalizedOffset),
                   false);
  // Outside a step the exits of what was cut off run now.
  if (!run_->dispatching && IsRunning()) {
    // A CrossFade made by one of these hooks sees the flag and does not dispatch by itself; its
    // exits stay in the queue until the next step.
    run_->dispatching = true;
    const Ref<Animator> self(this);
    auto queue = std::move(run_->queue);
    run_->queue.clear();
    for (const Run::Callout& callout : queue) {
      if (!self || !IsRunning()) break;
      const AnimatorState& left = StateOf(graph, callout.layer, callout.state);
      for (const auto& hook : run_->hooks[callout.layer][callout.state]) {
        if (!self) break;
        const StateInfo info{left.name, callout.time, MotionLength(left, BlendWeights(left, run_->values)),
                             !left.motions.empty() && left.motions[0].clip->IsLooping(), callout.layer};
        hook->OnStateExit(*this, info);
      }
    }
    if (self) run_->dispatching = false;
  }
}

// ---- Stepping

void Animator::Advance(float seconds) {
  if (!Ready() || !IsRunning()) return;
  Run& run = *run_;
  const AnimatorController& graph = *run.controller;
  // Negative time or speed counts as 0, so nothing plays backwards. At 0 the transitions and hooks
  // still run.
  const float scaled = std::max(0.f, seconds) * std::max(0.f, speed);
  std::fill(run.consumed.begin(), run.consumed.end(), false);
  run.cut.clear();

  auto stateSpeed = [&](const AnimatorState& state) {
    float rate = state.speed;
    if (state.speedParameter >= 0) rate *= run.values[state.speedParameter];
    return std::max(0.f, rate);
  };
  auto infoOf = [&](int layer, const Run::Playing& playing) {
    const AnimatorState& state = StateOf(graph, layer, playing.state);
    return StateInfo{state.name, playing.time, MotionLength(state, BlendWeights(state, run.values)),
                     !state.motions.empty() && state.motions[0].clip->IsLooping(), layer};
  };
  auto move = [&](int layer, Run::Playing& playing) {
    if (!playing.IsSet()) return;
    const StateInfo info = infoOf(layer, playing);
    playing.lastTime = playing.time;
    // Time counts in passes: 0.1 seconds at speed 1 on a 2 second state adds 0.05. All motions of
    // a state are sampled at this one time, which keeps blended clips of different lengths in
    // step.
    playing.time += scaled * stateSpeed(StateOf(graph, layer, playing.state)) / info.length;
  };

  auto holds = [&](const StateTransition& transition, const Run::Playing& from) {
    // Compared with the unwrapped time: an exit time of 0.75 holds from there on, in later passes
    // too, and 1.5 waits for the middle of the second pass.
    if (transition.hasExitTime && from.time < transition.exitTime) return false;
    for (const TransitionCondition& condition : transition.conditions) {
      const float value = run.values[condition.parameter];
      bool ok = false;
      switch (condition.test) {
        case TransitionCondition::Test::IsSet: ok = value != 0; break;
        case TransitionCondition::Test::IsClear: ok = value == 0; break;
        case TransitionCondition::Test::Equals: ok = value == condition.value; break;
        case TransitionCondition::Test::NotEquals: ok = value != condition.value; break;
        case TransitionCondition::Test::Greater: ok = value > condition.value; break;
        case TransitionCondition::Test::Less: ok = value < condition.value; break;
      }
      if (!ok) return false;
    }
    return true;
  };
  auto consume = [&](const StateTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions) {
      if (graph.Parameters()[condition.parameter].type == ParameterType::Trigger) {
        // Marked here and cleared after the last layer, so that one trigger can start transitions
        // in several layers in the same step.
        run.consumed[condition.parameter] = true;
      }
    }
  };

  for (int l = 0; l < static_cast<int>(run.layers.size()); ++l) {
    Run::Layer& layer = run.layers[l];
    const AnimatorLayer& definition = graph.Layers()[l];
    if (!layer.current.entered) {
      layer.current.entered = true;
      run.queue.push_back(
          {Run::Callout::Kind::Enter, l, layer.current.state, layer.current.time, layer.current.serial});
    }
    move(l, layer.current);
    move(l, layer.fading);
    if (layer.fading.IsSet()) {
      // A fade follows the animator's speed, not the speeds of the states themselves.
      layer.fadeElapsed += scaled;
      if (layer.fadeElapsed >= layer.fadeSeconds) {
        run.queue.push_back(
            {Run::Callout::Kind::Exit, l, layer.fading.state, layer.fading.time, layer.fading.serial});
        // Kept to the end of this step for the events it passed, but without weight in the pose.
        layer.fading.lastStep = true;
      }
    }

    const StateTransition* taken = nullptr;
    // Any-state transitions go before the state's own, and in each list the first that holds is
    // taken, so a layer takes at most one in a step.
    for (const StateTransition& transition : definition.anyState) {
      // Without the test of `to`, a condition that stays true would restart its own target in each
      // step; `toSelf` allows just that.
      if ((transition.to != layer.current.state || transition.toSelf) && holds(transition, layer.current)) {
        taken = &transition;
        break;
      }
    }
    if (!taken) {
      for (const StateTransition& transition : StateOf(graph, l, layer.current.state).transitions) {
        if (holds(transition, layer.current)) {
          taken = &transition;
          break;
        }
      }
    }
    if (taken) {
      consume(*taken);
      // Read before StartState replaces the current state, since the fade is a share of the state
      // being left.
      const float length = infoOf(l, layer.current).length;
      run.StartState(l, taken->to, taken->duration * length, taken->offset, taken->hasExitTime);
      // The new state is announced now but first moves in the next step, so this one poses it at
      // its offset.
      layer.current.entered = true;
      run.queue.push_back(
          {Run::Callout::Kind::Enter, l, layer.current.state, layer.current.time, layer.current.serial});
    }
    for (const Run::Playing* playing : {&layer.fading, &layer.current}) {
      if (playing->IsSet() && !playing->lastStep) {
        run.queue.push_back({Run::Callout::Kind::Update, l, playing->state, playing->time, playing->serial});
      }
    }
  }
  for (size_t i = 0; i < run.consumed.size(); ++i) {
    if (run.consumed[i]) run.values[i] = 0;
  }

  // ---- The pose, layer over layer.
  for (Binding& binding : run.bindings) {
    // Beginning from the rest value each step keeps additive layers from piling up from frame to
    // frame.
    binding.value = binding.rest;
    binding.rotation = binding.restRotation;
    binding.touched = false;
  }
  Vec3 rootStep{0};
  Vec3 rootTurn{0};
  std::vector<Run::Callout> events;

  for (int l = 0; l < static_cast<int>(run.layers.size()); ++l) {
    Run::Layer& layer = run.layers[l];
    const AnimatorLayer& definition = graph.Layers()[l];
    for (Binding& binding : run.bindings) {
      binding.sum = Vec4(0);
      binding.weight = 0;
    }
    // At 0.1 of 0.4 seconds the new state gets 0.25 and the old one 0.75. With a state in its last
    // step the new one gets 1 and the old one 0.
    const float fadeIn = layer.fading.IsSet() && !layer.fading.lastStep && layer.fadeSeconds > 0
                             ? Clamp01(layer.fadeElapsed / layer.fadeSeconds)
                             : 1.f;
    for (const Run::Playing* playing : {&layer.fading, &layer.current}) {
      if (!playing->IsSet()) continue;
      const float stateWeight = playing == &layer.current ? fadeIn : 1 - fadeIn;
      const AnimatorState& state = StateOf(graph, l, playing->state);
      const std::vector<float> weights = BlendWeights(state, run.values);
      // Clip events come from the heaviest motion alone, so a blend of two clips does not raise
      // the events of both.
      size_t heaviest = 0;
      for (size_t m = 0; m < state.motions.size(); ++m) {
        if (weights[m] > weights[heaviest]) heaviest = m;
      }
      for (size_t m = 0; m < state.motions.size(); ++m) {
        const float weight = weights[m] * stateWeight;
        const AnimationClip& clip = *state.motions[m].clip;
        const float length = clip.Length();
        auto sampleTime = [&](float normalized) {
          if (!clip.IsLooping()) return std::min(normalized, 1.f) * length;
          return (normalized - std::floor(normalized)) * length;
        };
        const std::vector<int>& indices = run.BindingsOf(clip);
        // The weight is tested in the loop's condition because the event pass further down must
        // still run for a state in its last step, whose weight is 0.
        for (size_t t = 0; t < clip.Tracks().size() && weight > kNoWeight; ++t) {
          const Track& track = clip.Tracks()[t];
          const int index = indices[t];
          if (index < 0) {
            // The object's own motion, from the base layer only.
            if (l != 0 || track.property == Track::Property::Scale) continue;
            auto unwrapped = [&](float normalized) {
              if (!clip.IsLooping()) return track.Evaluate(std::min(normalized, 1.f) * length);
              // A full pass of movement is added for each loop gone by, so the wrap is no jump
              // back. On a track that rises evenly from 0 to 3, a step from 0.9 to 1.1 gives 3.3 -
              // 2.7 = 0.6.
              const float loops = std::floor(normalized);
              return (track.Evaluate(length) - track.Evaluate(0)) * loops +
                     track.Evaluate(sampleTime(normalized));
            };
            const Vec3 step = Vec3(unwrapped(playing->time) - unwrapped(playing->lastTime)) * weight;
            (track.property == Track::Property::Position ? rootStep : rootTurn) += step;
            continue;
          }
          Binding& binding = run.bindings[index];
          // A masked track adds no weight either, so what the layers below left there stays.
          if (!definition.Masks(graph.Paths()[graph.PathIndex(track.path)])) continue;
          Vec4 value = track.Evaluate(sampleTime(playing->time));
          if (track.property == Track::Property::Rotation) {
            Quat q = EulerOf(value);
            // An additive layer counts the change since the clip's first instant, so it adds
            // nothing while the clip stands there.
            if (definition.additive) q = q * glm::inverse(EulerOf(track.Evaluate(0)));
            AddRotation(binding.sum, q, weight);
          } else {
            if (definition.additive) value -= track.Evaluate(0);
            binding.sum += value * weight;
          }
          binding.weight += weight;
        }
        if (m == heaviest && playing->firesEvents && layer.weight > kNoWeight) {
          // Events of this pass: each lies at k + time / length for the pass k that it belongs to.
          const float from = playing->lastTime, to = playing->time;
          // A clip that does not loop has pass 0 alone, so its events do not come again however
          // far the time runs on.
          const int first = clip.IsLooping() ? static_cast<int>(std::floor(from)) : 0;
          const int last =
              clip.IsLooping() ? std::min(static_cast<int>(std::floor(to)), first + kMostLoopsPerStep) : 0;
          for (int pass = first; pass <= last; ++pass) {
            for (const ClipEvent& event : clip.Events()) {
              const float at = static_cast<float>(pass) + event.time / length;
              // The open start keeps an event that lay exactly on the last step's end from being
              // raised twice; a fresh state had no last step and includes its start. With an event
              // at 0.25, a step from 0.9 to 1.3 looks at 0.25 and 1.25 and raises the second.
              const bool inside = playing->fresh ? at >= from && at <= to : at > from && at <= to;
              if (inside) {
                events.push_back({Run::Callout::Kind::Event, l, playing->state, at, playing->serial, &event});
              }
            }
          }
        }
      }
    }
    for (Binding& binding : run.bindings) {
      if (binding.weight <= kNoWeight) continue;
      // A property moved by just one of two fading states has a weight below 1 and blends with
      // what lies beneath: 20 at weight 0.4 over a rest of 10 gives 14.
      const float amount = layer.weight * std::min(binding.weight, 1.f);
      if (amount <= kNoWeight) continue;
      binding.touched = true;
      if (binding.property == Track::Property::Rotation) {
        const Quat q = ToQuat(binding.sum);
        binding.rotation = definition.additive ? binding.rotation * Slerp(Quat(1, 0, 0, 0), q, amount)
                                               : Lerp(binding.rotation, q, amount);
      } else {
        const Vec4 average = binding.sum / binding.weight;
        binding.value =
            definition.additive ? binding.value + average * amount : Lerp(binding.value, average, amount);
      }
    }
  }
  for (auto& layer : run.layers) {
    layer.current.fresh = false;
    layer.fading.fresh = false;
    if (layer.fading.lastStep) layer.fading = {};
  }
  for (const Binding& binding : run.bindings) {
    // A property that no clip reached in this step is not written: it keeps its last value and
    // does not go back to rest.
    if (binding.touched) binding.Write();
  }

  if (rootMotion != RootMotion::Off) {
    deltaRotation_ = Euler(rootTurn);
    // The step is brought into world space by the rotation the owner had before this step's turn,
    // so it has to be computed before SetPose.
    deltaPosition_ = Owner().Rotation() * rootStep;
    if (rootMotion == RootMotion::Apply) {
      Owner().SetPose(Owner().Position() + deltaPosition_, deltaRotation_ * Owner().Rotation());
    }
  }

  // ---- Hooks first, then events, layer by layer in the order of their times.
  std::stable_sort(events.begin(), events.end(), [](const Run::Callout& a, const Run::Callout& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.time < b.time;
  });
  run.queue.insert(run.queue.end(), events.begin(), events.end());

  // While this is set, a CrossFade made by a callout leaves its exits in the queue, and the loop
  // below picks them up.
  run.dispatching = true;
  const Ref<Animator> self(this);
  for (size_t i = 0; i < run.queue.size(); ++i) {
    if (!self || !IsRunning()) break;
    // Copied out, and the loop counts by index, because a CrossFade within a callout appends to
    // the queue and may move its storage.
    const Run::Callout callout = run.queue[i];
    if (callout.kind == Run::Callout::Kind::Event) {
      // Dropped once a handler has cut off the state that raised it.
      if (std::find(run.cut.begin(), run.cut.end(), callout.serial) != run.cut.end()) continue;
      const ClipEvent& event = *callout.event;
      const std::string argument = event.hasArgument ? std::to_string(event.argument) : std::string();
      if (!Owner().Send(event.handler, argument)) {
        const std::string key = event.handler;
        // One report for each handler name while this controller stays bound, or a looping clip
        // would fill the log.
        if (std::find(run.reportedEvents.begin(), run.reportedEvents.end(), key) ==
            run.reportedEvents.end()) {
          run.reportedEvents.push_back(key);
          Log::Error("{}:{}: no component of {} handles the event {}",
                     event.location.file ? *event.location.file : "", event.location.line, Owner().Path(),
                     event.handler);
        }
      }
      continue;
    }
    // Built from the callout's own state and time, as the layer may be playing another state by
    // now.
    const StateInfo info = infoOf(callout.layer, {.state = callout.state, .time = callout.time});
    for (const auto& hook : run.hooks[callout.layer][callout.state]) {
      if (!self) break;
      switch (callout.kind) {
        case Run::Callout::Kind::Enter: hook->OnStateEnter(*this, info); break;
        case Run::Callout::Kind::Update: hook->OnStateUpdate(*this, info); break;
        case Run::Callout::Kind::Exit: hook->OnStateExit(*this, info); break;
        case Run::Callout::Kind::Event: break;
      }
    }
  }
  // A callout may have destroyed the animator and `run` with it, so neither is touched then.
  if (self) {
    run.queue.clear();
    run.dispatching = false;
  }
}

}  // namespace Engine
