/*
 * Turns the player's actions into animator parameters and triggers, and blends the upper body's
 * lean frame by frame. Calls from the game logic set parameters at once, after checking that the
 * animator is there and has them, while weights only get a goal that OnFrame eases toward. A
 * second animator moves the camera anchor for the close-combat move, and a reach solver keeps the
 * free hand on the current gun.
 */
#include "game/player/PlayerIK.h"

#include "engine/animation/AimSolver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ReachSolver.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackBox.h"
#include "game/player/weapons/Weapon.h"

namespace Kestrune {

REGISTER_COMPONENT(PlayerIK);

namespace {
constexpr float kWeightEasing = 15;
// Slower than the aim weight, so that the body settles into a lean and out of it rather than snapping.
constexpr float kLeanEasing = 8;
}  // namespace

// The player pointer and the running weights are not listed here, so they have to be set by code.
void PlayerIK::Reflect(Schema<PlayerIK>& schema) {
  schema.Field("animator", &PlayerIK::animator)
      .Field("leftHandGunRoot", &PlayerIK::leftHandGunRoot)
      .Field("rightHandGunRoot", &PlayerIK::rightHandGunRoot)
      .Field("leftHand", &PlayerIK::leftHand)
      .Field("rightHand", &PlayerIK::rightHand)
      .Field("throwPoint", &PlayerIK::throwPoint)
      .Field("cameraAnchor", &PlayerIK::cameraAnchor)
      .Field("anchorAnimator", &PlayerIK::anchorAnimator)
      .Field("attackBox", &PlayerIK::attackBox)
      .Field("leftHandReach", &PlayerIK::leftHandReach)
      .Field("leftGrip", &PlayerIK::leftGrip)
      .Field("spineLean", &PlayerIK::spineLean)
      .Field("chestLean", &PlayerIK::chestLean)
      .Field("spineLeanShare", &PlayerIK::spineLeanShare)
      .Field("aimDuration", &PlayerIK::aimDuration)
      .Field("normalSpeed", &PlayerIK::normalSpeed)
      .Field("aimSpeed", &PlayerIK::aimSpeed);
}

// Does nothing without an animator or when it lacks the parameter, so a character may leave out
// actions it has no clips for.
void PlayerIK::Trigger(std::string_view name) {
  if (Animator* body = animator.Get(); body && body->HasParameter(name)) body->SetTrigger(name);
}

// Body and camera anchor are triggered in the same call so that their moves start together; either
// one may be missing without stopping the other.
void PlayerIK::OnQTE() {
  Trigger("OnQTE");
  if (Animator* anchor = anchorAnimator.Get(); anchor && anchor->HasParameter("OnQTE"))
    anchor->SetTrigger("OnQTE");
}

void PlayerIK::CamerQTEOver() {
  if (Animator* anchor = anchorAnimator.Get(); anchor && anchor->HasParameter("OnQTEOver"))
    anchor->SetTrigger("OnQTEOver");
}

void PlayerIK::DoSnipeCameraAction(PlayerPose /*pose*/) {
  if (Animator* anchor = anchorAnimator.Get()) anchor->Play("SNIPE_STAND_INTRO", 0, 0);
}

void PlayerIK::OnSkill(SkillAction action) {
  switch (action) {
    case SkillAction::ACTION_THROW: Trigger("OnSkill1"); break;
    case SkillAction::ACTION_CROUCH: Trigger("OnSkill2"); break;
  }
}

void PlayerIK::ShowAttackBox() {
  if (PlayerAttackBox* box = attackBox.Get()) box->Show();
}

void PlayerIK::OnDead() {
  // A hurt or a move asked for in the same moment would lift the body off the floor again.
  if (Animator* body = animator.Get()) {
    for (std::string_view pending : {"OnHurt", "OnQTE", "OnRebirth", "OnSkill1", "OnSkill2"}) {
      if (body->HasParameter(pending)) body->ResetTrigger(pending);
    }
  }
  Trigger("OnDead");
}

void PlayerIK::SetPlayerAnimator(bool isMoving, bool isShooting, bool forceIdle) {
  Animator* body = animator.Get();
  if (!body) return;
  if (body->HasParameter("isMoving")) body->SetBool("isMoving", isMoving);
  if (body->HasParameter("isShooting")) body->SetBool("isShooting", isShooting);
  // Shooting raises the aim and a forced idle without shooting drops it. With neither, isAim keeps
  // its value, so the aim can outlast the shot.
  if ((isShooting || forceIdle) && body->HasParameter("isAim")) body->SetBool("isAim", isShooting);
}

void PlayerIK::SetIsAim(bool isAim) {
  if (Animator* body = animator.Get(); body && body->HasParameter("isAim")) body->SetBool("isAim", isAim);
}

bool PlayerIK::IsAim() const {
  Animator* body = animator.Get();
  return body && body->HasParameter("isAim") && body->GetBool("isAim");
}

void PlayerIK::SetReloadTimes(int times) {
  if (Animator* body = animator.Get(); body && body->HasParameter("ReloadTimes"))
    body->SetInt("ReloadTimes", times);
}

// The count lives only in the animator: SetReloadTimes(3) followed by one call here leaves 2.
void PlayerIK::ReloadOnce() {
  if (Animator* body = animator.Get(); body && body->HasParameter("ReloadTimes")) {
    body->SetInt("ReloadTimes", body->GetInt("ReloadTimes") - 1);
  }
}

// The gun's parameters are written before the trigger, so the change of gun is asked for with the
// new values already in place.
void PlayerIK::SetGun(Weapon& weapon) {
  Animator* body = animator.Get();
  if (!body) return;
  if (body->HasParameter("SnipeHandle")) body->SetBool("SnipeHandle", weapon.SnipeHasHandle());
  if (body->HasParameter("GunID")) body->SetInt("GunID", weapon.GetGunIndex());
  Trigger("OnGunOnArms");
  if (ReachSolver* reach = leftHandReach.Get()) {
    Object* model = weapon.GunObject();
    Object* grip = model ? model->FindDescendant("LeftGrip") : nullptr;
    // Set again on each change, falling back to the shared grip, so the hand does not keep
    // reaching for the previous gun's model.
    reach->target = grip ? grip : leftGrip.Get();
  }
}

void PlayerIK::SetDirection(Vec2 direction) {
  Animator* body = animator.Get();
  if (!body) return;
  if (body->HasParameter("X")) body->SetFloat("X", direction.x);
  if (body->HasParameter("Z")) body->SetFloat("Z", direction.y);
}

// Both arguments are ignored and the goals stay 0, so a weight given through SetIKWeight fades out
// in OnFrame.
void PlayerIK::SetRequiredIKWeight(float /*ikWeight*/, float /*upperBodyWeight*/) {
  requireIKWeight = 0;
  requireLockbodyWeight = 0;
}

void PlayerIK::SetLeanTarget(Object* target) {
  for (AimSolver* solver : {spineLean.Get(), chestLean.Get()}) {
    if (solver) solver->target = target;
  }
}

// Without a player the answer is no, and the lean fades out instead of stopping short.
bool PlayerIK::ShouldLean() const {
  return player && player->Pose() == PlayerPose::FREE && !player->IsDeadOrManning() &&
         player->IsFullBodyActionOver();
}

void PlayerIK::OnFrame() {
  // At 60 frames a second this closes 15/60, a quarter, of the remaining gap per frame. The clamp
  // keeps a frame longer than 1/15 second from overshooting the goal.
  float k = Clamp01(kWeightEasing * Time::Delta());
  aimWeight += (requireIKWeight - aimWeight) * k;
  upperBodyLockedWeight += (requireLockbodyWeight - upperBodyLockedWeight) * k;
  leanWeight += ((ShouldLean() ? 1.f : 0.f) - leanWeight) * Clamp01(kLeanEasing * Time::Delta());
  // With a share of 0.4, a half-way lean gives the spine 0.2 and the chest 0.5.
  if (AimSolver* spine = spineLean.Get()) spine->weight = leanWeight * spineLeanShare;
  if (AimSolver* chest = chestLean.Get()) chest->weight = leanWeight;
}

}  // namespace Kestrune
