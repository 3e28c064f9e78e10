/*
 * Runs a mission character as a state machine: OnFrame picks a step by NPCSTATE, while steps,
 * animation events and hits change the state through SetState, which also drives the animator and
 * the agent's speed. NPCCreater makes the character from a prefab and calls Init, which comes
 * first because it fills the components, timers and health. SetMission then hands over a path or a
 * timed loop animation. On a path, DoActive takes the next point, MoveStep walks there and Arrive
 * decides whether to stop, go on or submit. Fights, hurts and death interrupt this, and preState
 * holds what to return to.
 */
#include "game/battle/missions/SceneNPC.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/enemies/Enemy.h"

namespace Kestrune {

namespace {
// Compared with a squared ground distance, so the character has arrived within 0.1 units of its
// point.
constexpr float kArriveSquared = 0.01f;
constexpr float kLinkReach = 0.1f;
constexpr float kTurnRate = 5;
constexpr float kSameFloor = 0.5f;

// Height is left out, so an agent standing a little above or below a point or link still counts as
// being there.
float GroundDistance(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

// A step as long as the gap or longer lands exactly on the goal: from 0.9 towards 1 with a step of
// 0.3 gives 1, not 1.2.
Vec3 StepToward(Vec3 from, Vec3 to, float maxStep) {
  Vec3 gap = to - from;
  float length = glm::length(gap);
  return length <= maxStep || length == 0 ? to : from + gap * (maxStep / length);
}

// These states end by going back to preState, so they must not be stored there themselves.
bool Interrupted(NPCSTATE state) {
  return state == NPCSTATE::HURT || state == NPCSTATE::ATTACK || state == NPCSTATE::DEAD;
}
}  // namespace

void NPCTrigger::Reflect(Schema<NPCTrigger>& /*schema*/) {}

// The entering collider is not looked at, so whatever the physics lets in fires the callback.
// Switching off the own collider afterwards makes it fire once until something enables it again.
void NPCTrigger::OnTriggerEnter(Collider& /*other*/) {
  if (onTriggerEnter) onTriggerEnter();
  if (Collider* own = Owner().Get<Collider>()) own->SetEnabled(false);
}

void NPCPathPoint::Reflect(Schema<NPCPathPoint>& schema) {
  schema.Field("trans", &NPCPathPoint::trans)
      .Field("arriveState", &NPCPathPoint::arriveState)
      .Field("arrivePlot", &NPCPathPoint::arrivePlot)
      .Field("moveAction", &NPCPathPoint::moveAction)
      .Field("leavePlot", &NPCPathPoint::leavePlot)
      .Field("activeCollider", &NPCPathPoint::activeCollider)
      .Field("autoActive", &NPCPathPoint::autoActive)
      .Field("submitMission", &NPCPathPoint::submitMission);
}

void SceneNPC::Reflect(Schema<SceneNPC>& schema) {
  schema.Base<SceneMissionItem>()
      .Field("speed", &SceneNPC::speed)
      .Field("jumpSpeed", &SceneNPC::jumpSpeed)
      .Field("attackInterval", &SceneNPC::attackInterval)
      .Field("maxHp", &SceneNPC::maxHp)
      .Field("armor", &SceneNPC::armor)
      .Field("attackRadius", &SceneNPC::attackRadius)
      .Field("gunFire", &SceneNPC::gunFire)
      .Handler("OnPlayerFireKeyFrame", &SceneNPC::OnPlayerFireKeyFrame)
      .Handler("DoJumpOffset", &SceneNPC::DoJumpOffset)
      .Handler("DoCrossActionOver", &SceneNPC::DoCrossActionOver)
      .Handler("OnActionOverEvent", &SceneNPC::OnActionOverEvent)
      .Handler("OnOperate", &SceneNPC::OnOperate);
}

// The animator and agent are fetched before SetState, which writes to both. The timers capture
// this object and are owned by it, so they go when it goes.
void SceneNPC::Init(NPCCreater& _creater) {
  creater = &_creater;
  gameScene = GameApp::GetInstance().GetGameScene();
  animator = Owner().Get<Animator>();
  nav = Owner().Get<NavMeshAgent>();
  SetState(creater->startState);
  if (creater->startTrigger) creater->startTrigger->SetOnTriggerEnter([this] { DoWakeUp(); });
  shootSchduler = std::make_unique<TimeScheduler>(attackInterval, [this] { AttackAction(); });
  checkEnemy = std::make_unique<TimeScheduler>(kScanInterval, [this] { CheckGoToShoot(); });
  hp = maxHp;
  audioPlayer = std::make_unique<AudioPlayer>();
  const Object* sounds = Owner().Find("Audio");
  for (const char* name : {"Dead", "Hurt", "Shoot"}) audioPlayer->AddAudio(sounds, name);
}

// A null mission only clears the pointer; path, state and index stay. Otherwise the path is
// copied, so later changes to the mission's own list do not reach this character.
void SceneNPC::SetMission(Mission* _mission) {
  mission = _mission;
  if (!mission) return;
  pathPoint = mission->pathPoint;
  // With -1 the first DoActive lands on point 0.
  curPointIndex = -1;
  endLogged = false;
  if (mission->isMoveAction) {
    DoActive();
  } else {
    SetState(static_cast<NPCSTATE>(mission->loopAnimation));
    loopCount = mission->limitTime;
  }
  for (NPCPathPoint& point : pathPoint) {
    if (point.activeCollider) point.activeCollider->SetOnTriggerEnter([this] { DoActive(); });
  }
  isInLoopAnimation = !mission->isMoveAction;
}

void SceneNPC::SetHP2UI(bool needSet2UI) {
  needSetHp2UI = needSet2UI;
  if (needSet2UI && gameScene) gameScene->SetUIDisplayEvnt(UIDisplayEvnt::FOCUS_NPC_HP, {hp, maxHp});
}

// Only a character in DEPEND plays its getting up; the end of that animation then brings it to
// IDLE through OnActionOverEvent.
void SceneNPC::DoWakeUp() {
  curPointIndex = -1;
  SetState(state == NPCSTATE::DEPEND ? NPCSTATE::GETUP : NPCSTATE::IDLE);
}

// Keeps the last uninterrupted state. In WALK to ATTACK to HURT the first change stores WALK and
// the second stores nothing, so the character walks again and does not return to a finished fight.
void SceneNPC::RecordPreState(NPCSTATE old) {
  if (!Interrupted(old)) preState = old;
}

void SceneNPC::SetState(NPCSTATE newState) {
  NPCSTATE old = state;
  stateList.push_back(fmt::format("NPCSTATE = {}---->{}", EnumName(old), EnumName(newState)));
  Log::Info("stateName{}", EnumName(newState));
  switch (newState) {
    case NPCSTATE::ATTACK:
      if (nav) nav->speed = 0;
      RecordPreState(old);
      break;
    case NPCSTATE::HURT:
      if (nav) nav->speed = 0;
      RecordPreState(old);
      if (animator) animator->SetTrigger("OnHurt");
      // HURT returns before ActionID is written, so the animator keeps its action number and plays
      // the hurt trigger over it.
      state = NPCSTATE::HURT;
      return;
    case NPCSTATE::JUMP:
      if (nav) nav->speed = 0;
      break;
    case NPCSTATE::DEAD:
      if (nav) nav->speed = 0;
      RecordPreState(old);
      if (animator) animator->SetTrigger("OnDead");
      break;
    default: break;
  }
  state = newState;
  if (animator) animator->SetInt("ActionID", static_cast<int>(newState));
  // The link's ends must be set before one of these states is entered, because heading and pace
  // are worked out here once.
  if (newState == NPCSTATE::JUMP || newState == NPCSTATE::CLIMB || newState == NPCSTATE::STEPOUT) {
    Vec3 along = linkEnd - linkStart;
    along.y = 0;
    // A link that goes straight up has no flat direction; the earlier heading is kept, since
    // normalizing a zero vector gives no usable one.
    if (glm::length(along) > 0) specialRotate = LookRotation(glm::normalize(along), Vec3{0, 1, 0});
    // The pace fits the link to the animation: a link 4.666 units long is crossed at 2 units a
    // second.
    crossSpeed = glm::distance(linkStart, linkEnd) / kCrossTime;
  }
}

const NPCPathPoint* SceneNPC::CurrentPoint() const {
  if (curPointIndex < 0 || curPointIndex >= static_cast<int>(pathPoint.size())) return nullptr;
  return &pathPoint[curPointIndex];
}

void SceneNPC::DoActive() {
  // Past the last point the character stays where it is, and its index stays on that point.
  if (curPointIndex + 1 >= static_cast<int>(pathPoint.size())) {
    if (!endLogged) Log::Error("The last point has been reached!");
    endLogged = true;
    return;
  }
  ++curPointIndex;
  const NPCPathPoint& point = pathPoint[curPointIndex];
  target = point.trans;
  // An interrupted character only has its return state changed, so a trigger entered during a
  // fight does not break the fight off. The new target is already set and is walked to afterwards.
  if (Interrupted(state)) {
    preState = point.moveAction;
  } else {
    SetState(point.moveAction);
  }
}

void SceneNPC::OnFrame() {
  if (!gameScene || !gameScene->IsPlayingOrWaitForEnd()) return;
  float dt = Time::Delta();
  switch (state) {
    case NPCSTATE::IDLE:
      if (checkEnemy) checkEnemy->DoUpdate(dt);
      break;
    case NPCSTATE::JUMP: JumpStep(dt); break;
    case NPCSTATE::WALK:
    case NPCSTATE::RUN: MoveStep(dt); break;
    case NPCSTATE::ATTACK: AttackStep(dt); break;
    case NPCSTATE::CLIMB:
    case NPCSTATE::STEPOUT: CrossStep(dt); break;
    default: break;
  }
  // The loop clock runs next to whichever state is active, so being in ATTACK or HURT does not
  // stop it.
  LoopStep(dt);
}

// Turns about the vertical axis by a share of the angle left: at 0.02 seconds a frame that is a
// tenth. A direction with almost no flat length leaves the rotation alone.
void SceneNPC::Face(Vec3 direction, float dt) {
  direction.y = 0;
  if (glm::length(direction) < 0.0001f) return;
  Quat look = LookRotation(glm::normalize(direction), Vec3{0, 1, 0});
  Owner().SetRotation(glm::slerp(Owner().Rotation(), look, std::clamp(kTurnRate * dt, 0.f, 1.f)));
}

void SceneNPC::MoveStep(float dt) {
  // Other states set the agent's speed to 0, and this eases it back. From 0 towards 3 with a frame
  // of 0.1 seconds it becomes 0.6.
  if (nav) nav->speed += (speed - nav->speed) * std::clamp(dt * 2, 0.f, 1.f);
  if (nav && nav->IsOnOffMeshLink()) {
    if (const OffMeshLinkData* link = nav->CurrentOffMeshLink()) {
      linkStart = link->startPosition;
      linkEnd = link->endPosition;
      linkArea = link->area;
    }
    // The character is first brought to the start of the link, so that jumps and climbs begin
    // where their animation expects the edge.
    Owner().SetPosition(StepToward(Position(), linkStart, speed * dt));
    if (GroundDistance(Position(), linkStart) < kLinkReach) {
      if (linkArea == NavMeshArea::NPCJump) {
        SetState(NPCSTATE::JUMP);
      } else if (linkArea == NavMeshArea::NPCClimb) {
        SetState(NPCSTATE::CLIMB);
      } else if (linkArea == NavMeshArea::NPCStepOut) {
        SetState(NPCSTATE::STEPOUT);
      } else {
        // A plain link is walked across like the mesh.
        Owner().SetPosition(linkEnd);
        nav->CompleteOffMeshLink();
      }
    }
  } else if (target) {
    Vec3 goal = target->Position();
    // A new path is asked for only when there is none or the target has moved, not on each frame.
    if (nav && (!nav->HasPath() || GroundDistance(nav->Destination(), goal) > 0.01f))
      nav->SetDestination(goal);
    Vec3 gap = goal - Position();
    if (gap.x * gap.x + gap.z * gap.z < kArriveSquared) Arrive();
  }
  // The state is tested again because the code above may have started a link or arrived. A scan at
  // that moment could put a climbing character into ATTACK halfway over the link.
  if ((state == NPCSTATE::WALK || state == NPCSTATE::RUN) && checkEnemy) checkEnemy->DoUpdate(dt);
}

// The character only turns until the animation event sends DoJumpOffset(1), then moves at
// jumpSpeed. The jump ends by distance, within kLinkReach of the link's end.
void SceneNPC::JumpStep(float dt) {
  Face(specialRotate * Vec3{0, 0, 1}, dt);
  if (canDoJumpOffset) Owner().SetPosition(StepToward(Position(), linkEnd, jumpSpeed * dt));
  if (glm::distance(Position(), linkEnd) >= kLinkReach) return;
  if (animator) animator->SetTrigger("OnGround");
  if (nav) nav->CompleteOffMeshLink();
  SetState(NPCSTATE::WALK);
}

// Unlike a jump, a crossing ends with the animation event and not by distance. A character that
// gets there early waits at linkEnd, where StepToward holds it.
void SceneNPC::CrossStep(float dt) {
  Face(specialRotate * Vec3{0, 0, 1}, dt);
  Owner().SetPosition(StepToward(Position(), linkEnd, crossSpeed * dt));
  if (!isCrossActionOver) return;
  if (nav) nav->CompleteOffMeshLink();
  SetState(NPCSTATE::WALK);
  // Cleared for the next link, which would otherwise end on its first frame.
  isCrossActionOver = false;
}

// Handles a reached point in order: its plot, then submitting, then passing straight on, and last
// standing still. A negative arrivePlot means no plot.
void SceneNPC::Arrive() {
  const NPCPathPoint* point = CurrentPoint();
  if (!point) return;
  if (gameScene && gameScene->gamePlotManager() && point->arrivePlot >= 0)
    gameScene->gamePlotManager()->ShowPlot(point->arrivePlot, nullptr);
  if (point->submitMission) {
    if (nav) nav->ResetPath();
    SubmitMission();
    if (point->arriveState != NPCSTATE::NONE) SetState(point->arriveState);
    return;
  }
  // The agent's path is not reset here, so the character goes through the point without a stop. On
  // the last point the test fails, as index 2 of 3 points gives 3 < 3, and it stands instead.
  if (point->autoActive && point->arriveState == NPCSTATE::IDLE &&
      curPointIndex + 1 < static_cast<int>(pathPoint.size())) {
    DoActive();
    return;
  }
  if (nav) nav->ResetPath();
  // The last point with nowhere further to go is a place to stand, not one to arrive at again.
  target = {};
  SetState(point->arriveState == NPCSTATE::NONE ? NPCSTATE::IDLE : point->arriveState);
  // The trigger that leads on opens only once the character stands idle. For OPERATE it stays shut
  // until OnActionOverEvent opens it.
  if (point->activeCollider && point->arriveState == NPCSTATE::IDLE)
    point->activeCollider->Owner().SetActive(true);
}

void SceneNPC::SubmitMission() {
  // Without a target MoveStep cannot arrive at the same point and submit a second time.
  target = {};
  if (gameScene && gameScene->sceneMissions()) gameScene->sceneMissions()->SubmitMission();
}

bool SceneNPC::TargetAlive() const {
  // A target a plot took away is dropped too: its pooled body may already be another enemy's.
  return targetEnemy && gameScene && gameScene->GetEnemyByID(targetEnemy->Name()) == targetEnemy &&
         !targetEnemy->IsDead() && targetEnemy->HP() > 0;
}

// Takes the first living enemy in map order that is in reach, not the nearest. Heights must differ
// by less than kSameFloor, so one on the floor above is ignored even within attackRadius.
// targetEnemy changes only on success.
bool SceneNPC::ScanEnemy() {
  if (!gameScene) return false;
  // The names are copied first, so no iterator into the enemy map is held while the enemies are
  // called.
  std::vector<std::string> keys;
  for (const auto& [name, enemy] : gameScene->GetEnemies()) keys.push_back(name);
  Vec3 at = Position();
  for (const std::string& key : keys) {
    Enemy* enemy = gameScene->GetEnemyByID(key);
    if (!enemy || enemy->IsDead()) continue;
    Vec3 there = enemy->Position();
    if (std::abs(there.y - at.y) >= kSameFloor) continue;
    if (glm::distance(there, at) < attackRadius) {
      targetEnemy = enemy;
      return true;
    }
  }
  return false;
}

void SceneNPC::CheckGoToShoot() {
  if (!ScanEnemy()) return;
  if (shootSchduler) shootSchduler->ResetCounter();
  SetState(NPCSTATE::ATTACK);
}

void SceneNPC::AttackStep(float dt) {
  // A living target is kept even when it leaves attackRadius; a new scan runs only once it is
  // gone.
  if (TargetAlive() || ScanEnemy()) {
    Face(targetEnemy->Position() - Position(), dt);
    if (shootSchduler) shootSchduler->DoUpdate(dt);
    return;
  }
  targetEnemy = nullptr;
  NPCSTATE back = preState == NPCSTATE::NONE ? NPCSTATE::IDLE : preState;
  preState = NPCSTATE::NONE;
  SetState(back);
}

void SceneNPC::AttackAction() {
  if (animator) animator->SetTrigger("OnAttack");
  // Without an animator there is no key frame to wait for.
  if (!animator || !animator->HasParameter("OnAttack")) OnPlayerFireKeyFrame();
}

void SceneNPC::OnPlayerFireKeyFrame() {
  // Rapid fire overlaps itself, so each shot takes a source of the pool.
  if (GameAudioManager* audio = GameAudioManager::Instance(); audio && audioPlayer)
    audio->PlaySoundInGame(audioPlayer->GetSource("Shoot"));
  SetActive(gunFire.Get(), false);
  SetActive(gunFire.Get(), true);
  // The target may have died between the trigger and this key frame. The shot is then still heard
  // and seen but hurts nobody.
  if (!TargetAlive()) return;
  bool normal = targetEnemy->GetEnemyProbability() == EnemyProbability::NORMAL;
  // Damage is a share of the enemy's full health: with 200 health a NORMAL enemy is dealt 20 and
  // any other 2.
  float damage = targetEnemy->MaxHp() * (normal ? 0.1f : 0.01f);
  targetEnemy->OnHit(DamageProperty(damage), WeaponType::NPC_GUN, Bone::None);
}

// The clock needs IsPlaying, which is stricter than the test in OnFrame, so it stands still while
// the level waits for its end.
void SceneNPC::LoopStep(float dt) {
  if (!isInLoopAnimation || !gameScene || !gameScene->IsPlaying() || !mission) return;
  loopCount -= dt;
  bool done = loopCount <= 0;
  if (done) {
    isInLoopAnimation = false;
    SetState(NPCSTATE::IDLE);
  }
  // Shows time passed out of the limit. Clamping the rest at 0 keeps a last frame that overshoots,
  // say to -0.1 of 10 seconds, at 10 of 10.
  gameScene->SetUIDisplayEvnt(UIDisplayEvnt::MISSION_ITEM_PERCENT,
                              {mission->limitTime - std::max(loopCount, 0.f), mission->limitTime});
  if (done) SubmitMission();
}

// Hits on a link are ignored, because leaving the state there would skip completing the link.
void SceneNPC::OnHit(float damage, bool /*isCritical*/, AttackType /*type*/) {
  if (state == NPCSTATE::JUMP || state == NPCSTATE::CLIMB || state == NPCSTATE::STEPOUT ||
      state == NPCSTATE::DEAD)
    return;
  if (!gameScene || !gameScene->IsPlaying() || hp <= 0) return;
  // Each hit costs at least 1. With the default armor of 999 a hit of 50 costs 1, so 15 health
  // lasts 15 such hits.
  hp -= std::max(1.f, damage - armor);
  if (needSetHp2UI) gameScene->SetUIDisplayEvnt(UIDisplayEvnt::FOCUS_NPC_HP, {hp, maxHp});
  if (hp <= 0) {
    SetState(NPCSTATE::DEAD);
    gameScene->DoGameResult(false);
    PlayClip("Dead");
    return;
  }
  PlayClip("Hurt");
  if (animator) animator->SetTrigger("OnHurt");
  gameScene->SetUIDisplayEvnt(UIDisplayEvnt::NPC_ONHIT);
}

// The event passes the same number that SetState wrote to ActionID.
void SceneNPC::OnActionOverEvent(int actionID) {
  switch (static_cast<NPCSTATE>(actionID)) {
    case NPCSTATE::GETUP: SetState(NPCSTATE::IDLE); break;
    case NPCSTATE::OPERATE: {
      // In a loop mission the end of one round means nothing; LoopStep ends the animation by time.
      if (isInLoopAnimation) break;
      const NPCPathPoint* point = CurrentPoint();
      if (point && point->autoActive) {
        DoActive();
      } else {
        SetState(NPCSTATE::IDLE);
        if (point && point->activeCollider) point->activeCollider->Owner().SetActive(true);
      }
      break;
    }
    case NPCSTATE::HURT:
      // A flinch over a walk or a shot changes nothing: only a character put into its hurt state returns.
      if (state == NPCSTATE::HURT) SetState(preState == NPCSTATE::NONE ? NPCSTATE::IDLE : preState);
      break;
    default: break;
  }
}

void SceneNPC::DoRevive() {
  hp = maxHp;
  // Only a character that died takes back what it was doing; one that was walking walks on.
  if (state == NPCSTATE::DEAD) {
    SetState(preState == NPCSTATE::NONE ? NPCSTATE::IDLE : preState);
    preState = NPCSTATE::NONE;
  }
  if (gameScene) gameScene->SetUIDisplayEvnt(UIDisplayEvnt::FOCUS_NPC_HP, {hp, maxHp});
}

void SceneNPC::DoPause() {
  if (nav) nav->speed = 0;
  // A dead character's animator runs on, so its death animation can finish during a pause.
  if (animator && state != NPCSTATE::DEAD) animator->speed = 0;
}

void SceneNPC::DoResume() {
  // The agent's speed is not restored here, as MoveStep eases it up again.
  if (animator) animator->speed = 1;
}

void SceneNPC::PlayClip(std::string_view name) {
  if (audioPlayer) audioPlayer->PlayAudio(name);
}

void NPCCreater::Reflect(Schema<NPCCreater>& schema) {
  schema.Base<SceneBindAble>()
      .Field("startState", &NPCCreater::startState)
      .Field("startPlotID", &NPCCreater::startPlotID)
      .Field("startTrigger", &NPCCreater::startTrigger)
      .Field("moveState", &NPCCreater::moveState)
      .Field("npcPrefabName", &NPCCreater::npcPrefabName)
      .Field("npc", &NPCCreater::npc);
}

void NPCCreater::Create() {
  // Set before anything can fail, so a prefab without a SceneNPC is reported once and not made
  // again.
  hasCreated = true;
  Object& made = Instantiate(fmt::format("{}{}", path, npcPrefabName), Position(), Rotation());
  npc = made.Get<SceneNPC>();
  if (!npc) {
    Log::Error("{}{} has no SceneNPC", path, npcPrefabName);
    return;
  }
  npc->Init(*this);
}

void NPCCreater::DoActive(int levelIndex) {
  // Stored even when the object is inactive, so that OnEnable can create the character later.
  canUse = CanUse(levelIndex);
  if (!canUse || !Owner().IsActive() || hasCreated) return;
  Create();
  Log::Info("Instantiate npcPrefab");
}

void NPCCreater::OnEnable() {
  if (canUse && !hasCreated) Create();
}

REGISTER_COMPONENT(NPCTrigger);
REGISTER_COMPONENT(SceneNPC);
REGISTER_COMPONENT(NPCCreater);

}  // namespace Kestrune
