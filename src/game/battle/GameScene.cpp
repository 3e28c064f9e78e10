/*
 * Runs a battle level from setup to teardown. `Init` gathers the scene's parts, builds the player
 * and the enemy pools and starts an asynchronous load; its callback initialises the player and
 * camera and raises `startLogic`, before which `DoLogic` does nothing. Enemies are owned by one
 * list until disposal but reached through a registry keyed by name, which they leave when they are
 * unregistered. Play state, playing mode and enemy target are shared: cannon, plot, bullet time
 * and mission code change or read them, and the changes are passed on to player, enemies and HUD.
 */
#include "game/battle/GameScene.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/ImageEffects.h"
#include "engine/scene/Scenes.h"
#include "game/battle/BreakAble.h"
#include "game/battle/Cannon.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/GameApp.h"
#include "game/battle/ScreenFade.h"
#include "game/battle/missions/MissionPath.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/battle/scene/SceneLoader.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFactory.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/AsyncPool.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/LevelEntry.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/EnemyDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {

namespace {
// The position in this table is the enemy kind's number: it indexes the pools and gives both the
// pool's name and its template, so entry 0 leads to "Prefabs/zombies/E_TSHIRT". The order has to
// follow `EnemyType`, or a pool would hand out another kind's body.
constexpr std::string_view kEnemyNames[GameScene::kEnemyKinds] = {
    "E_TSHIRT", "E_FAT1",     "E_FAT2",         "E_MAN1",    "E_MAN2",    "E_WOMAN1",
    "E_WOMAN2", "E_WOMAN3",   "E_WOMAN4",       "E_SPITTER", "E_BUTCHER", "E_BOMBER",
    "E_DESPOT", "E_BOSS_FAT", "E_BOSS_BUTCHER", "E_BOMBER2"};
constexpr float kCannonFade = 1;
// The player's own damage kinds: only their kills count beyond the mission.
constexpr uint32_t kPlayerKills = 0x7546;
// Below this distance from a blast's centre there is no usable direction, and normalising would
// divide by nearly zero.
constexpr float kNearZero = 0.00001f;
// The minimap's markers, one template per kind, made anew for each level.
constexpr std::string_view kMiniMap = "MiniMap/MiniMapSystem";
}  // namespace

// Constructor and destructor are defined here because the class owns enemies through `unique_ptr`,
// whose deletion needs the full `Enemy` type, while the header merely forward-declares it.
GameScene::GameScene() = default;
GameScene::~GameScene() { Dispose(); }

// Hands `found` back unchanged so that `Init` can collect the answers. The message uses
// `sceneName` and `selectedLevel`, so both must be set before the first call.
bool GameScene::Require(bool found, std::string_view part) {
  if (!found) Log::Error("Scene {} cannot run level {}: it has no {}", sceneName, selectedLevel, part);
  return found;
}

void GameScene::Init(const std::string& name) {
  // The active scene's own name wins; the argument stands in when there is none.
  sceneName = Scenes::ActiveName().empty() ? name : Scenes::ActiveName();
  if (UiManager* ui = UiManager::Instance()) ui->SetUIEnable(false);
  // Comes before the checks below, since it fills the pointers they test and the level number they
  // report.
  CreateSceneData();
  // Every missing part is named, not only the first.
  const bool found[] = {Require(sLoader, "SceneLoader"),
                        Require(plotManager, "GamePlotManager on \"GamePlots\""),
                        Require(missions, "SceneMissions"),
                        Require(enemyManager, "EnemySpawnManager"),
                        Require(camera, "TPSSimpleCameraScript"),
                        Require(FindComponent<PlayerSpawnScript>(), "PlayerSpawnScript")};
  if (!std::ranges::all_of(found, std::identity{})) {
    Refuse();
    return;
  }
  spawnPoint = sLoader->GetPlayerSpawnPoint(selectedLevel);
  if (!spawnPoint) {
    Log::Error("Scene {} has no player spawn point for level {}", sceneName, selectedLevel);
    Refuse();
    return;
  }
  // A spawn point without a `PlayerSnipePoint` gives the free pose and normal play. Another pose
  // makes this a sniping level, which later decides the music, the camera and whether enemies are
  // frozen or paused.
  auto* snipe = spawnPoint->Get<PlayerSnipePoint>();
  pose = snipe ? snipe->playerPose : PlayerPose::FREE;
  playingMode = pose != PlayerPose::FREE ? GamePlayingMode::SnipeMode : GamePlayingMode::Normal;

  for (int kind = 0; kind < kEnemyKinds; ++kind) {
    std::string kindName(kEnemyNames[kind]);
    enemyObjectPool[kind] = &AsyncPool::Init(kindName, "Prefabs/zombies/" + kindName);
  }
  // Needs the pools made just above, because it skips a kind that has none.
  PrepareEnemyKinds();
  Player::Prepare(DataCenter::PlayerDataManager::GetRole());
  player = std::make_unique<Player>();
  defaultTarget = player.get();
  enemyList.clear();
  enemyID = 0;
  ready = true;
  // Settled after both refusals are behind, since `Refuse` refunds the level's entry.
  LevelEntry::Settle();
  // The rest of the setup waits in the callback, which holds `this`, so the scene has to outlive
  // the load.
  sLoader->LoadSceneObjects(
      selectedLevel, [this] { OnLevelObjectsLoaded(); }, false);
}

