#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/player/IPlayerControl.h"
#include "game/player/PlayerIK.h"
#include "game/player/PlayerSnipePoint.h"
#include "game/player/input/TPSInputController.h"
#include "game/player/states/PlayerStates.h"
#include "game/player/weapons/Weapon.h"

namespace Kestrune {

class ArmorBox;
class GameScene;

// The character model of a role; only the first three have one.
enum class AvatarType {
  Sam = 0,
  Laura = 1,
  Johnson = 2,
  Doctor = 3,
  Cowboy = 4,
  Swat = 5,
  Marine = 6,
  EnegyArmor = 7,
  AvatarCount = 8,
};
std::string_view AvatarTemplate(AvatarType type);
// A copy of the role's character, or of the first one when the role has none.
Object& CreateAvatar(AvatarType type);

// The character the user steers through a level: its body, hit points, weapons and twelve-state machine.
class Player : public EnemyTarget, public IPlayerControl {
 public:
  static constexpr float kBaseHp = 40;
  static constexpr int kPlayerLayer = 8;
  static constexpr float kReviveInvincibleSeconds = 6;
  static constexpr float kAdrenalineSeconds = 10;
  // Below this share of full health the heart beats in the survivor's ears.
  static constexpr float kLowHealthShare = 0.4f;
  // How far before the feet a mine or a turret is set down.
  static constexpr float kPlacementReach = 0.6f;

  static PlayerIdleState IDLE_STATE;
  static PlayerRunState RUN_STATE;
  static PlayerShootState SHOOT_STATE;
  static PlayerRunAndShootState RUNSHOOT_STATE;
  static PlayerGotHitState GOTHIT_STATE;
  static PlayerDeadState DEAD_STATE;
  static PlayerChargerState CHARGER_STATE;
  static PlayerChangeGunState CHANGEGUN_STATE;
  static PlayerAimState AIM_STATE;
  static PlayerCannonState CANNON_STATE;
  static PlayerFullbodyActionState FULLBODY_ACTION;
  static PlayerSnipeState SNIPE_STATE;

  Player();
  ~Player() override;

  void Init(int role, PlayerPose pose, Object* spawnPoint);
  // Reads the role's character now, while the level loads, so that `Init` only copies it.
  static void Prepare(int role);
  // Takes a ready character body in place of a role's template; for levels and tests that bring their own.
  void InitWithBody(GameScene* scene, Object& body, PlayerPose pose);
  void AddWeapon(std::unique_ptr<Weapon> weapon);
  // The battle weapons of the checkpoint: the trial gun alone, or the two equipped ones; the one in hand is
  // a sniper rifle in a sniper level, else the remembered slot.
  void InitWeapons();
  // What the worn gear adds: health, attack, pace, dodging and the two defences.
  void LoadEquimentData();
  float MaxWeaponFightPower = 0;
  void DoLogic(float deltaTime);
  // Holds the figure still and pauses its looping sounds; `Resume` lets them go on.
  void Pause();
  void Resume();
  bool IsPaused() const { return false; }
  // Shows or hides the figure; a hidden player neither walks, picks up nor takes hits, and holds no gun.
  void SetVisible(bool visible);
  // Shows or hides the figure and its gun alone: the body stays in the level, where its triggers still
  // meet it. The sniper's scope hides the figure this way while it is up.
  void SetFigureShown(bool shown);
  // Shows health and the gun in hand on the HUD, for one that came up after the player.
  void ShowOnUI();
  void SetPlayerIdle(bool forceIdle) override;
  // Puts the body, and the agent that holds it on the floor, at `position` facing `rotation`.
  void WrapToPosition(Vec3 position, Quat rotation);
  void SetPlayerPosition(Vec3 position);
  // The walking and the aiming pace that the walk eases toward, in metres a second.
  void SetSpeed(float normal, float aim);
  // What holds the body on the walkable floor; none for a body that has no agent.
  NavMeshAgent* Nav() const { return nav.Get(); }
  // The level's opening fade is over: the camera anchor takes its stand.
  void DoSnipeCameraAction() {
    if (PlayerIK* ik = playerIK.Get()) ik->DoSnipeCameraAction(playerPose);
  }
  // A sound of the survivor's own table, by name; a name the table lacks plays nothing.
  void PlayAudio(std::string_view name);
  void StopAudio(std::string_view name);
  const AudioPlayer* Sounds() const { return audioPlayer.get(); }
  PlayerPose Pose() const { return playerPose; }
  float Hp() const { return hp; }
  float MaxHp() const { return maxHp; }

  void SetState(PlayerState& state);
  PlayerState& GetState() const { return *playerState; }
  bool IsInState(const PlayerState& state) const { return playerState == &state; }
  void SetInputController(std::unique_ptr<InputController> controller) {
    inputController = std::move(controller);
  }
  InputController* GetInputController() const { return inputController.get(); }
  PlayerIK* GetPlayerIK() const { return playerIK.Get(); }
  Weapon* GetWeapon() const override { return weapon; }
  const std::vector<std::unique_ptr<Weapon>>& WeaponList() const { return weaponList; }
  GameScene* Scene() const { return gameScene; }

