/*
 * Drives small visual behaviours attached to scene objects: fitting a mesh to the camera, fading,
 * picture sequences, movement, spinning, scaling and timed removal. Most read their settings
 * through Reflect, take starting values in OnCreate or OnFirstFrame, and change their own object
 * in OnFrame. AlphaAnimationScript and RotateByTimeScript share StepClock, which gathers frame
 * times into larger steps. ScenceControl instead switches two objects on request and is reached
 * through the run's state.
 */
#include "game/foundation/PresentationScripts.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/foundation/ResourceConfigScript.h"

REGISTER_COMPONENT(AdapterMainCamera);
REGISTER_COMPONENT(AlphaAnimationScript);
REGISTER_COMPONENT(Animation2DScript);
REGISTER_COMPONENT(MoveAroundScript);
REGISTER_COMPONENT(ParticalDepth);
REGISTER_COMPONENT(InitiatePerformanceScript);
REGISTER_COMPONENT(LocalRotate);
REGISTER_COMPONENT(LookAtCameraScript);
REGISTER_COMPONENT(PopoAnimationScript);
REGISTER_COMPONENT(RemoveTimerScript);
REGISTER_COMPONENT(RotateByTimeScript);
REGISTER_COMPONENT(ScaleAnimationScript);
REGISTER_COMPONENT(ScenceControl);
REGISTER_COMPONENT(ScreenDirection);
REGISTER_COMPONENT(SpinnerRotate);

// Returns 0 until a full step has gathered, then all the time gathered rather than the step alone.
// With a step of 0.05 and frames of 0.02 it gives 0, 0 and then 0.06, so no time is lost to
// callers that multiply by the result.
float StepClock::Advance(float delta) {
  elapsed_ += delta;
  if (elapsed_ < step_) return 0;
  const float due = elapsed_;
  elapsed_ = 0;
  return due;
}

void AdapterMainCamera::Reflect(Schema<AdapterMainCamera>& schema) {
  schema.Field("theCamera", &AdapterMainCamera::theCamera).Field("mesh", &AdapterMainCamera::mesh);
}

// Treats the first vertex as a corner of a mesh centred on its origin, so twice a coordinate is
// the full side. The coordinates divided by must not be zero: x and z for an orthographic camera,
// x and y for a perspective one.
Vec3 AdapterMainCamera::FillScale(const Camera& camera, Vec3 firstVertex, float depth) {
  const float aspect = camera.Aspect();
  if (camera.orthographic) {
    const float size = camera.orthographicSize;
    // With size 5, aspect 2 and a corner at x = 0.5, the width is 20 / 1 + 0.01; the small extra
    // makes the mesh slightly larger than the view.
    return {2 * size * aspect / std::abs(2 * firstVertex.x) + 0.01f, 1,
            2 * size / std::abs(2 * firstVertex.z) + 0.01f};
  }
  const Object& eye = camera.Owner();
  // Half the view's height at `depth`: a 90 degree field of view at depth 10 gives 10, so the full
  // height is 20.
  const float h = std::tan(glm::radians(camera.fieldOfView) / 2) * depth;
  const float w = h * aspect;
  const Vec3 centre = eye.Position() + depth * eye.Forward();
  const Vec3 upperLeft = centre - w * eye.Right() + h * eye.Up();
  const Vec3 upperRight = centre + w * eye.Right() + h * eye.Up();
  const Vec3 lowerRight = centre + w * eye.Right() - h * eye.Up();
  return {Length(upperRight - upperLeft) / std::abs(2 * firstVertex.x),
          Length(upperRight - lowerRight) / std::abs(2 * firstVertex.y), 1};
}

void AdapterMainCamera::OnCreate() {
  if (!theCamera) theCamera = Camera::Main();
  if (!mesh) mesh = Owner().Get<MeshRenderer>();
  // With no camera, mesh or vertices to measure, the object keeps the scale it has.
  if (!theCamera || !mesh || !mesh->mesh || mesh->mesh->Vertices().empty()) return;
  const Vec3 first = mesh->mesh->Vertices().front().position;
  // The object's own local z is used as its distance from the camera.
  Owner().SetLocalScale(FillScale(*theCamera, first, Owner().LocalPosition().z));
}