// A level the scene cannot run takes the player back to the lobby with a word why, and gives the touches it
// took at the start back, rather than leaving a black screen that answers nothing. What starting it cost
// comes back too.
void GameScene::Refuse() {
  if (const auto* selected = DataCenter::CheckpointDataManager::SelectCheckpoint())
    LevelEntry::Refund(selected->ID);
  // Lifted before the UI is looked up, so the screen clears even when there is no `UiManager`.
  ScreenFade::Uncover();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->SetUIEnable(true);
  ui->CanBack = true;
  ui->RemovePage(PageName::InGamePage);
  ui->ShowTopBar(true);
  ui->ShowLoadingPage("UI", PageName::MainPage);
  ui->ShowMessage(GlobalData::GetText("LEVEL_NOT_READY"), 3);
}

// The kinds that the level's spawners name are read while it loads, living and fallen, so that neither the
// frame the level starts in nor the first kill of a kind waits for a template's models and sounds. A random
// spawn code names no kind ahead, and its kinds are read when first drawn.
void GameScene::PrepareEnemyKinds() {
  // One flag per kind, so a kind named by several spawners is still prepared once.
  std::array<bool, kEnemyKinds> named{};
  const auto name = [&](const BaseEnemySpawnData& entry) {
    // The check keeps random spawn codes from being used as an index into the array.
    if (IsConcreteKind(entry.type)) named[static_cast<size_t>(entry.type)] = true;
  };
  // The spawners found are filtered by `CanUse`, so those not meant for the selected level add
  // nothing to its loading.
  for (auto* spawner : FindComponents<AutoEnemySpawnTrigger>())
    if (spawner->CanUse(selectedLevel)) std::ranges::for_each(spawner->allEnemyInfos, name);
  for (auto* spawner : FindComponents<WaveEnemySpawnTrigger>())
    if (spawner->CanUse(selectedLevel)) std::ranges::for_each(spawner->infos, name);
  for (auto* spawner : FindComponents<SceneEnemySpawnTrigger>())
    if (spawner->CanUse(selectedLevel)) std::ranges::for_each(spawner->infos, name);
  for (int kind = 0; kind < kEnemyKinds; ++kind) {
    if (!named[kind] || !enemyObjectPool[kind]) continue;
    if (TemplateExists(enemyObjectPool[kind]->prefabPath)) enemyObjectPool[kind]->Prepare();
    // The fallen body is prepared even when the living template is missing, as the two are
    // separate templates.
    EnemyFactory::GetInstance().PrepareDeadBody(static_cast<EnemyType>(kind));
  }
}

// Looks the scene's parts up and leaves a pointer null where one is missing; `Init` decides
// afterwards which absences stop the level. The mission path and the minimap are optional and are
// skipped without a message when they have no template.
void GameScene::CreateSceneData() {
  using namespace DataCenter;
  if (GlobalData* global = GlobalData::Instance())
    controlMode = static_cast<GameControlMode>(global->ShootingMode());
  if (TemplateExists("MissionItems/MissionPathManager")) {
    missionPath = Instantiate("MissionItems/MissionPathManager").Get<MissionPath>();
  }
  if (TemplateExists(kMiniMap)) Instantiate(kMiniMap);
  sLoader = FindComponent<SceneLoader>();
  if (Object* plots = FindObject("GamePlots")) plotManager = plots->Get<GamePlotManager>();
  missions = FindComponent<SceneMissions>();
  enemyManager = FindComponent<EnemySpawnManager>();
  camera = FindComponent<TPSSimpleCameraScript>();

  CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
  // With no level chosen, or the placeholder ID -1, the level is looked up from the scene's own
  // index. The row found is stored as the selection too, so that later readers of
  // `SelectCheckpoint` see the same level as this class.
  if ((!selected || selected->ID == -1) && sLoader) {
    if (CheckpointData* byScene = CheckpointDataManager::GetCheckPointDataBySceneID(sLoader->curLevelIndex)) {
      CheckpointDataManager::SelectCheckpoint(byScene);
      selected = byScene;
    }
    Log::Warning("Selected level not detected, not entering game from UI");
  }
  // Falls back from the checkpoint's scene to the loader's index and then to 0. A selection with
  // SceneID -1 in a scene whose index is 4 runs level 4.
  selectedLevel =
      selected && selected->SceneID >= 0 ? selected->SceneID : (sLoader ? sLoader->curLevelIndex : 0);
  if (selected) {
    int dataId = selected->DataID;
    CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
    // Finds the enemy data of a checkpoint some steps behind the player's current one, never below
    // ID 1. With current ID 12, `offset(2)` reads row 10; with current ID 2 it would reach 0 and
    // is held at 1. A missing row falls back to the selected level's own data.
    auto offset = [&](int back) {
      int id = std::max(1, (current ? current->ID : 1) - back);
      CheckpointData* row = CheckpointDataManager::GetCheckpointData(id);
      return row ? row->DataID : dataId;
    };
    // Sets which row the enemies' strength comes from. Gold levels use the checkpoint one behind
    // the current one, the mainline, boss, snipe and weapon types use their own row, and types not
    // listed here go two behind. This has to be settled before enemies read their data.
    switch (selected->Type) {
      case CheckpointType::GOLD: EnemyDataManager::dataID() = offset(1); break;
      case CheckpointType::MAINLINE:
      case CheckpointType::BOSS:
      case CheckpointType::SNIPE:
      case CheckpointType::WEAPON:
      case CheckpointType::MAINLINE_SNIPE: EnemyDataManager::dataID() = dataId; break;
      case CheckpointType::None:
      case CheckpointType::ENDLESS:
      case CheckpointType::RACING: EnemyDataManager::InitEnemyDataByMaxLevel(); break;
      default: EnemyDataManager::dataID() = offset(2); break;
    }
  }
  reviveCount = 0;
  // The HUD may have been made before this level existed, and then it could not bind itself to it.
  if (UiManager* ui = UiManager::Instance()) {
    // A page that is not an `IGameUIControl` leaves the HUD unbound. Binding at this point stores
    // the pointer; the actual connection waits for `startLogic`.
    if (auto* hud = dynamic_cast<IGameUIControl*>(&ui->ShowPage(PageName::InGamePage))) SetGameUI(hud);
  }
  if (gameUI) gameUI->SetGameControlMode(controlMode);
}

