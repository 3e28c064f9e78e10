/*
 * Turns trigger volumes and level activation into live enemies, from spawners of three sorts.
 * Automatic spawners and waves hand themselves to the spawn manager when a volume is touched, and
 * the manager then ticks the waves and the front automatic spawner while the level plays, sharing
 * one live count and one cap between them. Scene groups bypass the manager and ask for their
 * members in one go. All three end in the same creation call, which asks a pool for a body and
 * finishes the enemy in a callback that may run frames later. A wave must therefore have been
 * activated for its level before it is triggered, because activation is where it gets its manager.
 */
#include "game/enemies/EnemySpawns.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/NormalEnemy.h"
#include "game/enemies/bosses/Bosses.h"
#include "game/enemies/kinds/EliteKinds.h"
#include "game/foundation/AsyncPool.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {

REGISTER_COMPONENT(EnemySpawnCollider);
REGISTER_COMPONENT(SceneEnemySpawnPoints);
REGISTER_COMPONENT(BaseEnemySpawn);
REGISTER_COMPONENT(EnemySpawnManager);
REGISTER_COMPONENT(AutoEnemySpawnTrigger);
REGISTER_COMPONENT(WaveEnemySpawnTrigger);
REGISTER_COMPONENT(SceneEnemySpawnTrigger);

namespace {

// The burst waits because points switched on in the same call may not have reached the manager's
// volume yet, and only points inside it can spawn.
constexpr float kOpeningBurstDelay = 0.1f;
// The creation callback runs before the enemy is registered, so a late member is woken after this
// wait, once it can pass the registration check.
constexpr float kLateWakeDelay = 0.1f;

// Where an entry with a sniper route starts: its first point, unless the route is only an escape point.
const Object* SnipeStart(const BaseEnemySpawnInfo& info) {
  const auto& points = info.snipePatrolInfos;
  // The entry's own place may be unset too, so callers test the result for null.
  if (points.empty() || !points.front()) return info.trans.Get();
  if (points.size() == 1 && points.front()->isEscape) return info.trans.Get();
  return &points.front()->Owner();
}

}  // namespace

void BaseEnemySpawnData::Reflect(Schema<BaseEnemySpawnData>& schema) {
  schema.Field("type", &BaseEnemySpawnData::type)
      .Field("bAction", &BaseEnemySpawnData::bAction)
      .Field("startAniID", &BaseEnemySpawnData::startAniID)
      .Field("dataID", &BaseEnemySpawnData::dataID)
      .Field("wi", &BaseEnemySpawnData::wi);
}

void BaseEnemySpawnInfo::Reflect(Schema<BaseEnemySpawnInfo>& schema) {
  schema.Base<BaseEnemySpawnData>()
      .Field("trans", &BaseEnemySpawnInfo::trans)
      .Field("snipePatrolInfos", &BaseEnemySpawnInfo::snipePatrolInfos)
      .Field("snipePatrolRadius", &BaseEnemySpawnInfo::snipePatrolRadius)
      .Field("keyEnemy", &BaseEnemySpawnInfo::keyEnemy);
}

void WaveEnemySpawnInfo::Reflect(Schema<WaveEnemySpawnInfo>& schema) {
  schema.Base<BaseEnemySpawnInfo>()
      .Field("delay", &WaveEnemySpawnInfo::delay)
      .Field("isBreak", &WaveEnemySpawnInfo::isBreak);
}

void SceneEnemySpawnInfo::Reflect(Schema<SceneEnemySpawnInfo>& schema) {
  schema.Base<BaseEnemySpawnInfo>()
      .Field("aniID", &SceneEnemySpawnInfo::aniID)
      .Field("bornAction", &SceneEnemySpawnInfo::bornAction)
      .Field("patrolInfo", &SceneEnemySpawnInfo::patrolInfo)
      .Field("wakeupRadius", &SceneEnemySpawnInfo::wakeupRadius)
      .Field("hideCollider", &SceneEnemySpawnInfo::hideCollider);
}

void SpawnPointInfo::Reflect(Schema<SpawnPointInfo>& schema) {
  schema.Field("pt_name", &SpawnPointInfo::pt_name)
      .Field("trans", &SpawnPointInfo::trans)
      .Field("collider", &SpawnPointInfo::collider)
      .Field("alwaysSpawn", &SpawnPointInfo::alwaysSpawn)
      .Field("enableElite", &SpawnPointInfo::enableElite);
}

// ---- The trigger volume
// -------------------------------------------------------------------------------------

void EnemySpawnCollider::SetColliderEnabled(bool enabled) {
  if (auto* collider = Owner().Get<Collider>()) collider->SetEnabled(enabled);
}

// A volume without a bound spawner ignores the touch. Repeated touches are passed on, and the
// spawners drop them through their own flags.
void EnemySpawnCollider::OnTriggerEnter(Collider& /*other*/) {
  if (_scrpt) _scrpt->DoTrigger();
}

// ---- Every spawner
// ------------------------------------------------------------------------------------------

void BaseEnemySpawn::Reflect(Schema<BaseEnemySpawn>& schema) {
  schema.Base<SceneBindAble>()
      .Field("_colliderScript", &BaseEnemySpawn::_colliderScript)
      .Field("enableWhenStart", &BaseEnemySpawn::enableWhenStart);
}

