/*
 * Runs the fat boss's fight and the flight of its drums. DoMove counts down one cooldown and picks
 * between a throw and a call for help. A throw goes through THROW_STATE to OnSpecialEventFrame,
 * which launches three BossOilDrum objects; a call only fills callZombieNum, which DoLogic then
 * empties one zombie at a time. OnHit adds up damage until it starts SHOUT_STATE, which DoShout
 * times. Init has to come first, since these skills do nothing without bossAttr.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/enemies/EnemySpawns.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/bosses/BossCommon.h"
#include "game/enemies/bosses/Bosses.h"
#include "game/foundation/AsyncPool.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/foundation/UiManager.h"
#include "game/ui/ingame/InGamePage.h"

namespace Kestrune {

REGISTER_COMPONENT(BossBoomerAttr);
REGISTER_COMPONENT(BossOilDrum);

namespace {
constexpr const char* kDrumTemplate = "Prefabs/SceneObject/BossOilDrum";
}  // namespace

void BossBoomerAttr::Reflect(Schema<BossBoomerAttr>& schema) {
  schema.Base<BoomerAttr>()
      .Field("oilDrumDmg", &BossBoomerAttr::oilDrumDmg)
      .Field("skillCD", &BossBoomerAttr::skillCD)
      .Field("dizzinessTime", &BossBoomerAttr::dizzinessTime)
      .Field("drumRoot", &BossBoomerAttr::drumRoot)
      .Field("shoutTime", &BossBoomerAttr::shoutTime)
      .Field("shoutHurtInterval", &BossBoomerAttr::shoutHurtInterval)
      .Field("shoutHurtThreadhold", &BossBoomerAttr::shoutHurtThreadhold)
      .Field("callZombieInterval", &BossBoomerAttr::callZombieInterval)
      .Field("callZombieNum", &BossBoomerAttr::callZombieNum)
      .Field("skillBombWarning", &BossBoomerAttr::skillBombWarning)
      .Field("damageBomb", &BossBoomerAttr::damageBomb)
      .Field("bombAttackRange", &BossBoomerAttr::bombAttackRange)
      .Field("ctrlOffset", &BossBoomerAttr::ctrlOffset)
      .Field("callZombieLimit", &BossBoomerAttr::callZombieLimit)
      .Field("callNumOnce", &BossBoomerAttr::callNumOnce)
      .Field("oilRange", &BossBoomerAttr::oilRange)
      .Field("drums", &BossBoomerAttr::drums);
}

// The timers are filled before Boomer::Init, so they are ready for whatever state it starts.
// skillCount begins at the full cooldown: with the default 5, no skill comes in the first 5
// seconds of DoMove.
void BossBoomer::Init(Object& gObject, EnemyState* _state, int startAniID, bool armored, bool armed,
                      bool redEye) {
  bossAttr = gObject.Get<BossBoomerAttr>();
  if (bossAttr) {
    skillCount = bossAttr->skillCD;
    shoutTime = bossAttr->shoutTime;
    shoutHurtInterval = bossAttr->shoutHurtInterval;
    callZombieInterval = bossAttr->callZombieInterval;
  }
  callZombieNum = 0;
  gethurtHp = 0;
  Boomer::Init(gObject, _state, startAniID, armored, armed, redEye);
}

// A failed CallOneZombie leaves callZombieNum as it was, so the try is repeated one interval
// later. A count of 4 at an interval of 0.5 takes about 2 seconds.
void BossBoomer::DoLogic(float deltaTime) {
  Boomer::DoLogic(deltaTime);
  if (!level || !level->IsPlaying() || callZombieNum <= 0 || !bossAttr) return;
  callZombieInterval -= deltaTime;
  if (callZombieInterval > 0) return;
  callZombieInterval = bossAttr->callZombieInterval;
  CallOneZombie();
}

void BossBoomer::DoMove(float deltaTime) {
  Boomer::DoMove(deltaTime);
  if (!bossAttr || !target || !target->GetTransform()) return;
  // The cooldown keeps falling below zero while the target is inside attackRange, so a skill comes
  // in the first step that finds it farther away.
  skillCount -= deltaTime;
  float distance = glm::distance(target->GetTransform()->Position(), Position());
  if (skillCount > 0 || distance <= attackRange) return;
  skillCount = bossAttr->skillCD;
  // With an oilRange of 4, a target nearer than that always means a call, and one at 6 means a
  // throw about half the time. The cooldown is spent even if the call finds no room.
  if (distance >= bossAttr->oilRange && Random().Value() >= 0.5f) {
    // The aim is fixed here, not when the drums leave the hand, so a player who keeps moving can
    // get out of it.
    if (Object* player = level ? level->PlayerObject() : nullptr) lockedPlayerPosition = player->Position();
    SetState(THROW_STATE, true);
  } else {
    CallZombiesWithinLimit();
  }
}

// Only sets the count. With a limit of 4, 3 zombies in the scene and callNumOnce 4, it asks for
// min(4, 4 - 3) = 1; at exactly the limit it asks for 0.
void BossBoomer::CallZombiesWithinLimit() {
  if (!bossAttr || zombieInScene > bossAttr->callZombieLimit) return;
  callZombieNum = std::min(bossAttr->callNumOnce, bossAttr->callZombieLimit - zombieInScene);
  callZombieInterval = bossAttr->callZombieInterval;
}

// Refills the batch without looking at callZombieLimit. Each call also restarts the interval, so
// under steady calls the zombies come only after the dizziness ends.
void BossBoomer::DoDizziness(float) {
  if (!bossAttr) return;
  callZombieNum = bossAttr->callNumOnce;
  callZombieInterval = bossAttr->callZombieInterval;
}

void BossBoomer::CallOneZombie() {
  // A random point in a sphere can hang in the air, so it is moved to walkable ground within 1
  // unit; with none there, this try is dropped.
  Vec3 around = Position() + Random().InsideUnitSphere() * attackRange;
  std::optional<NavMeshHit> ground = Navigation::SamplePosition(around, 1);
  if (!ground) return;
  std::optional<EnemySpawnType> kind = GetSpawnType(EnemyType::REDEYE_NORMAL);
  AsyncPool* pool = kind ? level->GetEnemyPool(kind->eType) : nullptr;
  if (!pool) {
    Log::Error("The fat boss cannot call a zombie: no pool for it");
    return;
  }
  // Counted when ordered, not when the body arrives, so DoLogic does not order the same zombie
  // twice while the pool is working.
  --callZombieNum;
  Vec3 point = ground->position;
  Ref<Object> boss = enemyObject;
  EnemySpawnType spawn = *kind;
  pool->CreateObject(point, enemyObject->Rotation(), [this, boss, spawn, point](Object& body) {
    // The body may arrive after the boss, or the level, has gone.
    GameScene* scene = CurrentLevel();
    if (!scene || scene != level || !boss) {
      body.SetActive(false);
      return;
    }
    body.SetName("E_" + std::to_string(scene->GetNextEnemyID()));
    Enemy& zombie = scene->KeepEnemy(BaseEnemySpawn::GetEnemy(spawn.eType));
    zombie.enemyType = spawn.eType;
    zombie.Init(body, COMEOUT_STATE, 1, spawn.isArmored, spawn.isArmed, spawn.isRedEye);
    zombie.SetName(body.Name());
    zombie.SetTarget(scene->CheckTarget(point, zombie.AttackRange()));
    scene->RegisterEnemy(zombie);
    // This is the number CallZombiesWithinLimit compares with the limit. The death callback checks
    // boss before lowering it, because a called zombie can outlive the boss.
    ++zombieInScene;
    zombie.SetDieCallBack([this, boss](const std::string&) {
      if (boss) --zombieInScene;
    });
  });
}

void BossBoomer::OnHit(const DamageProperty& dp, WeaponType weaponType, Vec3 pos, Bone _bone) {
  if (hp < 0) return;
  Boomer::OnHit(dp, weaponType, pos, _bone);
  DropOnBossHit(*this);
  // Damage taken while roaring or dizzy still counts towards the next roar. With maxHp 1000 and a
  // threshold of 0.3, the roar comes once the sum reaches 300; the sum then restarts from 0 and
  // any excess is lost.
  gethurtHp += dp.damage;
  if (state == SHOUT_STATE || state == DIZZINESS_STATE || !bossAttr) return;
  // A blow that kills it is no reason to roar: the roar's screen effect would outlive it.
  if (hp <= 0 || state == DEAD_STATE || bossAttr->shoutHurtThreadhold > gethurtHp / maxHp) return;
  gethurtHp = 0;
  shoutTime = bossAttr->shoutTime;
  shoutHurtInterval = bossAttr->shoutHurtInterval;
  SetState(SHOUT_STATE, true);
  if (level) level->SetUIDisplayEvnt(UIDisplayEvnt::SHOW_BOSS_SKILL_EFFECT, {1.f});
}

// With the defaults, 4 seconds and a blow every 0.5, at most 8 blows of 5% of full health are
// dealt, wherever the player stands. Without bossAttr it returns true, so the roar can end.
bool BossBoomer::DoShout(float deltaTime) {
  if (!bossAttr) return true;
  shoutTime -= deltaTime;
  shoutHurtInterval -= deltaTime;
  if (shoutHurtInterval <= 0) {
    shoutHurtInterval = bossAttr->shoutHurtInterval;
    if (Player* player = level ? level->GetPlayer() : nullptr)
      player->OnHit(player->MaxHp() * 0.05f, false, AttackType::NORMAL);
  }
  return shoutTime <= 0;
}

void BossBoomer::OnSpecialEventFrame(int id) {
  if (id != 2 || !bossAttr || !enemyObject) return;
  // The side drums land two blast radii away: with a range of 4 they fall 8 to each side, so the
  // three circles touch without overlapping.
  Vec3 side = enemyObject->Right() * bossAttr->bombAttackRange * 2.f;
  for (Vec3 aim : {lockedPlayerPosition, lockedPlayerPosition + side, lockedPlayerPosition - side})
    ThrowDrum(aim);
}

void BossBoomer::ThrowDrum(Vec3 aim) {
  if (!TemplateExists(kDrumTemplate)) {
    Log::Error("{} is missing", kDrumTemplate);
    return;
  }
  Object* from = bossAttr->drumRoot ? bossAttr->drumRoot.Get() : enemyObject.Get();
  Object& drumObject = Instantiate(kDrumTemplate, from->Position(), from->Rotation());
  Object* warning =
      bossAttr->skillBombWarning ? &Instantiate(*bossAttr->skillBombWarning, aim, Quat(1, 0, 0, 0)) : nullptr;
  Object* cameraObject = level ? level->LevelCamera() : nullptr;
  if (auto* drum = drumObject.Get<BossOilDrum>()) {
    // damageBomb is a multiplier: 10 with an attackDamage of 20 gives 200. The drum takes over the
    // warning and destroys it when it bursts.
    drum->Init(aim, bossAttr->damageBomb * attackDamage, bossAttr->bombAttackRange, bossAttr->ctrlOffset,
               warning, cameraObject ? cameraObject->Get<Camera>() : nullptr);
  }
}

void BossBoomer::DoExplod() {
  if (bossAttr) {
    for (const Ref<Object>& drum : bossAttr->drums) SetActive(drum.Get(), false);
  }
  Boomer::DoExplod();
}

// ---- The thrown drum

void BossOilDrum::Reflect(Schema<BossOilDrum>& schema) {
  schema.Field("speed", &BossOilDrum::speed)
      .Field("rotateSpeed", &BossOilDrum::rotateSpeed)
      .Field("hp", &BossOilDrum::hp)
      .Field("attackRange", &BossOilDrum::attackRange)
      .Field("bombRadius", &BossOilDrum::bombRadius);
}

// The owner must already stand where the throw begins, as its position becomes the start of the
// curve.
void BossOilDrum::Init(Vec3 _endPos, float _dmg2Player, float _bombRadius, float controlOffset,
                       Object* _warning, Camera* _main) {
  endPos = _endPos;
  dmg2Player = _dmg2Player;
  bombRadius = _bombRadius;
  startPos = Owner().Position();
  // The control point is the midpoint lifted by controlOffset: from height 4 down to 0 with an
  // offset of 1, it lies at height 3.
  moveBezier = ThreePointBezier(startPos, (startPos + endPos) / 2.f + kUp * controlOffset, endPos);
  rotateAxis = Owner().Forward() * Random().Value() + Owner().Up() * Random().Value() +
               Owner().Right() * Random().Value();
  Vec3 flat = endPos - startPos;
  flat.y = 0;
  // Only ground distance counts: 3 across and 4 along is 5, which takes 5 seconds at speed 1. A
  // speed of 0 or less gives 0, which OnFrame treats as landed.
  bezierTime = speed > 0 ? glm::length(flat) / speed : 0;
  movePercent = 0;
  startBezier = true;
  if (GameScene* level = CurrentLevel()) level->AddBreakAbleDrum(*this);
  warning = _warning;
  if (warning) warning->SetLocalScale(Vec3(bombRadius * 0.25f, 1, bombRadius * 0.25f));
  mainCamera = _main;
  UiManager* ui = UiManager::Instance();
  uiInGame = ui ? dynamic_cast<InGamePage*>(ui->GetPage(PageName::InGamePage)) : nullptr;
  if (uiInGame) pointTag = &uiInGame->GetPointTagRectTransform();
  uiCamera = ui ? ui->UiCamera.Get() : nullptr;
}

void BossOilDrum::OnFrame() {
  if (!startBezier) return;
  // A throw at its own feet has no flight: it lands at once.
  float fraction = bezierTime > 0 ? movePercent / bezierTime : 1;
  // movePercent holds seconds flown, not a share: 2 out of a bezierTime of 5 is 0.4 of the curve.
  // The cap makes a late last step land on endPos.
  Owner().SetPosition(moveBezier.GetPointAtTime(std::min(fraction, 1.f)));
  if (fraction >= 1) {
    DoExplod(true);
    return;
  }
  movePercent += Time::Delta();
  // The random weights can all come out near zero, and such an axis cannot be normalised.
  if (glm::dot(rotateAxis, rotateAxis) > 1e-8f)
    Owner().SetLocalRotation(Owner().LocalRotation() *
                             AngleAxis(rotateSpeed * Time::Delta(), glm::normalize(rotateAxis)));
  if (pointTag && mainCamera && uiCamera) {
    Vec3 screen = mainCamera->WorldToScreen(Owner().Position());
    pointTag->SetPosition(uiCamera->ScreenToWorld(Vec3(screen.x, screen.y, 1)));
  }
}

void BossOilDrum::DoExplod(bool hurt2Player) {
  // A shot and the landing can both lead here; the flag lets only the first one burst the drum.
  if (exploded_) return;
  exploded_ = true;
  SetActive(pointTag.Get(), false);
  startBezier = false;
  Owner().SetActive(false);
  Instantiate(ResourceConfigScript::Instance()->woodExplode(), Owner().Position(), Quat(1, 0, 0, 0));
  if (warning) {
    warning->SetActive(false);
    warning->Destroy();
  }
  // The lines below still read endPos and bombRadius, so the component must stay usable until this
  // call returns.
  Owner().Destroy();
  GameScene* level = CurrentLevel();
  if (!level) return;
  level->RemoveBreakAbleDrum(*this);
  Object* player = level->PlayerObject();
  if (hurt2Player && player && glm::distance(player->Position(), endPos) <= bombRadius)
    level->HitPlayer(dmg2Player, true, AttackType::BOMB);
}

void BossOilDrum::OnHit(const DamageProperty& dp, WeaponType, Vec3, Bone) {
  hp -= dp.damage;
  if (hp <= 0) DoExplod(false);
}

// Covers a drum that goes without bursting. After a burst the drum is already off the level's
// list, so removing it twice must be harmless.
void BossOilDrum::OnDestroy() {
  SetActive(pointTag.Get(), false);
  if (GameScene* level = CurrentLevel()) level->RemoveBreakAbleDrum(*this);
}

}  // namespace Kestrune