// Second half of the setup, run when the loader is done. The player goes first, because the
// mission path needs its transform and the HUD shows its state. `playingState` is not changed
// here.
void GameScene::OnLevelObjectsLoaded() {
  player->Init(DataCenter::PlayerDataManager::GetRole(), pose, spawnPoint);
  // The spawn point is passed for a sniping pose alone; null tells the camera that the player is
  // free.
  if (camera) camera->Init(pose != PlayerPose::FREE ? spawnPoint : nullptr);
  if (missionPath && player->GetTransform()) missionPath->Init(*player->GetTransform());
  if (pose != PlayerPose::FREE && camera) camera->SetFollowSnipe(spawnPoint);
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->PlayMusic(playingMode == GamePlayingMode::SnipeMode ? audio->SnipeBG : audio->GameBgm);
  }
  // Raised before connecting, so that a HUD arriving later through `SetGameUI` connects itself.
  startLogic = true;
  ConnectGameUI();
}

void GameScene::SetGameUI(IGameUIControl* ui) {
  gameUI = ui;
  if (startLogic) ConnectGameUI();
}

// Reached from both sides, by the load finishing and by a HUD arriving, and returns quietly while
// either the HUD or the player is missing. It may run again for a new HUD.
void GameScene::ConnectGameUI() {
  if (!gameUI || !player) return;
  gameUI->SetGameControlMode(controlMode);
  gameUI->SetInstantiatedInterface(*this, player.get());
  if (playingMode == GamePlayingMode::SnipeMode) gameUI->SetUIDisplayMode(GamePlayingMode::SnipeMode);
  // Last, since the HUD must know its player before the player writes to it.
  player->ShowOnUI();
}

// The kill streak's window closes a while after the last counted kill, and the next kill starts a new streak.
void GameScene::DestructContinousKill(float deltaTime) {
  if (continuousKillTime <= 0) return;
  continuousKillTime -= deltaTime;
  if (continuousKillTime <= 0) continousKillNum = 0;
}

// Takes the player's moving, turning and shooting away, or gives them back. Without control the figure stands
// still rather than walking on the last stick it was given.
void GameScene::EnablePlayer(bool canControl) {
  if (!player) return;
  // A player without an input controller skips the switches but is still brought to a standstill
  // below.
  if (InputController* input = player->GetInputController()) {
    input->EnableMoveInput = canControl;
    input->EnableShootingInput = canControl;
    input->EnableTurningAround = canControl;
  }
  if (!canControl) player->SetPlayerAnimatorParameter(false, false, false);
}

// One frame of the level, in a fixed order: the player, spawners and cannon act before the
// enemies, and the missions judge the frame after all of them.
void GameScene::DoLogic(float deltaTime) {
  if (!startLogic) return;
  // The player is used without a null check: `startLogic` rises after `Init` has made it, and
  // `Dispose` clears both. A new way of setting the flag has to keep that rule.
  player->DoLogic(deltaTime);
  if (enemyManager) enemyManager->DoLogic(deltaTime);
  if (cannon) cannon->DoLogic(deltaTime);
  ForEachEnemy([deltaTime](Enemy& enemy) { enemy.DoLogic(deltaTime); });
  // The pools are touched once `CreateLimbsAndHitBlood` has completed; until then they may be only
  // partly set up.
  if (poolsMade) hitBloodObjectPool.AutoDestruct();
  // The streak's clock checks no play state, whereas the bullet time's below stands still outside
  // `GamePlaying`.
  DestructContinousKill(deltaTime);
  DestructBulletTime(deltaTime);
  if (poolsMade) {
    for (ObjectPool& pool : limbsPool) pool.AutoDestruct();
  }
  if (missions) missions->DoLogic(deltaTime);
  MarkForMiniMap();
}

// May run twice, once when called directly and again from the destructor, so each step has to
// tolerate what is already empty.
void GameScene::Dispose() {
  // The name registry is emptied before the enemies it points to are destroyed, so a lookup by
  // name during their destruction finds nothing.
  enemyList.clear();
  allEnemies.clear();
  sceneSpawnedEnemy.clear();
  allBreakAbleDrums.clear();
  for (Ref<AsyncPool>& pool : enemyObjectPool) {
    if (pool) pool->Owner().Destroy();
    // Cleared after the pool's object is destroyed, so a second call passes over it.
    pool = {};
  }
  player.reset();
  startLogic = false;
  // A slow-motion plot cut short must not slow the menus or the next level.
  Time::SetScale(1);
}