std::unique_ptr<Enemy> BaseEnemySpawn::GetEnemy(EnemyType type) {
  // This relies on the enum order: a kind placed between E_TSHIRT and E_WOMAN4 becomes a
  // NormalEnemy before the switch is reached.
  if (type >= EnemyType::E_TSHIRT && type <= EnemyType::E_WOMAN4) return std::make_unique<NormalEnemy>();
  switch (type) {
    case EnemyType::E_SPITTER: return std::make_unique<Spitter>();
    case EnemyType::E_BUTCHER: return std::make_unique<Butcher>();
    case EnemyType::E_BOMBER: return std::make_unique<Boomer>();
    case EnemyType::E_DESPOT: return std::make_unique<Despot>();
    case EnemyType::E_BOSS_FAT: return std::make_unique<BossBoomer>();
    case EnemyType::E_BOSS_BUTCHER: return std::make_unique<BossButcher>();
    case EnemyType::E_BOMBER2: return std::make_unique<Boomer2>();
    default: return nullptr;
  }
}

// True means only that a body was asked for; the enemy exists once the callback has run. The
// callbacks are copied into the request, but _info stays a plain pointer, so the list holding the
// entry must not be resized or destroyed before the body arrives.
bool BaseEnemySpawn::CreateEnemyPrefab(const Object& trans, EnemyType type, EnemyState* state, int startAniID,
                                       const AfterCreate& afterCreate, const BeforeInit& beforeInit,
                                       BaseEnemySpawnInfo* _info) {
  GameScene* level = CurrentLevel();
  // The requested type is split into a base kind, which picks pool and class, and the armored,
  // armed and red-eye flags passed to Init.
  std::optional<EnemySpawnType> spawnType = GetSpawnType(type);
  if (!spawnType) {
    Log::Error("Spawner {} names enemy kind {}, which is none", Owner().Name(), static_cast<int>(type));
    return false;
  }
  // A request the pool cannot answer would leave a wave waiting for its body for good.
  AsyncPool* pool = level ? level->GetEnemyPool(spawnType->eType) : nullptr;
  // GetEnemy builds an enemy here only to learn whether the kind has a class; it is thrown away at
  // once.
  if (!pool || !TemplateExists(pool->prefabPath) || !GetEnemy(spawnType->eType)) {
    Log::Error("Spawner {} cannot make a {}: no level, template or class for it", Owner().Name(),
               EnumName(spawnType->eType));
    return false;
  }
  // Taken by value because the callback needs the point later, when trans may no longer exist.
  Vec3 position = trans.Position();
  EnemySpawnType kind = *spawnType;
  Ref<BaseEnemySpawn> self = this;
  pool->CreateObject(position, trans.Rotation(), [=](Object& body) {
    // The body may come frames later: the level or the spawner may have gone meanwhile.
    GameScene* scene = CurrentLevel();
    if (!scene || !self) {
      body.SetActive(false);
      return;
    }
    body.SetName("E_" + std::to_string(scene->GetNextEnemyID()));
    Enemy& enemy = scene->KeepEnemy(GetEnemy(kind.eType));
    // Runs ahead of Init so that route and patrol data are already in place when the start state
    // is handed over.
    if (beforeInit) beforeInit(enemy, _info);
    enemy.enemyType = kind.eType;
    enemy.Init(body, state, startAniID, kind.isArmored, kind.isArmed, kind.isRedEye);
    enemy.SetName(body.Name());
    enemy.SetTarget(scene->CheckTarget(position, enemy.AttackRange()));
    // Die and wake callbacks are attached here, before the level's registry knows the enemy, so
    // IsRegistered cannot be relied on inside afterCreate.
    if (afterCreate) afterCreate(enemy);
    scene->RegisterEnemy(enemy);
  });
  return true;
}

// Actions without a case, SNIPE_PATROL among them, end up in the catching state. Scene groups
// override this with waiting as their fallback.
EnemyState* BaseEnemySpawn::BornAction2EnemyState(EnemyBornAction bornAction) {
  switch (bornAction) {
    case EnemyBornAction::APPEAR: return Enemy::COMEOUT_STATE;
    case EnemyBornAction::WAIT: return Enemy::WAIT_STATE;
    case EnemyBornAction::PATROL: return Enemy::PATROL_STATE;
    default: return Enemy::CATCHING_STATE;
  }
}

void BaseEnemySpawn::DoActive(int index) { Owner().SetActive(CanUse(index)); }

void BaseEnemySpawn::BindOwnCollider(IEnemySpawnTrigger& script) {
  // An object without a volume leaves this empty, and switching the volume then does nothing; such
  // a spawner can still be set off by calling DoTrigger.
  _colliderScript = Owner().Get<EnemySpawnCollider>();
  if (_colliderScript) _colliderScript->SetEnemySpawnScript(&script);
}

void BaseEnemySpawn::SetOwnColliderEnabled(bool enabled) {
  if (_colliderScript) _colliderScript->SetColliderEnabled(enabled);
}

// Acts only on the step from 1 to 0. With three entries, of which one could not be made, that
// failure and two deaths take the count 3, 2, 1, 0, and the action runs on the last. A further
// call goes to -1 and stays silent.
void BaseEnemySpawn::CountDeath() {
  if (--enemyNum == 0 && OnAllEnemyDie) OnAllEnemyDie();
}

