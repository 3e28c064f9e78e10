/*
 * Moves an enemy over the navigation mesh: chasing a target, crossing links by climbing or
 * jumping, and patrolling. A chase step ticks the path and target schedulers and turns the body
 * toward the path's next corner. When the agent meets a link, `CheckGetObstacle` records the
 * crossing in `toClimb` and may change the state, after which `DoClimb` or `DoJump` takes over
 * until the link is completed. Sniper-level patrols either follow a list of points or wander
 * around a centre, and `DoChangeSnipePatrolAction` sets the agent and animation for each new leg
 * or wait.
 */
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLink.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LevelQueries.h"
#include "game/enemies/spawning/EnemySpawnInfos.h"

namespace Kestrune {

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

float FlatDistanceSquared(Vec3 a, Vec3 b) {
  Vec3 d = Flat(a - b);
  return glm::dot(d, d);
}

Vec3 UnitOrZero(Vec3 v) {
  float length = glm::length(v);
  return length < 0.00001f ? Vec3(0) : v / length;
}

void TurnToward(Object& body, Vec3 direction, float fraction, bool spherical = false) {
  // A direction of almost no length gives no heading to look along, so the body keeps its
  // rotation.
  if (glm::dot(direction, direction) < 1e-10f) return;
  Quat look = LookRotation(direction);
  body.SetRotation(spherical ? Slerp(body.Rotation(), look, fraction)
                             : Lerp(body.Rotation(), look, fraction));
}

}  // namespace

void Enemy::DoFindPath() {
  if (nav && nav->IsRunning() && target && target->GetTransform())
    nav->SetDestination(target->GetTransform()->Position());
}

// A sensor's target outranks the forced one, which outranks the level's choice. Without a level
// the old target stays.
void Enemy::DoCheckTarget() {
  if (target && target->GetTargetType() == EnemyTargetType::FOCUS_SENSOR) return;
  if (forceFocusTarget) {
    target = forceFocusTarget;
    return;
  }
  if (level) target = level->CheckTarget(Position(), attackRange);
}

void Enemy::DoMove(float deltaTime) {
  if (!level || !level->IsPlayingOrWaitForEnd() || !nav || !nav->IsRunning()) return;
  findPathScheduler->DoUpdate(deltaTime);
  checkTargetSchduler->DoUpdate(deltaTime);
  // The step follows the body's facing, not the line to the corner, so the turn at the end of this
  // method is what steers the enemy.
  nav->Move(enemyObject->Forward() * walkSpeed * speedRatio * deltaTime);
  std::vector<Vec3> corners = nav->PathCorners();
  if (corners.size() < 2) return;
  Vec3 d = Flat(corners[1] - Position());
  if (CheckGetObstacle(d)) {
    const OffMeshLinkData* link = nav->CurrentOffMeshLink();
    // The 0.01 is a squared distance: the jump starts within 0.1 of the link's start. Farther off,
    // the method returns without turning and tests again on the next step.
    bool atJumpStart = toClimb == ClimbType::JUMP && link &&
                       glm::dot(link->startPosition - Position(), link->startPosition - Position()) < 0.01f;
    if (!atJumpStart) return;
    SetState(JUMP_STATE, true);
    if (state != JUMP_STATE) return;
  }
  TurnToward(*enemyObject, d, 10 * deltaTime);
}

// No `Move` is made here, unlike in `DoMove`, and `JUMP_STATE` is not entered. False also covers a
// missing level, a stopped agent or a path with no next corner, so it does not prove that the body
// turned.
bool Enemy::TurningChase(float deltaTime) {
  if (!level || !level->IsPlayingOrWaitForEnd() || !nav || !nav->IsRunning()) return false;
  findPathScheduler->DoUpdate(deltaTime);
  checkTargetSchduler->DoUpdate(deltaTime);
  std::vector<Vec3> corners = nav->PathCorners();
  if (corners.size() < 2) return false;
  Vec3 d = Flat(corners[1] - Position());
  if (CheckGetObstacle(d)) return true;
  TurnToward(*enemyObject, d, 10 * deltaTime);
  return false;
}

void Enemy::HoldAgentOutsideChase() {
  // A sniper-level patroller's agent carries it along its beat as a chase's does.
  if (nav && nav->IsRunning()) nav->SetIsStopped(state != CATCHING_STATE && state != SNIPE_PATROL);
}