void AlphaAnimationScript::Reflect(Schema<AlphaAnimationScript>& schema) {
  schema.Field("maxAlpha", &AlphaAnimationScript::maxAlpha)
      .Field("minAlpha", &AlphaAnimationScript::minAlpha)
      .Field("animationSpeed", &AlphaAnimationScript::animationSpeed)
      .Field("maxBright", &AlphaAnimationScript::maxBright)
      .Field("minBright", &AlphaAnimationScript::minBright)
      .Field("enableAlphaAnimation", &AlphaAnimationScript::enableAlphaAnimation)
      .Field("enableBrightAnimation", &AlphaAnimationScript::enableBrightAnimation)
      .Field("colorPropertyName", &AlphaAnimationScript::colorPropertyName)
      .Field("increasing", &AlphaAnimationScript::increasing);
}

// Moves alpha and brightness by the same signed step and turns round at a limit. With both
// animations off it returns white, which OnFrame then writes to the material.
Color AlphaAnimationScript::Step(Color color, float elapsed) {
  if (!enableAlphaAnimation && !enableBrightAnimation) return kWhite;
  const float step = animationSpeed * elapsed * (increasing ? 1.0f : -1.0f);
  bool turn = false;
  if (enableAlphaAnimation) {
    // Clamping lets the limit be met exactly: rising by 0.05 from 0.98 with a maximum of 1 gives
    // 1, and the next step falls.
    color.a = std::clamp(color.a + step, minAlpha, maxAlpha);
    turn = increasing ? color.a >= maxAlpha : color.a <= minAlpha;
  }
  if (enableBrightAnimation) {
    for (float* channel : {&color.r, &color.g, &color.b}) {
      *channel = std::clamp(*channel + step, minBright, maxBright);
      // The first channel to reach its limit is enough to turn them all, since alpha and the
      // colours share one direction.
      turn = turn || (increasing ? *channel >= maxBright : *channel <= minBright);
    }
  }
  if (turn) increasing = !increasing;
  return color;
}

void AlphaAnimationScript::OnFrame() {
  const float elapsed = clock_.Advance(Time::Delta());
  // Zero means the clock's step is not complete yet, so the material is left alone this frame.
  if (elapsed <= 0) return;
  MeshRenderer* renderer = Owner().Get<MeshRenderer>();
  if (!renderer) return;
  renderer->SetColor(colorPropertyName, Step(renderer->GetColor(colorPropertyName), elapsed));
}

void Animation2DScript::Reflect(Schema<Animation2DScript>& schema) {
  schema.Field("frameRate", &Animation2DScript::frameRate)
      .Field("textures", &Animation2DScript::textures)
      .Field("texturePropertyName", &Animation2DScript::texturePropertyName)
      .Field("currentIndex", &Animation2DScript::currentIndex);
}

void Animation2DScript::OnFrame() {
  elapsed_ += Time::Delta();
  // Despite its name, frameRate is the number of seconds each picture stays, so a larger value
  // plays more slowly.
  if (elapsed_ <= frameRate || textures.empty()) return;
  elapsed_ = 0;
  // Advances before the picture is set and wraps at the end: with three pictures, 2 is followed by
  // 0.
  currentIndex = (currentIndex + 1) % static_cast<int>(textures.size());
  if (MeshRenderer* renderer = Owner().Get<MeshRenderer>()) {
    renderer->SetTexture(texturePropertyName, textures[currentIndex]);
  }
}

void MoveAroundScript::Reflect(Schema<MoveAroundScript>& schema) {
  schema.Field("pointA", &MoveAroundScript::pointA)
      .Field("pointB", &MoveAroundScript::pointB)
      .Field("target", &MoveAroundScript::target);
}