// ---- The manager
// --------------------------------------------------------------------------------------------

void EnemySpawnManager::Reflect(Schema<EnemySpawnManager>& schema) { schema.Base<BaseEnemySpawn>(); }

void EnemySpawnManager::OnCreate() { Run(TakeLevel()); }

// Looks the level up one frame after creation. The cap starts from 0 here and later calls only
// raise it, so until a trigger does so the scene counts as full even with no enemy alive.
Routine EnemySpawnManager::TakeLevel() {
  co_await NextFrame();
  maxEnemyInScene = 0;
  gameScene = CurrentLevel();
  gameCamera = gameScene ? gameScene->GetCamera() : nullptr;
}

void EnemySpawnManager::DoLogic(float deltaTime) {
  GameScene* level = CurrentLevel();
  if (!level || !level->IsPlaying()) return;
  // A wave leaves the list when its last entry is out; walk a copy and skip those gone meanwhile.
  std::vector<IEnemySpawnTrigger*> waves = waveTriggers;
  for (IEnemySpawnTrigger* wave : waves) {
    if (std::ranges::find(waveTriggers, wave) != waveTriggers.end()) wave->DoLogic(deltaTime);
  }
  // Only the front spawner is ticked. Others that were allowed to stay active wait in the list
  // until it is taken out.
  if (!activeTriggers.empty()) activeTriggers.front()->DoLogic(deltaTime);
}

// The touching object's name must equal the point's pt_name. Names not yet in allPoints are
// ignored, which is why a point has to be registered before its collider is switched on.
void EnemySpawnManager::OnTriggerEnter(Collider& other) {
  const std::string& name = other.Owner().Name();
  auto found = allPoints.find(name);
  if (found != allPoints.end() && !activePoints.contains(name)) activePoints.emplace(name, found->second);
}

void EnemySpawnManager::OnTriggerExit(Collider& other) { activePoints.erase(other.Owner().Name()); }

void EnemySpawnManager::ActiveSpwanTrigger(AutoEnemySpawnTrigger& trigger) {
  if (trigger.closeOtherTriggers) {
    // Switching one off takes it out of the list: walk a copy.
    std::vector<AutoEnemySpawnTrigger*> others = activeTriggers;
    for (AutoEnemySpawnTrigger* other : others) {
      // Each one is looked up again because switching off an earlier one may have changed the
      // list. Passing false lets those with alwaysCanTrigger reopen their volumes.
      if (other != &trigger && std::ranges::find(activeTriggers, other) != activeTriggers.end())
        other->DoInactive(false);
    }
    activeTriggers.clear();
  }
  activeTriggers.push_back(&trigger);
  // The cap is the highest asked for so far, while the budget, entries and weights below are
  // replaced by those of the newest trigger.
  maxEnemyInScene = std::max(maxEnemyInScene, trigger.maxEnemyInScene);
  maxCreateEnemy = trigger.totalCreateNum;
  // Points into the trigger's own list, and enemySpawnWi runs parallel to it, so the list must not
  // change size while it is in use.
  enemySpawnData = &trigger.allEnemyInfos;
  enemySpawnWi.clear();
  float sum = 0;
  // Stores running totals: weights 1, 3 and 6 become 1, 4 and 10, and the last one is the upper
  // end of the draw.
  for (const BaseEnemySpawnData& data : trigger.allEnemyInfos) enemySpawnWi.push_back(sum += data.wi);
  if (trigger.allEnemyInfos.empty()) Log::Error("Spawner {} has no enemies to spawn", trigger.Owner().Name());
  if (trigger.firstWaveNum > 0) {
    int burst = trigger.firstWaveNum;
    Delay(kOpeningBurstDelay, [this, burst] { CreateEnemy(burst); });
  }
}

void EnemySpawnManager::InactiveAutoSpawnTrigger(AutoEnemySpawnTrigger& trigger) {
  std::erase(activeTriggers, &trigger);
}

// Points are keyed by name, and a second one with the same name replaces the first. Names should
// differ between spawners, because switching one spawner off removes its points by name alone.
void EnemySpawnManager::EnablePoint(const SpawnPointInfo& info) { allPoints[info.pt_name] = info; }

void EnemySpawnManager::DisablePoint(const std::string& pointName) {
  auto found = allPoints.find(pointName);
  if (found == allPoints.end()) return;
  if (found->second.collider) found->second.collider->SetEnabled(false);
  allPoints.erase(found);
  // The point is dropped at once, without waiting for an exit event. The name is read again after
  // the erase above, so it must not be a reference to the key inside allPoints.
  activePoints.erase(pointName);
}

// Does not look for duplicates; a spawner added twice would be ticked twice per frame. Waves guard
// against that with their registered flag.
void EnemySpawnManager::EnableWaveTrigger(IEnemySpawnTrigger& trigger) { waveTriggers.push_back(&trigger); }

void EnemySpawnManager::DisableWaveTrigger(IEnemySpawnTrigger& trigger) {
  std::erase(waveTriggers, &trigger);
}

