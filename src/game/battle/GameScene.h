#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/enemies/EnemyKinds.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerSnipePoint.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/WeaponType.h"

class AsyncPool;

namespace Kestrune {

class Enemy;
class EnemySpawnManager;
class SceneLoader;
class GamePlotManager;
class Cannon;
class BreakAble;
class BossOilDrum;

enum class PlayingState {
  GamePlaying = 0,
  GameWin = 1,
  GameLose = 2,
  GameQuit = 3,
  Changing = 4,
  GamePause = 5,
  GamePlot = 6,
  WaitForEnd = 7,
};

// One battle level, from its scene's load to its destruction: it sets the level up from the scene's parts,
// runs it once per frame in a fixed order, keeps the enemy registry and the play state, and offers the
// services that the player, weapons, enemies, props and missions share.
class GameScene : public IGameSceneControl {
 public:
  static constexpr int kEnemyKinds = static_cast<int>(EnemyType::ZOMBIE_NUM);
  static constexpr float kKillStreakWindow = 1.5f;
  static constexpr float kBulletTimeSaturation = 0.3f;
  // Blood splashes at half speed while bullet time slows the level.
  static constexpr float kBulletTimeBloodSpeed = 0.5f;

  GameScene();
  ~GameScene() override;
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // Gathers the scene's parts and starts the loader. A scene that lacks one, or a level with no spawn
  // point, is an error naming both, and the level does not start.
  void Init(const std::string& sceneName);
  void DoLogic(float deltaTime);
  void Dispose();
  // Whether `Init` found everything it needs.
  bool IsReady() const { return ready; }

  PlayingState GetPlayingState() const { return playingState; }
  void SetPlayingState(PlayingState state);
  GamePlayingMode PlayingMode() const { return playingMode; }
  GameControlMode ControlMode() const { return controlMode; }
  void SetControlMode(GameControlMode mode);
  IGameUIControl* GameUI() const { return gameUI; }
  // The HUD may come up before or after the level's player; whichever arrives second connects the two.
  void SetGameUI(IGameUIControl* ui);
  int SelectedLevel() const { return selectedLevel; }
  int PlayerKill() const { return playerKill; }
  int PlayerHeadShot() const { return playerHeadShot; }
  int EnemyID() const { return enemyID; }
  bool IsInBulletTime() const { return bulletTimeDuration > 0; }
  bool StartLogic() const { return startLogic; }
  EnemyTarget* DefaultTarget() const { return defaultTarget; }
  EnemyTarget* OverrideTarget() const { return enemyTarget; }
  int reviveCount = 0;

  SceneLoader* sceneLoader() const { return sLoader; }
  GamePlotManager* gamePlotManager() const { return plotManager; }
  SceneMissions* sceneMissions() const { return missions; }
  EnemySpawnManager* GetEnemyManager() const { return enemyManager; }
  const std::map<std::string, Enemy*>& GetEnemies() const { return enemyList; }
  void SetControlledCannon(Cannon* _cannon) { cannon = _cannon; }

  // IGameSceneControl
  void DoControlCannonShoot(bool isShooting) override;
  SceneMissions* GetSceneMissionMgr() override { return missions; }
  const std::vector<Vec3>* GetPlayerMissionPath() override;
  void Revive() override;
  MissionPath* GetMissionPath() override { return missionPath; }
  Player* GetPlayer() override { return player.get(); }
  BaseCameraScript* GetCamera() override { return camera; }
  bool GetGamePlotState() override;

  // The states that enemies, props and drops ask about.
  bool IsPlaying() const { return playingState == PlayingState::GamePlaying; }
  bool IsPlayingOrWaitForEnd() const {
    return playingState == PlayingState::GamePlaying || playingState == PlayingState::WaitForEnd;
  }
  bool IsWaitForEnd() const { return playingState == PlayingState::WaitForEnd; }
  bool IsSnipeMode() const { return playingMode == GamePlayingMode::SnipeMode; }
  float FightPowerRatio() const;
  Object* PlayerObject() const;
  void HitPlayer(float damage, bool isCritical, AttackType type);
  Object* LevelCamera() const;
  void DoDropItem(EnemyProbability probability, Vec3 position);

  // The enemy registry and pools.
  int GetNextEnemyID() { return ++enemyID; }
  // Keeps a new enemy until the level ends, so that callbacks outliving its body find it dead.
  Enemy& KeepEnemy(std::unique_ptr<Enemy> enemy);
  void RegisterEnemy(Enemy& enemy);
  void UnregisterEnemy(Enemy& enemy);
  Enemy* GetEnemyByID(const std::string& name) const;
  AsyncPool* GetEnemyPool(EnemyType type) const;
  int GetAllEnemiesCount() const { return static_cast<int>(enemyList.size()); }
  int GetSceneEnemiesCount() const { return static_cast<int>(sceneSpawnedEnemy.size()); }
  int GetSpawnedEnemiesCount() const { return GetAllEnemiesCount() - GetSceneEnemiesCount(); }
  void CreateSceneSpawnedEnemy(Enemy& enemy);
  void DeleteSceneSpawnedEnemy(Enemy& enemy);
  void RemoveAllEnemiesInSceneWithCallback();
  void RemoveAllEnemySpawnCurrentlyTriggered();
  void StopAllEnemy();
  void ResumeAllEnemy();
  void FreezeAllEnemies();
  void UnFreezeAllEnemies();
  // A splash from the pool; none when the pool is out of copies or has none.
  Object* ShowHitBlood(Vec3 position, Quat rotation);
  Object* GetLimbs(int part);
  void CreateLimbsAndHitBlood();

