#pragma once

#include "game/Prelude.h"
#include "game/player/PlayerSnipePoint.h"

namespace Engine {
class AimSolver;
class Animator;
class ReachSolver;
}  // namespace Engine

namespace Kestrune {

class Player;
class PlayerAttackBox;
class Weapon;

// The two body actions a prop asks for: throwing it, or crouching to set it down.
enum class SkillAction { ACTION_THROW = 0, ACTION_CROUCH = 1 };

// Joins the player's logic to the character's animator: parameters and triggers, the hands that hold the
// guns, and the weights of the aim and the upper-body lock.
class PlayerIK : public Component {
 public:
  static void Reflect(Schema<PlayerIK>& schema);

  Ref<Animator> animator;
  Ref<Object> leftHandGunRoot;
  Ref<Object> rightHandGunRoot;
  Ref<Object> leftHand;
  Ref<Object> rightHand;
  Ref<Object> throwPoint;
  // Moved by its own animator during the close-combat move; the camera sits on it meanwhile.
  Ref<Object> cameraAnchor;
  // Moves `cameraAnchor`; none keeps the anchor where the character carries it.
  Ref<Animator> anchorAnimator;
  Ref<PlayerAttackBox> attackBox;
  // Puts the other hand on the gun in hand: on the grip point named "LeftGrip" that a gun model may carry
  // (the fore-end of a long gun), else on `leftGrip`, under the hand that holds the gun.
  Ref<ReachSolver> leftHandReach;
  Ref<Object> leftGrip;
  // Lean the spine and then the chest toward what the view looks at, so that the gun in the hands rises
  // and falls with the reticle. Both let go while the whole body acts, on a sniper post and at a cannon.
  Ref<AimSolver> spineLean;
  Ref<AimSolver> chestLean;
  // How much of the lean the spine takes; the chest turns the rest of the way.
  float spineLeanShare = 0.4f;
  float aimDuration = 3;
  float normalSpeed = 1;
  float aimSpeed = 1;
  float upperBodyLockedWeight = 0;
  Player* player = nullptr;

  void SetPlayerAnimator(bool isMoving, bool isShooting, bool forceIdle);
  void SetIsAim(bool isAim);
  bool IsAim() const;
  void DoGunOff() { Trigger("OnGunOff"); }
  void SetGunOn() { Trigger("OnGunOn"); }
  void DoReload() { Trigger("OnReload"); }
  void SetReloadTimes(int times);
  void ReloadOnce();
  void CancelCurrentAction() { Trigger("OnPlayerCancelCurAction"); }
  void OnHurt() { Trigger("OnHurt"); }
  void OnDead();
  void OnRebirth() { Trigger("OnRebirth"); }
  void OnQTE();
  // Tells the anchor's animator that the close-combat camera is done.
  void CamerQTEOver();
  // Puts the camera anchor at the opening of a level: its stand, whatever the pose, from which the
  // close-combat move starts.
  void DoSnipeCameraAction(PlayerPose pose);
  void OnSkill(SkillAction action);
  void ShowAttackBox();
  void SetGun(Weapon& weapon);
  void SetDirection(Vec2 direction);
  // The aim weight eases back to these; the clips, not the code, hold the gun on the target.
  void SetRequiredIKWeight(float ikWeight, float upperBodyWeight);
  void SetIKWeight(float weight) { aimWeight = weight; }
  float GetIKWeight() const { return aimWeight; }
  // The point the upper body leans toward: the level camera's aim target.
  void SetLeanTarget(Object* target);
  // 0 while the body stands as its clips have it, 1 while it leans all the way to the target.
  float LeanWeight() const { return leanWeight; }

 private:
  void OnFrame() override;
  void Trigger(std::string_view name);

  bool ShouldLean() const;

  float aimWeight = 0;
  float leanWeight = 0;
  float requireIKWeight = 0;
  float requireLockbodyWeight = 0;
};

}  // namespace Kestrune