  // EnemyTarget
  void OnHit(float damage, bool isCritical, AttackType type) override;
  Object* GetTransform() override { return body.Get(); }
  void DoRevive() override;
  void DoPause() override {}
  void DoResume() override {}
  bool IsVisible() override;
  EnemyTargetType GetTargetType() override { return EnemyTargetType::PLAYER; }

  // IPlayerControl
  bool ChangeWeapon() override;
  void DoReload() override;
  bool DoQTE() override;
  // Uses prop `skillID`: a medkit or adrenaline at once; a grenade or decoy is thrown, a mine or turret set
  // down, by the body's clip. False for a kind the player has no use for, or a throw while another action
  // runs.
  bool DoSkill(int skillID) override;
  bool IsFullBodyActionOver() const override { return isFullBodyActionOver; }

  void ChangeWeapon(Weapon& w);
  bool BulletEmpty() const;
  void Fire(float deltaTime);
  // Miss during a full-body action, else what the weapon in hand sees under the reticle; kept for the
  // reticle.
  AimState GetWeaponAimed();
  AimState LastAimState() const { return playerAimState; }
  void AddBullet();
  void AddBullet(float percent);
  void AddHp(float add);

  // Animation events.
  void OnChargeOver();
  void DoReloadOnce();
  void DoChangeGun();
  void OnGunOffOver();
  void OnGunOnOver();
  void OnFullbodyActionOver();
  // The moment of the throw or the placement in its clip.
  void OnSpecialSkillKeyFrame();
  void ShowAttackBox();
  // The prop whose throw or placement runs or ran last; none before the first.
  const DataCenter::PropData* CurUsedPropData() const { return curUsedPropData; }

  // Shared steps of the states.
  InputInfo ReadInput(float deltaTime);
  void SetPlayerAnimatorParameter(bool moving, bool isShooting, bool forceIdle);
  void SetPlayerMoveDirection(float directionX, float directionZ);
  void SetIsAim(bool aim);
  void Move(Vec3 motion);
  // The pace of the moment, eased toward the walking or the aiming one.
  float WalkSpeed() const { return speed; }
  void OnDead();
  void DoHurt();
  void DoFullBodyState(bool forceIdle);
  bool CouldGetAnotherHit() const { return !IsInState(CHARGER_STATE) && isFullBodyActionOver; }
  bool IsDeadOrManning() const;

  float attackPower = 1;
  // A damage factor that only the older guns read.
  float powerBuff = 1;
  // The spawn point of the older set-up, whose frame the older top-down controls steer in.
  Ref<Object> respawnTrans;
  float dodgeProbability = 0;
  float remoteDefense = 0;
  float bombDefense = 0;
  float invincibleTime = 0;
  float aimDuration = 3;
  float aimCount = 0;
  bool HasShootedEnemy = false;
  // The ammunition crate whose trigger the player stands in; the crate sets and clears it.
  Ref<ArmorBox> TriggeredArmorBox;
  bool isShoot = false;
  bool isAim = false;
  bool isMoving = false;
  float normalSpeed = 1;
  float aimSpeed = 1;
  std::function<void()> OnShootCallBack;

 private:
  // What a late reload, gun or action event leaves the player in: aiming or idle, or back on the post.
  PlayerState& StateAfterAction() const;
  void SendUI(UIDisplayEvnt evnt, std::initializer_list<float> values) const;
  // "Screen_Blood_Dead" under the level's camera, or none.
  Object* DeathOverlay() const;

  GameScene* gameScene = nullptr;
  Ref<Object> body;
  Ref<PlayerIK> playerIK;
  Ref<NavMeshAgent> nav;
  // The figure's skinned mesh: whether it draws is whether the player is shown.
  Ref<SkinnedMeshRenderer> playerMesh;
  PlayerPose playerPose = PlayerPose::FREE;
  AvatarType avatarType = AvatarType::Sam;
  PlayerState* playerState = &IDLE_STATE;
  std::unique_ptr<InputController> inputController;
  std::unique_ptr<AudioPlayer> audioPlayer;
  Weapon* weapon = nullptr;
  std::vector<std::unique_ptr<Weapon>> weaponList;
  float maxHp = kBaseHp;
  float hp = kBaseHp;
  float speed = 0;
  Vec2 targetDirection{0};
  Vec2 curDirection{0};
  bool isFullBodyActionOver = true;
  AimState playerAimState = AimState::Miss;
  const DataCenter::PropData* curUsedPropData = nullptr;
  // The frame on which a flash reload says it is over; -1 for none.
  int chargeOverFrame = -1;
};

}  // namespace Kestrune