// Stores the state first, so that actors told to pause or resume already read the new one. The two
// wins and losses, pause and plot halt everyone; `GamePlaying` sets them going; the remaining
// states are merely recorded.
void GameScene::SetPlayingState(PlayingState state) {
  playingState = state;
  bool sniping = playingMode == GamePlayingMode::SnipeMode;
  switch (state) {
    case PlayingState::GameWin:
    case PlayingState::GameLose:
    case PlayingState::GamePause:
    case PlayingState::GamePlot:
      // Sniping levels freeze their enemies where others pause them, and the resume below makes
      // the same choice from `playingMode`. The mode must therefore not enter or leave `SnipeMode`
      // between a halt and its resume, or frozen enemies would get `Resume` instead of `UnFreeze`.
      sniping ? FreezeAllEnemies() : StopAllEnemy();
      if (player) player->Pause();
      // The override target alone needs this, because the default target is the player, paused
      // just above.
      if (enemyTarget) enemyTarget->DoPause();
      break;
    case PlayingState::GamePlaying:
      sniping ? UnFreezeAllEnemies() : ResumeAllEnemy();
      if (player) player->Resume();
      if (enemyTarget) enemyTarget->DoResume();
      break;
    default: break;
  }
}

void GameScene::SetControlMode(GameControlMode mode) {
  controlMode = mode;
  if (gameUI) gameUI->SetGameControlMode(mode);
}

float GameScene::FightPowerRatio() const {
  // The player's best gun over the strength the checkpoint asks for; a checkpoint asking none is met.
  const DataCenter::CheckpointData* selected = DataCenter::CheckpointDataManager::SelectCheckpoint();
  if (!player || !selected || selected->RequireFighting <= 0) return 1;
  // A best gun of 300 against a required 400 gives 0.75, and below 1 means the player is under the
  // level's demand. The early return also keeps a requirement of zero from becoming a divisor.
  return player->MaxWeaponFightPower / static_cast<float>(selected->RequireFighting);
}

Object* GameScene::PlayerObject() const { return player ? player->GetTransform() : nullptr; }

void GameScene::HitPlayer(float damage, bool isCritical, AttackType type) {
  if (player) player->OnHit(damage, isCritical, type);
}

Object* GameScene::LevelCamera() const { return camera ? &camera->Owner() : nullptr; }

void GameScene::DoDropItem(EnemyProbability probability, Vec3 position) {
  DataCenter::CheckpointData* selected = DataCenter::CheckpointDataManager::SelectCheckpoint();
  if (DropItemManager* drops = DropItemManager::Instance())
    drops->DoDropItem(probability, position, selected ? selected->Type : DataCenter::CheckpointType::None);
}

bool GameScene::GetGamePlotState() { return plotManager && plotManager->isPlot(); }

void GameScene::DoControlCannonShoot(bool isShooting) {
  if (cannon) cannon->SetShootState(isShooting);
}

// Gives the walk from the player to the mission's target, or null when the player is missing or
// hidden or no path exists. The pointer leads to a member that the next successful call
// overwrites, so a caller should read it at once rather than keep it.
const std::vector<Vec3>* GameScene::GetPlayerMissionPath() {
  if (!player || !player->IsVisible() || !missions) return nullptr;
  NavMeshAgent* agent = player->Nav();
  if (!agent) return nullptr;
  NavMeshPath path = agent->CalculatePath(missions->GetMissionTarget());
  // A partial path still leads the player as near as the floor goes.
  if (path.status == PathStatus::Invalid) return nullptr;
  playerMissionPath = std::move(path.corners);
  return &playerMissionPath;
}

// Play resumes first, so that player, missions and override target are revived in a running level.
// `reviveCount` is not raised here.
void GameScene::Revive() {
  SetPlayingState(PlayingState::GamePlaying);
  if (defaultTarget) defaultTarget->DoRevive();
  if (missions) missions->Revive();
  if (enemyTarget) enemyTarget->DoRevive();
}

// The reference stays good while the list grows, since the vector moves its pointers and not the
// enemies.
Enemy& GameScene::KeepEnemy(std::unique_ptr<Enemy> enemy) {
  return *allEnemies.emplace_back(std::move(enemy));
}

// Names are the keys, so they have to be unique: a second enemy of the same name would take the
// first one's place in the registry, and the first would no longer be updated.
void GameScene::RegisterEnemy(Enemy& enemy) { enemyList[enemy.Name()] = &enemy; }

// Takes the enemy out of both lists, which keeps the spawned count right, being the registered
// count minus the scene's own: 10 registered with 4 from the scene leaves 6. The object itself
// lives on in `allEnemies`.
void GameScene::UnregisterEnemy(Enemy& enemy) {
  enemyList.erase(enemy.Name());
  std::erase(sceneSpawnedEnemy, &enemy);
}

Enemy* GameScene::GetEnemyByID(const std::string& name) const {
  auto found = enemyList.find(name);
  return found == enemyList.end() ? nullptr : found->second;
}

// Random spawn codes and other values outside the table give null, so the caller must settle on a
// concrete kind before asking.
AsyncPool* GameScene::GetEnemyPool(EnemyType type) const {
  int index = static_cast<int>(type);
  return index >= 0 && index < kEnemyKinds ? enemyObjectPool[index].Get() : nullptr;
}

