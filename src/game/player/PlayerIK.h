#pragma once

#include "game/Prelude.h"

namespace Engine {
class Animator;
}

namespace Kestrune {

class Player;
class Weapon;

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
  void OnQTE() { Trigger("OnQTE"); }
  void SetGun(Weapon& weapon);
  void SetDirection(Vec2 direction);
  // The aim weight eases back to these; the clips, not the code, hold the gun on the target.
  void SetRequiredIKWeight(float ikWeight, float upperBodyWeight);
  void SetIKWeight(float weight) { aimWeight = weight; }
  float GetIKWeight() const { return aimWeight; }

 private:
  void OnFrame() override;
  void Trigger(std::string_view name);

  float aimWeight = 0;
  float requireIKWeight = 0;
  float requireLockbodyWeight = 0;
};

}  // namespace Kestrune