void MoveAroundScript::OnFrame() {
  const Vec3 here = Owner().Position();
  // Being within kArrived of one point sends the object to the other, so it goes back and forth
  // without having to land exactly on either.
  if (Length(here - pointA) < kArrived) target = pointB;
  if (Length(here - pointB) < kArrived) target = pointA;
  const Vec3 towards = target - here;
  const float distance = Length(towards);
  // Already on the target: there is no direction to take, and dividing by the distance below would
  // fail.
  if (distance <= 0) return;
  // Capped at the remaining distance, so a long frame cannot carry the object past its target.
  const float step = std::min(kSpeed * Time::Delta(), distance);
  // The step is worked out in world space and turned into the object's own axes for Translate.
  Owner().Translate(Owner().InverseTransformDirection(towards / distance * step));
}

void ParticalDepth::Reflect(Schema<ParticalDepth>& schema) { schema.Field("order", &ParticalDepth::order); }

void ParticalDepth::OnEnable() {
  // Inactive children are included, so they already have the order when they are switched on.
  // Children added later get it the next time this component is enabled.
  for (MeshRenderer* renderer : Owner().GetAllInChildren<MeshRenderer>(Search::IncludeInactive)) {
    renderer->sortingOrder = order;
  }
  for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
    system->sortingOrder = order;
  }
  for (LineRenderer* line : Owner().GetAllInChildren<LineRenderer>(Search::IncludeInactive)) {
    line->sortingOrder = order;
  }
}

void InitiatePerformanceScript::OnFirstFrame() {
  if (Object* holder = FindObject("ResourceConfig")) rConfig = holder->Get<ResourceConfigScript>();
  timer.SetTimer(1, false);
}

void LocalRotate::Reflect(Schema<LocalRotate>& schema) { schema.Field("Speed", &LocalRotate::Speed); }

void LocalRotate::OnFrame() {
  Vec3 euler = Owner().LocalEuler();
  euler.y += Speed * Time::Delta();
  Owner().SetLocalEuler(euler);
}

void LookAtCameraScript::OnFirstFrame() {
  // Looked up once; if another camera becomes the main one later, the object goes on facing this
  // one.
  if (Camera* camera = Camera::Main()) cameraTransform = &camera->Owner();
}

void LookAtCameraScript::OnFrame() {
  // Turns at most once per 0.02 seconds of game time, however high the frame rate.
  if (!cameraTransform || Time::Now() - lastUpdateTime < 0.02f) return;
  lastUpdateTime = Time::Now();
  Owner().LookAt(cameraTransform->Position());
}

void PopoAnimationScript::Reflect(Schema<PopoAnimationScript>& schema) {
  schema.Field("u", &PopoAnimationScript::u)
      .Field("v", &PopoAnimationScript::v)
      .Field("scrollSpeed", &PopoAnimationScript::scrollSpeed)
      .Field("scaleSpeed", &PopoAnimationScript::scaleSpeed)
      .Field("alphaPropertyName", &PopoAnimationScript::alphaPropertyName)
      .Field("texturePropertyName", &PopoAnimationScript::texturePropertyName);
}

void PopoAnimationScript::OnFirstFrame() {
  if (const MeshRenderer* renderer = Owner().Get<MeshRenderer>())
    alpha_ = renderer->GetFloat(alphaPropertyName);
  // A random phase and size limit keep objects that share these settings from moving in step.
  phase_ = Random().Range(0.0f, 1.0f);
  sizeFactor_ = Random().Range(2, 5);
}

void PopoAnimationScript::OnFrame() {
  const float turn = Time::Now() * scrollSpeed + phase_;
  // Keeps only the fraction, so the offset stays from 0 up to 1: 3.7 gives 0.7, and so does -0.3
  // when scrolling backwards.
  const float offset = turn - std::floor(turn);
  if (MeshRenderer* renderer = Owner().Get<MeshRenderer>()) {
    renderer->SetTextureOffset(texturePropertyName, {u ? offset : 0.0f, v ? offset : 0.0f});
  }
  const float grown = Owner().LocalScale().x + scaleSpeed * Time::Delta();
  // sizeFactor_ is 2, 3 or 4, so growth stops at 0.3, 0.4 or 0.5. The scale is uniform: y and z
  // are overwritten with the value grown from x.
  Owner().SetLocalScale(Vec3(std::clamp(grown, 0.01f, static_cast<float>(sizeFactor_) * 0.1f + 0.1f)));
}

