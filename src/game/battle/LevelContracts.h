#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/enemies/EnemyKinds.h"

namespace Kestrune {

class Mission;
class SceneMissions;
class MissionPath;
class Player;
class BaseCameraScript;
class IPlayerControl;
class Weapon;

enum class GamePlayingMode { Normal = 0, Cannon = 1, SnipeMode = 2 };
enum class GameControlMode { AUTOFIRE = 0, MANUALFIRE = 1 };

// The events the level sends the HUD, each with exactly the floats its sender lists.
enum class UIDisplayEvnt {
  BULLET_ACROSS = 0,
  CONTINOUS_KILL = 1,
  HEADSHOT = 2,
  FLASH_RELOAD = 3,
  DOUBLE_DNA = 4,
  DOUBLE_COIN = 5,
  CRITICAL = 6,
  BULLET_COUNT = 7,
  PLAYER_HP = 8,
  FOCUS_NPC_HP = 9,
  MISSION_ITEM_PERCENT = 10,
  ON_MISSIONITEM = 11,
  EXIT_MISSIONITEM = 12,
  TRIGGER_MISSIONITEM = 13,
  PLAYER_ONHIT = 14,
  FILL_BULLET_PERCENT = 15,
  FOCUS_ON_ARMORBOX = 16,
  NOARMOR = 17,
  PLAYER_DODDGE = 18,
  PLAYER_GET_BULLET = 19,
  NPC_ONHIT = 20,
  BOSS_HP_PERCENT = 21,
  BOSS_APPEAR = 22,
  BOSS_DEAD = 23,
  COUNTDOWN_PERCENT = 24,
  MISSION_TIME_LIMITED = 25,
  SHOW_BOSS_SKILL_EFFECT = 26,
};

// How the level camera wants its reticle drawn this frame: where, how far its arms stand from the middle
// (canvas units of a 1280x720 screen, from the bottom left), in what colour, and whether the target is out of
// the gun's reach.
struct ReticleLook {
  bool shown = false;
  Vec2 position{640, 360};
  Vec2 gap{15, 15};
  Color color{1, 1, 1, 1};
  bool shotgun = false;
  bool outOfRange = false;
};

// What the HUD may ask of the running level.
class IGameSceneControl {
 public:
  virtual ~IGameSceneControl() = default;
  virtual void DoControlCannonShoot(bool isShooting) = 0;
  virtual SceneMissions* GetSceneMissionMgr() = 0;
  // None while the player is hidden or no path exists.
  virtual const std::vector<Vec3>* GetPlayerMissionPath() = 0;
  virtual void Revive() = 0;
  virtual MissionPath* GetMissionPath() = 0;
  virtual Player* GetPlayer() = 0;
  virtual BaseCameraScript* GetCamera() = 0;
  virtual bool GetGamePlotState() = 0;
};

// Everything the level and its actors ask of the in-level HUD. Actors reach it only through `GameScene`.
class IGameUIControl {
 public:
  virtual ~IGameUIControl() = default;
  virtual void MissionComplete() = 0;
  virtual void MissionStart(Mission& _mission) = 0;
  virtual void SetMissionGuidePosition(Vec2 /*_pos*/) {}
  virtual void SetInstantiatedInterface(IGameSceneControl& _gameScene, IPlayerControl* _player) = 0;
  virtual void SetScore(int /*score*/) {}
  virtual void GameFalied() = 0;
  virtual int PlayerGameCoin() { return 0; }
  virtual int PlayerGameScore() { return 0; }
  virtual void SetUIDisplayMode(GamePlayingMode _mode) = 0;
  virtual void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) = 0;
  virtual void SetProgressEnable(bool /*enable*/, bool /*isCircle*/) {}
  virtual void SetReloadProgressPercent(float /*percent*/) {}
  virtual void SetReloadProgressPercent(int /*cur*/, int /*max*/) {}
  virtual void SetUIPlayerWeapon(const std::string& /*weapon*/) {}
  virtual bool IsTouchInShootThumb(Vec2 /*touchPos*/) { return false; }
  virtual void SetTouchShootThumb(bool /*isShoot*/) {}
  virtual void SetGameControlMode(GameControlMode mode) = 0;
  virtual void SetPlayerEquipedWeaponData(Weapon* /*wp*/) {}
  virtual void SetLevelDescription(const std::string& intro, const std::string& description) = 0;
  // A reload on a sniper post: the scope goes down until the reload is over.
  virtual void DoSnipeReloadLogic() {}
  // The reticle, drawn by the HUD so that pages and popups lie over it.
  virtual void SetReticle(const ReticleLook& /*look*/) {}
  // A drop taken: the HUD adds it to the run's totals (a debris is collected at once) and queues its label.
  virtual void ShowPickup(int /*dropItemType*/, int /*count*/) {}
  // Grenades (prop `propId`) found in the level, for this level only.
  virtual void AddGrenade(int /*propId*/, int /*count*/) {}
  // The chest the player stands at, for the open button; none when it leaves.
  virtual void DoShowTreasureBoxBtn(Component* /*chest*/) {}
};

enum class EnemyTargetType { PLAYER = 0, NPC = 1, SNEER_BOMB = 2, FOCUS_SENSOR = 3 };

// Anything an enemy may chase and attack.
class EnemyTarget {
 public:
  virtual ~EnemyTarget() = default;
  virtual void OnHit(float damage, bool isCritical, AttackType type) = 0;
  virtual Object* GetTransform() = 0;
  virtual void DoRevive() = 0;
  virtual void DoPause() = 0;
  virtual void DoResume() = 0;
  virtual bool IsVisible() = 0;
  virtual EnemyTargetType GetTargetType() = 0;
};

// A target that only lures: hits, revivals and pauses pass it by, and it stands where the component
// `Self` stands for as long as that object is switched on.
template <class Self>
class QuietEnemyTarget : public EnemyTarget {
 public:
  void OnHit(float /*damage*/, bool /*isCritical*/, AttackType /*type*/) override {}
  Object* GetTransform() override { return &static_cast<Self&>(*this).Owner(); }
  void DoRevive() override {}
  void DoPause() override {}
  void DoResume() override {}
  bool IsVisible() override { return static_cast<Self&>(*this).Owner().IsActive(); }
};

}  // namespace Kestrune