bool EnemySpawnManager::IsInViewport(Vec3 position) const {
  Camera* camera = gameCamera ? gameCamera->MainCamera() : nullptr;
  if (!camera) camera = Camera::Main();
  // Without a camera nothing counts as visible, so every active point with a place may spawn.
  if (!camera) return false;
  Vec3 screen = camera->WorldToScreen(position);
  Vec2 size = camera->TargetSize();
  // The depth test is needed because a point behind the camera can still project into the screen
  // rectangle.
  return screen.z > 0 && screen.x >= 0 && screen.x <= size.x && screen.y >= 0 && screen.y <= size.y;
}

// The pointers lead into activePoints and hold only until that map changes, so callers copy a
// point before they spawn. Points without a place are left out here, which lets SpawnAt use trans
// unchecked.
std::vector<const SpawnPointInfo*> EnemySpawnManager::CandidatePoints() const {
  std::vector<const SpawnPointInfo*> candidates;
  for (const auto& [name, point] : activePoints) {
    if (!point.trans) continue;
    if (point.alwaysSpawn || !IsInViewport(point.trans->Position())) candidates.push_back(&point);
  }
  return candidates;
}

// Picks the first running total above the draw. With totals 1, 4 and 10, a draw of 3.5 passes over
// 1 and takes the second entry. An entry of weight 0 adds nothing to the total and is not picked
// in this loop.
BaseEnemySpawnData* EnemySpawnManager::GetSpawnEnemyData() {
  if (!enemySpawnData || enemySpawnData->empty()) return nullptr;
  float r = Random().Range(0.f, enemySpawnWi.back());
  for (size_t i = 0; i < enemySpawnWi.size(); ++i) {
    if (enemySpawnWi[i] > r) return &(*enemySpawnData)[i];
  }
  // Also reached when all weights are 0, since no total is then above a draw of 0.
  Log::Error("Find AutoSpawn By Wi Error!");
  return &enemySpawnData->front();
}

// The entry keeps its weight, so it is drawn as often as before, now as the man or woman that an
// even draw chose at the first change.
void EnemySpawnManager::ApplyEliteRule(BaseEnemySpawnData& data, const SpawnPointInfo& point) {
  if (point.enableElite || !CheckEnemyTypeElite(data.type)) return;
  data.type = Random().Range(0.f, 1.f) < 0.5f ? EnemyType::E_MAN1 : EnemyType::E_WOMAN1;
}

void EnemySpawnManager::SpawnAt(const SpawnPointInfo& point, BaseEnemySpawnData& data) {
  ApplyEliteRule(data, point);
  // The plain this holds inside the creation callback because a body whose spawner is gone is
  // dropped before reaching it. The die callback runs much later, so it carries a Ref and tests
  // it.
  CreateEnemyPrefab(*point.trans, data.type, Enemy::CATCHING_STATE, 0, [this](Enemy& enemy) {
    Ref<EnemySpawnManager> self = this;
    enemy.SetDieCallBack([self](const std::string& name) {
      if (self) self->OnEnemyDie(name);
    });
  });
  // Counted when asked for, not when the body arrives, so bodies still on their way already take
  // up room under the cap. Waves count theirs on arrival.
  ++spawnedEnemy;
}

bool EnemySpawnManager::UseBudget() {
  // The spawn has already happened, so a budget of 100 gives 100 enemies: the hundredth brings the
  // count to 0 and switches the front spawner off.
  if (--maxCreateEnemy > 0) return false;
  if (!activeTriggers.empty()) activeTriggers.front()->DoInactive(false);
  return true;
}

// When the scene is full or no point qualifies, this turn is lost, not postponed: the spawner has
// already reset its interval.
void EnemySpawnManager::CreateEnemy() {
  if (spawnedEnemy >= maxEnemyInScene) return;
  std::vector<const SpawnPointInfo*> candidates = CandidatePoints();
  if (candidates.empty()) return;
  const SpawnPointInfo& point = *candidates[Random().Range(0, static_cast<int>(candidates.size()))];
  BaseEnemySpawnData* data = GetSpawnEnemyData();
  if (!data) return;
  SpawnPointInfo chosen = point;  // the point may leave the map when the budget switches its trigger off
  SpawnAt(chosen, *data);
  UseBudget();
}

// Draws points without putting them back until all were used. With three points and a burst of
// five, the first three enemies take one point each, then the set is refilled and two different
// points serve the rest.
void EnemySpawnManager::CreateEnemy(int num) {
  std::vector<const SpawnPointInfo*> candidates = CandidatePoints();
  if (candidates.empty() || !enemySpawnData || enemySpawnData->empty()) return;
  std::vector<SpawnPointInfo> all;
  all.reserve(candidates.size());
  for (const SpawnPointInfo* point : candidates) all.push_back(*point);
  std::vector<SpawnPointInfo> working;
  for (int i = 0; i < num; ++i) {
    if (working.empty()) working = all;
    // The upper bound must be exclusive here, since the result is used as an index.
    int pick = Random().Range(0, static_cast<int>(working.size()));
    SpawnPointInfo point = working[pick];
    working.erase(working.begin() + pick);
    BaseEnemySpawnData* data = GetSpawnEnemyData();
    if (!data) return;
    SpawnAt(point, *data);
    // Both limits are tested after each spawn: a burst of 10 with a cap of 4 and nobody alive
    // makes 4 enemies.
    if (UseBudget() || spawnedEnemy >= maxEnemyInScene) return;
  }
}