void RemoveTimerScript::Reflect(Schema<RemoveTimerScript>& schema) {
  schema.Field("life", &RemoveTimerScript::life);
}

void RemoveTimerScript::OnFirstFrame() { startTime_ = Time::Now(); }

void RemoveTimerScript::OnFrame() {
  // `life` counts from the component's first frame, and the whole object is destroyed, not just
  // this component.
  if (Time::Now() - startTime_ > life) Owner().Destroy();
}

void RotateByTimeScript::Reflect(Schema<RotateByTimeScript>& schema) {
  schema.Field("rotateSpeed", &RotateByTimeScript::rotateSpeed);
}

void RotateByTimeScript::OnFrame() {
  const float elapsed = clock_.Advance(Time::Delta());
  // Scaled by the time gathered, so turning in steps keeps the same average speed as turning every
  // frame.
  if (elapsed > 0) Owner().Rotate(rotateSpeed * elapsed);
}

void ScaleAnimationScript::Reflect(Schema<ScaleAnimationScript>& schema) {
  schema.Field("destScaleMin", &ScaleAnimationScript::destScaleMin)
      .Field("destScaleMax", &ScaleAnimationScript::destScaleMax)
      .Field("scaleSpeed", &ScaleAnimationScript::scaleSpeed);
}

void ScaleAnimationScript::OnFirstFrame() { target_ = Random().Range(destScaleMin, destScaleMax); }

void ScaleAnimationScript::OnFrame() {
  // Only x is compared. An object that starts at or above its random target does not grow, and the
  // last step may end slightly past it.
  if (Owner().LocalScale().x >= target_) return;
  Owner().SetLocalScale(Owner().LocalScale() + Vec3(scaleSpeed * Time::Delta()));
}

namespace {

struct ScenceControlState {
  Ref<ScenceControl> instance;
};

}  // namespace

void ScenceControl::Reflect(Schema<ScenceControl>& schema) {
  schema.Field("UI", &ScenceControl::UI)
      .Field("Start", &ScenceControl::Start)
      .Handler("ShowUI", &ScenceControl::ShowUI)
      .Handler("ShowStart", &ScenceControl::ShowStart);
}

ScenceControl* ScenceControl::instance() { return RunState<ScenceControlState>().instance.Get(); }

// The latest one created replaces any earlier one as the instance.
void ScenceControl::OnCreate() { RunState<ScenceControlState>().instance = this; }

void ScenceControl::ShowUI() {
  // The other object is switched off first, so the two are not both active on the way; either may
  // be unset.
  if (Start) Start->SetActive(false);
  if (UI) UI->SetActive(true);
}

void ScenceControl::ShowStart() {
  if (UI) UI->SetActive(false);
  if (Start) Start->SetActive(true);
}

void SpinnerRotate::Reflect(Schema<SpinnerRotate>& schema) {
  schema.Field("Segments", &SpinnerRotate::Segments);
}

// Whole degrees, rounded down: 12 segments give 30 and 7 give 51. Zero segments give 0, so the
// spinner stays still.
int SpinnerRotate::StepAngle(int segments) { return segments == 0 ? 0 : 360 / segments; }

int SpinnerRotate::NextIndex(int index, int segments) {
  return segments == 0 ? index + 1 : (index + 1) % segments;
}

void SpinnerRotate::OnFirstFrame() {
  angle_ = StepAngle(Segments);
  lastStep_ = Time::UnscaledNow();
}

void SpinnerRotate::OnFrame() {
  // Unscaled time keeps the spinner turning when game time is slowed or stopped.
  const float now = Time::UnscaledNow();
  if (now - lastStep_ < kStepSeconds) return;
  lastStep_ = now;
  // The rotation is rebuilt from the index instead of added up, so errors do not build up: with 12
  // segments, index 11 stands at 330 degrees and the next step returns to 0.
  index_ = NextIndex(index_, Segments);
  // About the backward axis: clockwise as seen from the front.
  Owner().SetLocalRotation(AngleAxis(static_cast<float>(angle_ * index_), -kForward));
}
