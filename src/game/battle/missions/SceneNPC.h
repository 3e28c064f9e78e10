/*
 * Declares the mission character and the placer that creates it. SceneNPC is both a mission item,
 * which SetMission gives its work, and an EnemyTarget, through which enemies hurt it. Its
 * animation events set flags or call back into the state machine, so links, shots and wake-ups
 * depend on the animations sending them. NPCCreater holds the level's settings for one character
 * and makes it at most once, from DoActive or OnEnable.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/battle/missions/NPCPath.h"
#include "game/battle/missions/SceneMissionItem.h"
#include "game/battle/scene/BindLevel.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/Timers.h"

namespace Engine {
class Animator;
class NavMeshAgent;
class AudioSource;
}  // namespace Engine

namespace Kestrune {

class Enemy;
class NPCCreater;

// A mission character: it walks its mission's path over the navigation mesh and its links, shoots the
// enemies that come near, can be hurt and killed (which loses the level) and completes its mission at a
// point or after its loop animation.
class SceneNPC : public SceneMissionItem, public EnemyTarget {
 public:
  // Seconds a climb or a step out takes; SetState divides the link's length by it.
  static constexpr float kCrossTime = 2.333f;
  static constexpr float kScanInterval = 0.5f;

  static void Reflect(Schema<SceneNPC>& schema);

  using SceneMissionItem::Init;
  void Init(NPCCreater& creater);
  void SetMission(Mission* mission);
  void SetHP2UI(bool needSet2UI);
  void DoWakeUp();
  // Goes on to the next path point.
  void DoActive();
  bool HpShown() const { return needSetHp2UI; }

  // EnemyTarget
  void OnHit(float damage, bool isCritical, AttackType type) override;
  Object* GetTransform() override { return &Owner(); }
  void DoRevive() override;
  void DoPause() override;
  void DoResume() override;
  bool IsVisible() override { return Owner().IsActive(); }
  EnemyTargetType GetTargetType() override { return EnemyTargetType::NPC; }

  // Animation events.
  void OnPlayerFireKeyFrame();
  // Any value but 1 stops the movement of a jump again.
  void DoJumpOffset(int canJump) { canDoJumpOffset = canJump == 1; }
  void DoCrossActionOver() { isCrossActionOver = true; }
  void OnActionOverEvent(int actionID);
  void OnOperate() { SetState(NPCSTATE::OPERATE); }
  void AttackAction();
  void Reset() { curPointIndex = -1; }
  // The damage is far beyond the armor, so it kills through the normal path, yet has no effect on
  // a link or outside play.
  void OnDead() { OnHit(100000000, false, AttackType::NORMAL); }
  void DoHurtTest() { OnHit(1, false, AttackType::NORMAL); }

  void SetState(NPCSTATE newState);
  NPCSTATE State() const { return state; }
  NPCSTATE PreState() const { return preState; }
  float Hp() const { return hp; }
  int CurPointIndex() const { return curPointIndex; }
  Enemy* TargetEnemy() const { return targetEnemy; }
  const std::vector<std::string>& StateList() const { return stateList; }

  float speed = 3;
  // Used on jump links only; climbing and stepping out use crossSpeed.
  float jumpSpeed = 1;
  // Overwritten by SetState at the start of each link, so a value set by hand does not last.
  float crossSpeed = 1;
  float attackInterval = 2;
  float maxHp = 15;
  // Taken off each hit, which still costs at least 1.
  float armor = 999;
  float attackRadius = 3;
  Ref<Object> gunFire;

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& /*other*/) override {}
  void OnTriggerExit(Collider& /*other*/) override {}

  void MoveStep(float dt);
  void JumpStep(float dt);
  void CrossStep(float dt);
  void AttackStep(float dt);
  void LoopStep(float dt);
  void Arrive();
  bool ScanEnemy();
  void CheckGoToShoot();
  void Face(Vec3 direction, float dt);
  void RecordPreState(NPCSTATE old);
  bool TargetAlive() const;
  const NPCPathPoint* CurrentPoint() const;
  void PlayClip(std::string_view name);
  void SubmitMission();

  // The point being walked to; empty means MoveStep has nowhere to go.
  Ref<Object> target;
  Ref<Engine::Animator> animator;
  Ref<Engine::NavMeshAgent> nav;
  NPCSTATE state = NPCSTATE::NONE;
  Vec3 linkStart{0}, linkEnd{0};
  int linkArea = 0;
  bool canDoJumpOffset = false;
  // The heading along the current link, kept for the whole crossing.
  Quat specialRotate{1, 0, 0, 0};
  bool isCrossActionOver = false;
  // Index of the point being walked to or stood on, -1 before the first.
  int curPointIndex = -1;
  NPCCreater* creater = nullptr;
  std::vector<NPCPathPoint> pathPoint;
  Mission* mission = nullptr;
  bool isInLoopAnimation = false;
  // Seconds left of the loop animation, counted down from the mission's limitTime.
  float loopCount = 0;
  // Not owned. TargetAlive must confirm it before use, since enemies' bodies are pooled.
  Enemy* targetEnemy = nullptr;
  std::unique_ptr<AudioPlayer> audioPlayer;
  std::unique_ptr<TimeScheduler> shootSchduler;
  std::unique_ptr<TimeScheduler> checkEnemy;
  float hp = 15;
  bool needSetHp2UI = false;
  // The state to go back to after a fight, a hurt or a revival; NONE is read as IDLE.
  NPCSTATE preState = NPCSTATE::NONE;
  // Keeps the end of the path from being logged more than once for a mission.
  bool endLogged = false;
  std::vector<std::string> stateList;
};

// Places a level's mission character when the level's parts are switched on.
class NPCCreater : public SceneBindAble {
 public:
  static constexpr std::string_view path = "MissionItems/";
  static void Reflect(Schema<NPCCreater>& schema);

  void DoActive(int levelIndex) override;
  SceneNPC* GetNpc() const { return npc.Get(); }

  NPCSTATE startState = NPCSTATE::IDLE;
  int startPlotID = -1;
  Ref<NPCTrigger> startTrigger;
  NPCSTATE moveState = NPCSTATE::WALK;
  std::string npcPrefabName;
  Ref<SceneNPC> npc;
  // The answer of the last DoActive, which OnEnable relies on.
  bool canUse = false;
  bool hasCreated = false;

 private:
  void OnEnable() override;
  void Create();
};

}  // namespace Kestrune