  // Whether a whole walk over the navigation mesh leads from `from` to the player.
  bool CaculatePath2Player(Vec3 from) const;

  // Player and camera.
  void OnSceneSplashFadeOut();
  void SetPlayerAndCameraToTarget(Object& target);
  void SetAllEnemyAndPlayerVisiable(bool visible);
  void ShakeMainCamera(CameraShakeType type);
  void ShakeMainCamera(float duration, float range);

  // The HUD.
  void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param = {});
  void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::initializer_list<float> param) {
    SetUIDisplayEvnt(evnt, std::span<const float>(param.begin(), param.size()));
  }
  void SetFillBulletEvnt(UIDisplayEvnt evnt, float percent) { SetUIDisplayEvnt(evnt, {percent}); }

  // Combat and missions.
  void DoKillEnemy(EnemyType type, WeaponType weapon, bool headShot, bool _keyEnemy);
  void DoEnemyDie(WeaponType weaponType);
  void DestructContinousKill(float deltaTime);
  // One more of a counter of the player's record; the guns count their shots and hits here.
  void DoPlayerStatistics(DataCenter::PlayerStatistics evnt);
  void EnablePlayer(bool canControl);
  // Makes the player's figure ready to be seen by other players; built with the developer tools.
  void AddNetworkComponents();
  void DoBulletTime(float duration);
  void DestructBulletTime(float deltaTime);
  void SetEnemyTarget(EnemyTarget* _target, bool force);
  EnemyTarget* CheckTarget(Vec3 position, float attackRadius) const;
  void SetEnemyTargetOnSensor(EnemyTarget* sensor);
  void ReleaseEnemyTargetOnSensor(EnemyTarget* sensor);
  void SetPlayer2Cannon(Cannon& _cannon, Action callback);
  void SetPlayer2CannonAfterPlotAction(Cannon& _cannon);
  void SetCannon2Player(Vec3 pos, Action callback);
  void Bomb2Enemies(float _damage, Vec3 bombPos, float _force, float radius, WeaponType wType,
                    bool containsElite, BreakAble* _self);
  void Bomb2Enemies(float dmg2Normal, float dmg2Elite, float radius, Vec3 bombPos, float _force,
                    WeaponType wType);
  void CheckAllBreakableDrums(Vec3 bombPos, float radius, BreakAble* self);
  void AddBreakAbleDrum(BreakAble& drum) { allBreakAbleDrums.push_back(&drum); }
  void RemoveBreakAbleDrum(BreakAble& drum);
  void DoGameResult(bool win);
  void GameWin();
  void LoseGame();
  bool CheckMissionFail(const Mission& ms) const;
  // After a sniper shot: false while the magazine holds rounds; else it reloads, or loses the level when
  // nothing is left, and answers true.
  bool DoCheckSniperBullet();
  // Whether these sniper hits, in order, would complete the current mission.
  bool SimulateKillEnemy2CheckMission(const std::vector<WeaponHitInfo>& info) const;
  void DoCheckEnemyEnough2Mission();
  void CheckEnemyEscapedOrReachPathEnd();

 private:
  void CreateSceneData();
  void MarkForMiniMap();
  void OnLevelObjectsLoaded();
  // Hands the HUD its level and player, and has the player show its health and gun on it.
  void ConnectGameUI();
  // Every registered enemy, over a copy of the keys, skipping those that left meanwhile.
  void ForEachEnemy(const std::function<void(Enemy&)>& call);
  void Refuse();
  void PrepareEnemyKinds();
  bool Require(bool found, std::string_view part);
  void ManCannon(Cannon& _cannon);
  void SetViewSaturation(float saturation);

  std::string sceneName;
  bool ready = false;
  std::unique_ptr<Player> player;
  EnemyTarget* enemyTarget = nullptr;
  EnemyTarget* defaultTarget = nullptr;
  BaseCameraScript* camera = nullptr;
  std::map<std::string, Enemy*> enemyList;
  std::vector<std::unique_ptr<Enemy>> allEnemies;
  bool startLogic = false;
  ObjectPool hitBloodObjectPool;
  std::array<Ref<AsyncPool>, kEnemyKinds> enemyObjectPool;
  std::array<ObjectPool, 3> limbsPool;
  bool poolsMade = false;
  PlayingState playingState = PlayingState::Changing;
  int enemyID = 0;
  EnemySpawnManager* enemyManager = nullptr;
  SceneLoader* sLoader = nullptr;
  int selectedLevel = 0;
  GamePlotManager* plotManager = nullptr;
  SceneMissions* missions = nullptr;
  IGameUIControl* gameUI = nullptr;
  std::vector<Enemy*> sceneSpawnedEnemy;
  Cannon* cannon = nullptr;
  float continuousKillTime = 0;
  int continousKillNum = 0;
  float bulletTimeDuration = 0;
  GamePlayingMode playingMode = GamePlayingMode::Normal;
  GameControlMode controlMode = GameControlMode::AUTOFIRE;
  PlayerPose pose = PlayerPose::FREE;
  Object* spawnPoint = nullptr;
  MissionPath* missionPath = nullptr;
  std::vector<Vec3> playerMissionPath;
  int playerKill = 0;
  int playerHeadShot = 0;
  std::vector<BreakAble*> allBreakAbleDrums;
};

}  // namespace Kestrune