// Covers only waves registered at the moment. One that has not been triggered, or is finished,
// adds nothing.
std::vector<const BaseEnemySpawnInfo*> EnemySpawnManager::GetEnemyNotCreated() const {
  std::vector<const BaseEnemySpawnInfo*> notCreated;
  for (IEnemySpawnTrigger* wave : waveTriggers) {
    for (const BaseEnemySpawnInfo* info : wave->GetInfosNotCreated()) notCreated.push_back(info);
  }
  return notCreated;
}

int EnemySpawnManager::GetEnemyNotCreated(bool keyOnly) const {
  int count = 0;
  for (const BaseEnemySpawnInfo* info : GetEnemyNotCreated()) count += !keyOnly || info->keyEnemy;
  return count;
}

// Stops the spawners but leaves living enemies alone. Both lists are copied because DoStop takes
// entries out of them, and automatic spawners stopped this way keep their volumes off even with
// alwaysCanTrigger.
void EnemySpawnManager::RemoveAllEnemySpawnInScene() {
  std::vector<IEnemySpawnTrigger*> waves = waveTriggers;
  for (IEnemySpawnTrigger* wave : waves) wave->DoStop();
  std::vector<AutoEnemySpawnTrigger*> autos = activeTriggers;
  for (auto it = autos.rbegin(); it != autos.rend(); ++it) {
    if (std::ranges::find(activeTriggers, *it) != activeTriggers.end()) (*it)->DoStop();
  }
}

// ---- Automatic spawn points
// ---------------------------------------------------------------------------------

void AutoEnemySpawnTrigger::Reflect(Schema<AutoEnemySpawnTrigger>& schema) {
  schema.Base<BaseEnemySpawn>()
      .Field("allPoints", &AutoEnemySpawnTrigger::allPoints)
      .Field("allColliders", &AutoEnemySpawnTrigger::allColliders)
      .Field("closeOtherTriggers", &AutoEnemySpawnTrigger::closeOtherTriggers)
      .Field("allEnemyInfos", &AutoEnemySpawnTrigger::allEnemyInfos)
      .Field("maxEnemyInScene", &AutoEnemySpawnTrigger::maxEnemyInScene)
      .Field("totalCreateNum", &AutoEnemySpawnTrigger::totalCreateNum)
      .Field("firstWaveNum", &AutoEnemySpawnTrigger::firstWaveNum)
      .Field("spawnInterval", &AutoEnemySpawnTrigger::spawnInterval)
      .Field("spawnLastTime", &AutoEnemySpawnTrigger::spawnLastTime)
      .Field("spawnColdDown", &AutoEnemySpawnTrigger::spawnColdDown)
      .Field("alwaysCanTrigger", &AutoEnemySpawnTrigger::alwaysCanTrigger);
}

// The volumes stay off until DoActive finds that the spawner belongs to the level, so nothing sets
// it off earlier.
void AutoEnemySpawnTrigger::OnCreate() {
  for (Ref<EnemySpawnCollider>& volume : allColliders) {
    if (!volume) continue;
    volume->SetEnemySpawnScript(this);
    volume->SetColliderEnabled(false);
  }
  // Points wake with their spawner: switching one on is what tells the manager's volume it is there.
  for (SpawnPointInfo& point : allPoints) {
    if (point.collider) point.collider->SetEnabled(false);
  }
}

void AutoEnemySpawnTrigger::SetVolumesEnabled(bool enabled) {
  for (Ref<EnemySpawnCollider>& volume : allColliders) {
    if (volume) volume->SetColliderEnabled(enabled);
  }
}

// Unlike the base version, this switches only the volumes and leaves the object itself as it is.
void AutoEnemySpawnTrigger::DoActive(int index) {
  SetVolumesEnabled(CanUse(index) && enableWhenStart);
  GameScene* level = CurrentLevel();
  enemyManager = level ? level->GetEnemyManager() : nullptr;
}

void AutoEnemySpawnTrigger::DoTrigger() {
  // Several volumes can lead to one spawner; only the first touch counts until it is switched off
  // again.
  if (isActived) return;
  // Covers a trigger that comes before DoActive has found the manager.
  if (!enemyManager) {
    GameScene* level = CurrentLevel();
    enemyManager = level ? level->GetEnemyManager() : nullptr;
  }
  if (!enemyManager) return;
  isActived = true;
  SetVolumesEnabled(false);
  for (const SpawnPointInfo& point : allPoints) {
    enemyManager->EnablePoint(point);
    // The list of names is kept when the spawner is switched off, so a later activation must not
    // add them again.
    if (std::ranges::find(activePoints, point.pt_name) == activePoints.end())
      activePoints.push_back(point.pt_name);
    // Switched on only after EnablePoint, because the manager ignores a touch from a name it does
    // not know.
    if (point.collider) point.collider->SetEnabled(true);
  }
  spawnColdDownCount = 0;
  // Starts with a full interval, so the first regular spawn comes one interval later; an earlier
  // start is what firstWaveNum is for.
  spawnIntervalCount = spawnInterval;
  spawnLastTimeCount = spawnLastTime;
  enemyManager->ActiveSpwanTrigger(*this);
}