void GameScene::CreateSceneSpawnedEnemy(Enemy& enemy) { sceneSpawnedEnemy.push_back(&enemy); }

// Has to come before `UnregisterEnemy`, which already drops the enemy from this list; the other
// way round, the search fails and logs an error.
void GameScene::DeleteSceneSpawnedEnemy(Enemy& enemy) {
  auto found = std::find(sceneSpawnedEnemy.begin(), sceneSpawnedEnemy.end(), &enemy);
  if (found == sceneSpawnedEnemy.end()) {
    Log::Error("{}is not in sceneSpawnedList", enemy.Name());
    return;
  }
  sceneSpawnedEnemy.erase(found);
}

// The call may kill or unregister enemies, which would break a direct walk over the map, so names
// are copied and each is looked up afresh. An enemy registered during the walk waits for the next
// one.
void GameScene::ForEachEnemy(const std::function<void(Enemy&)>& call) {
  std::vector<std::string> keys;
  keys.reserve(enemyList.size());
  for (const auto& [name, enemy] : enemyList) keys.push_back(name);
  for (const std::string& key : keys) {
    if (Enemy* enemy = GetEnemyByID(key)) call(*enemy);
  }
}

void GameScene::RemoveAllEnemiesInSceneWithCallback() {
  ForEachEnemy([](Enemy& enemy) { enemy.RemoveImmediatelyWithCallBack(); });
}

void GameScene::RemoveAllEnemySpawnCurrentlyTriggered() {
  if (enemyManager) enemyManager->RemoveAllEnemySpawnInScene();
}

void GameScene::StopAllEnemy() {
  ForEachEnemy([](Enemy& enemy) { enemy.Pause(); });
}
void GameScene::ResumeAllEnemy() {
  ForEachEnemy([](Enemy& enemy) { enemy.Resume(); });
}
void GameScene::FreezeAllEnemies() {
  ForEachEnemy([](Enemy& enemy) { enemy.Freeze(); });
}
void GameScene::UnFreezeAllEnemies() {
  ForEachEnemy([](Enemy& enemy) { enemy.UnFreeze(); });
}

Object* GameScene::ShowHitBlood(Vec3 position, Quat rotation) {
  if (!poolsMade) return nullptr;
  Object* blood = hitBloodObjectPool.ShowObject(position, rotation);
  if (!blood) return nullptr;
  // Set at each showing because copies are reused: one last shown in bullet time would otherwise
  // keep its half speed.
  if (auto* particles = blood->GetInChildren<ParticleSystem>(Search::IncludeInactive))
    particles->playbackSpeed = IsInBulletTime() ? kBulletTimeBloodSpeed : 1;
  else
    Log::Error("{}", blood->Name());
  return blood;
}

// Part 0 is the head, 1 the arm and 2 the leg, in the order in which `CreateLimbsAndHitBlood`
// fills the pools. The piece is made at the origin without rotation.
Object* GameScene::GetLimbs(int part) {
  if (!poolsMade || part < 0 || part >= static_cast<int>(limbsPool.size())) return nullptr;
  return &limbsPool[part].CreateObject(Vec3{0}, Quat{1, 0, 0, 0});
}

void GameScene::CreateLimbsAndHitBlood() {
  // A level whose limb templates are missing runs on without severed limbs or hit blood.
  constexpr std::string_view kLimbs[] = {"limbsHead", "limbsArm", "limbsLeg"};
  constexpr std::string_view kLimbTemplates[] = {"Prefabs/Limbs/Head", "Prefabs/Limbs/Arm",
                                                 "Prefabs/Limbs/Leg"};
  constexpr int kLimbCopies = 3, kBloodCopies = 10;
  constexpr float kLimbLife = 3, kBloodLife = 1.5f;
  for (int i = 0; i < 3; ++i) {
    if (!TemplateExists(kLimbTemplates[i])) return;
    limbsPool[i].Init(std::string(kLimbs[i]), LoadTemplate(kLimbTemplates[i]), kLimbCopies, kLimbLife);
  }
  ResourceConfigScript* effects = ResourceConfigScript::Instance();
  if (!effects) return;
  hitBloodObjectPool.Init("HitBlood", effects->hitBlood(), kBloodCopies, kBloodLife);
  // Raised at the very end, so a missing template or effects script leaves both limbs and blood
  // switched off, even if some limb pools were already filled.
  poolsMade = true;
}

bool GameScene::CaculatePath2Player(Vec3 from) const {
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return false;
  // A partial path counts as no path here, unlike in `GetPlayerMissionPath`, where it is still
  // useful as a guide.
  return Navigation::CalculatePath(from, body->Position()).status == PathStatus::Complete;
}

void GameScene::OnSceneSplashFadeOut() {
  if (player) player->DoSnipeCameraAction();
}

// The camera turns to the target, the player is moved there, and the camera's position is reset
// last, once the player stands in the new place.
void GameScene::SetPlayerAndCameraToTarget(Object& target) {
  if (camera) camera->SetCameraRotation(&target);
  if (player) player->WrapToPosition(target.Position(), target.Rotation());
  if (camera) camera->ResetCameraPosition();
}

void GameScene::SetAllEnemyAndPlayerVisiable(bool visible) {
  if (player) player->SetVisible(visible);
  ForEachEnemy([visible](Enemy& enemy) { enemy.SetVisible(visible); });
}

