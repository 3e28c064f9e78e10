/*
 * Lets the animation clips of a story sequence trigger effects and other animators, and keeps a
 * camera dark for a short while at the start. The two clip listeners expose handlers that take a
 * position in a list filled through Reflect, and a position outside the list is refused. The
 * camera script works alone, on its own clock.
 */
#include "game/battle/plot/StoryListeners.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

void StoryCGParticles::Reflect(Schema<StoryCGParticles>& schema) {
  schema.Field("allParticles", &StoryCGParticles::allParticles);
}

void StoryCGAnimatorListener::Reflect(Schema<StoryCGAnimatorListener>& schema) {
  schema.Field("CGParticles", &StoryCGAnimatorListener::CGParticles)
      .Handler("PlayParticle", &StoryCGAnimatorListener::PlayParticle);
}

void StoryCGAnimatorListener::PlayParticle(int index) {
  if (!CGParticles || index < 0 || index >= static_cast<int>(CGParticles->allParticles.size())) return;
  Object* effect = CGParticles->allParticles[index].Get();
  if (!effect) return;
  // Played again from its start.
  effect->SetActive(false);
  effect->SetActive(true);
}

void AnimatorInfo::Reflect(Schema<AnimatorInfo>& schema) {
  schema.Field("id", &AnimatorInfo::id)
      .Field("animator", &AnimatorInfo::animator)
      .Field("aniName", &AnimatorInfo::aniName);
}

void StoryAnimatorKeyFrameListener::Reflect(Schema<StoryAnimatorKeyFrameListener>& schema) {
  schema.Field("aniInfo", &StoryAnimatorKeyFrameListener::aniInfo)
      .Handler("DoControlAnimator", &StoryAnimatorKeyFrameListener::DoControlAnimator);
}

void StoryAnimatorKeyFrameListener::DoControlAnimator(int index) {
  // `index` is the place in `aniInfo`, not the entry's `id`, so reordering the list changes what
  // existing clips start.
  if (index < 0 || index >= static_cast<int>(aniInfo.size())) {
    Log::Warning("Story clip asks for animator {} of {}", index, aniInfo.size());
    return;
  }
  AnimatorInfo& info = aniInfo[index];
  if (info.animator) info.animator->Play(info.aniName);
}

void DelayCameraDisplayScript::Reflect(Schema<DelayCameraDisplayScript>& schema) {
  schema.Field("delayTime", &DelayCameraDisplayScript::delayTime);
}

void DelayCameraDisplayScript::OnFirstFrame() {
  if (Camera* camera = Owner().Get<Camera>()) camera->SetEnabled(false);
  // The delay counts from this first frame: begun at 12.0 with `delayTime` 0.5, the camera returns
  // on the first frame after 12.5.
  startTime = Time::Now();
}

void DelayCameraDisplayScript::OnFrame() {
  if (shown || Time::Now() - startTime <= delayTime) return;
  if (Camera* camera = Owner().Get<Camera>()) camera->SetEnabled(true);
  // Ends the check for good, so a camera switched off later stays off.
  shown = true;
}

REGISTER_COMPONENT(StoryCGParticles);
REGISTER_COMPONENT(StoryCGAnimatorListener);
REGISTER_COMPONENT(StoryAnimatorKeyFrameListener);
REGISTER_COMPONENT(DelayCameraDisplayScript);