// Alternates between a spawning phase and a pause. With spawnLastTime 10 and spawnColdDown 5, it
// spawns until the 10 has run below zero, then returns early until the 5 is used up, and then
// refills the 10. The interval stands still during the pause, and with a pause of 0 the next phase
// follows directly.
void AutoEnemySpawnTrigger::DoLogic(float deltaTime) {
  spawnColdDownCount -= deltaTime;
  if (spawnColdDownCount > 0) return;
  if (spawnLastTimeCount < 0) spawnLastTimeCount = spawnLastTime;
  spawnLastTimeCount -= deltaTime;
  if (spawnLastTimeCount < 0) spawnColdDownCount = spawnColdDown;
  spawnIntervalCount -= deltaTime;
  if (spawnIntervalCount <= 0) {
    // Reset before the call, since CreateEnemy can use up the budget and switch off this very
    // spawner. Nothing may depend on it still being active afterwards.
    spawnIntervalCount = spawnInterval;
    if (enemyManager) enemyManager->CreateEnemy();
  }
}

// Takes the points out of the manager, clears the flag so that DoTrigger works again, and reopens
// the volumes if allowed. A new activation starts with the full totalCreateNum.
void AutoEnemySpawnTrigger::DoInactive(bool ignorAlwaysCanTrigger) {
  if (enemyManager) {
    for (const std::string& point : activePoints) enemyManager->DisablePoint(point);
  }
  isActived = false;
  SetVolumesEnabled(alwaysCanTrigger && !ignorAlwaysCanTrigger);
  if (enemyManager) enemyManager->InactiveAutoSpawnTrigger(*this);
}

void AutoEnemySpawnTrigger::GetHierarchyPath(const Object& obj, std::string& path) {
  // Climbs from the nearest parent up, writing in front each time: with path "spawn", parent
  // "Yard" and root "Map", it becomes "Yard/spawn" and then "Map/Yard/spawn". The object's own
  // name is not added.
  for (const Object* parent = obj.Parent(); parent; parent = parent->Parent())
    path.insert(0, "/").insert(0, parent->Name());
}

// ---- Waves
// --------------------------------------------------------------------------------------------------

void WaveEnemySpawnTrigger::Reflect(Schema<WaveEnemySpawnTrigger>& schema) {
  schema.Base<BaseEnemySpawn>()
      .Field("infos", &WaveEnemySpawnTrigger::infos)
      .Field("maxEnemyInScene", &WaveEnemySpawnTrigger::maxEnemyInScene);
}

void WaveEnemySpawnTrigger::OnCreate() {
  BindOwnCollider(*this);
  // A single entry that is not of normal probability lifts the cap for the whole wave, not just
  // for itself. A type that names no kind is judged by its raw value.
  ignorMaxEnemy = std::ranges::any_of(infos, [](const WaveEnemySpawnInfo& info) {
    std::optional<EnemySpawnType> kind = GetSpawnType(info.type);
    return GetEnemyProbabailityByEnemyType(kind ? kind->eType : info.type) != EnemyProbability::NORMAL;
  });
}

void WaveEnemySpawnTrigger::OnDestroy() {
  // The manager keeps plain pointers to its waves, so a registered one must leave the list before
  // it is gone.
  if (registered && enemyManager) enemyManager->DisableWaveTrigger(*this);
}

void WaveEnemySpawnTrigger::DoActive(int index) {
  SetOwnColliderEnabled(CanUse(index) && enableWhenStart);
  gameScene = CurrentLevel();
  enemyManager = gameScene ? gameScene->GetEnemyManager() : nullptr;
  // Counts all entries up front, not only those made; an entry that cannot be made is taken off
  // later as if it had died.
  enemyNum = static_cast<int>(infos.size());
}

void WaveEnemySpawnTrigger::DoTrigger() {
  if (!enemyManager) return;
  SetOwnColliderEnabled(false);
  // A wave runs once: after its last entry, or after a stop, allSpawned keeps further touches from
  // starting it again.
  if (registered || allSpawned) return;
  if (infos.empty()) {
    Log::Error("Wave {} has no entries", Owner().Name());
    allSpawned = true;
    return;
  }
  registered = true;
  enemyManager->EnableWaveTrigger(*this);
  enemyManager->SetMaxEnemyInScene(maxEnemyInScene);
  spawnIndex = 0;
  spawnDuration = infos.front().delay;
}