// Uses `nav` unchecked; both chase methods test it before calling.
bool Enemy::CheckGetObstacle(Vec3) {
  if (!nav->IsOnOffMeshLink()) return false;
  const OffMeshLinkData* link = nav->CurrentOffMeshLink();
  if (!link || !link->link) return false;
  nav->ActivateCurrentOffMeshLink(false);
  switch (link->area) {
    case NavMeshArea::EnemyClimb:
      toClimb = ClimbType::UP;
      SetState(CLIMB_STATE, true);
      break;
    case NavMeshArea::EnemyStepOut:
      toClimb = ClimbType::DOWN;
      SetState(CLIMB_STATE, true);
      break;
    // No state change here: `DoMove` enters the jump itself once the body is close enough to the
    // link's start.
    case NavMeshArea::EnemyJump: toClimb = ClimbType::JUMP; break;
    // Any other area reuses the direction left in `toClimb` by the last crossing. If that was a
    // jump, the state stays as it is.
    default:
      if (toClimb == ClimbType::UP || toClimb == ClimbType::DOWN) SetState(CLIMB_STATE, true);
      break;
  }
  // Lets `DoClimb` pull the body onto the link's start until `StopFixOffset` is called.
  isStopFixOffset = false;
  return true;
}

void Enemy::DoClimb(float deltaTime) {
  const OffMeshLinkData* link = nav ? nav->CurrentOffMeshLink() : nullptr;
  if (!link) return;
  // The heading below aims 1000 units along this direction from the link's start, so a small
  // sideways offset of the body hardly changes it.
  Vec3 d = UnitOrZero(link->endPosition - link->startPosition);
  // Closes the horizontal gap to the link's start by a share each frame and leaves height alone.
  // With a gap of 1 and a frame of 0.02 s, the share is 0.1: the body moves 0.1 and 0.9 remains.
  if (!isStopFixOffset) {
    climbOffset = Flat(link->startPosition - Position());
    float t = Clamp01(5 * deltaTime);
    Vec3 next = climbOffset * (1 - t);
    enemyObject->SetPosition(Position() + climbOffset - next);
    climbOffset = next;
  }
  // Upright: a body tipped toward the drop would have the clip's motion carry it down and back under the
  // ledge instead of off it.
  Vec3 look = Flat(link->startPosition + d * 1000.f - Position());
  TurnToward(*enemyObject, look, 10 * deltaTime);
}

void Enemy::FixAndCompleteOffMeshLink() {
  const OffMeshLinkData* data = nav ? nav->CurrentOffMeshLink() : nullptr;
  // The agent is released even when the link itself is gone; otherwise it would stay on a crossing
  // that cannot be finished.
  if (!data || !data->link) {
    if (nav) nav->CompleteOffMeshLink();
    return;
  }
  OffMeshLink& link = *data->link;
  Object* start = link.startTransform.Get();
  Object* end = link.endTransform.Get();
  Object* nearer = start;
  if (end &&
      (!start || glm::distance(end->Position(), Position()) < glm::distance(start->Position(), Position()))) {
    nearer = end;
  }
  // The nearer end is brought to the body for the moment of completing, so the agent leaves the link where
  // the animation put it, and goes straight back: the link's ends always stay where the level placed them.
  if (nearer) {
    Vec3 authored = nearer->Position();
    nearer->SetPosition(Position());
    link.UpdatePositions();
    nav->CompleteOffMeshLink();
    nearer->SetPosition(authored);
  } else {
    nav->CompleteOffMeshLink();
  }
  // Without this second update the link would keep the positions it read while one end stood at
  // the body.
  link.UpdatePositions();
}

void Enemy::DoJump(float deltaTime) {
  const OffMeshLinkData* link = nav ? nav->CurrentOffMeshLink() : nullptr;
  // With no link left there is nowhere to land, so the enemy goes back to the chase.
  if (!link) {
    SetState(CATCHING_STATE, true);
    return;
  }
  Vec3 endPosition = link->endPosition;
  Vec3 d = UnitOrZero(endPosition - link->startPosition);
  TurnToward(*enemyObject, Flat(d), 10 * deltaTime);
  // Until `StartDoJumpOffset` sets this flag the body only turns, so travel waits for the
  // animation's take-off. `JumpStateReset` clears it.
  if (!animator || !animator->GetBool("DoJumpOffset")) return;
  Vec3 toEnd = endPosition - Position();
  float left = glm::length(toEnd);
  // A step never passes the end, so a long frame lands instead of overshooting back and forth.
  float step = std::min(3.5f * walkSpeed * speedRatio * deltaTime, left);
  // At walk speed 2, ratio 1 and a 0.02 s frame the full step is 0.14; with 0.1 left it is cut to
  // 0.1.
  nav->Move(UnitOrZero(toEnd) * step);
  // The second test lands the enemy even if the agent's move fell short of the end point.
  if (glm::distance(Position(), endPosition) < 0.1f || left <= step) {
    animator->SetTrigger("OnGround");
    nav->CompleteOffMeshLink();
    SetState(CATCHING_STATE, true);
  }
}