void GameScene::ShakeMainCamera(CameraShakeType type) {
  if (camera) camera->Shake(type);
}

void GameScene::ShakeMainCamera(float duration, float range) {
  if (camera && duration != 0 && range != 0) camera->Shake(duration, range);
}

// Without a HUD the event is dropped. The values are borrowed, often from a temporary list in the
// call, so the HUD must copy what it wants to keep.
void GameScene::SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) {
  if (gameUI) gameUI->SetUIDisplayEvnt(evnt, param);
}

// Reports a kill to the missions whatever caused it, and then counts it for streak, statistics,
// daily missions and achievements if the weapon is one of the player's.
void GameScene::DoKillEnemy(EnemyType type, WeaponType weapon, bool headShot, bool _keyEnemy) {
  if (missions) missions->DoKillEnemy(headShot, _keyEnemy);
  int kind = static_cast<int>(weapon);
  // Bit n of the mask stands for the weapon numbered n. For 6 the shifted mask is 0x1D5, which is
  // odd, so the kill counts; for 3 it is 0xEA8, which is even, and the method ends. The range
  // check keeps the shift valid for negative or large values.
  if (kind < 0 || kind > 14 || !((kPlayerKills >> kind) & 1u)) return;
  ++playerKill;
  DoEnemyDie(weapon);
  using DataCenter::AchievementDataManager, DataCenter::AchievementType, DataCenter::DailyMissionSystem,
      DataCenter::DailyMissionType, DataCenter::PlayerDataManager, DataCenter::PlayerStatistics;
  DailyMissionSystem::SetDailyMission(DailyMissionType::KILL_ZOMBIE, 1);
  AchievementDataManager::SetAchievementValue(AchievementType::KILL_ENEMY, 1);
  PlayerDataManager::SetStatisticsDatas(PlayerStatistics::KillZombieCounts, 1);
  // The elites count on their own as well; the bosses do not.
  const auto elite = [&](AchievementType kind) {
    DailyMissionSystem::SetDailyMission(DailyMissionType::KILL_ELITE, 1);
    AchievementDataManager::SetAchievementValue(kind, 1);
  };
  if (type == EnemyType::E_SPITTER) elite(AchievementType::KILL_INFERNALMOBS_SPITTER);
  if (type == EnemyType::E_BUTCHER) elite(AchievementType::KILL_INFERNALMOBS_BUTCHER);
  if (type == EnemyType::E_BOMBER) elite(AchievementType::KILL_INFERNALMOBS_BOMBER);
  if (headShot) {
    DailyMissionSystem::SetDailyMission(DailyMissionType::HEAD_SHOOT, 1);
    AchievementDataManager::SetAchievementValue(AchievementType::HEADSHOT, 1);
    PlayerDataManager::SetStatisticsDatas(PlayerStatistics::ShootHeadTimes, 1);
    ++playerHeadShot;
  }
  if (weapon == WeaponType::AssaultRifle)
    AchievementDataManager::SetAchievementValue(AchievementType::MACHINEGUN_KILL, 1);
  if (weapon == WeaponType::ShotGun)
    AchievementDataManager::SetAchievementValue(AchievementType::SHOTGUN_KILL, 1);
  if (weapon == WeaponType::HandGun)
    AchievementDataManager::SetAchievementValue(AchievementType::PISTOL_KILL, 1);
}

void GameScene::DoPlayerStatistics(DataCenter::PlayerStatistics evnt) {
  DataCenter::PlayerDataManager::SetStatisticsDatas(evnt, 1);
}

void GameScene::DoEnemyDie(WeaponType /*weaponType*/) {
  // The window is restarted, not lengthened. With 1.5 seconds, kills 1 second apart keep one
  // streak going, while a kill 2 seconds after the last begins again at 1.
  continuousKillTime = kKillStreakWindow;
  ++continousKillNum;
  SetUIDisplayEvnt(UIDisplayEvnt::CONTINOUS_KILL, {float(continousKillNum)});
}

// A call during bullet time replaces the time left instead of adding to it. The duration is set
// first, so enemies told to slow down already find `IsInBulletTime` true.
void GameScene::DoBulletTime(float duration) {
  bulletTimeDuration = duration;
  SetViewSaturation(kBulletTimeSaturation);
  ForEachEnemy([](Enemy& enemy) { enemy.DoChange2BulletTime(true); });
}

void GameScene::DestructBulletTime(float deltaTime) {
  if (playingState != PlayingState::GamePlaying || bulletTimeDuration <= 0) return;
  bulletTimeDuration -= deltaTime;
  // The undoing below happens once, on the frame that crosses zero: with 0.01 left and a step of
  // 0.016 it runs now, and the next frame returns at the top.
  if (bulletTimeDuration > 0) return;
  ForEachEnemy([](Enemy& enemy) { enemy.DoChange2BulletTime(false); });
  if (player) player->StopAudio("Adrenaline_loop");
  SetViewSaturation(1);
}

void GameScene::SetViewSaturation(float saturation) {
  if (SaturationEffect* colour = camera ? camera->ColorCurves() : nullptr) colour->saturation = saturation;
}