void WaveEnemySpawnTrigger::DoLogic(float dt) {
  if (allSpawned || !gameScene || !gameScene->IsPlaying() || isBreak) return;
  // The delay runs only while the level plays and no break holds the wave.
  spawnDuration -= dt;
  if (spawnDuration > 0 || duringCreation) return;
  // The delay has already run out here, so a wave held back by the cap spawns on the first tick
  // with room.
  if (!ignorMaxEnemy && enemyManager->IsEnemyFull()) return;
  WaveEnemySpawnInfo& info = infos[spawnIndex];
  // Waves honour only APPEAR and SNIPE_PATROL; an entry with another action goes straight into the
  // catching state.
  EnemyState* state = Enemy::CATCHING_STATE;
  const Object* where = info.trans.Get();
  if (info.bAction == EnemyBornAction::APPEAR) state = Enemy::COMEOUT_STATE;
  if (info.bAction == EnemyBornAction::SNIPE_PATROL) {
    state = Enemy::SNIPE_PATROL;
    where = SnipeStart(info);
  }
  if (!where) {
    Log::Error("Wave {} entry {} has no place to spawn", Owner().Name(), spawnIndex);
    MoveOn(false);
    return;
  }
  // Must be set before the request, because MoveOn clears it and a body delivered at once would do
  // so inside the call. It keeps the same entry from being asked for on each tick.
  duringCreation = true;
  BeforeInit beforeInit;
  if (state == Enemy::SNIPE_PATROL) {
    beforeInit = [](Enemy& enemy, BaseEnemySpawnInfo* entry) {
      enemy.SetSnipePatrolInfo(*entry);
      enemy.SetIsKeyEnemy(entry->keyEnemy);
    };
  }
  Ref<WaveEnemySpawnTrigger> self = this;
  bool asked = CreateEnemyPrefab(
      *where, info.type, state, info.startAniID,
      [self](Enemy& enemy) {
        if (!self) return;
        enemy.SetDieCallBack([self](const std::string& name) {
          if (self) self->SceneEnemyDie(name);
        });
        // Raised before MoveOn, which starts a break only when the wave has living enemies.
        ++self->spawnedNum;
        if (self->enemyManager) self->enemyManager->DoWaveTriggerSpawnEnemy();
        self->MoveOn(true);
      },
      beforeInit, &info);
  // No callback will come after a refusal, so the wave moves on here; otherwise duringCreation
  // would hold it for good.
  if (!asked) MoveOn(false);
}

void WaveEnemySpawnTrigger::MoveOn(bool counted) {
  duringCreation = false;
  if (spawnIndex >= static_cast<int>(infos.size())) return;  // stopped while the body was on its way
  // An entry that could not be made is not waited for and will never die.
  if (!counted) CountDeath();
  // With three entries, the second marked as a break and the first still alive, spawnedNum is 2
  // when the second arrives. The third then waits until both are dead and SceneEnemyDie lifts the
  // break.
  isBreak = counted && infos[spawnIndex].isBreak && spawnedNum > 0;
  ++spawnIndex;
  if (spawnIndex >= static_cast<int>(infos.size())) {
    allSpawned = true;
    registered = false;
    if (enemyManager) enemyManager->DisableWaveTrigger(*this);
  } else {
    // The next delay starts when the previous body has arrived, not when it was asked for, so slow
    // bodies stretch the wave.
    spawnDuration = infos[spawnIndex].delay;
  }
}

void WaveEnemySpawnTrigger::DoStop() {
  allSpawned = true;
  // Moving the index to the end leaves no entries to report and makes MoveOn ignore a body that
  // arrives after the stop.
  spawnIndex = static_cast<int>(infos.size());
  if (registered && enemyManager) enemyManager->DisableWaveTrigger(*this);
  registered = false;
}

std::vector<const BaseEnemySpawnInfo*> WaveEnemySpawnTrigger::GetInfosNotCreated() const {
  std::vector<const BaseEnemySpawnInfo*> rest;
  // An entry whose body is still on its way is included, because the index advances only in
  // MoveOn.
  for (size_t i = spawnIndex; i < infos.size(); ++i) rest.push_back(&infos[i]);
  return rest;
}

// Frees a place under the manager's cap, lifts a break once no enemy of the wave lives, and only
// then counts the death, which may run the action for the whole spawner.
void WaveEnemySpawnTrigger::SceneEnemyDie(const std::string& /*enemyName*/) {
  if (enemyManager) enemyManager->DoWaveTriggerEnemyDie();
  if (--spawnedNum == 0) isBreak = false;
  CountDeath();
}

// ---- Scene groups
// -------------------------------------------------------------------------------------------

void SceneEnemySpawnTrigger::Reflect(Schema<SceneEnemySpawnTrigger>& schema) {
  schema.Base<BaseEnemySpawn>()
      .Field("infos", &SceneEnemySpawnTrigger::infos)
      .Field("spawnWhenActive", &SceneEnemySpawnTrigger::spawnWhenActive);
}

void SceneEnemySpawnTrigger::OnCreate() { BindOwnCollider(*this); }

void SceneEnemySpawnTrigger::OnEnable() {
  // Serves groups that DoActive switched off: callToSpawn is set just before that, so turning the
  // object on again creates the members, while an enable before DoActive does nothing.
  if (callToSpawn && !spawnWhenActive) CreateAllEnemy();
}

EnemyState* SceneEnemySpawnTrigger::BornAction2EnemyState(EnemyBornAction bornAction) {
  if (bornAction == EnemyBornAction::PATROL) return Enemy::PATROL_STATE;
  if (bornAction == EnemyBornAction::SNIPE_PATROL) return Enemy::SNIPE_PATROL;
  return Enemy::WAIT_STATE;
}

void SceneEnemySpawnTrigger::DoActive(int index) {
  bool bound = CanUse(index);
  SetOwnColliderEnabled(bound);
  if (!bound) return;
  callToSpawn = true;
  if (spawnWhenActive) {
    CreateAllEnemy();
  } else {
    Owner().SetActive(false);
  }
}