void Enemy::StartDoJumpOffset() {
  if (animator) animator->SetBool("DoJumpOffset", true);
}

void Enemy::JumpStateReset() {
  if (animator) animator->SetBool("DoJumpOffset", false);
}

void Enemy::RotateEnemyToTarget() {
  if (!target || !target->GetTransform() || !enemyObject) return;
  Vec3 forward = enemyObject->Forward();
  Vec3 to = Flat(target->GetTransform()->Position() - Position());
  // `to` keeps its full length, so distant targets turn the body faster. With a share of 0.1 and a
  // target at a right angle, one step turns about 6 degrees at distance 1 but about 48 at distance
  // 10.
  forward = forward + (to - forward) * Clamp01(5 * Time::Delta());
  if (glm::dot(forward, forward) > 1e-10f) enemyObject->SetRotation(LookRotation(forward));
}

void Enemy::DoPatrol(float deltaTime) {
  if (!patrolInfo || !nav || !nav->IsRunning()) return;
  if (animator) animator->SetFloat("PatrolSpeed", patrolInfo->patrolSpeed);
  // Runs before the rest check, so a resting enemy glides to a halt as its speed fades: at 0.02 s
  // a frame, 1 becomes 0.8, then 0.64.
  nav->Move(enemyObject->Forward() * patrolInfo->patrolSpeed * deltaTime);
  bool resting = patrolInfo->InRest(deltaTime, Position());
  float t = Clamp01(10 * deltaTime);
  if (resting) {
    patrolInfo->patrolSpeed += t * (0 - patrolInfo->patrolSpeed);
    return;
  }
  patrolInfo->patrolSpeed += t * ((attr ? attr->patrolSpeed : 1) - patrolInfo->patrolSpeed);
  TurnToward(*enemyObject, Flat(patrolInfo->patrolTarget - Position()), t);
  if (FlatDistanceSquared(patrolInfo->patrolTarget, Position()) < 0.01f) patrolInfo->ResetPatrolRestTime();
}

void Enemy::SetPatrolCenter() {
  if (patrolInfo) patrolInfo->SetPatrolCenter(Position());
}

void Enemy::SetNavSpeed(float _speed) {
  // The unscaled speed is kept so that a later change of `speedRatio` can be applied to it again.
  navNormalSpeed = _speed;
  if (nav) nav->speed = speedRatio * _speed;
}

// Set `speedRatio` first: a normal speed of 2 with ratio 0.5 gives the agent 1.
void Enemy::SetNavSpeed2Slow() {
  if (nav) nav->speed = speedRatio * navNormalSpeed;
}

void Enemy::SetNavSpeed2Normal() {
  speedRatio = 1;
  if (nav) nav->speed = navNormalSpeed;
}

void Enemy::SetSnipePatrolInfo(BaseEnemySpawnInfo& _info) {
  // The list is kept by address and loses its escape point below, so the spawn info must outlive
  // the patrol and is altered by this call.
  allSnipePatrolPoints = &_info.snipePatrolInfos;
  snipePatrolIndex = 0;
  auto& points = *allSnipePatrolPoints;
  // Chosen before the escape point is taken out, so a route holding nothing else still has a
  // current point.
  if (!points.empty() && points.front()) {
    curSnipePatrolPoint = points.front();
    curSnipePatrolPoint->Reset();
  }
  for (auto it = points.begin(); it != points.end(); ++it) {
    if (*it && (*it)->isEscape) {
      escapePoint = *it;
      points.erase(it);
      // Erasing invalidates the iterator, so the loop must stop here; only the first escape point
      // is taken out.
      break;
    }
  }
  if (_info.trans) snipePatrolCenter = _info.trans->Position();
  snipePatrolRadius = _info.snipePatrolRadius;
  // Judged after the removal: an empty list means wandering around the centre until
  // `DoChangeToEscapeAction` switches to the route.
  patrolInPath = !points.empty() && points.front() && !points.front()->isEscape;
}

bool Enemy::ReachedPatrolPoint(Vec3 point) const {
  // A point set a little off the walkable floor is reached where the agent's path to it ends.
  return FlatDistanceSquared(point, Position()) < kArrivalReach * kArrivalReach || (nav && nav->HasArrived());
}