// Null lifts the override and sends the registered enemies back to the player. The choice is
// stored as well, so that `CheckTarget` and the pause code follow it.
void GameScene::SetEnemyTarget(EnemyTarget* _target, bool /*force*/) {
  enemyTarget = _target;
  EnemyTarget* chosen = enemyTarget ? enemyTarget : defaultTarget;
  // Walks the registry directly, so `SetTarget` must not register or remove enemies; the same
  // holds for the two sensor methods below.
  for (auto& [name, enemy] : enemyList) {
    if (!enemy) continue;
    enemy->SetTarget(chosen);
  }
}

// While an override stands, the player is still chosen if visible and strictly inside the attack
// radius. With radius 3, a player 2.5 away is the target, and one exactly 3 away leaves the
// override in place.
EnemyTarget* GameScene::CheckTarget(Vec3 position, float attackRadius) const {
  if (!enemyTarget) return defaultTarget;
  if (player && player->IsVisible() &&
      glm::distance(player->GetTransform()->Position(), position) < attackRadius) {
    return defaultTarget;
  }
  return enemyTarget;
}

void GameScene::SetEnemyTargetOnSensor(EnemyTarget* sensor) {
  for (auto& [name, enemy] : enemyList) {
    if (enemy) enemy->SetTargetOnSensor(sensor);
  }
}

void GameScene::ReleaseEnemyTargetOnSensor(EnemyTarget* sensor) {
  for (auto& [name, enemy] : enemyList) {
    if (enemy) enemy->ReleaseSensorTarget(sensor ? sensor->GetTransform() : nullptr);
  }
}

// The switch itself, without pause or fade, shared by the faded entry and the one after a plot.
// The player's figure is hidden, and the cannon's bound character becomes what enemies attack.
void GameScene::ManCannon(Cannon& _cannon) {
  cannon = &_cannon;
  // The character at the cannon is bound before anything can read the override target.
  if (camera) camera->SetFollowCannon(&_cannon.Owner());
  if (player) {
    player->SetState(Player::CANNON_STATE);
    player->SetVisible(false);
  }
  playingMode = GamePlayingMode::Cannon;
  if (gameUI) gameUI->SetUIDisplayMode(GamePlayingMode::Cannon);
  SetEnemyTarget(_cannon.bindNPC, false);
  // The camera is put at the anchor's position and direction outright, so the view begins behind
  // the cannon without travelling there.
  if (camera && _cannon.cameraAnchor) {
    camera->Owner().SetPose(_cannon.GetCameraAnchorPos_BeforeShake(),
                            LookRotation(_cannon.cameraAnchor->Forward(), kUp));
  }
}

// Pauses, fades to black, swaps player for cannon unseen, and fades back. The callback runs before
// play resumes, so what it sets up is in place when the enemies move again.
void GameScene::SetPlayer2Cannon(Cannon& _cannon, Action callback) {
  SetPlayingState(PlayingState::GamePause);
  // Held as a reference that can be tested, because the cannon may be gone by the time the screen
  // is black. Then the switch is skipped, but the fade back and the resume still happen.
  Ref<Cannon> target = &_cannon;
  // The lambda is `mutable` so that it can move the callback on into the second fade.
  ScreenFade::ToBlack(*sLoader, kCannonFade, [this, target, callback = std::move(callback)]() mutable {
    if (target) ManCannon(*target);
    ScreenFade::FromBlack(*sLoader, kCannonFade, [this, callback = std::move(callback)] {
      if (callback) callback();
      SetPlayingState(PlayingState::GamePlaying);
    });
  });
}

void GameScene::SetPlayer2CannonAfterPlotAction(Cannon& _cannon) { ManCannon(_cannon); }

// Mirrors `SetPlayer2Cannon`: under the black screen the camera follows the player again, the
// figure is placed and shown, the cannon is let go, and enemies return to their default target.
void GameScene::SetCannon2Player(Vec3 pos, Action callback) {
  SetPlayingState(PlayingState::GamePause);
  ScreenFade::ToBlack(*sLoader, kCannonFade, [this, pos, callback = std::move(callback)]() mutable {
    if (camera) camera->SetFollowPlayer();
    if (player) {
      player->SetState(Player::IDLE_STATE);
      player->SetPlayerPosition(pos);
      player->SetVisible(true);
    }
    cannon = nullptr;
    playingMode = GamePlayingMode::Normal;
    if (gameUI) gameUI->SetUIDisplayMode(GamePlayingMode::Normal);
    SetEnemyTarget(nullptr, false);
    ScreenFade::FromBlack(*sLoader, kCannonFade, [this, callback = std::move(callback)] {
      if (callback) callback();
      SetPlayingState(PlayingState::GamePlaying);
    });
  });
}

// A blast of fixed damage, the same anywhere within the radius, edge included. Elites and bosses
// are spared unless `containsElite` is set. It also sets off drums and shakes the camera, which
// the other overload does not.
void GameScene::Bomb2Enemies(float _damage, Vec3 bombPos, float _force, float radius, WeaponType wType,
                             bool containsElite, BreakAble* _self) {
  ForEachEnemy([&](Enemy& enemy) {
    if (glm::distance(enemy.Position(), bombPos) > radius) return;
    if (!containsElite && IsEliteOrBoss(enemy.GetEnemyType())) return;
    Vec3 away = enemy.Position() - bombPos;
    // An enemy at the very centre gets no push direction, since there is none to compute, but
    // still takes the damage.
    Vec3 dir = glm::length(away) < kNearZero ? Vec3{0} : glm::normalize(away);
    enemy.OnHit(DamageProperty(_damage, _force, dir, false), wType, bombPos, Bone::MiddleSpine);
  });
  // The drum that caused the blast is passed along so that it does not set itself off again.
  CheckAllBreakableDrums(bombPos, radius, _self);
  ShakeMainCamera(CameraShakeType::DRASTIC);
}