// The members are not reported to the spawn manager, so they take no room under its cap.
void SceneEnemySpawnTrigger::CreateAllEnemy() {
  // Set before the loop, because entries that fail inside it are counted off at once.
  enemyNum = static_cast<int>(infos.size());
  Ref<SceneEnemySpawnTrigger> self = this;
  for (size_t i = 0; i < infos.size(); ++i) {
    SceneEnemySpawnInfo& info = infos[i];
    EnemyState* state = BornAction2EnemyState(info.bornAction);
    const Object* where = info.trans.Get();
    if (state == Enemy::PATROL_STATE && info.patrolInfo.patrolInPath) {
      if (info.patrolInfo.patrolPath.empty() || !info.patrolInfo.patrolPath.front().trans) {
        Log::Error("Scene group {} entry {} patrols a path without points; it waits instead", Owner().Name(),
                   i);
        state = Enemy::WAIT_STATE;
      } else {
        where = info.patrolInfo.patrolPath.front().trans.Get();
      }
    } else if (state == Enemy::SNIPE_PATROL) {
      where = SnipeStart(info);
    }
    // An unset place skips the request, and the block below handles it like a refused one. The
    // callback refers to the entry itself, so infos must keep its size until the bodies have
    // arrived.
    bool asked = where && CreateEnemyPrefab(
                              *where, info.type, state, info.startAniID,
                              [self, &info](Enemy& enemy) {
                                if (!self) return;
                                if (GameScene* level = CurrentLevel()) level->CreateSceneSpawnedEnemy(enemy);
                                enemy.SetDieCallBack([self](const std::string& name) {
                                  if (self) self->SceneEnemyDie(name);
                                });
                                // One member waking sets off the whole group. DoTrigger raises
                                // isActived before it wakes the others, so their own callbacks
                                // return at once and do not loop.
                                enemy.SetWakeupCallback([self] {
                                  if (self) self->DoTrigger();
                                });
                                enemy.SetSnipePatrolOnHitCallback([self](Enemy& hit) {
                                  if (self) self->DoAmazeSpawnGroup(hit);
                                });
                                self->allEnemys.push_back(&enemy);
                                enemy.SetWakeUpRange(info.wakeupRadius);
                                // Any wake turns the hit colliders on; a hidden one starts without them.
                                enemy.SetHitCollidersEnable(!info.hideCollider);
                                Enemy* member = &enemy;
                                self->Delay(kLateWakeDelay, [self, member] {
                                  // Matters for a member whose body came after the group was
                                  // woken, since DoTrigger could not reach it then. In a group
                                  // still asleep this does nothing.
                                  if (self && self->isActived && member->IsRegistered()) member->WakeUp();
                                });
                              },
                              [state, keyEnemy = info.keyEnemy](Enemy& enemy, BaseEnemySpawnInfo* entry) {
                                // Holds because the entry handed back is the element of infos
                                // passed below.
                                auto* sceneEntry = static_cast<SceneEnemySpawnInfo*>(entry);
                                if (state == Enemy::PATROL_STATE)
                                  enemy.SetPatrolInfo(&sceneEntry->patrolInfo);
                                if (state == Enemy::SNIPE_PATROL) enemy.SetSnipePatrolInfo(*entry);
                                enemy.SetIsKeyEnemy(keyEnemy);
                              },
                              &info);
    if (!asked) {
      if (!where) Log::Error("Scene group {} entry {} has no place to spawn", Owner().Name(), i);
      CountDeath();
    }
  }
}

std::vector<Enemy*> SceneEnemySpawnTrigger::LiveMembers() const {
  std::vector<Enemy*> live;
  for (Enemy* member : allEnemys) {
    if (member && member->IsRegistered()) live.push_back(member);
  }
  return live;
}

void SceneEnemySpawnTrigger::DoTrigger() {
  if (isActived) return;
  isActived = true;
  SetOwnColliderEnabled(false);
  for (Enemy* member : LiveMembers()) {
    // Snipers and members already in another state are left as they are.
    if (member->IsInState(Enemy::WAIT_STATE) || member->IsInState(Enemy::PATROL_STATE)) member->WakeUp();
  }
}

// Passes one sniper's hit on to the others: each one still on its sniper patrol is moved to its
// escape action and then to its next patrol action, while the one that was hit is skipped.
void SceneEnemySpawnTrigger::DoAmazeSpawnGroup(Enemy& enemy) {
  for (Enemy* member : LiveMembers()) {
    if (member == &enemy || !member->IsInState(Enemy::SNIPE_PATROL)) continue;
    member->DoChangeToEscapeAction();
    member->DoChangeSnipePatrolAction();
  }
}

void SceneEnemySpawnTrigger::SceneEnemyDie(const std::string& enemyName) {
  if (GameScene* level = CurrentLevel()) {
    for (Enemy* member : allEnemys) {
      // The callback brings only a name, so the member is found by the name it got from its body.
      // It stays in allEnemys; LiveMembers filters out those no longer registered.
      if (member && member->Name() == enemyName) {
        level->DeleteSceneSpawnedEnemy(*member);
        break;
      }
    }
  }
  CountDeath();
}

}  // namespace Kestrune