void Enemy::DoSnipePatrol(float deltatime) {
  if (!level || !level->IsPlaying() || !enemyObject) return;
  if (patrolInPath) {
    // A route may hold only its escape point; the current point, not the list, says whether there is a way.
    SnipePatrolPointInfo* point = curSnipePatrolPoint.Get();
    if (!point || !point->nextPoint) return;
    if (point->InWait()) {
      point->DoLogic(deltatime);
      if (!point->InWait()) DoChangeSnipePatrolAction();
    } else if (ReachedPatrolPoint(point->nextPoint->Position())) {
      // Tested before the index advances, because the escape point is no longer in the list and
      // has no successor there.
      if (point == escapePoint.Get()) {
        OnEscaped();
        return;
      }
      auto& points = *allSnipePatrolPoints;
      if (!points.empty()) {
        // Wraps round, so the beat repeats: with three points, index 2 is followed by 0. The test
        // for an empty list also keeps the divisor from being zero.
        snipePatrolIndex = (snipePatrolIndex + 1) % static_cast<int>(points.size());
        curSnipePatrolPoint = points[snipePatrolIndex];
        if (curSnipePatrolPoint) curSnipePatrolPoint->Reset();
      }
      DoChangeSnipePatrolAction();
    }
  } else {
    auto rest = [this] {
      if (animator) animator->CrossFade("SnipeActions.SnipeStand", 0.1f);
      if (nav) nav->speed = 0;
    };
    // The rest has two phases: a new point is sought, one try a frame, and only once it is found
    // does the rest time run down.
    if (snipePatrolRestTime > 0) {
      if (findPatrolPointInRest) {
        snipePatrolRestTime -= deltatime;
        if (snipePatrolRestTime <= 0) {
          if (animator) animator->CrossFade("SnipeActions.SnipeWalk", 0.1f);
          if (nav) {
            nav->SetEnabled(true);
            SetNavSpeed(1);
            nav->SetDestination(snipePatrolTraget);
          }
        }
      } else {
        Vec3 candidate = snipePatrolCenter + Random().InsideUnitSphere() * snipePatrolRadius;
        auto hit = Navigation::SamplePosition(candidate, snipePatrolRadius, AreaMask{1});
        if (hit) {
          Vec3 d = hit->position - Position();
          // Rejects points nearer than about a third of the radius, compared as squares: for
          // radius 3 the limit is about 1, so the walk is at least about 1 long.
          if (glm::dot(d, d) >= snipePatrolRadius * (snipePatrolRadius * 0.3333f) * 0.33333f) {
            snipePatrolTraget = hit->position;
            findPatrolPointInRest = true;
          }
        }
      }
    } else if (ReachedPatrolPoint(snipePatrolTraget)) {
      rest();
      snipePatrolRestTime = Random().Range(1.f, 6.f);
      findPatrolPointInRest = false;
    }
  }
  if (nav && nav->IsRunning()) {
    Vec3 toSteer = nav->SteeringTarget() - Position();
    if (glm::dot(toSteer, toSteer) >= 1e-10f) TurnToward(*enemyObject, toSteer, 10 * deltatime, true);
  }
}

void Enemy::DoChangeSnipePatrolAction() {
  // The agent's stopping distance is how near it comes to strike; a patroller walks right up to each point
  // of its beat, however short the beat, and the template's distance comes back with the pooled body.
  if (nav) nav->stoppingDistance = 0;
  if (!patrolInPath) {
    snipePatrolRestTime = Random().Range(1.f, 6.f);
    findPatrolPointInRest = false;
    if (animator) animator->CrossFade("SnipeActions.SnipeStand", 0.1f);
    if (nav) nav->speed = 0;
    return;
  }
  SnipePatrolPointInfo* point = curSnipePatrolPoint.Get();
  if (!point) return;
  // The wait is handled before the removal flag, so a point with both keeps the enemy waiting
  // first and removes it afterwards.
  if (point->InWait()) {
    if (animator) animator->CrossFade(point->waitAction, 0.05f);
    SetNavSpeed(0);
    if (nav) nav->SetEnabled(true);
    return;
  }
  if (point->removeAndDetectMission) {
    OnEscaped();
    return;
  }
  if (animator) {
    animator->CrossFade(point->patrolAnimationName, 0.05f);
    animator->speed = 1;
  }
  SetNavSpeed(point->speed);
  if (nav) {
    nav->SetEnabled(true);
    if (point->nextPoint && nav->IsRunning()) nav->SetDestination(point->nextPoint->Position());
  }
}

void Enemy::DoChangeToEscapeAction() {
  if (!escapePoint) return;
  curSnipePatrolPoint = escapePoint;
  curSnipePatrolPoint->Reset();
  // Makes a wandering enemy follow the route branch too. The agent's speed and destination are not
  // touched here; `DoChangeSnipePatrolAction` sets them.
  patrolInPath = true;
}

void Enemy::OnEscaped() {
  ReportDeath();
  ResetBoneNames();
  if (level) level->UnregisterEnemy(*this);
  if (nav) nav->SetEnabled(false);
  SetActive(enemyObject.Get(), false);
  // Comes last so that the level checks its enemies after this one has left the registry.
  if (level) level->CheckEnemyEscapedOrReachPathEnd();
}

}  // namespace Kestrune