// Damage here is a share of each enemy's full health: with 200 at most and a share of 0.5, an
// enemy takes 100, however hurt it already is. Elites and bosses have their own share.
void GameScene::Bomb2Enemies(float dmg2Normal, float dmg2Elite, float radius, Vec3 bombPos, float _force,
                             WeaponType wType) {
  ForEachEnemy([&](Enemy& enemy) {
    if (glm::distance(enemy.Position(), bombPos) > radius) return;
    Vec3 away = enemy.Position() - bombPos;
    Vec3 dir = glm::length(away) < kNearZero ? Vec3{0} : glm::normalize(away);
    float share = IsEliteOrBoss(enemy.GetEnemyType()) ? dmg2Elite : dmg2Normal;
    enemy.OnHit(DamageProperty(enemy.MaxHp() * share, _force, dir, false), wType, bombPos, Bone::MiddleSpine);
  });
}

void GameScene::CheckAllBreakableDrums(Vec3 bombPos, float radius, BreakAble* self) {
  // Drums chain and take themselves off the list as they blow, so walk a copy and skip those gone.
  std::vector<BreakAble*> snapshot = allBreakAbleDrums;
  for (BreakAble* drum : snapshot) {
    if (drum == self) continue;
    // Pointers are compared with the live list before any use, so a drum that has left it during
    // the chain is not touched.
    if (std::find(allBreakAbleDrums.begin(), allBreakAbleDrums.end(), drum) == allBreakAbleDrums.end())
      continue;
    Object* body = drum->GetTransform();
    if (!body) continue;
    Vec3 offset = body->Position() - bombPos;
    // Squares are compared to spare a root. An offset of (3, 0, 4) gives 25, which is not above 25
    // for radius 5, so a drum on the edge is hit.
    if (glm::dot(offset, offset) > radius * radius) continue;
    // Infinite damage breaks a drum whatever health it has left.
    drum->OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::NoGun, Vec3{0},
                Bone::None);
  }
}

void GameScene::RemoveBreakAbleDrum(BreakAble& drum) { std::erase(allBreakAbleDrums, &drum); }

void GameScene::DoGameResult(bool win) {
  if (win) {
    GameWin();
  } else {
    LoseGame();
  }
}

void GameScene::GameWin() { SetPlayingState(PlayingState::GameWin); }

void GameScene::LoseGame() {
  SetPlayingState(PlayingState::GameLose);
  if (gameUI) gameUI->GameFalied();
}

// Tells whether the enemies left can no longer fill the mission, counting those alive and those
// the spawners have yet to create. With 10 wanted and 6 done, 4 are needed; 2 alive and 1 to come
// make 3, so it has failed. A key-enemy mission counts key enemies alone.
bool GameScene::CheckMissionFail(const Mission& ms) const {
  int need = ms.targetAmount - ms.curAmount;
  int notCreated = enemyManager ? enemyManager->GetEnemyNotCreated(ms.needKeyEnemy) : 0;
  int alive = 0;
  for (const auto& [name, enemy] : enemyList) {
    if (enemy && (!ms.needKeyEnemy || enemy->KeyEnemy())) ++alive;
  }
  return alive + notCreated < need;
}

bool GameScene::DoCheckSniperBullet() {
  Weapon* gun = player ? player->GetWeapon() : nullptr;
  if (!gun || gun->BulletCount() != 0) return false;
  if (gun->MaxGunLoad() <= 0) {
    LoseGame();
  } else {
    player->DoReload();
  }
  return true;
}

bool GameScene::SimulateKillEnemy2CheckMission(const std::vector<WeaponHitInfo>& info) const {
  if (!missions || !missions->CurMission()) return false;
  // A local copy, so that trying the hits out leaves the mission's real count alone.
  int counter = missions->CurMission()->curAmount;
  for (const WeaponHitInfo& hit : info) {
    // The first hit without an enemy ends the check; hits after it are not considered.
    if (!hit.enemy) break;
    // Survivors do not count: with 50 health, a hit of 50 is a kill and one of 30 is not.
    if (hit.enemy->HP() - hit.damage > 0) continue;
    if (missions->SimulateKillEnemy(hit.hitBone == Bone::Head, hit.enemy->KeyEnemy(), counter)) return true;
  }
  return false;
}

// Ends the level as lost once a kill mission has become impossible. Other mission types do not
// depend on how many enemies are left.
void GameScene::DoCheckEnemyEnough2Mission() {
  Mission* current = missions ? missions->CurMission() : nullptr;
  if (current && current->mType == EMission::KILL_ENEMY && CheckMissionFail(*current)) LoseGame();
}

void GameScene::CheckEnemyEscapedOrReachPathEnd() {
  // Limited to running sniper levels, so an enemy that leaves after a win or during a pause cannot
  // turn the result into a loss.
  if (playingState != PlayingState::GamePlaying || playingMode != GamePlayingMode::SnipeMode) return;
  DoCheckEnemyEnough2Mission();
}

}  // namespace Kestrune
